/*
 * Fills a data directory with small text tables, damages some of them, and checks what the module
 * naming and the loaders make of it. A typical test writes valid rows, spoils or leaves out one
 * table, then calls a loader and looks for either the table or a fragment of the fault. Every load
 * reads the disk again, so a later write to the same DataDir changes what the next load sees.
 * Fault fragments include the file name, which proves that the requested language was opened and
 * not English.
 */
#include "texts/text_tables.h"

#include <gtest/gtest.h>

#include "texts/table_rules.h"
#include "texts/tests/table_fixtures.h"

namespace texts {
namespace {

using fixtures::DataDir;
using fixtures::removeRow;
using fixtures::rowOf;
using fixtures::validRows;

TEST(TextModules, FoundByNameOnlyForKnownKindsAndLanguages) {
  const auto ui = findModule("text_ui_de");
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->kind, Kind::UI);
  EXPECT_EQ(ui->code, "de");
  // Only the first underscore after the kind splits the name, so a code may hold one itself:
  // "game" and "zh_Hans".
  const auto game = findModule("text_game_zh_Hans");
  ASSERT_TRUE(game);
  EXPECT_EQ(game->kind, Kind::Game);
  EXPECT_EQ(game->code, "zh_Hans");
  EXPECT_EQ(moduleName(*game), "text_game_zh_Hans");
  EXPECT_EQ(moduleFile("/data", *game), std::filesystem::path("/data/texts/text_game_zh_Hans.tsv"));

  // Everything after that underscore must match a code exactly. "text_ui_" leaves an empty code,
  // "text_ui_en.tsv" leaves "en.tsv", and "text_ui" has no underscore left to split at.
  for (std::string_view name : {"text_ui_xx", "text_foo_en", "ui_en", "text_ui_", "text_ui", "text_ui_en.tsv",
                                "text_ui_../en", "Text_ui_en", "text_invnames_zh"}) {
    EXPECT_FALSE(findModule(name)) << name;
  }
}

// Looks for a fragment because a fault starts with the full path of the data directory and may
// join several lines; one matching line is enough.
template <class Table>
void expectFault(const LoadResult<Table>& result, std::string_view expected) {
  EXPECT_FALSE(result.table);
  EXPECT_NE(result.fault.find(expected), std::string::npos) << "expected \"" << expected << "\" in:\n" << result.fault;
}

// Writes complete, valid ui and item tables for the given languages, and English game and
// hint tables.
void writeBasics(const DataDir& dir, std::initializer_list<std::string_view> codes) {
  for (std::string_view code : codes) {
    dir.writeTable(Kind::UI, code, validRows(Kind::UI, code));
    dir.writeTable(Kind::InvNames, code, validRows(Kind::InvNames, code));
  }
  dir.writeTable(Kind::Game, "en", validRows(Kind::Game, "en"));
  dir.writeTable(Kind::Hints, "en", validRows(Kind::Hints, "en"));
}

TEST(TextLoaders, LoadTheTablesOfTheLanguage) {
  DataDir dir;
  writeBasics(dir, {"en", "he"});
  auto heUi = validRows(Kind::UI, "he");
  rowOf(heUi, 7).text = "\u05D1\u05D7\u05D9\u05E8\u05EA \u05E9\u05E4\u05D4";
  dir.writeTable(Kind::UI, "he", heUi);

  const auto ui = loadUIText(dir.path(), "he");
  ASSERT_TRUE(ui.table) << ui.fault;
  EXPECT_EQ(ui.table->count(), 55);
  EXPECT_EQ((*ui.table)[7], "\u05D1\u05D7\u05D9\u05E8\u05EA \u05E9\u05E4\u05D4");
  // An empty text is a legal row and must not be taken for a missing one.
  EXPECT_EQ((*ui.table)[20], "");
  // Row 0 wraps round to the largest index when 1 is subtracted, and row 56 becomes index 55, one
  // past the end. The bounds check of at() turns both into exceptions.
  EXPECT_THROW((*ui.table)[0], std::out_of_range);
  EXPECT_THROW((*ui.table)[56], std::out_of_range);

  const auto names = loadInventoryNames(dir.path(), "he");
  ASSERT_TRUE(names.table) << names.fault;
  EXPECT_EQ(names.table->count(), 89);
  EXPECT_EQ((*names.table)[87], fixtures::validText(Kind::InvNames, "he", 87));

  const auto game = loadGameText(dir.path(), "en");
  ASSERT_TRUE(game.table) << game.fault;
  EXPECT_EQ(game.table->count(), 477);
  EXPECT_EQ((*game.table)[5].value, 1);
  EXPECT_EQ((*game.table)[5].text, "time $$$$$ pm");
}

TEST(TextLoaders, AnUnknownCodeLoadsEnglishAndNeverFormsAPath) {
  DataDir dir;
  writeBasics(dir, {"en"});
  // A table that a crafted code would reach if it became part of the file name.
  auto evil = validRows(Kind::UI, "en");
  rowOf(evil, 2).text = "evil";
  // With the code "../evil" the file name would read text_ui_../evil.tsv, which resolves only if a
  // folder really called "text_ui_.." exists.
  std::filesystem::create_directories(dir.path() / "texts" / "text_ui_..");
  dir.write("text_ui_../evil.tsv", fixtures::toFile(Kind::UI, evil));
  // Without the planted file in reach, the loop below would prove nothing.
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "texts" / "text_ui_.." / "evil.tsv"));
  // No German table is written here, so "de\n" would fail to load if its newline were trimmed.
  for (std::string_view code : {"xx", "../evil", "", "EN", "de\n"}) {
    const auto ui = loadUIText(dir.path(), code);
    ASSERT_TRUE(ui.table) << code << ": " << ui.fault;
    EXPECT_EQ((*ui.table)[2], fixtures::validText(Kind::UI, "en", 2)) << code;
  }
}

TEST(TextLoaders, AMissingOrBrokenTableIsAFault) {
  DataDir dir;
  writeBasics(dir, {"en"});
  expectFault(loadUIText(dir.path(), "ko"), "text_ui_ko.tsv: cannot read");

  auto names = validRows(Kind::InvNames, "ko");
  // Two separate faults in one table: both must appear in the same report, so checking may not
  // stop at the first.
  rowOf(names, 35).text = "item *6*";
  removeRow(names, 60);
  dir.writeTable(Kind::InvNames, "ko", names);
  expectFault(loadInventoryNames(dir.path(), "ko"), "text_invnames_ko.tsv: rows missing: 60");
  expectFault(loadInventoryNames(dir.path(), "ko"), "text_invnames_ko.tsv: row 35: must end in the marker");

  // Files are read in binary mode, so the carriage return stays in the text as character 13.
  dir.write("text_ui_ko.tsv", "1\tWrenhollow\r\n");
  expectFault(loadUIText(dir.path(), "ko"), "line 1: row 1: the text holds control character 13");
}

TEST(TextLoaders, ALongFaultListIsCut) {
  DataDir dir;
  std::string bytes;
  // Each line is one fault and all the missing rows together are one more: 51 in total, of which
  // 20 are shown and 31 counted.
  for (int i = 0; i < 50; ++i) bytes += "x\n";
  dir.write("text_ui_en.tsv", bytes);
  expectFault(loadUIText(dir.path(), "en"), "and 31 more");  // 50 bad lines and the missing rows
}

TEST(TextLoaders, AMissingStoryTableIsAFaultNotEnglishInItsPlace) {
  DataDir dir;
  writeBasics(dir, {"en", "fa"});

  // No Persian game or hint table: English does not stand in.
  expectFault(loadGameText(dir.path(), "fa"), "text_game_fa.tsv: cannot read");
  expectFault(loadHintsText(dir.path(), "fa"), "text_hints_fa.tsv: cannot read");

  // Its own complete table is the one shown.
  dir.writeTable(Kind::Game, "fa", validRows(Kind::Game, "fa"));
  // The same call failed above and now succeeds, so a failed load leaves nothing behind.
  const auto own = loadGameText(dir.path(), "fa");
  ASSERT_TRUE(own.table) << own.fault;
  EXPECT_EQ((*own.table)[2].text, fixtures::validText(Kind::Game, "fa", 2));
}

TEST(TextLoaders, AStoryTableThatLacksRowsIsAFaultInEveryLanguage) {
  DataDir dir;
  writeBasics(dir, {"en"});
  // A partial table is not patched from English.
  dir.writeTable(Kind::Game, "fa", {{1, 0, "\u0627\u06CC\u0646 \u06A9\u0627\u0631 \u0646\u0645\u06CC\u200C\u0634\u0648\u062F."}});
  // Neighbouring missing rows are reported as one range.
  expectFault(loadGameText(dir.path(), "fa"), "text_game_fa.tsv: rows missing: 2-477");
  auto english = validRows(Kind::Hints, "en");
  removeRow(english, 59);
  dir.writeTable(Kind::Hints, "en", english);
  expectFault(loadHintsText(dir.path(), "en"), "text_hints_en.tsv: rows missing: 59");
}

TEST(TextLoaders, MissingEnglishStoryTablesAreAFault) {
  DataDir dir;
  expectFault(loadGameText(dir.path(), "en"), "text_game_en.tsv: cannot read");
  expectFault(loadHintsText(dir.path(), "en"), "text_hints_en.tsv: cannot read");
}

TEST(TextLoaders, ABrokenTableInAnotherLanguageIsNotPatchedFromEnglish) {
  DataDir dir;
  writeBasics(dir, {"en"});
  dir.write("text_hints_it.tsv", "1\t0\tsenza separatore\n");
  expectFault(loadHintsText(dir.path(), "it"), "text_hints_it.tsv: row 1: must hold \" ### \"");
}

TEST(TextLoadersDeathTest, APackagingFaultEndsTheGameWithItsReason) {
  DataDir dir;
  // EXPECT_EXIT runs the statement in a child process, so ending the process there does not end
  // the test run. The pattern is matched against the child's stderr.
  EXPECT_EXIT(requireTable(loadUIText(dir.path(), "en")), ::testing::ExitedWithCode(kPackagingFaultExitCode),
              "missing or broken.*text_ui_en.tsv: cannot read");
}

TEST(TextLoaders, RequireTableHandsOverAGoodTable) {
  DataDir dir;
  writeBasics(dir, {"en"});
  const UIText ui = requireTable(loadUIText(dir.path(), "en"));
  EXPECT_EQ(ui[19], "wait 0000");
}

}  // namespace
}  // namespace texts
