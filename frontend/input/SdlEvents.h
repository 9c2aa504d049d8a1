#pragma once
// SDL events to window events; false for events the game does not use.
#include <SDL2/SDL_events.h>

#include "frontend/input/WindowEvent.h"

namespace frontend {

bool TranslateSdlEvent(const SDL_Event& sdl, WindowEvent& out);
engine::KeyCode KeyFromScancode(SDL_Scancode code);

}  // namespace frontend
