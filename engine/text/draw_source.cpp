/*
 * Turns a laid-out text into quads for the renderer and serves the atlas pages they refer to: each
 * quad from glyphQuads carries the page index that page() takes.
 */
#include "engine/text/draw_source.h"

#include "engine/text/layout.h"

namespace eng::text {

void ShaperDrawSource::glyphQuads(const ShapedText& text, std::vector<eng::GlyphQuad>& out) {
  const Layout* layout = layoutOf(text);
  // Only layouts of this shaper's atlas: their pages are the ones page() serves.
  if (!layout || layout->atlas.get() != &shaper_.atlas()) return;
  // Appends to out without clearing it, turning sizes into far edges: x 10 and width 8 give 10 and
  // 18.
  for (const auto& q : layout->quads)
    out.push_back({q.x, q.y, q.x + q.width, q.y + q.height, float(q.srcX), float(q.srcY),
                   float(q.srcX + q.srcWidth), float(q.srcY + q.srcHeight), q.page});
}

std::optional<CoveragePageView> ShaperDrawSource::page(uint32_t index) {
  const auto& pages = shaper_.atlas().pages();
  if (index >= pages.size()) return std::nullopt;
  const AtlasPage& p = pages[index];
  // The view points into the page's own pixels, so it must not outlive them.
  return CoveragePageView{p.width, p.height, p.coverage.data(), p.generation};
}

}  // namespace eng::text
