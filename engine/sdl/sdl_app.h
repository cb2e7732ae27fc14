#pragma once
// The desktop backend: an SDL window with a GL (ES 2.0-class) context, real time, and input
// turned into the engine's touches and mouse moves.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/sdl/gl_window.h"
#include "engine/sdl/renderer.h"


namespace eng {


class SdlApp {
 public:
  explicit SdlApp(WindowOptions options = {});
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  Engine& engine() { return *engine_; }
  SDL_Window* window() const { return window_.window(); }
  void setRenderer(std::unique_ptr<Renderer> r) { renderer_ = std::move(r); }
  // Called once each time the application comes back to the foreground.
  void setResumeHandler(std::function<void()> fn) { onResume_ = std::move(fn); }
  void setPointerVisible(bool visible);

  // Runs frames in real time until the window is closed or quit() is called.
  void run();
  void quit() { running_ = false; }
  // One frame: events, logic, drawing.
  void frame(double dtMs);
  Viewport viewport() const;

 private:
  void handleEvents();
  Point toLogical(double windowX, double windowY) const;
  Point fingerToLogical(float fx, float fy) const;

  GlWindow window_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Renderer> renderer_;
  std::function<void()> onResume_;
  bool running_ = true;
  bool mouseDown_ = false;
  bool minimized_ = false;
  int logicalW_ = 0, logicalH_ = 0;
};

}  // namespace eng
