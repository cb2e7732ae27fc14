#pragma once
// The seam between a finished text layout and the renderer: the text layout library turns a
// ShapedText it made into glyph quads on 8-bit coverage pages that it keeps in memory; the
// renderer uploads the pages as textures and draws the quads in the Text object's colour (its
// tint). Neither side knows the other's insides.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/text_shaper.h"

namespace eng {

struct GlyphQuad {
  // Where the glyph's box lies, in the object's own units, from the top-left corner of the
  // text's measured box (width x height of the ShapedText), y growing downwards.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Which part of which page it shows, in page pixels.
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  uint32_t page = 0;
};

struct CoveragePageView {
  int width = 0, height = 0;
  const uint8_t* coverage = nullptr;  // width * height bytes, rows from the top, 0 = empty
  uint64_t generation = 0;            // changes whenever pixels of the page change
};

class TextDrawSource {
 public:
  virtual ~TextDrawSource() = default;
  // Appends the quads of a layout this source's shaper made; appends nothing for any other.
  virtual void glyphQuads(const ShapedText& text, std::vector<GlyphQuad>& out) = 0;
  // A page's pixels as they stand now; nothing for an unknown page. The view stays valid until
  // the next call into the source.
  virtual std::optional<CoveragePageView> page(uint32_t index) = 0;
};

}  // namespace eng
