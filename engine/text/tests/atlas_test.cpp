/*
 * Exercises the glyph atlas on its own with made-up bitmaps, so no font is needed. Glyphs go in
 * through insert under a key that includes the size, and come back through find or the returned
 * AtlasGlyph. The checks then read the page's coverage bytes directly, because placement, gutters
 * and row order show only there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/text/glyph_atlas.h"

namespace eng::text {
namespace {

std::vector<uint8_t> filled(int w, int h, uint8_t value) {
  // The cast widens the product to size_t before multiplying.
  return std::vector<uint8_t>(static_cast<size_t>(w) * h, value);
}

// Every texel of a placed glyph holds its own coverage, and the gutter around it stays empty.
void expectPlaced(const GlyphAtlas& atlas, const AtlasGlyph& g, uint8_t value) {
  const AtlasPage& page = atlas.pages().at(g.page);
  for (int y = g.y - 1; y <= g.y + g.height; ++y) {
    for (int x = g.x - 1; x <= g.x + g.width; ++x) {
      // The loops reach one texel beyond the glyph on each side, which may lie off the page.
      if (x < 0 || y < 0 || x >= page.width || y >= page.height) continue;
      const bool inside = x >= g.x && x < g.x + g.width && y >= g.y && y < g.y + g.height;
      ASSERT_EQ(page.coverage[static_cast<size_t>(y) * page.width + x], inside ? value : 0)
          << "glyph " << int(value) << " at " << x << "," << y;
    }
  }
}

TEST(GlyphAtlas, PacksGlyphsWithoutOverlapAndOpensPagesWhenFull) {
  GlyphAtlas atlas(32);
  std::vector<AtlasGlyph> placed;
  for (uint32_t i = 0; i < 16; ++i) {
    // Values start at 1, since 0 would look like an empty gutter. With 8x10 cells a 32x32 page
    // takes 4 across and 3 down, 12 in all, so the last four need a second page.
    const auto bitmap = filled(6, 8, static_cast<uint8_t>(i + 1));
    placed.push_back(atlas.insert({1, 640, i}, bitmap.data(), 6, 8, 6, 1, 7));
  }
  EXPECT_GE(atlas.pages().size(), 2u);  // 16 cells of 8x10 do not fit one 32x32 page
  for (uint32_t i = 0; i < placed.size(); ++i) {
    expectPlaced(atlas, placed[i], static_cast<uint8_t>(i + 1));
    const AtlasGlyph* found = atlas.find({1, 640, i});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->page, placed[i].page);
    EXPECT_EQ(found->x, placed[i].x);
    EXPECT_EQ(found->left, 1);
    EXPECT_EQ(found->top, 7);
  }
  EXPECT_EQ(atlas.find({1, 704, 0}), nullptr);  // another size is another glyph
}

TEST(GlyphAtlas, GenerationMovesOnOnlyWhenAPageIsWritten) {
  GlyphAtlas atlas(64);
  const auto bitmap = filled(4, 4, 200);
  atlas.insert({0, 640, 1}, bitmap.data(), 4, 4, 4, 0, 4);
  const uint64_t before = atlas.pages()[0].generation;
  atlas.insert({0, 640, 2}, nullptr, 0, 0, 0, 0, 0);  // a space: nothing to store
  EXPECT_EQ(atlas.pages()[0].generation, before);
  atlas.insert({0, 640, 3}, bitmap.data(), 4, 4, 4, 0, 4);
  EXPECT_GT(atlas.pages()[0].generation, before);
}

TEST(GlyphAtlas, GlyphLargerThanAPageGetsAPageOfItsOwn) {
  GlyphAtlas atlas(16);
  const auto big = filled(40, 20, 9);
  const AtlasGlyph& g = atlas.insert({0, 64 * 100, 5}, big.data(), 40, 20, 40, 0, 20);
  const AtlasPage& page = atlas.pages().at(g.page);
  EXPECT_GE(page.width, 42);
  EXPECT_GE(page.height, 22);
  expectPlaced(atlas, g, 9);
}

TEST(GlyphAtlas, ReadsBottomUpBitmapsThroughANegativePitch) {
  GlyphAtlas atlas(32);
  const std::vector<uint8_t> rows = {3, 3, 2, 2, 1, 1};  // stored bottom row first
  // The pointer starts at the last stored row, {1, 1}, which is the top one. A pitch of -2 then
  // steps back through {2, 2} to {3, 3}, so the page must read 1 at the top and 3 at the bottom.
  const AtlasGlyph& g = atlas.insert({0, 640, 7}, rows.data() + 4, 2, 3, -2, 0, 3);
  const AtlasPage& page = atlas.pages()[g.page];
  EXPECT_EQ(page.coverage[static_cast<size_t>(g.y) * page.width + g.x], 1);
  EXPECT_EQ(page.coverage[static_cast<size_t>(g.y + 2) * page.width + g.x], 3);
}

}  // namespace
}  // namespace eng::text
