/*
 * Checks text layout from the outside: each test shapes real strings and examines glyph positions,
 * line ranges, fonts and atlas quads. Most go through Shaped, which lays a text out with the
 * shared shaper and finds glyphs by the source bytes they stand for. Expectations are mostly
 * relations, such as one letter standing right of another or a line fitting its width, so they do
 * not depend on exact font metrics. Tests about caching or repeatability build shapers of their
 * own, so that earlier tests cannot have warmed them.
 */
#include <gtest/gtest.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/text/fonts.h"
#include "engine/text/raster.h"
#include "engine/text/utf8.h"
#include "text_fixture.h"

namespace eng::text {
namespace {

using testing::layoutOrFail;
using testing::sharedShaper;
using testing::style;

// Slack for float rounding when positions and widths are compared, far below one pixel.
constexpr float kEps = 0.01f;

// One text together with its finished layout. Members are initialised in the order they are
// declared, and each needs those before it: shaped is made from text and style, and layout refers
// to what shaped holds. Moving a declaration would break the constructor.
struct Shaped {
  std::string text;
  TextStyle style;
  ShapedText shaped;
  const Layout& layout;

  Shaped(std::string t, TextStyle s)
      : text(std::move(t)),
        style(std::move(s)),
        shaped(sharedShaper().shape(style, text)),
        layout(layoutOrFail(shaped)) {}

  // The first glyph that shows the character starting at `byte`.
  const PlacedGlyph& at(size_t byte) const {
    // Glyphs are stored in visual order, so if several share a cluster this finds the leftmost.
    // The match is exact: a byte inside a character, or one merged into an earlier cluster, finds
    // nothing and throws, which GoogleTest reports as a failed test.
    auto it = std::find_if(layout.glyphs.begin(), layout.glyphs.end(),
                           [byte](const PlacedGlyph& g) { return g.cluster == byte; });
    if (it == layout.glyphs.end()) throw std::runtime_error("no glyph for byte " + std::to_string(byte));
    return *it;
  }
  // Only the first character of the piece counts, at its first occurrence in the text.
  // at("Wrenhollow") is therefore the glyph of its W, and a letter that occurs twice gives the
  // earlier one in reading order.
  const PlacedGlyph& at(std::string_view piece) const { return at(byteOf(piece)); }
  size_t byteOf(std::string_view piece) const {
    const size_t pos = text.find(piece);
    if (pos == std::string::npos) throw std::runtime_error("no such piece");
    return pos;
  }
  std::string family(const PlacedGlyph& g) const { return sharedShaper().fontFamily(g.face); }
  // The glyphs for the bytes [begin, end), in visual order.
  std::vector<PlacedGlyph> glyphsOfBytes(size_t begin, size_t end) const {
    std::vector<PlacedGlyph> out;
    for (const PlacedGlyph& g : layout.glyphs) {
      // The range is tested on source bytes while the walk is visual, so in right-to-left text the
      // last letter comes out first.
      if (g.cluster >= begin && g.cluster < end) out.push_back(g);
    }
    return out;
  }
  std::string lineText(size_t line) const {
    const LayoutLine& l = layout.lines.at(line);
    // Blanks at which a line was wrapped are outside its byte range, so they do not appear here.
    return text.substr(l.byteBegin, l.byteEnd - l.byteBegin);
  }
};

// A glyph shaped alone, for comparing joining forms.
uint32_t glyphOfLetterIn(const std::string& word, std::string_view letter) {
  // Glyph numbers mean something only within one font, so forms may be compared only between words
  // shaped in this same style.
  return Shaped(word, style("native", 32)).at(letter).glyph;
}

// Compares the left edges of the first glyphs of both pieces. It says nothing about the line they
// are on, so both should be on the same one.
void expectRightToLeft(const Shaped& s, std::string_view first, std::string_view second) {
  EXPECT_GT(s.at(first).x, s.at(second).x) << "'" << first << "' should stand right of '" << second << "'";
}
void expectLeftToRight(const Shaped& s, std::string_view first, std::string_view second) {
  EXPECT_LT(s.at(first).x, s.at(second).x) << "'" << first << "' should stand left of '" << second << "'";
}

// No line of CJK text may start with closing punctuation.
void expectNoLineStartsWith(const Shaped& s, std::initializer_list<std::string_view> forbidden) {
  // Starts at the second line, since the first opens the text and no break was chosen there.
  for (size_t i = 1; i < s.layout.lines.size(); ++i) {
    // rfind with position 0 can match only at the very start, so a result of 0 means that the line
    // starts with f.
    for (std::string_view f : forbidden)
      EXPECT_NE(s.lineText(i).rfind(f, 0), 0u) << "line " << i << ": " << s.lineText(i);
  }
}

void expectFamily(const Shaped& s, std::string_view piece, std::string_view family) {
  EXPECT_EQ(s.family(s.at(piece)), family) << piece;
}

// One row of the table below. The checks common to all scripts run first, then check looks at what
// is particular to this text.
struct ScriptCase {
  const char* name;
  std::string text;
  TextStyle style;
  std::function<void(const Shaped&)> check;
  // Without this GoogleTest would print the parameter as raw bytes in its messages.
  friend void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }
};

class Scripts : public ::testing::TestWithParam<ScriptCase> {};

// Checks that hold for every text: every character has a glyph, wrapped lines fit their width,
// the height is the lines' height and the quads lie on their atlas pages.
TEST_P(Scripts, LayOutAsAReaderExpects) {
  const ScriptCase& c = GetParam();
  const Shaped s(c.text, c.style);
  // Glyph 0 is the font's missing-glyph box, so this fails when no font in the fallback chain has
  // the character.
  for (const PlacedGlyph& g : s.layout.glyphs) EXPECT_NE(g.glyph, 0u) << "missing glyph at byte " << g.cluster;
  for (const LayoutLine& line : s.layout.lines) {
    // A wrap width of zero means no wrapping, so there is no limit to hold the line to.
    if (c.style.wrapWidth > 0) {
      EXPECT_LE(line.width, c.style.wrapWidth + kEps);
    }
    EXPECT_GE(line.x, -kEps);
    EXPECT_LE(line.x + line.width, s.shaped.width + kEps);
  }
  EXPECT_DOUBLE_EQ(s.shaped.height, s.layout.lineHeight * static_cast<double>(s.layout.lines.size()));
  EXPECT_FALSE(s.layout.quads.empty());
  for (const GlyphQuad& q : s.layout.quads) {
    // at() throws on a page number that does not exist, so a bad page fails the test instead of
    // reading past the end.
    const AtlasPage& page = s.layout.atlas->pages().at(q.page);
    EXPECT_LE(q.srcX + q.srcWidth, page.width);
    EXPECT_LE(q.srcY + q.srcHeight, page.height);
  }
  c.check(s);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Scripts,
    ::testing::Values(
        ScriptCase{"PersianZeroWidthNonJoiner", "کتاب\u200Cها", style("native", 32),
                   [](const Shaped& s) {
                     // beh before the non-joiner keeps its final form, heh after it its initial
                     // form; without the non-joiner they would join.
                     EXPECT_EQ(s.at("ب").glyph, glyphOfLetterIn("کتاب", "ب"));
                     EXPECT_NE(s.at("ب").glyph, glyphOfLetterIn("کتابها", "ب"));
                     EXPECT_EQ(s.at("ه").glyph, glyphOfLetterIn("ها", "ه"));
                     EXPECT_NE(s.at("ه").glyph, glyphOfLetterIn("کتابها", "ه"));
                     expectRightToLeft(s, "ک", "ه");
                     // Of the seven characters six have ink, and the non-joiner keeps a glyph
                     // without a quad.
                     EXPECT_EQ(s.layout.glyphs.size(), s.layout.quads.size() + 1);  // the non-joiner draws nothing
                     EXPECT_TRUE(s.layout.lines[0].rightToLeft);
                   }},
        ScriptCase{"ArabicJoining", "بيت", style("native", 32),
                   [](const Shaped& s) {
                     // initial, medial and final forms, none of them the isolated letter
                     for (std::string_view letter : {"ب", "ي", "ت"}) {
                       EXPECT_NE(s.at(letter).glyph, glyphOfLetterIn(std::string(letter), letter)) << letter;
                     }
                     expectRightToLeft(s, "ب", "ي");
                     expectRightToLeft(s, "ي", "ت");
                     expectFamily(s, "ب", "Noto Sans Arabic");
                   }},
        ScriptCase{"ArabicVowelMarksSitOnTheirLetters", "بِسْمِ", style("native", 32),
                   [](const Shaped& s) {
                     // beh, seen and meem, each a two-byte letter followed by a two-byte mark
                     for (size_t letter = 0; letter < s.text.size(); letter += 4) {
                       // Letter and mark come back in visual order, which does not tell which is
                       // which, hence the sort by advance: the mark takes no room, so it comes
                       // first.
                       auto glyphs = s.glyphsOfBytes(letter, letter + 4);
                       ASSERT_EQ(glyphs.size(), 2u) << "letter and mark at byte " << letter;
                       std::sort(glyphs.begin(), glyphs.end(),
                                 [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.advance < b.advance; });
                       const PlacedGlyph& mark = glyphs[0];
                       const PlacedGlyph& base = glyphs[1];
                       EXPECT_EQ(mark.advance, 0.0f);
                       EXPECT_GT(base.advance, 0.0f);
                       // The quad index must be valid before it is used on the next line; a
                       // negative one would mean a mark without ink.
                       ASSERT_GE(mark.quad, 0);
                       const GlyphQuad& ink = s.layout.quads[mark.quad];
                       // The middle of the mark's ink must fall within its letter's advance. Its
                       // edges may stick out, since a mark can be wider than a narrow letter.
                       EXPECT_GE(ink.x + ink.width / 2, base.x);
                       EXPECT_LE(ink.x + ink.width / 2, base.x + base.advance);
                     }
                   }},
        ScriptCase{"HebrewWithANumber", "עמוד 57 בספר", style("native", 32),
                   [](const Shaped& s) {
                     expectRightToLeft(s, "ע", "ד");
                     expectRightToLeft(s, "ד", "5");  // the number follows the first word leftwards
                     expectLeftToRight(s, "5", "7");  // and reads left to right
                     expectRightToLeft(s, "7", "ב");
                     expectFamily(s, "ע", "Noto Sans Hebrew");
                   }},
        ScriptCase{"RightToLeftWithLatin", "مرحبا Wrenhollow 2024 عالم", style("native", 32),
                   [](const Shaped& s) {
                     expectRightToLeft(s, "مرحبا", "W");
                     expectLeftToRight(s, "W", "n");
                     // A number that follows Latin letters counts as part of their left-to-right
                     // run, so 2024 stays right of Wrenhollow although the paragraph runs the
                     // other way. From left to right the line shows عالم, then Wrenhollow 2024,
                     // then مرحبا.
                     expectLeftToRight(s, "Wrenhollow", "2024");
                     expectRightToLeft(s, "2024", "عالم");
                     EXPECT_TRUE(s.layout.lines[0].rightToLeft);
                   }},
        ScriptCase{"LatinWithRightToLeft", "Hello مرحبا world", style("native", 32),
                   [](const Shaped& s) {
                     expectLeftToRight(s, "H", "م");
                     // The first alef in the text ends the Arabic word, so it is that word's
                     // leftmost letter. This is why it is also the one next to "world" below.
                     expectRightToLeft(s, "م", "ا");
                     expectLeftToRight(s, "ا", "w");
                     EXPECT_FALSE(s.layout.lines[0].rightToLeft);
                   }},
        ScriptCase{"JapaneseWrapsWithoutSpaces", "わたしは港町に住んでいる。灯台はとても古い。",
                   style("native", 32, 12 * 32 + 10),
                   [](const Shaped& s) {
                     // The width is 394. Twelve full-width characters of 32 take 384 and a
                     // thirteenth would need 416. The full stop is the thirteenth, so the twelfth
                     // character moves down with it.
                     ASSERT_GE(s.layout.lines.size(), 2u);
                     // twelve characters would fit, but the full stop may not open a line
                     EXPECT_EQ(s.lineText(0), "わたしは港町に住んでい");
                     expectNoLineStartsWith(s, {"。", "、"});
                     expectFamily(s, "港", "Noto Sans CJK JP");
                     expectFamily(s, "わ", "Noto Sans CJK JP");
                   }},
        ScriptCase{"ChineseWrapsWithoutSpaces", "我们今天去海边，看到了古老的灯塔。", style("native", 32, 7 * 32 + 8),
                   [](const Shaped& s) {
                     // The width is 232, room for seven characters of 32. Six stay on the first
                     // line because the comma is the eighth, and the eleven left over need at
                     // least two more lines.
                     ASSERT_GE(s.layout.lines.size(), 3u);
                     EXPECT_EQ(s.lineText(0), "我们今天去海");  // the comma may not open the next line
                     expectNoLineStartsWith(s, {"，", "。"});
                     expectFamily(s, "灯", "Noto Sans CJK SC");
                   }},
        ScriptCase{"KoreanBreaksBetweenWords", "나는 고양이로소이다. 이름은 아직 없다.", style("native", 32, 250),
                   [](const Shaped& s) {
                     ASSERT_GE(s.layout.lines.size(), 2u);
                     for (size_t i = 1; i < s.layout.lines.size(); ++i) {
                       // Lines from the second on start after a break, so there is a byte before
                       // byteBegin, and it must be the space the line was broken at.
                       EXPECT_EQ(s.text[s.layout.lines[i].byteBegin - 1], ' ')
                           << "line " << i << " starts inside a word";
                     }
                     expectFamily(s, "고", "Noto Sans CJK KR");
                   }},
        ScriptCase{"VietnameseDiacritics", "Tiếng Việt: người ở đây", style("Cochin", 32),
                   [](const Shaped& s) {
                     // the same words with decomposed marks: they stack on their letters and
                     // take no room of their own
                     const Shaped decomposed(
                         "Tie\u0302\u0301ng Vie\u0323\u0302t: ngu\u031Bo\u031B\u0300i o\u031B\u0309 \u0111a\u0302y",
                         s.style);
                     // Composed and decomposed spellings must measure alike. A mark that was not
                     // combined or placed at zero advance would make the second text wider.
                     EXPECT_NEAR(decomposed.shaped.width, s.shaped.width, kEps);
                     for (const PlacedGlyph& g : decomposed.layout.glyphs) EXPECT_NE(g.glyph, 0u);
                     expectFamily(s, "ế", "Noto Serif");
                   }},
        ScriptCase{"GreekWithTwoZeroWidthSpaces", "Καλή\u200B\u200Bτύχη", style("native", 32),
                   [](const Shaped& s) {
                     const Shaped joined("Καλήτύχη", s.style);
                     EXPECT_NEAR(s.shaped.width, joined.shaped.width, kEps);
                     EXPECT_EQ(s.layout.quads.size(), joined.layout.quads.size());  // nothing drawn for them
                     // they are break opportunities: too narrow for both words, the line breaks there
                     const Shaped wrapped(s.text, style("native", 32, joined.shaped.width - 1));
                     // Exactly two lines: the two zero-width spaces make one break together, with
                     // no empty line between them.
                     ASSERT_EQ(wrapped.layout.lines.size(), 2u);
                     EXPECT_EQ(wrapped.lineText(1), "τύχη");
                   }},
        ScriptCase{"ItemMarkerEndsALatinName", "sealed plastic bag *23$*", style("native", 32),
                   [](const Shaped& s) {
                     const size_t marker = s.byteOf(" *23$*");
                     EXPECT_EQ(marker + 6, s.text.size());
                     // In a left-to-right line the last glyph in visual order is also the last in
                     // the text, here the closing asterisk.
                     EXPECT_EQ(s.layout.glyphs.back().cluster, s.text.size() - 1);
                     expectLeftToRight(s, "g", "*");
                   }},
        ScriptCase{"ItemMarkerEndsARightToLeftName", "سكين *23$*", style("native", 32),
                   [](const Shaped& s) {
                     // the marker's bytes stay last and show at the line's end, its left side
                     const size_t marker = s.byteOf(" *23$*");
                     EXPECT_EQ(marker + 6, s.text.size());
                     EXPECT_EQ(s.layout.lines[0].byteEnd, s.text.size());
                     // Starts at the full box width, so the first letter looked at replaces it.
                     float leftmostLetter = s.shaped.width;
                     for (const PlacedGlyph& g : s.glyphsOfBytes(0, marker))
                       leftmostLetter = std::min(leftmostLetter, g.x);
                     // Skips the space at the marker's start, leaving the asterisks, digits and
                     // dollar sign, each of which must stand left of the whole word.
                     for (const PlacedGlyph& g : s.glyphsOfBytes(marker + 1, s.text.size()))
                       EXPECT_LT(g.x, leftmostLetter);
                     expectLeftToRight(s, "2", "3");
                   }},
        ScriptCase{"MalformedUtf8", "ab\xC3(c\xE2\x82 \xFF\xF0\x9F\x98", style("native", 32),
                   [](const Shaped& s) {
                     const uint32_t replacement = Shaped("\uFFFD", s.style).layout.glyphs.at(0).glyph;
                     // Each broken sequence becomes one replacement character placed at its first
                     // byte. E2 82 at bytes 5 and 6 gives one, FF at 8 gives one, and F0 9F 98
                     // from 9 to 11 gives one.
                     for (size_t byte : {2u, 5u, 8u, 9u}) EXPECT_EQ(s.at(byte).glyph, replacement) << byte;
                     // The C3 at byte 2 lacks its second byte, but the parenthesis after it is
                     // still read as itself and not swallowed.
                     EXPECT_EQ(s.at(3).glyph, Shaped("(", s.style).layout.glyphs.at(0).glyph);
                     EXPECT_EQ(s.layout.glyphs.size(), decodeUtf8(s.text).chars.size());
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Wrapping, FillsLinesGreedilyAndHangsTheBlanks) {
  const std::string row =
      "At the end of the evening the townspeople gather on the pier to thank you for everything you mended in "
      "Wrenhollow tonight, from the lighthouse lamp to the old fisherman’s boat.";
  const Shaped s(row, style("Cochin", 16, 450, TextAlign::Center));
  ASSERT_GE(s.layout.lines.size(), 2u);
  // A wrapped text's box is the wrap width itself, not that of its longest line.
  EXPECT_DOUBLE_EQ(s.shaped.width, 450);
  for (size_t i = 0; i < s.layout.lines.size(); ++i) {
    const std::string line = s.lineText(i);
    EXPECT_NE(line.front(), ' ');
    EXPECT_NE(line.back(), ' ');
    if (i + 1 < s.layout.lines.size()) {
      // greedy: the next word would not have fitted
      const size_t nextWordEnd = row.find(' ', s.layout.lines[i + 1].byteBegin);
      // For the last word find returns npos. The subtraction then leaves a count far beyond the
      // end, which substr cuts to the rest of the row.
      const std::string longer = row.substr(s.layout.lines[i].byteBegin, nextWordEnd - s.layout.lines[i].byteBegin);
      // The longer line is measured without wrapping, so its true width can exceed 450.
      EXPECT_GT(Shaped(longer, style("Cochin", 16)).shaped.width, 450) << longer;
    }
  }
}

TEST(Wrapping, CutsAWordLongerThanTheLineBetweenCharacters) {
  const Shaped s("Unwrappablelongword", style("native", 20, 60));
  ASSERT_GE(s.layout.lines.size(), 3u);
  std::string joined;
  for (size_t i = 0; i < s.layout.lines.size(); ++i) {
    EXPECT_LE(s.layout.lines[i].width, 60 + kEps);
    joined += s.lineText(i);
  }
  // The pieces add up to the word again: no character is lost at a cut.
  EXPECT_EQ(joined, s.text);
}

TEST(Paragraphs, SplitAtLineFeedsAndKeepEmptyLines) {
  const Shaped countdown("\nNext hint available in 9:59", style("native", 38, 700, TextAlign::Center));
  ASSERT_EQ(countdown.layout.lines.size(), 2u);
  // The leading line feed ends an empty paragraph, which still takes up a line of full height
  // though it has no glyphs.
  EXPECT_EQ(countdown.layout.lines[0].glyphCount, 0u);
  EXPECT_DOUBLE_EQ(countdown.shaped.height, 2 * countdown.layout.lineHeight);
  EXPECT_EQ(countdown.lineText(1), "Next hint available in 9:59");

  const Shaped empty("", style("native", 38));
  // An empty text is one empty paragraph, so it is as high as one line but has no width.
  EXPECT_EQ(empty.layout.lines.size(), 1u);
  EXPECT_DOUBLE_EQ(empty.shaped.height, empty.layout.lineHeight);
  EXPECT_DOUBLE_EQ(empty.shaped.width, 0);

  // each paragraph has its own direction
  const Shaped mixed("Hint\nتلميح", style("native", 30, 300));
  EXPECT_FALSE(mixed.layout.lines[0].rightToLeft);
  EXPECT_TRUE(mixed.layout.lines[1].rightToLeft);
}

TEST(Paragraphs, EveryLineKeepsItsParagraphsDirection) {
  // The second line starts with a Latin word, yet it belongs to a right-to-left paragraph: the
  // Latin word comes first from the right.
  const std::string first = "أهلا وسهلا بكم جميعا";
  const std::string second = "Wrenhollow عالم";
  // Wide enough for the wider half, plus one for rounding, but not for both together. This forces
  // the break exactly between first and second.
  const double wrap =
      std::max(Shaped(first, style("native", 32)).shaped.width, Shaped(second, style("native", 32)).shaped.width) + 1;
  const Shaped s(first + " " + second, style("native", 32, wrap));
  ASSERT_EQ(s.layout.lines.size(), 2u);
  EXPECT_EQ(s.lineText(0), first);
  EXPECT_EQ(s.lineText(1), second);
  EXPECT_TRUE(s.layout.lines[1].rightToLeft);
  expectRightToLeft(s, "W", "عالم");
  EXPECT_NEAR(s.layout.lines[1].x + s.layout.lines[1].width, wrap, kEps);  // flush right
}

TEST(Measuring, HeightComesFromTheTextsOwnFontWhateverItFallsBackTo) {
  // A heading built in the English font still shows other scripts, at the same line height.
  const Shaped latin("Select Language", style("Cochin", 34));
  const Shaped japanese("言語を選択", style("Cochin", 34));
  const Shaped arabic("اختر اللغة", style("Cochin", 34));
  // The Japanese and Arabic glyphs come from other fonts with their own line heights. If those
  // counted, a translated heading would change height and shift what is placed by it.
  EXPECT_DOUBLE_EQ(japanese.shaped.height, latin.shaped.height);
  EXPECT_DOUBLE_EQ(arabic.shaped.height, latin.shaped.height);
  EXPECT_EQ(japanese.family(japanese.at("言")), "Noto Sans CJK JP");
  EXPECT_EQ(latin.family(latin.at("S")), "Noto Serif");
  // sizes scale linearly: layout does not depend on hinting at a particular size
  const Shaped twice("Select Language", style("Cochin", 68));
  EXPECT_NEAR(twice.shaped.width, 2 * latin.shaped.width, 0.25);  // 26.6 rounding per glyph
  EXPECT_NEAR(twice.shaped.height, 2 * latin.shaped.height, 0.05);
}

TEST(Measuring, AnotherShaperMeasuresTheSame) {
  // the headless backend and the game each build their own shaper
  Shaper other;
  const TextStyle banner = style("native", 16 * 2, 450 * 2, TextAlign::Center);
  const std::string row =
      "Die Tür ist verschlossen. Vielleicht findest du irgendwo in der Stadt einen Schlüssel dafür.";
  const ShapedText a = sharedShaper().shape(banner, row);
  const ShapedText b = other.shape(banner, row);
  // Compared without tolerance: equal input must take both shapers through the same arithmetic.
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(layoutOrFail(a).lines.size(), layoutOrFail(b).lines.size());
}

// Each face keeps one HarfBuzz font per size; a shaper that has shaped other sizes and scripts
// in between places every glyph where a fresh shaper does.
TEST(Measuring, KeptShapingFontsFollowTheirSize) {
  FontLibrary fonts;
  FontFace& cjk = fonts.resolve("Noto Sans CJK JP");
  hb_font_t* at32 = cjk.shapingFont(toFixed(32), 0);
  // Compares pointers: asking again for the same size must return the very same font object, while
  // another size below must get a different one.
  EXPECT_EQ(cjk.shapingFont(toFixed(32), 0), at32);
  EXPECT_NE(cjk.shapingFont(toFixed(28), 0), at32);

  const std::vector<std::pair<std::string, TextStyle>> texts = {
      {"ゲームを保存しますか？ 「はい」を押すと、すべての進行状況が失われます。", style("native", 32, 900)},
      {"مرحبا بك في Wrenhollow 2024", style("native", 28, 300)},
      {"ゲームを保存しますか？", style("native", 20)},
      {"The lighthouse keeper's logbook (page 3)", style("Cochin", 32, 900)},
  };
  // This shaper goes through all the texts twice, switching size and script each time, so the
  // fonts it keeps have served in mixed order before the comparison starts.
  Shaper used;
  for (int round = 0; round < 2; ++round)
    for (const auto& [text, st] : texts) used.shape(st, text);
  for (const auto& [text, st] : texts) {
    Shaper fresh;
    TextStyle again = st;
    again.wrapWidth += 1e-6;  // a new request, not the layout kept from before
    const Layout& a = layoutOrFail(used.shape(again, text));
    const Layout& b = layoutOrFail(fresh.shape(st, text));
    // Stops the test here if the counts differ, since the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(a.glyphs.size(), b.glyphs.size()) << text;
    EXPECT_EQ(a.lines.size(), b.lines.size()) << text;
    for (size_t i = 0; i < a.glyphs.size(); ++i) {
      EXPECT_EQ(a.glyphs[i].glyph, b.glyphs[i].glyph) << text;
      EXPECT_NEAR(a.glyphs[i].x, b.glyphs[i].x, kEps) << text;
      EXPECT_NEAR(a.glyphs[i].advance, b.glyphs[i].advance, kEps) << text;
    }
  }
}

struct AlignCase {
  const char* name;
  std::string text;
  TextAlign align;
  // 0 is flush left, 0.5 centred and 1 flush right.
  double expectedX;  // as a fraction of the room the line leaves in its box
  friend void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }
};

class Alignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(Alignment, PlacesEachLineInItsBox) {
  const AlignCase& c = GetParam();
  const Shaped s(c.text, style("native", 24, 400, c.align));
  // The formula below places a single line, so a text that wrapped would make it meaningless.
  ASSERT_EQ(s.layout.lines.size(), 1u);
  const LayoutLine& line = s.layout.lines[0];
  EXPECT_NEAR(line.x, c.expectedX * (400 - line.width), kEps);
}

// Center and Right are the same in every script; Left is the paragraph's start side.
INSTANTIATE_TEST_SUITE_P(Table, Alignment,
                         ::testing::Values(AlignCase{"LeftLatin", "Music Volume", TextAlign::Left, 0},
                                           AlignCase{"LeftArabic", "مستوى الموسيقى", TextAlign::Left, 1},
                                           AlignCase{"CenterLatin", "Music Volume", TextAlign::Center, 0.5},
                                           AlignCase{"CenterHebrew", "עוצמת מוזיקה", TextAlign::Center, 0.5},
                                           AlignCase{"RightLatin", "Music Volume", TextAlign::Right, 1},
                                           AlignCase{"RightPersian", "میزان صدای موسیقی", TextAlign::Right, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GlyphCache, ShapingKnownGlyphsAgainWritesNoAtlasPage) {
  Shaper shaper;
  const TextStyle hint = style("native", 38, 700, TextAlign::Center);
  // Warms the atlas with the sentence and all ten digits, so the countdown texts below need no
  // glyph that is not already stored.
  shaper.shape(hint, "\nNext hint available in 10:00 0123456789");
  std::vector<uint64_t> generations;
  for (const AtlasPage& page : shaper.atlas().pages()) generations.push_back(page.generation);
  // Runs through 59, 52, 45 and so on down to 3. Each text is new, so it has to be laid out afresh
  // and cannot be answered by a layout kept from before.
  for (int s = 59; s > 0; s -= 7) {
    const ShapedText countdown = shaper.shape(hint, "\nNext hint available in 9:" + std::to_string(s));
    EXPECT_GT(layoutOrFail(countdown).quads.size(), 10u);
  }
  // A new page would also be a write, and the loop below, which covers only the pages counted
  // earlier, would not notice it.
  ASSERT_EQ(shaper.atlas().pages().size(), generations.size());
  for (size_t i = 0; i < generations.size(); ++i) EXPECT_EQ(shaper.atlas().pages()[i].generation, generations[i]);
}

TEST(GlyphCache, RepeatedTextGivesTheSameLayout) {
  const TextStyle hint = style("native", 38, 700, TextAlign::Center);
  const ShapedText a = sharedShaper().shape(hint, "\nNext hint available in 4:20");
  const ShapedText b = sharedShaper().shape(hint, "\nNext hint available in 4:20");
  EXPECT_EQ(a.data, b.data);
  const ShapedText other =
      sharedShaper().shape(style("native", 38, 700, TextAlign::Right), "\nNext hint available in 4:20");
  // Both texts have the same box and line count, so their measures cannot tell them apart. Only
  // the data shows that the alignment is part of the request.
  EXPECT_NE(other.data, a.data);
}

TEST(Styles, UnusableSizeGivesAnEmptyText) {
  // NaN needs its own case because each ordered comparison with it is false, so a plain test for
  // size <= 0 would let it through.
  for (double size : {0.0, -3.0, std::nan("")}) {
    const ShapedText t = sharedShaper().shape(style("native", size), "Hint");
    EXPECT_EQ(t.width, 0);
    EXPECT_EQ(t.height, 0);
    // There is no layout at all for such a text, so code that draws one must cope with null, as
    // the rendering below does.
    EXPECT_EQ(layoutOf(t), nullptr);
    EXPECT_TRUE(renderCoverage(t).pixels.empty());
  }
}

TEST(Styles, UnknownFamilyStillDrawsEveryScript) {
  const Shaped s("Hint ヒント تلميح", style("No Such Family", 24));
  // The sentence mixes Latin, Japanese and Arabic, so fallback has to work even when the first
  // family is not known.
  for (const PlacedGlyph& g : s.layout.glyphs) EXPECT_NE(g.glyph, 0u);
  EXPECT_EQ(systemFamilyFor("Cochin"), "Noto Serif");
  EXPECT_EQ(systemFamilyFor("native"), "Noto Sans");
}

TEST(Raster, RgbaCarriesTheColourAndTheCoverageAsAlpha) {
  const ShapedText t = sharedShaper().shape(style("native", 16), "Ok");
  const Bitmap coverage = renderCoverage(t);
  const Bitmap rgba = renderRgba(t, {0, 0.8f, 1});
  // Four bytes per pixel against one, in the same pixel order, which lets one index i serve both
  // bitmaps below.
  ASSERT_EQ(rgba.pixels.size(), coverage.pixels.size() * 4);
  // Makes sure that something was drawn; on a blank picture the loop below would prove little.
  EXPECT_GT(*std::max_element(coverage.pixels.begin(), coverage.pixels.end()), 200);
  for (size_t i = 0; i < coverage.pixels.size(); ++i) {
    ASSERT_EQ(rgba.pixels[i * 4 + 0], 0);
    // 0.8 of 255 is 204. The colour is the same in each pixel, even where coverage is 0, so it is
    // not multiplied by alpha and a caller has to blend accordingly.
    ASSERT_EQ(rgba.pixels[i * 4 + 1], 204);
    ASSERT_EQ(rgba.pixels[i * 4 + 2], 255);
    ASSERT_EQ(rgba.pixels[i * 4 + 3], coverage.pixels[i]);
  }
}

}  // namespace
}  // namespace eng::text
