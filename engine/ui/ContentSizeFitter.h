#pragma once
// Sizes its own rectangle to its content.
#include "engine/core/Component.h"

namespace engine {

// Sizes its own rectangle to its content: its layout group's preferred size or its graphic's.
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayout();
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
