#pragma once
// The few drawing operations placeholder pictures are made of. Everything clips to the picture;
// a colour with alpha below 255 is blended over what is there ("source over", straight alpha).
#include <cstdint>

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

}  // namespace eng::placeholder
