#pragma once
// Rasterised glyphs on CPU-side 8-bit coverage pages. The renderer uploads a page as a texture
// and uploads it again whenever the page's generation has moved on; a glyph, once placed,
// never moves, so glyph quads made earlier stay valid while pages fill up.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/text/units.h"

namespace eng::text {

struct AtlasPage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;  // width * height bytes, row by row from the top, 0 = empty
  uint64_t generation = 0;        // goes up with every glyph written into the page
};

// Where a glyph's coverage lies on its page, and where its bitmap's top-left corner lies
// relative to the glyph's origin on the baseline (x to the right, y upwards).
struct AtlasGlyph {
  uint16_t page = 0;
  uint16_t x = 0, y = 0;
  uint16_t width = 0, height = 0;  // 0: the glyph draws nothing (spaces, invisible characters)
  int16_t left = 0, top = 0;
};

struct GlyphKey {
  FaceId face;
  Fixed26_6 size;
  uint32_t glyph;
  bool operator==(const GlyphKey&) const = default;
};

class GlyphAtlas {
 public:
  static constexpr int kDefaultPageSize = 1024;
  explicit GlyphAtlas(int pageSize = kDefaultPageSize) : pageSize_(pageSize) {}

  const AtlasGlyph* find(const GlyphKey& key) const;
  // Copies a coverage bitmap (`pitch` bytes per row) into the first page with room; a glyph
  // larger than a page gets a page of its own size.
  const AtlasGlyph& insert(const GlyphKey& key, const uint8_t* coverage, int width, int height, int pitch, int left,
                           int top);

  const std::vector<AtlasPage>& pages() const { return pages_; }

 private:
  struct Shelf {
    int y, height, nextX;
  };
  struct PageSpace {
    std::vector<Shelf> shelves;
    int nextShelfY = 0;
  };
  struct KeyHash {
    size_t operator()(const GlyphKey& k) const {
      return (static_cast<size_t>(k.glyph) * 0x9E3779B97F4A7C15ull) ^ (static_cast<size_t>(k.size) << 16) ^ k.face;
    }
  };
  bool place(size_t page, int width, int height, int& x, int& y);
  size_t addPage(int width, int height);

  int pageSize_;
  std::vector<AtlasPage> pages_;
  std::vector<PageSpace> space_;
  std::unordered_map<GlyphKey, AtlasGlyph, KeyHash> glyphs_;
};

}  // namespace eng::text
