/*
 * Defines the function pointers declared in the header and fills them by name, stopping at the
 * first one that cannot be found.
 */
#include "frontend/gl/GlApi.h"

#include <SDL2/SDL_video.h>

namespace frontend::gl {

#define GC_GL_DEFINE(type, name, symbol) type name = nullptr;
GC_GL_FUNCTIONS(GC_GL_DEFINE)
#undef GC_GL_DEFINE

bool Load(const char** missing) {
// On failure, pointers fetched earlier stay set and later ones are left untouched.
#define GC_GL_FETCH(type, name, symbol)                          \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#symbol)); \
  if (!name) {                                                   \
    if (missing) *missing = #symbol;                             \
    return false;                                                \
  }
  GC_GL_FUNCTIONS(GC_GL_FETCH)
#undef GC_GL_FETCH
  return true;
}

}  // namespace frontend::gl
