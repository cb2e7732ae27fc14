// Wrenhollow: starts the game in a window.
#include <cstdio>
#include <exception>
#include <memory>

#include "engine/gl/gl_renderer.h"
#include "engine/sdl/sdl_app.h"

int main() {
  try {
    eng::SdlApp app;
    app.setRenderer(std::make_unique<eng::gl::GlRenderer>(app.engine()));
    app.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wrenhollow: %s\n", e.what());
    return 1;
  }
  return 0;
}
