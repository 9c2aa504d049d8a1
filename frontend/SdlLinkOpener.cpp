/*
 * Hands a link to SDL only after IsOpenable accepts it; a refusal or an SDL error is logged and
 * returns false.
 */
#include "frontend/SdlLinkOpener.h"

#include <SDL.h>

#include "engine/core/Debug.h"

namespace frontend {

bool SdlLinkOpener::OpenURL(const std::string& url) {
  if (!IsOpenable(url)) {
    engine::Debug::LogWarning("Refused to open a link that is not a web or store address");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    engine::Debug::LogWarning(std::string("Could not open the link: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace frontend
