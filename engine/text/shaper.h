#pragma once
// The text layout behind every Text object, in play and in the headless tests alike, so that
// measured sizes (and the timings that follow from them) are the same in both.
//
// A text is split into paragraphs at "\n". Each paragraph takes its base direction from its
// first strongly directional character and a language from its script. Lines break where ICU's
// line break iterator allows; each line is put into visual order by fribidi's levels and shaped
// by HarfBuzz run by run (one level, script and face each), with each character drawn from the
// first face of the text font's fallback chain that has it. Each face keeps its HarfBuzz font
// per size and one buffer serves every run, so a layout makes no shaping objects of its own.
//
// Alignment inside the box: Center and Right are the same in every script (the box's centre
// and right edge). Left is a paragraph's start side: flush left for left-to-right paragraphs
// and flush right for right-to-left ones, since it is what a text gets when no alignment is
// asked for, and an Arabic, Hebrew or Persian reader expects a flush-right paragraph.
//
// The box is the wrap width wide when wrapping (or the widest line, should one grapheme be wider
// still), else as wide as its widest line; it is as high as its lines, each of the line height
// of the text's own font, whatever fallback fonts the line draws from.
//
// Not thread-safe: the engine lays out and draws on one thread.
#include <memory>
#include <string>

#include "engine/core/text_shaper.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/layout.h"

namespace eng::text {

class Shaper final : public TextShaper {
 public:
  // Throws std::runtime_error when FreeType, fontconfig or ICU cannot start.
  explicit Shaper(int atlasPageSize = GlyphAtlas::kDefaultPageSize);
  ~Shaper() override;

  ShapedText shape(const TextStyle& style, std::string_view utf8) override;
  void setReaderLanguage(std::string_view language) override;

  // Every glyph any layout of this shaper refers to; layouts keep it alive.
  const GlyphAtlas& atlas() const;
  const std::string& fontFamily(FaceId face) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng::text
