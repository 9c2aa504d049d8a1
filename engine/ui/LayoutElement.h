#pragma once
// A child's own layout wishes, read by the layout groups and size fitters above it.
#include "engine/core/Component.h"

namespace engine {

// Per-child layout wishes; negative values mean "not set".
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
