// Checks the text tables that ship with the game: every file that exists passes every check,
// flags and hint kinds agree across languages, and what is still missing is listed.
#include <map>

#include <gtest/gtest.h>

#include "texts/languages.h"
#include "texts/table_rules.h"
#include "texts/text_tables.h"

namespace texts {
namespace {

const std::filesystem::path kDataDir = WH_DATA_DIR;

TEST(ShippedTables, EveryLanguageHasEveryTableAndEachPassesItsChecks) {
  // The lists in byLanguage point at rows held in this map, so it must live at least as long as
  // they are used.
  std::map<Kind, std::vector<ModuleLoad>> loaded;
  std::map<Kind, std::vector<LanguageRows>> byLanguage;

  for (const KindInfo& info : kKinds) {
    auto& tables = loaded[info.kind];
    // Room for one module per language keeps push_back from moving the modules already stored,
    // which would leave the row pointers in byLanguage dangling.
    tables.reserve(kSupportedLanguages.size());
    for (std::string_view code : kSupportedLanguages) {
      const ModuleId id{info.kind, code};
      ModuleLoad module = loadModule(kDataDir, id);
      switch (module.state) {
        case ModuleLoad::State::Broken:
        case ModuleLoad::State::Absent: ADD_FAILURE() << module.fault; break;
        case ModuleLoad::State::Loaded:
          tables.push_back(std::move(module));
          // The address is taken from the stored element after the move; the local module ends
          // with this turn of the loop.
          byLanguage[info.kind].push_back({code, &tables.back().rows});
          break;
      }
    }
  }
  // Only these two kinds have a value beside the text, so only they can disagree on one.
  for (Kind kind : {Kind::Game, Kind::Hints}) {
    for (const std::string& fault : checkSameValues(byLanguage[kind])) {
      ADD_FAILURE() << "text_" << kindInfo(kind).word << " tables disagree: " << fault;
    }
  }
}

TEST(ShippedTables, EnglishHoldsTheRowsTheShellUses) {
  // Tables are indexed by row number as written in the file, so [5] is row 5, the clock message,
  // and not the sixth row.
  const auto game = loadGameText(kDataDir, "en");
  ASSERT_TRUE(game.table) << game.fault;
  EXPECT_EQ((*game.table)[1].text, "That item seems to have no effect.");
  EXPECT_EQ((*game.table)[2].text, "That won\u2019t work here.");
  EXPECT_EQ((*game.table)[3].text, "Maybe you need to try something else.");
  EXPECT_EQ((*game.table)[5].text, "The time is currently $$$$$ p.m.");
  EXPECT_EQ((*game.table)[5].value, 1);

  const auto ui = loadUIText(kDataDir, "en");
  ASSERT_TRUE(ui.table) << ui.fault;
  EXPECT_EQ((*ui.table)[19], "Next hint available in 0000");
  const auto names = loadInventoryNames(kDataDir, "en");
  ASSERT_TRUE(names.table) << names.fault;
  EXPECT_EQ((*names.table)[1], "blank journal");
  EXPECT_EQ((*names.table)[87], "gravestone rubbing *23$*");
}

TEST(ShippedTables, EveryLanguageLoadsWhereItsTablesExist) {
  for (std::string_view code : kSupportedLanguages) {
    // Only the interface file is looked for. A language that has it must load the other three
    // kinds too, and one without it is skipped.
    if (!std::filesystem::exists(moduleFile(kDataDir, {Kind::UI, code}))) continue;
    const auto ui = loadUIText(kDataDir, code);
    EXPECT_TRUE(ui.table) << ui.fault;
    const auto names = loadInventoryNames(kDataDir, code);
    EXPECT_TRUE(names.table) << names.fault;
    const auto game = loadGameText(kDataDir, code);
    // The table is read on the next line, so a failed load must end the test here, where EXPECT
    // would go on to use an empty result.
    ASSERT_TRUE(game.table) << game.fault;
    EXPECT_EQ(game.table->count(), 477);
    const auto hints = loadHintsText(kDataDir, code);
    ASSERT_TRUE(hints.table) << hints.fault;
    EXPECT_EQ(hints.table->count(), 59);
  }
}

}  // namespace
}  // namespace texts
