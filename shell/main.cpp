// Wrenhollow: starts the game in a window.
#include <cstdio>
#include <exception>

#include "engine/sdl/sdl_app.h"

int main() {
  try {
    eng::SdlApp app;
    app.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wrenhollow: %s\n", e.what());
    return 1;
  }
  return 0;
}
