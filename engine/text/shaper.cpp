#include "engine/text/shaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <utility>

#include "engine/text/fonts.h"
#include "engine/text/line_breaker.h"
#include "engine/text/script.h"
#include "engine/text/utf8.h"

namespace eng::text {
namespace {

// Shaping reads unhinted outlines, so advances scale exactly with the size; rasterising hints
// only vertically, which leaves those advances as they are.
constexpr int kShapingLoadFlags = FT_LOAD_NO_HINTING;
constexpr int kRasterLoadFlags = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;

struct Paragraph {
  std::u32string_view text;
  uint32_t firstChar = 0;  // index of text[0] in the whole string's chars
  std::string language;
  bool rtl = false;
  std::vector<FontFace*> faces;  // the face of each char
};

struct ShapedGlyph {
  uint32_t glyph;
  FontFace* face;
  uint32_t cluster;  // char index in the paragraph
  Fixed26_6 pen, xOffset, yOffset, advance;
};

struct ShapedLine {
  const Paragraph* paragraph = nullptr;
  uint32_t begin = 0, end = 0;  // chars of the paragraph
  Fixed26_6 width = 0;
  std::vector<ShapedGlyph> glyphs;  // visual order, left to right
};

// Each char takes the first face of the chain that has it. Invisible format characters stay
// with the char before them, and so do marks, spaces, digits and punctuation where that face
// has them, so runs are not cut into pieces and marks stay with their letters.
std::vector<FontFace*> itemise(std::u32string_view text, const std::vector<FontFace*>& chain) {
  std::vector<FontFace*> faces(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t cp = text[i];
    FontFace* previous = i > 0 ? faces[i - 1] : nullptr;
    if (previous && (isDefaultIgnorable(cp) || ((isMark(cp) || isCommonScript(cp)) && previous->covers(cp)))) {
      faces[i] = previous;
      continue;
    }
    auto covering = std::find_if(chain.begin(), chain.end(), [cp](FontFace* f) { return f->covers(cp); });
    faces[i] = covering != chain.end() ? *covering : chain.front();  // none: the missing-glyph box
  }
  return faces;
}

// A piece of a line that HarfBuzz shapes in one go: one bidi level, one script, one face.
struct ShapingRun {
  uint32_t begin = 0, end = 0;  // chars of the line
  bool rtl = false;
  hb_script_t script = HB_SCRIPT_COMMON;
  FontFace* face = nullptr;
};

bool neutralScript(hb_script_t s) {
  return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Each char's script, with the shared ones (spaces, digits, punctuation, marks) taking the
// script of the text around them: a closing bracket that of its opening one, others that of
// the char before, and those at the start that of the first char with a script of its own.
std::vector<hb_script_t> resolveScripts(std::u32string_view chars) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  std::vector<hb_script_t> scripts(chars.size());
  struct Open {
    FriBidiBracketType id;  // the same for a bracket and its closing partner
    size_t at;
  };
  std::vector<Open> open;
  for (size_t i = 0; i < chars.size(); ++i) {
    hb_script_t s = hb_unicode_script(unicode, chars[i]);
    if (neutralScript(s)) {
      const FriBidiChar c = chars[i];
      const FriBidiBracketType bracket = fribidi_get_bracket(c);
      if (FRIBIDI_IS_BRACKET_OPEN(bracket)) {
        open.push_back({FRIBIDI_BRACKET_ID(bracket), i});
      } else if (bracket != FRIBIDI_NO_BRACKET) {
        const auto match = std::find_if(open.rbegin(), open.rend(),
                                        [&](const Open& o) { return o.id == FRIBIDI_BRACKET_ID(bracket); });
        if (match != open.rend()) {
          s = scripts[match->at];
          open.erase(std::next(match).base(), open.end());
        }
      }
      if (neutralScript(s) && i > 0) s = scripts[i - 1];
    }
    scripts[i] = s;
  }
  const auto first = std::find_if(scripts.begin(), scripts.end(), [](hb_script_t s) { return !neutralScript(s); });
  if (first != scripts.end()) std::fill(scripts.begin(), first, *first);
  return scripts;
}

// The line cut into shaping runs in visual order, left to right: fribidi gives each char its
// embedding level, runs of equal level are reversed from the highest level down to the lowest
// odd one, and each level run is cut where the script or the face changes (right-to-left level
// runs keep their pieces from right to left).
std::vector<ShapingRun> shapingRuns(std::u32string_view chars, FontFace* const* faces, bool rtl) {
  const auto n = static_cast<FriBidiStrIndex>(chars.size());
  const auto* text = reinterpret_cast<const FriBidiChar*>(chars.data());
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  std::vector<FriBidiLevel> levels(chars.size());
  fribidi_get_bidi_types(text, n, types.data());
  fribidi_get_bracket_types(text, n, types.data(), brackets.data());
  FriBidiParType base = rtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0)
    std::fill(levels.begin(), levels.end(), FriBidiLevel(rtl ? 1 : 0));

  struct LevelRun {
    uint32_t begin, end;
    FriBidiLevel level;
  };
  std::vector<LevelRun> levelRuns;
  for (uint32_t i = 0; i < chars.size();) {
    uint32_t j = i + 1;
    while (j < chars.size() && levels[j] == levels[i]) ++j;
    levelRuns.push_back({i, j, levels[i]});
    i = j;
  }
  int highest = 0, lowestOdd = std::numeric_limits<int>::max();
  for (const LevelRun& r : levelRuns) {
    highest = std::max(highest, int(r.level));
    if (r.level % 2 == 1) lowestOdd = std::min(lowestOdd, int(r.level));
  }
  for (int level = highest; level >= lowestOdd; --level) {
    for (size_t i = 0; i < levelRuns.size();) {
      if (levelRuns[i].level < level) {
        ++i;
        continue;
      }
      size_t j = i + 1;
      while (j < levelRuns.size() && levelRuns[j].level >= level) ++j;
      std::reverse(levelRuns.begin() + std::ptrdiff_t(i), levelRuns.begin() + std::ptrdiff_t(j));
      i = j;
    }
  }

  const std::vector<hb_script_t> scripts = resolveScripts(chars);
  std::vector<ShapingRun> runs;
  for (const LevelRun& r : levelRuns) {
    const bool runRtl = r.level % 2 == 1;
    const size_t first = runs.size();
    for (uint32_t i = r.begin; i < r.end;) {
      uint32_t j = i + 1;
      while (j < r.end && scripts[j] == scripts[i] && faces[j] == faces[i]) ++j;
      runs.push_back({i, j, runRtl, scripts[i], faces[i]});
      i = j;
    }
    if (runRtl) std::reverse(runs.begin() + std::ptrdiff_t(first), runs.end());
  }
  return runs;
}

uint32_t trimTrailingSpace(const Paragraph& p, uint32_t begin, uint32_t end) {
  while (end > begin && isWhiteSpace(p.text[end - 1])) --end;
  return end;
}

bool sameStyle(const TextStyle& a, const TextStyle& b) {
  return a.font == b.font && a.size == b.size && a.wrapWidth == b.wrapWidth && a.align == b.align;
}

double alignedX(TextAlign align, bool rtl, double boxWidth, double lineWidth) {
  switch (align) {
    case TextAlign::Center: return (boxWidth - lineWidth) / 2;
    case TextAlign::Right: return boxWidth - lineWidth;
    case TextAlign::Left: break;
  }
  return rtl ? boxWidth - lineWidth : 0;
}

}  // namespace

struct Shaper::Impl {
  FontLibrary fonts;
  LineBreaker breaker;
  std::shared_ptr<GlyphAtlas> atlas;

  // The same text is often set again unchanged (the hint countdown sets its line on every frame
  // and the words change once a second), so recent layouts are handed out again; a layout
  // never changes once made.
  struct RecentLayout {
    TextStyle style;
    std::string text;
    ShapedText shaped;
    uint64_t lastUse = 0;
  };
  static constexpr size_t kRecentLayouts = 64;
  std::vector<RecentLayout> recent;
  std::string readerLanguage;  // see TextShaper::setReaderLanguage
  uint64_t uses = 0;

  // One buffer serves every run shaped; the fonts are kept by their faces.
  std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer{hb_buffer_create(), &hb_buffer_destroy};

  explicit Impl(int pageSize) : atlas(std::make_shared<GlyphAtlas>(pageSize)) {
    if (!hb_buffer_allocation_successful(buffer.get())) throw std::bad_alloc();
  }

  ShapedText shapeRecent(const TextStyle& style, std::string_view utf8);
  ShapedText shape(const TextStyle& style, std::string_view utf8);
  void layoutParagraph(const Paragraph& p, Fixed26_6 size, Fixed26_6 wrap, std::vector<ShapedLine>& out);
  ShapedLine shapeRange(const Paragraph& p, uint32_t begin, uint32_t end, Fixed26_6 size);
  const AtlasGlyph& rasterise(FontFace& face, Fixed26_6 size, uint32_t glyph);
};

ShapedLine Shaper::Impl::shapeRange(const Paragraph& p, uint32_t begin, uint32_t end, Fixed26_6 size) {
  ShapedLine line;
  line.paragraph = &p;
  line.begin = begin;
  line.end = end;
  if (begin == end) return line;

  const std::u32string_view chars = p.text.substr(begin, end - begin);
  const std::vector<ShapingRun> runs = shapingRuns(chars, p.faces.data() + begin, p.rtl);
  const hb_language_t language =
      p.language.empty() ? hb_language_get_default() : hb_language_from_string(p.language.c_str(), -1);
  Fixed26_6 pen = 0;
  for (const ShapingRun& run : runs) {
    // The whole line is the context, so that letters join across the runs' edges.
    hb_buffer_clear_contents(buffer.get());
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const uint32_t*>(chars.data()), int(chars.size()), run.begin,
                        int(run.end - run.begin));
    hb_buffer_set_direction(buffer.get(), run.rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer.get(), run.script);
    hb_buffer_set_language(buffer.get(), language);
    hb_shape(run.face->shapingFont(size, kShapingLoadFlags), buffer.get(), nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer.get(), &count);
    for (unsigned g = 0; g < count; ++g) {
      line.glyphs.push_back(
          {info[g].codepoint, run.face, begin + info[g].cluster, pen, pos[g].x_offset, pos[g].y_offset, pos[g].x_advance});
      pen += pos[g].x_advance;
    }
  }
  line.width = pen;
  return line;
}

// Greedy filling: each line takes as many break opportunities as fit the wrap width. The widths
// come first from shaping the whole paragraph once (each char's share of the advances); each
// chosen line is then shaped alone and, should it come out wider after all, gives back words.
// A word wider than the whole line is cut between user-perceived characters.
void Shaper::Impl::layoutParagraph(const Paragraph& p, Fixed26_6 size, Fixed26_6 wrap, std::vector<ShapedLine>& out) {
  const auto n = static_cast<uint32_t>(p.text.size());
  if (n == 0) {
    out.push_back(shapeRange(p, 0, 0, size));
    return;
  }
  const std::vector<BreakOpportunity> breaks = breaker.lineBreaks(p.text, p.language);

  if (wrap <= 0) {
    uint32_t start = 0;
    for (const BreakOpportunity& b : breaks) {
      if (!b.hard && b.pos != n) continue;
      out.push_back(shapeRange(p, start, trimTrailingSpace(p, start, b.pos), size));
      start = b.pos;
    }
    return;
  }

  ShapedLine whole = shapeRange(p, 0, n, size);
  const bool noHardBreakInside =
      std::none_of(breaks.begin(), breaks.end() - 1, [](const BreakOpportunity& b) { return b.hard; });
  if (noHardBreakInside && whole.width <= wrap && trimTrailingSpace(p, 0, n) == n) {
    out.push_back(std::move(whole));  // the usual case: the paragraph fits on one line
    return;
  }
  std::vector<Fixed26_6> before(n + 1, 0);  // advance of the chars before index i
  for (const ShapedGlyph& g : whole.glyphs) before[g.cluster + 1] += g.advance;
  for (uint32_t i = 0; i < n; ++i) before[i + 1] += before[i];
  auto estimate = [&before](uint32_t from, uint32_t to) { return before[to] - before[from]; };

  std::vector<uint32_t> characterEnds;
  uint32_t start = 0;
  size_t next = 0;  // first opportunity after start
  while (start < n) {
    while (next < breaks.size() && breaks[next].pos <= start) ++next;
    std::vector<size_t> fitting;
    for (size_t j = next; j < breaks.size(); ++j) {
      if (estimate(start, trimTrailingSpace(p, start, breaks[j].pos)) > wrap) break;
      fitting.push_back(j);
      if (breaks[j].hard) break;
    }
    if (fitting.empty()) {
      if (characterEnds.empty()) characterEnds = breaker.characterBreaks(p.text);
      const uint32_t wordEnd = breaks[next].pos;
      auto cut = std::upper_bound(characterEnds.begin(), characterEnds.end(), start);
      uint32_t end = *cut;  // at least one character per line
      for (++cut; cut != characterEnds.end() && *cut < wordEnd && estimate(start, *cut) <= wrap; ++cut) end = *cut;
      out.push_back(shapeRange(p, start, end, size));
      start = end;
      continue;
    }
    ShapedLine line;
    for (auto j = fitting.rbegin(); j != fitting.rend(); ++j) {
      line = shapeRange(p, start, trimTrailingSpace(p, start, breaks[*j].pos), size);
      start = breaks[*j].pos;
      if (line.width <= wrap) break;
    }
    out.push_back(std::move(line));
  }
}

const AtlasGlyph& Shaper::Impl::rasterise(FontFace& face, Fixed26_6 size, uint32_t glyph) {
  const GlyphKey key{face.id(), size, glyph};
  if (const AtlasGlyph* cached = atlas->find(key)) return *cached;
  face.useSize(size);
  FT_Face ft = face.ft();
  if (FT_Load_Glyph(ft, glyph, kRasterLoadFlags) != 0 || FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_LIGHT) != 0 ||
      ft->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
    return atlas->insert(key, nullptr, 0, 0, 0, 0, 0);
  }
  const FT_Bitmap& bitmap = ft->glyph->bitmap;
  const int rows = static_cast<int>(bitmap.rows);
  // A negative pitch stores the rows bottom-up: start from the top row's bytes.
  const uint8_t* top =
      bitmap.pitch >= 0 ? bitmap.buffer : bitmap.buffer + static_cast<ptrdiff_t>(rows - 1) * -bitmap.pitch;
  return atlas->insert(key, top, static_cast<int>(bitmap.width), rows, bitmap.pitch, ft->glyph->bitmap_left,
                       ft->glyph->bitmap_top);
}

ShapedText Shaper::Impl::shape(const TextStyle& style, std::string_view utf8) {
  if (!(style.size > 0) || !std::isfinite(style.size)) return {};
  FontFace& primary = fonts.resolve(style.font);
  const Fixed26_6 size = toFixed(style.size);
  const Fixed26_6 wrap = std::isfinite(style.wrapWidth) && style.wrapWidth > 0 ? toFixed(style.wrapWidth) : 0;

  const DecodedText decoded = decodeUtf8(utf8);
  const std::u32string_view chars = decoded.chars;
  std::vector<Paragraph> paragraphs;
  for (size_t start = 0;;) {
    const size_t end = std::min(chars.find(U'\n', start), chars.size());
    Paragraph& p = paragraphs.emplace_back();
    p.text = chars.substr(start, end - start);
    p.firstChar = static_cast<uint32_t>(start);
    if (end == chars.size()) break;
    start = end + 1;
  }
  std::vector<ShapedLine> lines;
  for (Paragraph& p : paragraphs) {
    p.language = paragraphLanguage(p.text, readerLanguage);
    p.rtl = isRightToLeft(p.text);
    p.faces = itemise(p.text, fonts.fallbackChain(primary, p.language));
    layoutParagraph(p, size, wrap, lines);
  }

  auto layout = std::make_shared<Layout>();
  layout->size = fromFixed(size);
  layout->lineHeight = primary.lineHeight(layout->size);
  layout->ascender = primary.ascender(layout->size);
  layout->atlas = atlas;
  Fixed26_6 widest = 0;
  for (const ShapedLine& line : lines) widest = std::max(widest, line.width);
  layout->width = fromFixed(std::max(widest, wrap));
  layout->height = layout->lineHeight * static_cast<double>(lines.size());

  for (const ShapedLine& line : lines) {
    const Paragraph& p = *line.paragraph;
    LayoutLine& out = layout->lines.emplace_back();
    out.width = static_cast<float>(fromFixed(line.width));
    out.x = static_cast<float>(alignedX(style.align, p.rtl, layout->width, out.width));
    out.baseline =
        static_cast<float>(layout->ascender + layout->lineHeight * static_cast<double>(layout->lines.size() - 1));
    out.byteBegin = decoded.offsets[p.firstChar + line.begin];
    out.byteEnd = decoded.offsets[p.firstChar + line.end];
    out.rightToLeft = p.rtl;
    out.firstGlyph = static_cast<uint32_t>(layout->glyphs.size());
    out.glyphCount = static_cast<uint32_t>(line.glyphs.size());
    for (const ShapedGlyph& g : line.glyphs) {
      PlacedGlyph& placed = layout->glyphs.emplace_back();
      placed.glyph = g.glyph;
      placed.face = g.face->id();
      placed.cluster = decoded.offsets[p.firstChar + g.cluster];
      placed.line = static_cast<uint32_t>(layout->lines.size() - 1);
      placed.x = out.x + static_cast<float>(fromFixed(g.pen + g.xOffset));
      placed.y = out.baseline - static_cast<float>(fromFixed(g.yOffset));
      placed.advance = static_cast<float>(fromFixed(g.advance));
      const AtlasGlyph& a = rasterise(*g.face, size, g.glyph);
      if (a.width == 0) continue;
      placed.quad = static_cast<int32_t>(layout->quads.size());
      layout->quads.push_back({placed.x + a.left, placed.y - a.top, static_cast<float>(a.width),
                               static_cast<float>(a.height), a.page, a.x, a.y, a.width, a.height});
    }
  }
  ShapedText shaped;
  shaped.width = layout->width;
  shaped.height = layout->height;
  shaped.data = std::move(layout);
  return shaped;
}

ShapedText Shaper::Impl::shapeRecent(const TextStyle& style, std::string_view utf8) {
  ++uses;
  for (RecentLayout& r : recent) {
    if (r.text == utf8 && sameStyle(r.style, style)) {
      r.lastUse = uses;
      return r.shaped;
    }
  }
  ShapedText shaped = shape(style, utf8);
  RecentLayout entry{style, std::string(utf8), shaped, uses};
  if (recent.size() < kRecentLayouts) {
    recent.push_back(std::move(entry));
  } else {
    *std::min_element(recent.begin(), recent.end(), [](const RecentLayout& a, const RecentLayout& b) {
      return a.lastUse < b.lastUse;
    }) = std::move(entry);
  }
  return shaped;
}

Shaper::Shaper(int atlasPageSize) : impl_(std::make_unique<Impl>(atlasPageSize)) {}
Shaper::~Shaper() = default;

ShapedText Shaper::shape(const TextStyle& style, std::string_view utf8) { return impl_->shapeRecent(style, utf8); }

void Shaper::setReaderLanguage(std::string_view language) {
  if (impl_->readerLanguage == language) return;
  impl_->readerLanguage = std::string(language);
  impl_->recent.clear();  // their forms may differ now
}
const GlyphAtlas& Shaper::atlas() const { return *impl_->atlas; }
const std::string& Shaper::fontFamily(FaceId face) const { return impl_->fonts.face(face).family(); }

}  // namespace eng::text
