/*
 * Paints small test pictures from formulas, writes them into a temporary asset folder, and draws
 * scenes with the real renderer in a hidden window so the captured pixels can be compared with
 * expected ones. The fixture's constructor makes the folder, window and renderer; a test then adds
 * pictures, builds a scene and calls frame(). The captured picture goes to matches(), which counts
 * the pixels that differ too much. The destructor takes the app down before deleting the folder.
 */
#include "engine/gl/tests/gl_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/gl/image_io.h"

namespace eng::gl::test {

namespace {
void put(RgbaImage& img, int x, int y, Rgba8 c) { std::copy(c.begin(), c.end(), img.at(x, y)); }
// Rounds to nearest, so 0.5 gives 128; the clamp keeps values outside 0 to 1 from wrapping round
// in the narrowing cast.
uint8_t byte(double v) { return uint8_t(std::clamp(std::lround(v * 255), 0L, 255L)); }

// A picture with the colour of each pixel from fn(x, y); nothing leaves it transparent.
template <class Fn>
RgbaImage paint(int w, int h, Fn fn) {
  RgbaImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (const std::optional<Rgba8> c = fn(x, y)) put(img, x, y, *c);
  return img;
}

// How far a pixel's centre lies from the picture's centre, 1 on the ellipse touching its edges.
double fromCentre(int x, int y, int w, int h) {
  // Measuring at pixel centres keeps the result symmetric: 32 pixels wide, columns 0 and 31 both
  // lie 0.96875 from the middle horizontally. Corners come out above 1, so callers clamp or
  // compare.
  return std::hypot((x + 0.5 - w / 2.0) / (w / 2.0), (y + 0.5 - h / 2.0) / (h / 2.0));
}

Rgba8 grey(uint8_t g) { return {g, g, g, 255}; }
}  // namespace

RgbaImage solid(int w, int h, Rgba8 c) {
  return paint(w, h, [&](int, int) { return std::optional(c); });
}

RgbaImage checker(int w, int h, int cell, Rgba8 a, Rgba8 b) {
  return paint(w, h, [&](int x, int y) -> std::optional<Rgba8> {
    // With w = 16 and cell = 4 this drops x from 12 to 15.
    if (x / cell == (w - 1) / cell) return std::nullopt;  // the last column stays transparent
    return ((x / cell + y / cell) % 2) ? b : a;
  });
}

RgbaImage radialMask(int w, int h) {
  return paint(w, h, [&](int x, int y) {
    // White up to distance 0.5, black from 0.9, linear between. Alpha stays 255, so the mask lies
    // in the grey value alone.
    return std::optional(grey(byte(1.0 - std::clamp((fromCentre(x, y, w, h) - 0.5) / 0.4, 0.0, 1.0))));
  });
}

RgbaImage halfMask(int w, int h) {
  return paint(w, h, [&](int x, int) { return std::optional(grey(x < w / 2 ? 255 : 0)); });
}

RgbaImage softDot(int w, int h) {
  return paint(w, h, [&](int x, int y) {
    // The colour stays white even where alpha reaches 0; only alpha falls with distance.
    return std::optional(Rgba8{255, 255, 255, byte(1.0 - std::clamp(fromCentre(x, y, w, h), 0.0, 1.0))});
  });
}

RgbaImage disc(int w, int h, Rgba8 c) {
  return paint(w, h, [&](int x, int y) {
    return fromCentre(x, y, w, h) <= 1.0 ? std::optional(c) : std::nullopt;
  });
}

RgbaImage stripes(int w, int h, int width, Rgba8 a, Rgba8 b) {
  return paint(w, h, [&](int x, int) { return std::optional((x / width) % 2 ? b : a); });
}

RgbaImage sheet(int fw, int fh, int frames, int perRow) {
  static const Rgba8 colours[] = {{230, 60, 60, 255}, {60, 200, 60, 255}, {60, 90, 230, 255},
                                  {240, 220, 50, 255}, {40, 220, 220, 255}, {250, 250, 250, 255}};
  const int cellW = fw + 2, cellH = fh + 2;
  // Rounds up, so 5 frames at 2 to a row take 3 rows; unused cells stay magenta.
  const int rows = (frames + perRow - 1) / perRow;
  RgbaImage img = solid(cellW * perRow, cellH * rows, {255, 0, 255, 255});
  for (int n = 0; n < frames; ++n) {
    // The + 1 steps over the border: frame 3 of 8 x 8 frames, 2 to a row, starts at (11, 11).
    const int ox = (n % perRow) * cellW + 1, oy = (n / perRow) * cellH + 1;
    for (int y = 0; y < fh; ++y)
      for (int x = 0; x < fw; ++x) {
        Rgba8 c = colours[n % 6];
        if (x == y) c = {20, 20, 20, 255};  // a diagonal shows which way up the frame is drawn
        put(img, ox + x, oy + y, c);
      }
  }
  return img;
}

GlFixture::GlFixture(int width, int height, bool desktopGl, GlRendererOptions options) {
  // The process id separates test processes running at once, the counter the fixtures within one
  // process.
  static int count = 0;
  root_ = std::filesystem::temp_directory_path() /
          ("wh_gl_test_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
  std::filesystem::create_directories(root_ / "images");
  WindowOptions w;
  w.width = width;
  w.height = height;
  w.hidden = true;
  w.desktopGl = desktopGl;
  w.title = "renderer test";
  app_ = std::make_unique<SdlApp>(w);
  engine().assets().setRoots({root_.string()});
  auto r = std::make_unique<GlRenderer>(engine(), options);
  // Taken before the move, which empties r; the app owns the renderer from then on.
  renderer_ = r.get();
  app_->setRenderer(std::move(r));
}

GlFixture::~GlFixture() {
  app_.reset();
  // With an error code a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void GlFixture::addPicture(const std::string& name, const RgbaImage& image) {
  const auto path = root_ / name;
  std::filesystem::create_directories(path.parent_path());
  const bool jpeg = path.extension() == ".jpg";
  // A failed assertion returns from this method only; the calling test runs on, marked as failed.
  ASSERT_TRUE(jpeg ? saveJpeg(image, path.string(), 95) : savePng(image, path.string())) << name;
}

void GlFixture::addStandardPictures() {
  addPicture("images/checker.png", checker(16, 16, 4, {240, 140, 30, 255}, {30, 60, 200, 255}));
  RgbaImage photo(16, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) std::copy_n(Rgba8{uint8_t(x * 16), uint8_t(y * 20), 160, 255}.data(), 4, photo.at(x, y));
  addPicture("images/photo.jpg", photo);
  addPicture("images/dot.png", softDot(16, 16));
  addPicture("images/mask_disc.png", radialMask(32, 32));
  addPicture("images/mask_half.png", halfMask(32, 32));
  addPicture("images/sheet.png", sheet(8, 8, 4, 2));
  addPicture("images/stripes.png", stripes(24, 24, 3, {250, 250, 250, 255}, {20, 20, 120, 255}));
  addPicture("images/brush.png", disc(6, 6, {255, 255, 255, 255}));
  addPicture("images/eraser.png", disc(10, 10, {255, 255, 255, 255}));
  addPicture("images/leaf.png", solid(4, 6, {80, 200, 60, 255}));
}

RgbaImage GlFixture::frame(int drawableWidth, int drawableHeight) {
  const int lw = engine().screenWidth(), lh = engine().screenHeight();
  // Each dimension falls back to the logical size separately.
  const int dw = drawableWidth > 0 ? drawableWidth : lw, dh = drawableHeight > 0 ? drawableHeight : lh;
  return renderer().capture(fitViewport(lw, lh, dw, dh));
}

::testing::AssertionResult matches(const RgbaImage& actual, const RgbaImage& expected, Tolerance tol) {
  // Must come first: the loop below indexes both pictures by the actual one's size.
  if (actual.width != expected.width || actual.height != expected.height)
    return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", expected "
                                         << expected.width << "x" << expected.height;
  size_t bad = 0;
  int worst = 0;
  for (size_t i = 0; i < actual.pixels.size(); i += 4) {
    int d = 0;
    for (size_t c = 0; c < 4; ++c) d = std::max(d, std::abs(int(actual.pixels[i + c]) - int(expected.pixels[i + c])));
    worst = std::max(worst, d);
    // A pixel counts once, by its worst channel; a difference equal to the tolerance passes.
    if (d > tol.channel) ++bad;
  }
  const size_t total = actual.pixels.size() / 4;
  // At a fraction of 0.002, a 64 x 48 picture allows 6.144 pixels: 6 pass, 7 fail. A fraction of 0
  // allows none.
  if (double(bad) > tol.fraction * double(total))
    return ::testing::AssertionFailure() << bad << " of " << total << " pixels differ by more than " << tol.channel
                                         << " (worst " << worst << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace eng::gl::test
