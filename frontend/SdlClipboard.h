#pragma once
// The desktop's clipboard through SDL.
#include "engine/platform/Clipboard.h"

namespace frontend {

class SdlClipboard final : public engine::Clipboard {
 public:
  bool SetText(const std::string& text) override;
  std::string GetText() const override;
};

}  // namespace frontend
