#pragma once
// Drawing for --render runs: a hidden window on SDL's offscreen video driver (Mesa's software GL
// when there is no display) and the game's renderer on whichever engine the run is on, so that
// `screenshot` writes the real frame.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/gl/gl_renderer.h"
#include "engine/sdl/gl_window.h"
#include "engine/text/draw_source.h"
#include "shell/game_assets.h"
#include "shell/startup.h"

namespace wh::runner {

class OffscreenDrawing {
 public:
  // Throws when no GL context can be made.
  OffscreenDrawing(const GameEnvironment& env, const eng::text::Shaper& shaper, const GameAssets& assets);
  void attach(eng::Engine& engine);
  void detach();
  bool screenshot(const std::string& file);

 private:
  int width_, height_;
  const GameAssets& assets_;
  std::unique_ptr<eng::GlWindow> window_;
  eng::text::ShaperDrawSource text_;
  std::unique_ptr<eng::gl::GlRenderer> renderer_;
  eng::Engine* engine_ = nullptr;
};

}  // namespace wh::runner
