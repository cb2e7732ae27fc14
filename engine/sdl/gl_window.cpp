#include "engine/sdl/gl_window.h"

#include <SDL.h>
#include <dlfcn.h>

#include <stdexcept>

#include "engine/sdl/gl_functions.h"

namespace eng {

namespace {
// SDL unloads the GL driver when it shuts down, which leaves the driver's own allocations that
// are still live at exit unnamed (and so reported as leaks by the sanitizer builds). Once a
// context is open, the driver's libraries that it loaded are kept mapped until the process ends;
// nothing more is loaded for it (loading and binding the driver anew would cost the start-up
// several milliseconds).
void keepGlDriverLoaded() {
  for (const char* lib : {"libEGL.so.1", "libGLESv2.so.2", "libGL.so.1", "libGLdispatch.so.0", "libEGL_mesa.so.0",
                          "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
}  // namespace

GlWindow::GlWindow(const WindowOptions& options) {
  // One physical tap must arrive once: no mouse events made from touches and no touches made
  // from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());

  const auto askEs = [] {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  };
  // A compatible desktop context: what desktop drivers without GL ES offer.
  const auto askDesktop = [] {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  };
  if (options.desktopGl)
    askDesktop();
  else
    askEs();
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    std::string err = SDL_GetError();
    SDL_Quit();
    throw std::runtime_error("SDL_CreateWindow: " + err);
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    // Some desktop drivers offer no ES context (and some ES drivers no desktop one): try the other.
    if (options.desktopGl)
      askEs();
    else
      askDesktop();
    context_ = SDL_GL_CreateContext(window_);
  }
  std::string err;
  if (!context_)
    err = std::string("SDL_GL_CreateContext: ") + SDL_GetError();
  else if (const std::string missing = gl::loadFunctions(SDL_GL_GetProcAddress); !missing.empty())
    err = "the GL driver lacks " + missing;
  if (!err.empty()) {
    if (context_) SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
    throw std::runtime_error(err);
  }
  keepGlDriverLoaded();
  SDL_GL_SetSwapInterval(1);
}

GlWindow::~GlWindow() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void GlWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace eng
