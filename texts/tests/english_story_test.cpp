// The English story tables against what the game quotes and names: rows whose wording the
// scenes fix, and the item names the hint solutions use.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "texts/item_names.h"
#include "texts/text_tables.h"

namespace texts {
namespace {

const std::filesystem::path kDataDir = WH_DATA_DIR;

// Lowercase without blanks and hyphens, so near-misses of a name meet the name itself.
std::string folded(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '-') out += char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

size_t count(std::string_view hay, std::string_view needle) {
  size_t n = 0;
  for (size_t at = hay.find(needle); at != std::string_view::npos; at = hay.find(needle, at + 1)) ++n;
  return n;
}

TEST(EnglishStory, RowsTheScenesQuoteStandWordForWord) {
  const auto game = requireTable(loadGameText(kDataDir, "en"));
  std::ifstream in(kDataDir / "texts/context/game_en_verbatim.tsv");
  ASSERT_TRUE(in) << "the record of quoted rows is missing";
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const int row = std::stoi(line.substr(0, tab));
    EXPECT_EQ(game[row].text, line.substr(tab + 1)) << "row " << row;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST(EnglishStory, HintSolutionsNameItemsAsTheSatchelShowsThem) {
  const auto hints = requireTable(loadHintsText(kDataDir, "en"));
  const auto names = requireTable(loadInventoryNames(kDataDir, "en"));
  // Shown names by their folded form: "hedge trimmer" and "hedgetrimmer" are both real.
  std::map<std::string, std::vector<std::string>> byFold;
  for (int r = 1; r <= names.count(); ++r) {
    const std::string shown(shownItemName(names[r]));
    auto& v = byFold[folded(shown)];
    if (std::find(v.begin(), v.end(), shown) == v.end()) v.push_back(shown);
  }
  for (int h = 1; h <= hints.count(); ++h) {
    const std::string& text = hints[h].text;
    const std::string f = folded(text);
    std::string lower;
    for (char c : text) lower += char(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [fold, spellings] : byFold) {
      const size_t loose = count(f, fold);
      if (loose == 0) continue;
      size_t exact = 0;
      for (const auto& s : spellings) {
        std::string ls;
        for (char c : s) ls += char(std::tolower(static_cast<unsigned char>(c)));
        exact += count(lower, ls);
      }
      // Every loose match must be one of the item's own spellings (a longer name may contain
      // a shorter one, so there can be more exact matches than loose ones, never fewer).
      EXPECT_GE(exact, loose) << "hint " << h << " names \"" << spellings.front() << "\" in another form: " << text;
    }
  }
}

// The hints speak the game's language: its times, its names for things, and actions that
// touch and mouse players both perform.
TEST(EnglishStory, HintsWordTimesThingsAndActionsAsTheGameDoes) {
  const auto hints = requireTable(loadHintsText(kDataDir, "en"));
  const std::regex anyTime(R"(\b\d{1,2}(:\d\d)?\s*(a\.m\.|p\.m\.|o’clock))", std::regex::icase);
  const std::regex gameTime(R"(^([5-9]|10|11|12):\d\d p\.m\.$)");
  const std::regex deviceWord(R"(\b(tap|taps|tapped|tapping|click|clicks|clicked|clicking|touch|touches|touched)\b)",
                              std::regex::icase);
  // Words for things that the game rows and item names call otherwise.
  const std::pair<const char*, const char*> otherNames[] = {
      {"first-aid box", "first-aid kit"}, {"fish horn", "feeding horn"}, {"copying machine", "copying lathe"},
      {"waterfront", "boardwalk"},        {"key ring", "keyring"},       {"geocache", "the metal box"},
  };
  for (int h = 1; h <= hints.count(); ++h) {
    const std::string& text = hints[h].text;
    for (std::sregex_iterator it(text.begin(), text.end(), anyTime), end; it != end; ++it) {
      EXPECT_TRUE(std::regex_match(it->str(), gameTime)) << "hint " << h << " writes a time as \"" << it->str() << "\"";
    }
    EXPECT_FALSE(std::regex_search(text, deviceWord)) << "hint " << h << " words an action for one device: " << text;
    for (const auto& [other, game] : otherNames) {
      EXPECT_EQ(text.find(other), std::string::npos) << "hint " << h << " says \"" << other << "\"; the game says \"" << game << "\"";
    }
  }
}

}  // namespace
}  // namespace texts
