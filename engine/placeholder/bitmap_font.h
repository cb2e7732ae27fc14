#pragma once
// A tiny built-in 5 x 7 ASCII font for the text on placeholder pictures (labels, clues), drawn
// scaled up by whole pixels. Lower case draws as upper case; other characters draw as '?'.
#include <string_view>

#include "engine/placeholder/canvas.h"

namespace eng::placeholder {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
inline constexpr int kGlyphAdvance = 6;  // one column of space between glyphs

int textWidth(std::string_view text, int scale);
inline int textHeight(int scale) { return kGlyphHeight * scale; }
// A rectangle that drawing stays inside.
struct Clip {
  int x = 0, y = 0, w = 1 << 30, h = 1 << 30;
};
// Draws with the top-left corner of the first glyph at (x, y); nothing outside `clip`.
void drawText(RgbaImage& image, int x, int y, int scale, Rgba colour, std::string_view text, Clip clip = {});

}  // namespace eng::placeholder
