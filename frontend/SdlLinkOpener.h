#pragma once
// Opens links in the desktop's browser or store application through SDL.
#include "engine/platform/LinkOpener.h"

namespace frontend {

class SdlLinkOpener final : public engine::LinkOpener {
 public:
  bool OpenURL(const std::string& url) override;
};

}  // namespace frontend
