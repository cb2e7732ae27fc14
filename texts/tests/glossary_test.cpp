// The glossaries: read from their Markdown tables, held to the English one's sections and
// lines, and in step with the item tables.
#include "texts/glossary.h"

#include <gtest/gtest.h>

#include "texts/languages.h"
#include "texts/text_tables.h"

namespace texts {
namespace {

const std::filesystem::path kDataDir = WH_DATA_DIR;

// The sentence under the title belongs to no section, and the empty last cell of row 1 stands for
// no further spellings.
constexpr std::string_view kEnglish = R"(# Glossary: English (en)

Some words.

## Items

| row | English | also written |
|---|---|---|
| 1 | blank journal |  |
| 2 | hedgetrimmer | hedge trimmer / hedge-trimmer |

## Interface terms

| English | what it is |
|---|---|
| hint | what the guide shows |
| clue | a thing in the world |
)";

// The Items table has one column more than the English one, for the German word, so the reader
// cannot rely on fixed column positions.
constexpr std::string_view kGerman = R"(# Glossary: Deutsch (de)

## Items

| row | English | de | also written |
|---|---|---|---|
| 1 | blank journal | leeres Tagebuch | leeren Tagebuch / leeres Tagebuchs |
| 2 | hedgetrimmer | Heckenschere |  |

## Interface terms

| English | de |
|---|---|
| hint | Hinweis |
| clue | Spur |
)";

// Row 2 carries a digit and a marker while the glossary has plain "Heckenschere"; the tests expect
// the two to match all the same.
std::vector<TableRow> germanItems() { return {{1, 0, "leeres Tagebuch"}, {2, 0, "Heckenschere 1 *24*"}}; }

// An unknown term gives an empty string and an unknown row an empty list. The item's own word
// comes first among its forms, then the others as written. The unchanged pair must give no faults,
// so that those in the next test come from its edits.
TEST(Glossary, ReadsSectionsTermsAndItemForms) {
  const Glossary en = parseGlossary(kEnglish), de = parseGlossary(kGerman);
  ASSERT_EQ(de.sections.size(), 2u);
  EXPECT_EQ(de.sections[0].name, "Items");
  EXPECT_EQ(de.term("Interface terms", "clue"), "Spur");
  EXPECT_EQ(de.term("Interface terms", "map"), "");
  EXPECT_EQ(de.itemForms(1), (std::vector<std::string>{"leeres Tagebuch", "leeren Tagebuch", "leeres Tagebuchs"}));
  EXPECT_EQ(de.itemForms(2), (std::vector<std::string>{"Heckenschere"}));
  EXPECT_EQ(en.itemForms(2), (std::vector<std::string>{"hedgetrimmer", "hedge trimmer", "hedge-trimmer"}));
  EXPECT_TRUE(en.itemForms(3).empty());
  EXPECT_TRUE(checkGlossary(en, de, "de", germanItems()).empty());
}

// Changes the first match of from in the German fixture. An empty from matches at 0 and changes
// nothing, so a caller can vary the items alone. If the text is absent, the returned message
// matches no expected fault and the case fails instead of passing unnoticed.
std::string faultsAfter(std::string_view from, std::string_view to, std::vector<TableRow> items = germanItems()) {
  std::string german(kGerman);
  const std::size_t at = german.find(from);
  if (at == std::string::npos) return "fixture text not found";
  german.replace(at, from.size(), to);
  std::string joined;
  for (const auto& f : checkGlossary(parseGlossary(kEnglish), parseGlossary(german), "de", items)) joined += f + "\n";
  return joined;
}

TEST(Glossary, EachRuleCatchesItsBreakage) {
  const struct {
    std::string_view from, to, fault;
  } cases[] = {
      {"## Interface terms", "## Interface", "its sections must be those of the English glossary, in its order: Items, Interface terms"},
      {"| clue | Spur |\n", "", "Interface terms has 1 lines, the English one 2"},
      {"| clue | Spur |", "| clues | Spur |", "Interface terms line 2 must be \"clue\""},
      {"| clue | Spur |", "| clue |  |", "\"clue\" has no word in this language"},
      {"| clue | Spur |", "| clue | Hinweis |", "\"hint\" (the hint guide) and \"clue\" (a thing in the world) need two words"},
      {"| Heckenschere |", "| Heckenscheren |", "item 2 must read \"Heckenschere\" as the item table has it"},
  };
  // One edit may raise several faults, so each case only looks for its own among them.
  for (const auto& c : cases) {
    const std::string faults = faultsAfter(c.from, c.to);
    EXPECT_NE(faults.find(c.fault), std::string::npos) << "after \"" << c.to << "\":\n" << faults;
  }
  // The item table wins: a glossary that no longer matches a renamed item is a fault.
  EXPECT_NE(faultsAfter("", "", {{1, 0, "leeres Notizbuch"}}).find("item 1 must read \"leeres Notizbuch\""),
            std::string::npos);
}

// A missing glossary is recorded and the loop goes on, but an item table that fails to load ends
// the test.
TEST(ShippedTables, EveryGlossaryFollowsTheEnglishOneAndTheItemTable) {
  const auto english = loadGlossary(kDataDir, "en");
  ASSERT_TRUE(english);
  for (std::string_view code : kSupportedLanguages) {
    const auto glossary = loadGlossary(kDataDir, code);
    if (!glossary) {
      ADD_FAILURE() << "no glossary for " << code;
      continue;
    }
    const ModuleLoad items = loadModule(kDataDir, {Kind::InvNames, code});
    ASSERT_EQ(items.state, ModuleLoad::State::Loaded) << items.fault;
    for (const std::string& fault : checkGlossary(*english, *glossary, code, items.rows)) ADD_FAILURE() << fault;
  }
}

}  // namespace
}  // namespace texts
