#pragma once
// An SDL window with a GL ES 2.0-class context (or a compatible desktop one where the driver
// offers no ES), made current. The game's window and the scripted runner's offscreen drawing
// both open one.
#include <cstdint>
#include <string>

struct SDL_Window;

namespace eng {

struct WindowOptions {
  int width = 1136;   // window size in screen points
  int height = 726;
  std::string title = "Wrenhollow";
  uint64_t seed = 1;
  bool hidden = false;  // for tests with the offscreen driver
  bool desktopGl = false;  // ask for desktop GL 2.1 first instead of GL ES 2.0
};

class GlWindow {
 public:
  // Starts SDL's video and opens the window; throws std::runtime_error when it can't.
  explicit GlWindow(const WindowOptions& options);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  // The drawable's size in pixels now.
  void drawableSize(int& width, int& height) const;
  void swap();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace eng
