/*
 * Keeps one hidden window for the whole run and a renderer that is replaced with each engine.
 * attach binds a new renderer to an engine, screenshot captures a frame through it, and detach
 * drops it before that engine goes.
 */
#include "tools/runner/offscreen_drawing.h"

#include <cmath>
#include <cstdlib>

#include "engine/gl/image_io.h"

namespace wh::runner {

// The 0 passed to setenv keeps a video driver already named in the environment. The variable has
// to be set before the window is made.
OffscreenDrawing::OffscreenDrawing(const GameEnvironment& env, const eng::text::Shaper& shaper,
                                   const GameAssets& assets)
    : width_(int(std::lround(env.width))), height_(int(std::lround(env.height))), assets_(assets), text_(shaper) {
  // No display is needed: the offscreen driver renders with Mesa's software GL.
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  eng::WindowOptions w;
  w.width = width_;
  w.height = height_;
  w.hidden = true;
  window_ = std::make_unique<eng::GlWindow>(w);
}

void OffscreenDrawing::attach(eng::Engine& engine) {
  detach();
  engine_ = &engine;
  renderer_ = std::make_unique<eng::gl::GlRenderer>(engine);
  renderer_->setTextSource(&text_);
  renderer_->setPixelProvider([this](std::string_view name) { return assets_.placeholderMaker(name); });
}

void OffscreenDrawing::detach() {
  renderer_.reset();
  engine_ = nullptr;
}

bool OffscreenDrawing::screenshot(const std::string& file) {
  // Between detach and the next attach there is nothing to capture, so the call reports failure.
  if (!renderer_ || !engine_) return false;
  const eng::RgbaImage frame = renderer_->capture(eng::fitViewport(width_, height_, width_, height_));
  return frame.valid() && eng::gl::savePng(frame, file);
}

}  // namespace wh::runner
