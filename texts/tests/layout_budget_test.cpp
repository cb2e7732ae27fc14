// Layout budgets: texts measured with the game's own text layout against the room their
// screen gives them, and the shipped tables against those rooms.
#include "texts/layout_budget.h"

#include <gtest/gtest.h>

#include "engine/text/shaper.h"
#include "texts/languages.h"
#include "texts/text_tables.h"

namespace texts {
namespace {

const std::filesystem::path kDataDir = WH_DATA_DIR;

// The static is built at the first call, not at program start, and the tests of this file then
// share it.
eng::text::Shaper& shaper() {
  static eng::text::Shaper instance;
  return instance;
}

// words(3) gives "Word word word.": the blanks are where the layout can break lines, and words(0)
// is just the full stop.
std::string words(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += i ? " word" : "Word";
  return text + ".";
}

TEST(LayoutBudget, MeasuresLinesAndWidthWithTheGameLayout) {
  const Room room{.size = 38, .wrapWidth = 700, .maxWidth = 700, .maxHeight = 1000};
  const Measured one = measure(shaper(), "Cochin", room, "Open the cemetery gate.");
  EXPECT_EQ(one.lines, 1);
  EXPECT_GT(one.width, 100);
  EXPECT_LT(one.width, 700);
  const Measured many = measure(shaper(), "Cochin", room, words(60));
  EXPECT_GT(many.lines, 3);
  // Height has to grow with the line count, so it is compared with that many times the one-line
  // height, give or take 1.
  EXPECT_NEAR(many.height, many.lines * one.height, 1);
  EXPECT_LE(many.width, 700);
}

TEST(LayoutBudget, OverflowNamesWhatDoesNotFit) {
  // One line's height is measured, not written down, so the test follows the font and the room's
  // own size.
  const double line = measure(shaper(), "Cochin", kHintGoalRoom, "A").height;
  // Words of one line each at the guide's width, found by growing the text.
  int fitsFive = 1;
  while (measure(shaper(), "Cochin", kHintGoalRoom, words(fitsFive + 1)).lines <= 5) ++fitsFive;
  // The loop stopped at the last count that sets in five lines or fewer, so one more word starts a
  // sixth.
  const std::string five = words(fitsFive), six = words(fitsFive + 1);
  // The room must hold five lines but not six; otherwise the two texts would not lie on either
  // side of its limit.
  ASSERT_LE(5 * line, kHintGoalRoom.maxHeight);
  ASSERT_GT(6 * line, kHintGoalRoom.maxHeight);

  EXPECT_EQ(overflow(shaper(), "Cochin", kHintGoalRoom, five), std::nullopt);
  const auto tooLong = overflow(shaper(), "Cochin", kHintGoalRoom, six);
  ASSERT_TRUE(tooLong);
  EXPECT_NE(tooLong->find("6 lines"), std::string::npos) << *tooLong;
  // What fills the room exactly leaves no room for longer translations.
  const auto grown = overflow(shaper(), "Cochin", kHintGoalRoom, five, kTranslationGrowth);
  ASSERT_TRUE(grown);
  EXPECT_NE(grown->find("30% longer"), std::string::npos) << *grown;

  // A one-line label wider than its box.
  const Room button{.size = 34, .wrapWidth = 0, .maxWidth = 120, .maxHeight = 60};
  EXPECT_EQ(overflow(shaper(), "native", button, "Ok"), std::nullopt);
  const auto wide = overflow(shaper(), "native", button, "Sound Effects Volume");
  ASSERT_TRUE(wide);
  EXPECT_NE(wide->find("wide where 120 fit"), std::string::npos) << *wide;
}

TEST(LayoutBudget, HintChecksMeasureGoalsAndTextSolutionsOnly) {
  const std::string longText = words(80);
  // Row 2 is too long in its goal and row 3 in its solution, so each part must be reported by its
  // own name. Row 4 has the value 1 and IMAGE for a solution, and must add no fault.
  const std::vector<TableRow> rows = {
      {1, 0, "Short goal. ### Short solution."},
      {2, 0, longText + " ### Short solution."},
      {3, 0, "Short goal. ### " + longText},
      {4, 1, "Short goal. ### IMAGE"},
  };
  const auto faults = checkHintLayout(shaper(), "de", rows);
  ASSERT_EQ(faults.size(), 2u);
  // rfind from position 0 can match only at the very start, so the fault has to begin with these
  // words.
  EXPECT_EQ(faults[0].rfind("hint 2: the goal does not fit", 0), 0u) << faults[0];
  EXPECT_EQ(faults[1].rfind("hint 3: the solution does not fit", 0), 0u) << faults[1];
}

TEST(ShippedTables, EveryHintFitsTheHintGuide) {
  for (std::string_view code : kSupportedLanguages) {
    const ModuleLoad hints = loadModule(kDataDir, {Kind::Hints, code});
    // A hint table that did not load is passed over here; the test that loads each table of each
    // language reports it.
    if (hints.state != ModuleLoad::State::Loaded) continue;
    for (const std::string& fault : checkHintLayout(shaper(), code, hints.rows)) ADD_FAILURE() << code << " " << fault;
  }
}

TEST(ShippedTables, EveryInterfaceRowFitsItsPlaces) {
  for (std::string_view code : kSupportedLanguages) {
    const ModuleLoad ui = loadModule(kDataDir, {Kind::UI, code});
    // Here a table that does not load ends the whole test, so the languages after it go unmeasured
    // in that run.
    ASSERT_EQ(ui.state, ModuleLoad::State::Loaded) << ui.fault;
    for (const std::string& fault : checkUiLayout(shaper(), code, ui.rows)) ADD_FAILURE() << code << " " << fault;
  }
}

}  // namespace
}  // namespace texts
