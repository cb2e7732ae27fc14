// Reference images drawn headless with the CPU renderer and compared with those committed under
// ref/. After a deliberate change of the layout or the fonts, regenerate them with
//   WH_TEXT_UPDATE_REFS=1 ctest --preset debug -R ReferenceImages
// and look at the new pictures before committing them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/text/raster.h"
#include "png_io.h"
#include "text_fixture.h"

namespace eng::text {
namespace {

using testing::sharedShaper;
using testing::style;

struct Tolerance {
  double meanDifference;  // mean absolute difference over all pixels, 0..255
  double strayPixels;     // fraction of pixels that may differ by more than a quarter
};

struct ImageCase {
  const char* name;
  std::string text;
  TextStyle style;
  Tolerance tolerance;
  const char* reader = "";  // the reader's language the shaper is told
  friend void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }
};

class ReferenceImages : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ReferenceImages, MatchTheCommittedPicture) {
  const ImageCase& c = GetParam();
  sharedShaper().setReaderLanguage(c.reader);
  const Bitmap drawn = renderCoverage(sharedShaper().shape(c.style, c.text));
  sharedShaper().setReaderLanguage("");
  const std::string path = std::string(WH_TEXT_REF_DIR) + "/" + c.name + ".png";
  if (const char* update = std::getenv("WH_TEXT_UPDATE_REFS"); update && std::string(update) == "1") {
    ASSERT_TRUE(testing::writeGreyPng(path, drawn)) << path;
    GTEST_SKIP() << "wrote " << path;
  }
  Bitmap reference;
  ASSERT_TRUE(testing::readGreyPng(path, reference)) << path << " is missing: run with WH_TEXT_UPDATE_REFS=1";
  ASSERT_EQ(drawn.width, reference.width);
  ASSERT_EQ(drawn.height, reference.height);
  double total = 0;
  size_t stray = 0;
  for (size_t i = 0; i < drawn.pixels.size(); ++i) {
    const int d = std::abs(int(drawn.pixels[i]) - int(reference.pixels[i]));
    total += d;
    stray += d > 64 ? 1 : 0;
  }
  const double pixels = static_cast<double>(drawn.pixels.size());
  EXPECT_LE(total / pixels, c.tolerance.meanDifference);
  EXPECT_LE(static_cast<double>(stray) / pixels, c.tolerance.strayPixels);
}

// Outlines rasterise alike across FreeType versions up to a little antialiasing; a wrong join,
// order or line break moves whole glyphs and lands far outside these bounds.
constexpr Tolerance kTight{1.5, 0.01};
constexpr Tolerance kCjk{2.5, 0.02};  // many small strokes per glyph

INSTANTIATE_TEST_SUITE_P(
    Table, ReferenceImages,
    ::testing::Values(ImageCase{"persian_zwnj", "می\u200Cخواهم کتاب\u200Cها را ببینم", style("native", 28), kTight},
                      ImageCase{"arabic_with_latin", "مرحبا بكم في Wrenhollow 2024", style("native", 28), kTight},
                      ImageCase{"hebrew_number_right", "עמוד 57 ביומן", style("native", 28, 300, TextAlign::Right),
                                kTight},
                      ImageCase{"japanese_wrapped", "わたしは港町に住んでいる。灯台はとても古い。",
                                style("native", 24, 200, TextAlign::Center), kCjk},
                      // Written only in kanji, so the characters cannot tell: the reader's
                      // language picks Japanese or Chinese forms (直, 骨, 角 and 写 differ).
                      ImageCase{"kanji_row_japanese", "直角骨写真", style("native", 32), kCjk, "ja"},
                      ImageCase{"kanji_row_chinese", "直角骨写真", style("native", 32), kCjk, "zh-Hans"},
                      ImageCase{"vietnamese_cochin", "Tiếng Việt: người ở đây", style("Cochin", 28), kTight}),
    [](const auto& info) { return std::string(info.param.name); });

// The two kanji rows above must differ by more than the references' tolerance, or a reader's
// language that no longer reached the layout would pass both.
TEST(ReaderLanguage, KanjiOnlyRowsTakeTheReadersForms) {
  auto draw = [](const char* reader) {
    sharedShaper().setReaderLanguage(reader);
    Bitmap b = renderCoverage(sharedShaper().shape(style("native", 32), "直角骨写真"));
    sharedShaper().setReaderLanguage("");
    return b;
  };
  const Bitmap ja = draw("ja"), zh = draw("zh-Hans"), unknown = draw("");
  ASSERT_EQ(ja.pixels.size(), zh.pixels.size());
  size_t stray = 0;
  for (size_t i = 0; i < ja.pixels.size(); ++i) stray += std::abs(int(ja.pixels[i]) - int(zh.pixels[i])) > 64;
  EXPECT_GT(double(stray) / double(ja.pixels.size()), 2 * kCjk.strayPixels);
  EXPECT_EQ(unknown.pixels, zh.pixels) << "Han of no known reader takes Chinese forms";
}

}  // namespace
}  // namespace eng::text
