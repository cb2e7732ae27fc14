/*
 * Draws filled shapes, outlines and gradients into an RGBA image in memory. Most shapes give
 * fillRows() a function for the span of each row, and it clips the span to the image and passes
 * each pixel to blend(); the polygon finds its own spans. Colours have straight alpha and are laid
 * over what is there, except in softenEllipse(), which replaces pixels. Shapes are measured at
 * pixel centres, half a pixel in from the edge. No state is kept between calls, so the order of
 * drawing decides what covers what.
 */
#include "engine/placeholder/canvas.h"

#include <algorithm>
#include <cmath>

namespace eng::placeholder {
namespace {

// The difference is taken as an int, so it may be negative: 200 towards 100 at 0.25 gives 175. t
// must lie in 0 to 1 for the result to fit a byte; mix() clamps it.
uint8_t lerp8(uint8_t a, uint8_t b, double t) {
  return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

// Source-over for straight alpha: colours are weighted by their alphas, then divided by the
// combined one. White at alpha 128 over opaque black gives grey 128 at alpha 255; over an empty
// pixel it stays white at alpha 128. There is no bounds check, so callers clip first.
void blend(uint8_t* p, Rgba c) {
  if (c.a == 255) {
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    return;
  }
  const double sa = c.a / 255.0, da = p[3] / 255.0;
  const double oa = sa + da * (1 - sa);
  // Both are fully transparent, and the division below would be by zero.
  if (oa <= 0) return;
  auto channel = [&](uint8_t s, uint8_t d) {
    return static_cast<uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / oa));
  };
  p[0] = channel(c.r, p[0]), p[1] = channel(c.g, p[1]), p[2] = channel(c.b, p[2]);
  p[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

// Calls fn(x0, x1, y) for the clipped span of every row of a shape; span(y) gives the row's
// horizontal extent [x0, x1) or an empty one.
template <typename Span>
void fillRows(RgbaImage& image, int top, int bottom, Rgba colour, Span span) {
  top = std::max(top, 0);
  bottom = std::min(bottom, image.height);
  for (int y = top; y < bottom; ++y) {
    auto [x0, x1] = span(y);
    x0 = std::max(x0, 0);
    x1 = std::min(x1, image.width);
    for (int x = x0; x < x1; ++x) blend(image.at(x, y), colour);
  }
}

}  // namespace

Rgba mix(Rgba a, Rgba b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {lerp8(a.r, b.r, t), lerp8(a.g, b.g, t), lerp8(a.b, b.b, t), lerp8(a.a, b.a, t)};
}

Rgba hsv(double h, double s, double v, uint8_t alpha) {
  h = (h - std::floor(h)) * 6;
  // A tiny negative hue can round up to exactly 6 above; the remainder brings it back to sector 0.
  const int i = static_cast<int>(h) % 6;
  const double f = h - std::floor(h);
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  double r = v, g = t, b = p;
  switch (i) {
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    case 5: r = v, g = p, b = q; break;
    default: break;
  }
  auto c = [](double x) { return static_cast<uint8_t>(std::lround(std::clamp(x, 0.0, 1.0) * 255)); };
  return {c(r), c(g), c(b), alpha};
}

void fillRect(RgbaImage& image, int x, int y, int w, int h, Rgba colour) {
  fillRows(image, y, y + h, colour, [&](int) { return std::pair{x, x + w}; });
}

void strokeRect(RgbaImage& image, int x, int y, int w, int h, int t, Rgba colour) {
  fillRect(image, x, y, w, t, colour);
  fillRect(image, x, y + h - t, w, t, colour);
  // The sides run only between the top and bottom strips, so that a translucent colour is not
  // blended twice at the corners.
  fillRect(image, x, y + t, t, h - 2 * t, colour);
  fillRect(image, x + w - t, y + t, t, h - 2 * t, colour);
}

void fillRoundRect(RgbaImage& image, int x, int y, int w, int h, int radius, Rgba colour) {
  // Limited to half the shorter side, where opposite corners meet; a larger radius gives fully
  // rounded ends.
  radius = std::clamp(radius, 0, std::min(w, h) / 2);
  fillRows(image, y, y + h, colour, [&](int row) {
    const double dy = row + 0.5 - y;
    double inset = 0;
    const double fromEdge = std::min(dy, h - dy);
    if (fromEdge < radius) {
      // How far the circle's edge lies inside the box at this row. With radius 4 the first row is
      // 0.5 from the edge, so d is 3.5 and the inset 4 - sqrt(3.75), about 2.06, which rounds to 2
      // pixels.
      const double d = radius - fromEdge;
      inset = radius - std::sqrt(std::max(0.0, double(radius) * radius - d * d));
    }
    const int i = static_cast<int>(std::lround(inset));
    return std::pair{x + i, x + w - i};
  });
}

void fillEllipse(RgbaImage& image, int x, int y, int w, int h, Rgba colour) {
  const double rx = w / 2.0, ry = h / 2.0;
  fillRows(image, y, y + h, colour, [&](int row) {
    // The row's centre as a fraction of the half height, -1 to 1. In a 4 x 4 ellipse at the origin
    // the first row gives -0.75, a half width of about 1.32 and the span [1, 3). A height of 0 has
    // no rows, so ry never divides as 0.
    const double dy = (row + 0.5 - y - ry) / ry;
    const double half = rx * std::sqrt(std::max(0.0, 1 - dy * dy));
    return std::pair{static_cast<int>(std::lround(x + rx - half)),
                     static_cast<int>(std::lround(x + rx + half))};
  });
}

void fillVerticalGradient(RgbaImage& image, int top, int bottom, Rgba from, Rgba to) {
  // One less than the number of rows, so that the last row gets exactly `to`: 5 rows step by 0.25.
  // The minimum of 1 keeps a single row from dividing by zero.
  const int span = std::max(1, bottom - top - 1);
  for (int y = std::max(top, 0); y < std::min(bottom, image.height); ++y)
    fillRect(image, 0, y, image.width, 1, mix(from, to, double(y - top) / span));
}

void blendPixel(RgbaImage& image, int x, int y, Rgba colour) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height || colour.a == 0) return;
  blend(image.at(x, y), colour);
}

// Points are x, y pairs and the last joins back to the first. Filling is even-odd, so where an
// outline overlaps itself a hole can be left.
void fillPolygon(RgbaImage& image, const std::vector<double>& points, Rgba colour) {
  const size_t n = points.size() / 2;
  if (n < 3) return;
  for (int y = 0; y < image.height; ++y) {
    const double cy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < n; ++i) {
      const double x0 = points[2 * i], y0 = points[2 * i + 1];
      const double x1 = points[2 * ((i + 1) % n)], y1 = points[2 * ((i + 1) % n) + 1];
      // Counting an end on the line as above it makes a corner shared by two edges count
      // consistently, so crossings come in pairs. Level edges never pass the test, which keeps y1
      // - y0 from being zero.
      if ((y0 <= cy) != (y1 <= cy)) xs.push_back(x0 + (cy - y0) * (x1 - x0) / (y1 - y0));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      const int a = std::max(0, int(std::lround(xs[i]))), b = std::min(image.width, int(std::lround(xs[i + 1])));
      for (int x = a; x < b; ++x) blend(image.at(x, y), colour);
    }
  }
}

void softenEllipse(RgbaImage& image, double cx, double cy, double rx, double ry, Rgba colour) {
  if (rx <= 0 || ry <= 0) return;
  const int x0 = std::max(0, int(cx - rx)), x1 = std::min(image.width, int(cx + rx) + 1);
  const int y0 = std::max(0, int(cy - ry)), y1 = std::min(image.height, int(cy + ry) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      const double d = dx * dx + dy * dy;
      if (d >= 1) continue;
      const double fall = 1 - d;  // smooth towards the rim
      // Full alpha at the centre, easing to 0 at the rim: at d = 0.5 the factor is 0.25 * 2 = 0.5,
      // so alpha 200 becomes 100.
      const auto a = static_cast<uint8_t>(std::lround(colour.a * fall * fall * (3 - 2 * fall)));
      uint8_t* p = image.at(x, y);
      // The stronger alpha wins, so overlapping ellipses do not add up, and an opaque pixel is
      // never changed.
      if (a <= p[3]) continue;
      p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = a;
    }
}

}  // namespace eng::placeholder
