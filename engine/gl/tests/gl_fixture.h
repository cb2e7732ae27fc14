#pragma once
// A hidden window with a real GL context (SDL's offscreen driver and Mesa's software GL when
// the tests run headless), the engine and the GL renderer drawing it, and the test pictures,
// made at test time in a temporary asset folder.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/pixels.h"
#include "engine/gl/gl_renderer.h"
#include "engine/sdl/sdl_app.h"

namespace eng::gl::test {

using Rgba8 = std::array<uint8_t, 4>;

// Test pictures.
RgbaImage solid(int w, int h, Rgba8 c);
// Square cells of two colours; the last column of cells is left transparent.
RgbaImage checker(int w, int h, int cell, Rgba8 a, Rgba8 b);
// Grey from white at the centre to black at the rim (a soft luminance mask).
RgbaImage radialMask(int w, int h);
// White left of the middle, black right of it (a hard luminance mask).
RgbaImage halfMask(int w, int h);
// White, opaque at the centre and fading to transparent at the rim (lights, particles).
RgbaImage softDot(int w, int h);
// An opaque disc in one colour on transparency (brush and eraser stamps).
RgbaImage disc(int w, int h, Rgba8 c);
// Vertical stripes.
RgbaImage stripes(int w, int h, int width, Rgba8 a, Rgba8 b);
// A sheet of `frames` frames of fw x fh, `perRow` to a row, each framed by a 1-pixel magenta
// border that must never show, frame n filled with colour n of a small table.
RgbaImage sheet(int fw, int fh, int frames, int perRow);

class GlFixture {
 public:
  // A logical frame of width x height (the window's size). Throws when no GL context can be made.
  GlFixture(int width, int height, bool desktopGl = false, GlRendererOptions options = {});
  ~GlFixture();

  Engine& engine() { return app_->engine(); }
  SdlApp& app() { return *app_; }
  GlRenderer& renderer() { return *renderer_; }
  const std::filesystem::path& root() const { return root_; }

  // Writes a picture under the asset root, as PNG or JPEG by the name's extension.
  void addPicture(const std::string& name, const RgbaImage& image);
  // The pictures every reference scene may use.
  void addStandardPictures();
  // Draws the frame into a drawable of the given size (the frame's own size by default).
  RgbaImage frame(int drawableWidth = 0, int drawableHeight = 0);

 private:
  std::filesystem::path root_;
  std::unique_ptr<SdlApp> app_;
  GlRenderer* renderer_ = nullptr;
};

// Whether two pictures match within a tolerance: at most `fraction` of the pixels may differ by
// more than `channel` in any channel.
struct Tolerance {
  int channel = 6;
  double fraction = 0.002;
};
::testing::AssertionResult matches(const RgbaImage& actual, const RgbaImage& expected, Tolerance tol);

}  // namespace eng::gl::test
