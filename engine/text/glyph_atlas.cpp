#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace eng::text {
namespace {
// Empty texels around every glyph, so a renderer's linear filtering never picks up a neighbour.
constexpr int kGutter = 1;
}  // namespace

const AtlasGlyph* GlyphAtlas::find(const GlyphKey& key) const {
  auto it = glyphs_.find(key);
  return it == glyphs_.end() ? nullptr : &it->second;
}

size_t GlyphAtlas::addPage(int width, int height) {
  AtlasPage page;
  page.width = width;
  page.height = height;
  page.coverage.assign(static_cast<size_t>(width) * height, 0);
  pages_.push_back(std::move(page));
  space_.emplace_back();
  return pages_.size() - 1;
}

// Shelf packing: glyphs of one size have similar heights, so rows of near-equal height waste
// little; a shelf takes glyphs up to its height and no more than a third taller ones.
bool GlyphAtlas::place(size_t page, int width, int height, int& x, int& y) {
  PageSpace& space = space_[page];
  const AtlasPage& p = pages_[page];
  for (Shelf& shelf : space.shelves) {
    if (height <= shelf.height && height * 4 >= shelf.height * 3 && shelf.nextX + width <= p.width) {
      x = shelf.nextX;
      y = shelf.y;
      shelf.nextX += width;
      return true;
    }
  }
  if (space.nextShelfY + height > p.height || width > p.width) return false;
  space.shelves.push_back({space.nextShelfY, height, width});
  x = 0;
  y = space.nextShelfY;
  space.nextShelfY += height;
  return true;
}

const AtlasGlyph& GlyphAtlas::insert(const GlyphKey& key, const uint8_t* coverage, int width, int height, int pitch,
                                     int left, int top) {
  AtlasGlyph glyph;
  glyph.left = static_cast<int16_t>(left);
  glyph.top = static_cast<int16_t>(top);
  if (width > 0 && height > 0) {
    const int cellW = width + kGutter * 2;
    const int cellH = height + kGutter * 2;
    int x = 0, y = 0;
    size_t page = pages_.size();
    for (size_t i = 0; i < pages_.size(); ++i) {
      if (place(i, cellW, cellH, x, y)) {
        page = i;
        break;
      }
    }
    if (page == pages_.size()) {
      page = addPage(std::max(pageSize_, cellW), std::max(pageSize_, cellH));
      place(page, cellW, cellH, x, y);
    }
    AtlasPage& p = pages_[page];
    for (int row = 0; row < height; ++row) {
      std::memcpy(&p.coverage[static_cast<size_t>(y + kGutter + row) * p.width + x + kGutter],
                  coverage + static_cast<ptrdiff_t>(row) * pitch, width);
    }
    ++p.generation;
    glyph.page = static_cast<uint16_t>(page);
    glyph.x = static_cast<uint16_t>(x + kGutter);
    glyph.y = static_cast<uint16_t>(y + kGutter);
    glyph.width = static_cast<uint16_t>(width);
    glyph.height = static_cast<uint16_t>(height);
  }
  return glyphs_.insert_or_assign(key, glyph).first->second;
}

}  // namespace eng::text
