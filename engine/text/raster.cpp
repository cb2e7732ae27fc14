/*
 * Composes a layout's quads into one bitmap by copying their coverage from the atlas pages.
 * renderCoverage goes over the quads twice, first to find the bitmap's extent and then to blend.
 * Both passes must round positions through the same two lambdas, or rows could land outside the
 * pixels. renderRgba builds on that result and only adds colour.
 */
#include "engine/text/raster.h"

#include <algorithm>
#include <cmath>

#include "engine/text/layout.h"

namespace eng::text {

Bitmap renderCoverage(const ShapedText& text) {
  Bitmap out;
  const Layout* layout = layoutOf(text);
  if (!layout) return out;
  // Whole-pixel placement: glyphs were rasterised at a whole-pixel origin.
  auto left = [](const GlyphQuad& q) { return static_cast<int>(std::lround(q.x)); };
  auto top = [](const GlyphQuad& q) { return static_cast<int>(std::lround(q.y)); };
  // Starting from the box keeps x0 and y0 at or below 0, so the origin is never negative. A quad
  // at x = -3 with a box 40 wide gives at least width 43 and originX 3.
  int x0 = 0, y0 = 0;
  int x1 = static_cast<int>(std::ceil(layout->width)), y1 = static_cast<int>(std::ceil(layout->height));
  for (const GlyphQuad& q : layout->quads) {
    x0 = std::min(x0, left(q));
    y0 = std::min(y0, top(q));
    x1 = std::max(x1, left(q) + q.srcWidth);
    y1 = std::max(y1, top(q) + q.srcHeight);
  }
  out.width = x1 - x0;
  out.height = y1 - y0;
  out.originX = -x0;
  out.originY = -y0;
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
  const auto& pages = layout->atlas->pages();
  for (const GlyphQuad& q : layout->quads) {
    const AtlasPage& page = pages[q.page];
    for (int row = 0; row < q.srcHeight; ++row) {
      const uint8_t* src = &page.coverage[static_cast<size_t>(q.srcY + row) * page.width + q.srcX];
      uint8_t* dst = &out.pixels[static_cast<size_t>(top(q) + out.originY + row) * out.width + left(q) + out.originX];
      for (int col = 0; col < q.srcWidth; ++col) {
        const int a = src[col];
        // Computes d + a - d * a / 255, rounded: 128 over 128 gives 256 - 64 = 192. A full 255
        // stays 255, so the sum fits the byte.
        dst[col] = static_cast<uint8_t>(dst[col] + a - (dst[col] * a + 127) / 255);
      }
    }
  }
  return out;
}

Bitmap renderRgba(const ShapedText& text, Rgb colour) {
  const Bitmap coverage = renderCoverage(text);
  Bitmap out;
  out.width = coverage.width;
  out.height = coverage.height;
  out.channels = 4;
  out.originX = coverage.originX;
  out.originY = coverage.originY;
  out.pixels.reserve(coverage.pixels.size() * 4);
  // Clamping comes before the cast, so a value above 1 gives 255 instead of wrapping; 0.5 gives
  // 128.
  auto channel = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  const uint8_t r = channel(colour.r), g = channel(colour.g), b = channel(colour.b);
  for (uint8_t a : coverage.pixels) {
    out.pixels.insert(out.pixels.end(), {r, g, b, a});
  }
  return out;
}

}  // namespace eng::text
