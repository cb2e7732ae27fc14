// Text: the banner's layout of the longest game message in English, and of the longest
// interface or item-name text in Arabic and in Japanese, against HarfBuzz shaping the same text
// once with the same face and size: no line breaking, no bidi, no font fallback. Beside them,
// the longest interface row in Japanese and in Chinese against English of as many characters,
// laid out the same way.
#include <hb-ft.h>
#include <hb.h>

#include <stdexcept>

#include "bench/cases.h"
#include "bench/measure.h"
#include "bench/table.h"
#include "engine/text/fonts.h"
#include "engine/text/shaper.h"
#include "engine/text/utf8.h"
#include "texts/text_tables.h"

namespace wh::bench {

namespace {
struct Sample {
  const char* language;
  const char* source;  // which table the text comes from
  std::string text;
  std::string font;        // as the game names it
  std::string faceFamily;  // the face the floor shapes with
};

size_t codePoints(const std::string& s) { return eng::text::decodeUtf8(s).chars.size(); }

template <class Rows, class Text>
std::string longest(const Rows& rows, Text text) {
  std::string best;
  for (int i = 1; i <= rows.count(); ++i)
    if (codePoints(text(rows[i])) > codePoints(best)) best = text(rows[i]);
  return best;
}

std::string longestGameMessage(const std::string& code) {
  auto table = texts::loadGameText(WH_DATA_DIR, code);
  if (!table.table) throw std::runtime_error("no game texts: " + table.fault);
  return longest(*table.table, [](const texts::PairRow& r) { return r.text; });
}

std::string longestUiOrItemName(const std::string& code) {
  auto ui = texts::loadUIText(WH_DATA_DIR, code);
  auto names = texts::loadInventoryNames(WH_DATA_DIR, code);
  if (!ui.table || !names.table) throw std::runtime_error("no texts for " + code);
  auto same = [](const std::string& s) { return s; };
  const std::string a = longest(*ui.table, same), b = longest(*names.table, same);
  return codePoints(a) >= codePoints(b) ? a : b;
}

std::string longestUiRow(const std::string& code) {
  auto ui = texts::loadUIText(WH_DATA_DIR, code);
  if (!ui.table) throw std::runtime_error("no interface texts for " + code);
  return longest(*ui.table, [](const std::string& s) { return s; });
}

// The first `count` characters of a text.
std::string firstChars(const std::string& text, size_t count) {
  const eng::text::DecodedText d = eng::text::decodeUtf8(text);
  if (d.chars.size() < count) throw std::runtime_error("the text is shorter than " + std::to_string(count));
  return text.substr(0, d.offsets[count]);
}

Sample sample(const std::string& language) {
  if (language == "en") return {"en", "game message", longestGameMessage("en"), "Cochin", "Cochin"};
  if (language == "ar") return {"ar", "ui or item name", longestUiOrItemName("ar"), "native", "Noto Sans Arabic"};
  return {"ja", "ui or item name", longestUiOrItemName("ja"), "native", "Noto Sans CJK JP"};
}

// The banner's style at the "@2x" scale.
constexpr double kScale = 2;
eng::TextStyle bannerStyle(const std::string& font) {
  return {font, 16 * kScale, 450 * kScale, eng::TextAlign::Center};
}

// The shaper hands a recent layout out again; wrap widths a millionth of a pixel apart lay out
// the same lines but are new requests, so that every iteration lays the text out afresh.
constexpr int kWrapVariants = 97;  // more than the shaper keeps
constexpr double kWrapStep = 1e-6;

// One HarfBuzz run over the whole text, with the font made once, as the shaper keeps its fonts.
class BareShaping {
 public:
  BareShaping(eng::text::FontFace& face, double size) {
    face.useSize(eng::text::toFixed(size));
    font_ = hb_ft_font_create_referenced(face.ft());
  }
  ~BareShaping() { hb_font_destroy(font_); }
  BareShaping(const BareShaping&) = delete;
  BareShaping& operator=(const BareShaping&) = delete;

  void shape(const std::string& text, const std::string& language) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, text.data(), int(text.size()), 0, int(text.size()));
    hb_buffer_set_language(buffer, hb_language_from_string(language.c_str(), -1));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font_, buffer, nullptr, 0);
    const unsigned glyphs = hb_buffer_get_length(buffer);
    hb_buffer_destroy(buffer);
    if (glyphs == 0) throw std::runtime_error("HarfBuzz could not shape the text");
  }

 private:
  hb_font_t* font_ = nullptr;
};

// Lays a text out afresh each time (a wrap width the shaper has not seen lately).
class FreshLayout {
 public:
  FreshLayout(eng::text::Shaper& shaper, eng::TextStyle style, std::string text)
      : shaper_(shaper), style_(std::move(style)), text_(std::move(text)) {
    shaper_.shape(style_, text_);  // the glyphs drawn once, as after the first showing
  }
  double seconds() {
    eng::TextStyle fresh = style_;
    fresh.wrapWidth += kWrapStep * (++variant_ % kWrapVariants);
    return bench::seconds([&] { benchmark::DoNotOptimize(shaper_.shape(fresh, text_)); });
  }

 private:
  eng::text::Shaper& shaper_;
  eng::TextStyle style_;
  std::string text_;
  int variant_ = 0;
};

// The longest interface row of a CJK language against English of as many characters, each
// with its own font as the game sets them, in the banner's style.
void layoutAgainstEnglish(benchmark::State& state, const std::string& language) {
  const std::string text = longestUiRow(language);
  eng::text::Shaper shaper;
  FreshLayout cjk(shaper, bannerStyle("native"), text);
  FreshLayout english(shaper, bannerStyle("Cochin"), firstChars(longestGameMessage("en"), codePoints(text)));
  paired(state, [&] { return cjk.seconds(); }, [&] { return english.seconds(); });
}

void layout(benchmark::State& state, const std::string& language) {
  const Sample s = sample(language);
  eng::text::Shaper shaper;
  eng::text::FontLibrary fonts;
  const eng::TextStyle style = bannerStyle(s.font);
  BareShaping bare(fonts.resolve(s.faceFamily), style.size);
  FreshLayout fresh(shaper, style, s.text);
  paired(state, [&] { return fresh.seconds(); }, [&] { return seconds([&] { bare.shape(s.text, s.language); }); });
}

}  // namespace

void registerTextCases() {
  for (const char* language : {"en", "ar", "ja"}) {
    const Sample s = sample(language);
    const std::string name = std::string("text_layout/") + language;
    addCase(name, [lang = std::string(language)](benchmark::State& st) { layout(st, lang); },
            {row(name,
                 std::string("layout of the longest ") + s.source + ", " + language + " (" +
                     std::to_string(codePoints(s.text)) + " chars)",
                 "HarfBuzz shaping it once, one face, no line breaks", Unit::Seconds, Budget::none())})
        ->Iterations(500);
  }
  for (const char* language : {"ja", "zh_Hans"}) {
    const std::string name = std::string("text_layout/ui_row_against_english/") + language;
    addCase(name, [lang = std::string(language)](benchmark::State& st) { layoutAgainstEnglish(st, lang); },
            {row(name,
                 std::string("layout of the longest ui row, ") + language + " (" +
                     std::to_string(codePoints(longestUiRow(language))) + " chars)",
                 "English of as many chars laid out the same way", Unit::Seconds, Budget::ratioAtMost(3))})
        ->Iterations(500);
  }
}

}  // namespace wh::bench
