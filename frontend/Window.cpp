#include "frontend/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/gl/GlApi.h"
#include "frontend/input/SdlEvents.h"

namespace frontend {
namespace {

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// The display systems that can answer here, in SDL's own order; empty with the reason in `why`. Wayland
// needs its runtime folder unless its socket is named by a full path: probing it anyway prints
// libwayland's own error line. Left to itself SDL would go on to draw off-screen, an unseen window.
std::string DisplayDrivers(std::string& why) {
  std::string drivers;
  if (Set("DISPLAY")) drivers = "x11";
  if (Set("WAYLAND_DISPLAY")) {
    std::error_code ec;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const bool reachable = std::getenv("WAYLAND_DISPLAY")[0] == '/' ||
                           (runtime && *runtime && std::filesystem::is_directory(runtime, ec));
    if (reachable)
      drivers += drivers.empty() ? "wayland" : ",wayland";
    else
      why = "WAYLAND_DISPLAY is set but XDG_RUNTIME_DIR does not name a folder";
  }
  if (drivers.empty() && why.empty()) why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  return drivers;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
  // Touches arrive as touches and the mouse as the mouse; no synthesised copies of either.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (!Set("SDL_VIDEODRIVER")) {  // a driver the user names is tried as named
    std::string why;
    const std::string drivers = DisplayDrivers(why);
    if (drivers.empty()) {
      error = "no display to open it on: " + why;
      return nullptr;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    error = std::string("SDL window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  const char* missing = nullptr;
  if (!gl::Load(&missing)) {
    error = std::string("OpenGL entry point missing: ") + (missing ? missing : "?");
    return nullptr;
  }
  w->SetVSync(true);
  // Text input runs only while an input field has the focus (it opens on-screen keyboards).
  SDL_StopTextInput();
  w->UpdateSizes();
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::UpdateSizes() {
  SDL_GetWindowSize(window_, &width_, &height_);
  SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
}

bool Window::PollEvents(std::deque<WindowEvent>& out) {
  const int oldW = drawableW_, oldH = drawableH_, oldWinW = width_, oldWinH = height_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSizes();
    WindowEvent we;
    if (TranslateSdlEvent(e, we)) out.push_back(std::move(we));
  }
  return oldW != drawableW_ || oldH != drawableH_ || oldWinW != width_ || oldWinH != height_;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

void Window::SetVSync(bool on) {
  if (!on) {
    SDL_GL_SetSwapInterval(0);
    return;
  }
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

void Window::SetTextInput(bool on) {
  if (on == textInput_) return;
  textInput_ = on;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

float Window::dpi() const {
  float ddpi = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) return ddpi;
  return 96.0f * (width_ > 0 ? static_cast<float>(drawableW_) / static_cast<float>(width_) : 1.0f);
}

std::string Window::driverDescription() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  const auto* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
  return std::string(driver ? driver : "?") + ", OpenGL " + (version ? version : "?") + " on " +
         (renderer ? renderer : "?");
}

}  // namespace frontend
