#pragma once
// Hands the renderer the glyph quads and atlas pages of layouts made by a Shaper.
#include "engine/core/text_draw.h"
#include "engine/text/shaper.h"

namespace eng::text {

class ShaperDrawSource final : public TextDrawSource {
 public:
  explicit ShaperDrawSource(const Shaper& shaper) : shaper_(shaper) {}
  void glyphQuads(const ShapedText& text, std::vector<eng::GlyphQuad>& out) override;
  std::optional<CoveragePageView> page(uint32_t index) override;

 private:
  const Shaper& shaper_;
};

}  // namespace eng::text
