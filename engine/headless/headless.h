#pragma once
// The headless backend: the real engine on a virtual clock with exact 60 fps frames, no window
// and no GPU. Tests and scripted runs step frames, inject touches and read the tree.
#include "engine/core/engine.h"

namespace eng {

class Headless {
 public:
  explicit Headless(EngineConfig config = {}) : engine_(config) {}
  Engine& engine() { return engine_; }

  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) engine_.step();
  }
  // Runs whole frames until at least ms of game time have passed.
  void advance(double ms) {
    const double until = engine_.now() + ms - 1e-6;
    while (engine_.now() < until) engine_.step();
  }
  // A touch that the next frame dispatches.
  void touch(Phase phase, double x, double y, int id = 0) {
    if (phase == Phase::Began) starts_[id] = {x, y};
    const Point s = starts_[id];
    engine_.queueTouch({phase, x, y, s.x, s.y, id});
  }
  // Began on this frame, ended on the next one.
  void tap(double x, double y) {
    touch(Phase::Began, x, y);
    frame();
    touch(Phase::Ended, x, y);
    frame();
  }
  void mouseMove(double x, double y) { engine_.queueMouseMove({x, y}); }

 private:
  Engine engine_;
  std::map<int, Point> starts_;
};

}  // namespace eng
