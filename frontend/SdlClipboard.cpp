/*
 * Passes text to and from the SDL clipboard, logging a failed copy.
 */
#include "frontend/SdlClipboard.h"

#include <SDL.h>

#include "engine/core/Debug.h"

namespace frontend {

bool SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    engine::Debug::LogWarning(std::string("Could not copy to the clipboard: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::string SdlClipboard::GetText() const {
  char* text = SDL_GetClipboardText();
  // Copied before SDL's buffer is freed; null becomes an empty string.
  std::string copy = text ? text : "";
  SDL_free(text);
  return copy;
}

}  // namespace frontend
