/*
 * Checks the rules that checkTable holds a set of rows to: complete numbering, fixed values,
 * placeholders, hint separators, item markers and the demands of single languages. The tests begin
 * with tables from validRows, show that these raise no fault, then change a row or two and look
 * for the fault that must follow. Others mark where the rules end, so that what one language
 * demands stays silent in another. Rows go straight to the checks without passing through the file
 * parser.
 */
#include "texts/table_rules.h"

#include <functional>

#include <gtest/gtest.h>

#include "texts/languages.h"
#include "texts/tests/table_fixtures.h"

namespace texts {
namespace {

using fixtures::removeRow;
using fixtures::rowOf;
using fixtures::validRows;

// Each fault ends in a newline and a table without faults gives "", so a test can search the
// result for one fault or compare it as a whole to rule out any other.
std::string faultsOf(Kind kind, std::string_view code, const std::vector<TableRow>& rows) {
  std::string joined;
  // The loop holds on to a member of the returned report, and that keeps the whole temporary
  // report alive until the loop is done.
  for (const std::string& fault : checkTable(kind, code, rows).faults) joined += fault + "\n";
  return joined;
}

// The breakage cases lean on this: if a fixture table had a fault of its own, a case there could
// pass without its change having done anything.
TEST(TableRules, TheFixtureTablesPassInEveryLanguage) {
  for (const KindInfo& info : kKinds) {
    for (std::string_view code : kSupportedLanguages) {
      const TableReport report = checkTable(info.kind, code, validRows(info.kind, code));
      // The message is evaluated only when the expectation fails, so building and checking the
      // table a second time costs a passing run nothing.
      EXPECT_TRUE(report.faults.empty()) << info.word << " " << code << ":\n" << faultsOf(info.kind, code, validRows(info.kind, code));
      // The report also lists missing rows as numbers, apart from the fault text, and both must be
      // empty for a full table.
      EXPECT_TRUE(report.missingRows.empty());
    }
  }
}

// One broken rule per case: the table is a valid one with one change.
struct Breakage {
  // Used only in the failure message, to tell which case went wrong.
  const char* what;
  Kind kind;
  std::string_view code;
  // Takes the whole table rather than one row, so a case can also remove rows, or copy one row's
  // text into another. Each lambda has its own type, and std::function lets them share one array.
  std::function<void(std::vector<TableRow>&)> change;
  // A part of the expected fault. Where it starts with "row 5:" it also fixes which row is blamed;
  // a bare "exactly once" accepts the words from any row.
  const char* fault;
};

// Leaves the row's number and value alone, so a case that changes the kind of a hint has to set
// the value as well. A row that was removed makes rowOf throw.
void setText(std::vector<TableRow>& rows, int number, std::string text) { rowOf(rows, number).text = std::move(text); }

// A case changes as little as it can, so that the named rule is what fails. For the picture hint
// turned into text, value and solution change together: value 0 with "g ### s" is a sound text
// hint, and what remains wrong is that row 4 must carry 1.
TEST(TableRules, EachRuleCatchesItsBreakage) {
  // Touch and click rows are nine apart from 40 to 48 and three apart for 54 and 55. The fault
  // names the lower row first, whichever one was changed: new text in Russian row 40 is reported
  // as "row 31: must equal row 40". Placeholders are matched as whole runs, so six dollar signs do
  // not count as five and one more, and five zeros are not the countdown's four. Rows 88 and 89,
  // both removed, are reported together as "88-89".
  const Breakage cases[] = {
      // counts and empty rows
      {"ui row missing", Kind::UI, "en", [](auto& r) { removeRow(r, 7); }, "rows missing: 7"},
      {"item rows missing", Kind::InvNames, "de", [](auto& r) { removeRow(r, 88); removeRow(r, 89); }, "rows missing: 88-89"},
      {"ui row 20 holds text", Kind::UI, "en", [](auto& r) { setText(r, 20, "x"); }, "row 20: rows 20 to 28 stay empty"},
      {"empty ui row", Kind::UI, "de", [](auto& r) { setText(r, 29, ""); }, "row 29: empty text"},
      {"empty game row", Kind::Game, "de", [](auto& r) { setText(r, 100, ""); }, "row 100: empty text"},
      {"game row with a trailing blank", Kind::Game, "en", [](auto& r) { setText(r, 9, "ends in a blank "); }, "row 9: leading or trailing blank"},
      // fixed flags and kinds
      {"clock message amber", Kind::Game, "en", [](auto& r) { rowOf(r, 5).value = 0; }, "row 5: must carry 1, not 0"},
      {"wrong-item text cyan", Kind::Game, "fr", [](auto& r) { rowOf(r, 2).value = 1; }, "row 2: must carry 0, not 1"},
      {"ending's last row cyan", Kind::Game, "ja", [](auto& r) { rowOf(r, 477).value = 1; }, "row 477: must carry 0"},
      {"picture hint as text", Kind::Hints, "en", [](auto& r) { rowOf(r, 4).value = 0; setText(r, 4, "g ### s"); }, "row 4: must carry 1, not 0"},
      {"hint 33 not animated", Kind::Hints, "en", [](auto& r) { rowOf(r, 33).value = 1; }, "row 33: must carry 2, not 1"},
      {"another animated hint", Kind::Hints, "en", [](auto& r) { rowOf(r, 20).value = 2; setText(r, 20, "g ### IMAGE"); }, "row 20: only hint 33 is animated"},
      // the clock placeholder
      {"no placeholder", Kind::Game, "en", [](auto& r) { setText(r, 5, "The time is now p.m."); }, "row 5: must hold \"$$$$$\" exactly once"},
      {"placeholder twice", Kind::Game, "en", [](auto& r) { setText(r, 5, "a $$$$$ b $$$$$ c"); }, "exactly once"},
      {"six dollars", Kind::Game, "en", [](auto& r) { setText(r, 5, "a $$$$$$ b"); }, "exactly once"},
      {"placeholder first", Kind::Game, "de", [](auto& r) { setText(r, 5, "$$$$$ Uhr"); }, "needs text before and after"},
      {"placeholder last", Kind::Game, "de", [](auto& r) { setText(r, 5, "Es ist $$$$$"); }, "needs text before and after"},
      {"no blank before", Kind::Game, "en", [](auto& r) { setText(r, 5, "time:$$$$$ p.m."); }, "one blank on each side"},
      {"two blanks after", Kind::Game, "en", [](auto& r) { setText(r, 5, "time $$$$$  p.m."); }, "one blank on each side"},
      {"blank in Japanese", Kind::Game, "ja", [](auto& r) { setText(r, 5, "\u6642\u523B $$$$$\u3067\u3059"); }, "no blank beside"},
      {"blank in Chinese", Kind::Game, "zh_Hans", [](auto& r) { setText(r, 5, "\u73B0\u5728$$$$$ \u70B9"); }, "no blank beside"},
      {"dollar elsewhere", Kind::Game, "en", [](auto& r) { setText(r, 77, "It costs $5."); }, "row 77: dollar signs belong in row 5 only"},
      // hints
      {"no separator", Kind::Hints, "en", [](auto& r) { setText(r, 1, "goal and solution"); }, "row 1: must hold \" ### \" exactly once"},
      {"separator twice", Kind::Hints, "en", [](auto& r) { setText(r, 1, "a ### b ### c"); }, "exactly once"},
      {"separator without blanks", Kind::Hints, "ja", [](auto& r) { setText(r, 1, "\u76EE\u6A19\u3002###\u7B54\u3048"); }, "exactly once"},
      {"empty goal", Kind::Hints, "en", [](auto& r) { setText(r, 1, " ### solution"); }, "needs a goal"},
      {"picture hint without IMAGE", Kind::Hints, "en", [](auto& r) { setText(r, 8, "goal ### do this"); }, "row 8: a picture or animated hint's solution is \"IMAGE\""},
      {"text hint with IMAGE", Kind::Hints, "en", [](auto& r) { setText(r, 1, "goal ### IMAGE"); }, "row 1: a text hint needs a written solution"},
      {"Greek hint 1 with one zero-width space", Kind::Hints, "el", [](auto& r) { setText(r, 1, "\u03B1\u200B\u03B2 ### \u03BB"); }, "row 1: the Greek first hint holds two zero-width spaces"},
      // the countdown placeholder and names
      {"countdown without placeholder", Kind::UI, "en", [](auto& r) { setText(r, 19, "Next hint soon"); }, "row 19: must hold \"0000\" exactly once"},
      {"countdown in mid sentence", Kind::UI, "fr", [](auto& r) { setText(r, 19, "Dans 0000 minutes"); }, "row 19: must end with \"0000\""},
      {"Turkish countdown at the end", Kind::UI, "tr", [](auto& r) { setText(r, 19, "Sonraki ipucu 0000"); }, "inside the Turkish sentence"},
      {"placeholder in another ui row", Kind::UI, "en", [](auto& r) { setText(r, 9, "Hint 0000"); }, "row 9: \"0000\" belongs in row 19 only"},
      {"five zeros", Kind::UI, "en", [](auto& r) { setText(r, 19, "Next hint in 00000"); }, "exactly once"},
      {"translated title", Kind::UI, "de", [](auto& r) { setText(r, 1, "Zaunkoenigsmulde"); }, "row 1: the title is \"Wrenhollow\""},
      {"Latin title in Arabic", Kind::UI, "ar", [](auto& r) { setText(r, 1, "Wrenhollow"); }, "row 1: the title is written in this language's letters"},
      {"maker missing", Kind::UI, "es", [](auto& r) { setText(r, 53, "Prueba otras apps"); }, "row 53: must name \"Quorvane Games\""},
      {"Danish touch row differs", Kind::UI, "da", [](auto& r) { setText(r, 33, "Tryk her"); }, "row 33: must equal row 42"},
      {"Danish row 52 differs", Kind::UI, "da", [](auto& r) { setText(r, 52, "Tryk"); }, "row 52: must equal row 55"},
      {"Russian row 31 differs", Kind::UI, "ru", [](auto& r) { setText(r, 40, "\u041D\u0430\u0436\u043C\u0438"); }, "row 31: must equal row 40"},
      {"Turkish row 39 differs", Kind::UI, "tr", [](auto& r) { setText(r, 39, "Dokun"); }, "row 39: must equal row 48"},
      {"Hebrew row 51 differs", Kind::UI, "he", [](auto& r) { setText(r, 54, "\u05DC\u05D7\u05E6\u05D5"); }, "row 51: must equal row 54"},
      // item names
      {"marker lost", Kind::InvNames, "de", [](auto& r) { setText(r, 20, "Kryptex"); }, "row 20: must end in the marker \" *3*\""},
      {"marker number changed", Kind::InvNames, "de", [](auto& r) { setText(r, 20, "Kryptex *4*"); }, "row 20: must end in the marker \" *3*\""},
      {"special marker lost its dollar", Kind::InvNames, "en", [](auto& r) { setText(r, 35, "harpoon base *6*"); }, "must end in the marker \" *6$*\""},
      {"marker on a plain row", Kind::InvNames, "en", [](auto& r) { setText(r, 2, "wooden leg *2*"); }, "row 2: is a plain item and carries no marker"},
      {"marker without its blank", Kind::InvNames, "en", [](auto& r) { setText(r, 20, "cryptex*3*"); }, "row 20: ends in an asterisk but not in a marker"},
      {"marker with a leading zero", Kind::InvNames, "en", [](auto& r) { setText(r, 19, "sewing kit *02*"); }, "ends in an asterisk but not in a marker"},
      {"asterisk in the shown part", Kind::InvNames, "en", [](auto& r) { setText(r, 2, "wooden * leg"); }, "row 2: asterisk or dollar sign outside the marker"},
      {"dollar in the shown part", Kind::InvNames, "en", [](auto& r) { setText(r, 2, "wooden $ leg"); }, "asterisk or dollar sign outside the marker"},
      {"blank before the marker doubled", Kind::InvNames, "en", [](auto& r) { setText(r, 20, "cryptex  *3*"); }, "blank at an end"},
      {"duplicate digit lost", Kind::InvNames, "en", [](auto& r) { setText(r, 66, "onion rings"); }, "row 66: must end in a blank and the digit 1"},
      {"duplicate digit changed", Kind::InvNames, "en", [](auto& r) { setText(r, 88, "hedgetrimmer 2 *24*"); }, "row 88: must end in a blank and the digit 1"},
      {"digit on a plain name", Kind::InvNames, "en", [](auto& r) { setText(r, 43, "glasses 3"); }, "row 43: only the numbered duplicates end in a digit"},
      {"two rows one name", Kind::InvNames, "en", [](auto& r) { setText(r, 53, rowOf(r, 2).text); }, "row 53: same name as row 2"},
      // scripts
      {"Arabic presentation form", Kind::UI, "ar", [](auto& r) { setText(r, 2, "\uFEB3\uFEE0\uFEE2"); }, "row 2: holds a presentation form"},
      {"Hebrew presentation form", Kind::InvNames, "he", [](auto& r) { setText(r, 2, "\uFB2A"); }, "row 2: holds a presentation form"},
      {"right-to-left mark", Kind::UI, "he", [](auto& r) { setText(r, 2, "\u05D4\u200F"); }, "row 2: holds a direction mark"},
      {"Arabic letter mark", Kind::UI, "fa", [](auto& r) { setText(r, 3, "\u0627\u061C"); }, "row 3: holds a direction mark"},
      {"isolate", Kind::UI, "ar", [](auto& r) { setText(r, 3, "\u2067\u0627\u2069"); }, "holds a direction mark"},
      {"Persian without non-joiner", Kind::UI, "fa", [](auto& r) { setText(r, 2, "\u0634\u0631\u0648\u0639"); }, "holds no zero-width non-joiner"},
      {"non-joiner at a word's edge", Kind::UI, "fa", [](auto& r) { setText(r, 3, "\u0645\u06CC\u200C \u0631"); }, "row 3: a zero-width non-joiner must stand inside a word"},
      {"straight apostrophe", Kind::UI, "en", [](auto& r) { setText(r, 49, "You've found a Super Item!"); }, "row 49: straight apostrophe"},
      {"straight quotes", Kind::Game, "en", [](auto& r) { setText(r, 39, "\"Welcome!\""); }, "row 39: straight double quote"},
      {"unclosed quote", Kind::Game, "en", [](auto& r) { setText(r, 39, "\u201CWelcome!"); }, "row 39: \u201C is never closed"},
      {"closing quote first", Kind::Game, "en", [](auto& r) { setText(r, 39, "\u201DWelcome!\u201C"); }, "without \u201C"},
  };
  for (const Breakage& c : cases) {
    // A new table for each case, so that no breakage carries over into the next.
    std::vector<TableRow> rows = validRows(c.kind, c.code);
    c.change(rows);
    const std::string faults = faultsOf(c.kind, c.code, rows);
    // Other faults beside the expected one are allowed, because one change can break several
    // rules: a countdown without its zeros neither holds them once nor ends with them.
    EXPECT_NE(faults.find(c.fault), std::string::npos) << c.what << ", got:\n" << faults;
  }
}

TEST(TableRules, LanguageRulesStayInTheirLanguage) {
  // What one language must do is no fault in another.
  auto straightQuote = validRows(Kind::UI, "fr");
  // The same row with a straight apostrophe is a fault in the English table.
  setText(straightQuote, 49, "Vous avez trouv\u00E9 l'objet !");
  // Comparing with "" asks for no fault at all, which is stricter than the search in the breakage
  // cases.
  EXPECT_EQ(faultsOf(Kind::UI, "fr", straightQuote), "");

  auto touchDiffers = validRows(Kind::UI, "de");
  // The Danish table is refused for this very change, since its row 33 must equal row 42; in
  // German the two may differ.
  setText(touchDiffers, 33, "Tippe hier");
  EXPECT_EQ(faultsOf(Kind::UI, "de", touchDiffers), "");

  auto countdownInside = validRows(Kind::UI, "tr");
  // The words after the zeros are what Turkish requires, while French is refused for having them.
  setText(countdownInside, 19, "Sonraki ipucu 0000 dakika sonra");
  EXPECT_EQ(faultsOf(Kind::UI, "tr", countdownInside), "");

  auto formsInGerman = validRows(Kind::UI, "de");
  setText(formsInGerman, 2, "\uFB01nden");  // the fi ligature: odd, but only right-to-left tables forbid it
  EXPECT_EQ(faultsOf(Kind::UI, "de", formsInGerman), "");

  auto picture = validRows(Kind::Hints, "en");
  // Row 20 may be a picture hint with value 1, though 2 is refused there because only hint 33 is
  // animated. The text has to change along with it, as a picture hint needs IMAGE for its
  // solution.
  rowOf(picture, 20).value = 1;
  setText(picture, 20, "goal ### IMAGE ");  // a blank after the placeholder does no harm
  EXPECT_EQ(faultsOf(Kind::Hints, "en", picture), "");
}

TEST(TableRules, EveryTableOfEveryKindHasAllItsRows) {
  std::vector<TableRow> game = validRows(Kind::Game, "en");
  // Leaves rows 1, 2, 3 and 5, so the gaps are the single row 4 and the run from 6 to the last
  // row, 477.
  std::erase_if(game, [](const TableRow& r) { return r.number == 4 || r.number > 5; });
  const TableReport report = checkTable(Kind::Game, "en", game);
  // The whole text is compared: the gaps make one fault together, and the four rows that are left
  // must raise none.
  EXPECT_EQ(faultsOf(Kind::Game, "en", game), "rows missing: 4, 6-477\n");
  EXPECT_EQ(describeRows(report.missingRows), "4, 6-477");

  // A table with no rows gives one fault for all 59, not one for each, and the rule on the Greek
  // first hint stays silent while that row is absent.
  const TableReport hints = checkTable(Kind::Hints, "el", {});
  ASSERT_EQ(hints.faults.size(), 1u);
  EXPECT_EQ(hints.faults[0], "rows missing: 1-59");

  // A Persian table is held to its non-joiners only once it is complete.
  EXPECT_EQ(faultsOf(Kind::Game, "fa", {{1, 0, "\u0627\u06CC\u0646"}}), "rows missing: 2-477\n");
}

TEST(TableRules, FlagsAndKindsAgreeAcrossLanguages) {
  // The texts differ on purpose, since only the values are compared. The tables are passed by
  // address, so they must be variables that outlive the calls.
  const std::vector<TableRow> english = {{41, 0, "a"}, {42, 1, "b"}};
  const std::vector<TableRow> german = {{41, 0, "c"}, {42, 0, "d"}};
  const std::vector<TableRow> partial = {{41, 0, "e"}};
  // Persian has no row 42, and a row that one table lacks does not count as a disagreement.
  EXPECT_TRUE(checkSameValues({{"en", &english}, {"fa", &partial}}).empty());
  // With the partial table between them, German row 42 must still be measured against English, the
  // first listed table that has the row.
  const auto faults = checkSameValues({{"en", &english}, {"fa", &partial}, {"de", &german}});
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], "row 42: de has 0 but en has 1");
}

TEST(TableRules, FixedValuesFollowTheGame) {
  EXPECT_EQ(fixedValue(Kind::Game, 5), 1);
  // Rows 37 and 38 stand on either side of a change in the fixed value, from 1 to 0, so a bound
  // that is off by one shows here.
  EXPECT_EQ(fixedValue(Kind::Game, 37), 1);
  EXPECT_EQ(fixedValue(Kind::Game, 38), 0);
  // No value means that the table alone cannot be wrong on this row; what is left to check is that
  // the languages agree.
  EXPECT_EQ(fixedValue(Kind::Game, 41), std::nullopt);
  EXPECT_EQ(fixedValue(Kind::Game, 477), 0);
  EXPECT_EQ(fixedValue(Kind::Hints, 9), 1);
  EXPECT_EQ(fixedValue(Kind::Hints, 33), 2);
  EXPECT_EQ(fixedValue(Kind::Hints, 15), std::nullopt);
  // Interface rows have no value field, so row 5 has nothing fixed here although the game's row 5
  // must carry 1.
  EXPECT_EQ(fixedValue(Kind::UI, 5), std::nullopt);
  // Where fixedValue has no answer for hint 15, defaultValue still gives a number, which validRows
  // needs to fill the row.
  EXPECT_EQ(defaultValue(Kind::Hints, 15), 0);
}

TEST(TableRules, RowListsFoldIntoRanges) {
  // No rows give an empty text, not a lone separator or a range with no ends.
  EXPECT_EQ(describeRows({}), "");
  EXPECT_EQ(describeRows({7}), "7");
  // The numbers may come in any order: sorted they are 1, 2, 3, 5, 9, where 1 to 3 fold into a
  // range, and 5 and 9 stand alone because their neighbours are absent.
  EXPECT_EQ(describeRows({9, 1, 2, 3, 5}), "1-3, 5, 9");
}

}  // namespace
}  // namespace texts
