#pragma once
// The few drawing operations placeholder pictures are made of. Everything clips to the picture;
// a colour with alpha below 255 is blended over what is there ("source over", straight alpha).
#include <cstdint>
#include <vector>

#include "engine/placeholder/rgba_image.h"

namespace eng::placeholder {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Mixes two colours: t = 0 gives a, t = 1 gives b.
Rgba mix(Rgba a, Rgba b, double t);
// A colour from hue (0..1), saturation and value (0..1).
Rgba hsv(double h, double s, double v, uint8_t alpha = 255);

void fillRect(RgbaImage& image, int x, int y, int w, int h, Rgba colour);
void strokeRect(RgbaImage& image, int x, int y, int w, int h, int thickness, Rgba colour);
// A rectangle with rounded corners of the given radius.
void fillRoundRect(RgbaImage& image, int x, int y, int w, int h, int radius, Rgba colour);
void fillEllipse(RgbaImage& image, int x, int y, int w, int h, Rgba colour);
// Rows from `top` to `bottom` shade linearly from one colour to the other.
void fillVerticalGradient(RgbaImage& image, int top, int bottom, Rgba from, Rgba to);
// One pixel blended over what is there; nothing outside the picture.
void blendPixel(RgbaImage& image, int x, int y, Rgba colour);
// A polygon (even-odd rule) through the points, given as x0, y0, x1, y1, ...
void fillPolygon(RgbaImage& image, const std::vector<double>& points, Rgba colour);
// A soft ellipse centred at (cx, cy): the colour's alpha in the middle, fading to nothing at the
// rim. Where several overlap the strongest wins, so a cloud of them has no seams.
void softenEllipse(RgbaImage& image, double cx, double cy, double rx, double ry, Rgba colour);

}  // namespace eng::placeholder
