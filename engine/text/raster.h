#pragma once
// Draws a laid-out text on the CPU: reference images in the tests, and pictures of the display
// tree where no GPU is at hand.
#include <cstdint>
#include <vector>

#include "engine/core/text_shaper.h"

namespace eng::text {

struct Bitmap {
  int width = 0;
  int height = 0;
  int channels = 1;             // 1: coverage; 4: RGBA, straight alpha
  std::vector<uint8_t> pixels;  // row by row from the top
  // Where the text box's top-left corner lies in the bitmap: ink may reach past the box (Arabic
  // tails and stacked marks run deeper and higher than the text font's line box).
  int originX = 0, originY = 0;
};

struct Rgb {
  float r = 1, g = 1, b = 1;  // 0..1
};

// The text's coverage, one pixel per unit, on a bitmap that holds its box (rounded out to whole
// pixels) and all of its ink; overlapping glyphs combine as layers of ink do. Empty for a
// ShapedText without a layout.
Bitmap renderCoverage(const ShapedText& text);
// The same in one colour, coverage as alpha.
Bitmap renderRgba(const ShapedText& text, Rgb colour);

}  // namespace eng::text
