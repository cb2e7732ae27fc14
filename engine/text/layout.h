#pragma once
// What eng::text::Shaper puts behind ShapedText::data: lines, glyphs in visual order and the
// quads a renderer draws. All positions are in the text's own units (those of
// TextStyle::size), relative to the top-left corner of the text box, y downwards.
//
// A renderer draws each quad as a rectangle textured from its atlas page, the page's coverage
// as alpha and the text object's colour as colour; it uploads a page again whenever the page's
// generation differs from the one it uploaded last. Ink may reach past the box (Arabic tails
// and stacked marks run deeper and higher than the text font's line box): do not clip to it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/text_shaper.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/units.h"

namespace eng::text {

struct PlacedGlyph {
  uint32_t glyph = 0;    // glyph index in its face; 0 is the face's missing-glyph box
  FaceId face = 0;       // Shaper::fontFamily() names it
  uint32_t cluster = 0;  // byte offset in the UTF-8 string of the first character it shows
  uint32_t line = 0;
  float x = 0, y = 0;  // the glyph's origin on the baseline, shaping offsets included
  float advance = 0;
  int32_t quad = -1;  // its quad in Layout::quads, -1 when it draws nothing
};

// One textured rectangle: the glyph's coverage at (srcX, srcY) on atlas page `page`, drawn at
// (x, y) with the given size. The coverage is the alpha; the text object's colour tints it.
struct GlyphQuad {
  float x = 0, y = 0, width = 0, height = 0;
  uint16_t page = 0;
  uint16_t srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;
};

struct LayoutLine {
  float x = 0;  // left end of the line's pen run
  float baseline = 0;
  float width = 0;                      // trailing blanks of a line are neither measured nor drawn
  uint32_t byteBegin = 0, byteEnd = 0;  // the line's bytes in the UTF-8 string
  uint32_t firstGlyph = 0, glyphCount = 0;
  bool rightToLeft = false;  // the line's paragraph runs right to left
};

struct Layout {
  double width = 0, height = 0;
  double size = 0;
  double lineHeight = 0;  // from the text's own font; every line is this high
  double ascender = 0;    // first baseline below the top of the box
  std::vector<LayoutLine> lines;
  std::vector<PlacedGlyph> glyphs;          // line by line, each line left to right
  std::vector<GlyphQuad> quads;             // only glyphs that draw something
  std::shared_ptr<const GlyphAtlas> atlas;  // the pages the quads refer to
};

// The layout of a ShapedText made by eng::text::Shaper (nullptr for an empty ShapedText).
inline const Layout* layoutOf(const ShapedText& shaped) { return static_cast<const Layout*>(shaped.data.get()); }

}  // namespace eng::text
