/*
 * Pins down the text splitting, the number and value conversions, and the state a new game starts
 * with. The first two groups are tables of inputs and results that need no setup. The new-game
 * checks read globals, which initGlobals() has to fill first.
 */
#include <gtest/gtest.h>

#include "shell/globals.h"
#include "shell/value.h"

using namespace wh;

TEST(Split, PiecesBetweenRunsOfSeparators) {
  const struct {
    const char* text;
    // A set of single characters, not one string: ",;" cuts at either sign, and "$$$$$" acts like
    // a single "$".
    const char* seps;
    std::vector<std::string> pieces;
  } cases[] = {
      {"5:00", ":", {"5", "00"}},
      {"It is $$$$$ now.", "$$$$$", {"It is ", " now."}},
      {"  a  b ", " ", {"a", "b"}},
      {"nothing", ":", {"nothing"}},
      {"", ":", {}},
      {":::", ":", {}},
      {"a,b;c", ",;", {"a", "b", "c"}},
  };
  for (const auto& c : cases) EXPECT_EQ(split(c.text, c.seps), c.pieces) << c.text;
}

TEST(Values, NumbersInShortestFormAndBackWithTheirKinds) {
  const struct {
    double n;
    const char* text;
  } cases[] = {{0.7, "0.7"}, {21, "21"}, {600000, "600000"}, {1, "1"}, {0, "0"}, {-3, "-3"}, {0.125, "0.125"}};
  for (const auto& c : cases) {
    EXPECT_EQ(formatNumber(c.n), c.text);
    EXPECT_EQ(parseNumber(c.text), c.n);
  }
  // Several of these are numbers to other readers, such as "1e5", "inf" and " 1", but a saved
  // number is digits with an optional sign and one point.
  for (const char* bad : {"", "abc", "1e5", "inf", "nan", "5:00", "1.2.3", "-", "0x10", " 1"})
    EXPECT_FALSE(parseNumber(bad).has_value()) << bad;
  EXPECT_EQ(Value(true).text(), "true");
  EXPECT_EQ(Value("5:00").text(), "5:00");
  EXPECT_TRUE(Value("0.7").isText());
  EXPECT_DOUBLE_EQ(Value("0.7").number(), 0.7);  // readers take a text setting as a number
  EXPECT_FALSE(Value("true").truthy());          // only a real boolean counts as true
}

TEST(Defaults, NewGameSlotsAsTheGameFixesThem) {
  initGlobals();
  EXPECT_EQ(gameData.size(), 443u);
  // The kind counts as well as the value: a Value equals a bool only when it holds one, so a slot
  // holding the number 0 would fail here.
  EXPECT_EQ(gameData[1], false);
  EXPECT_EQ(gameData[2], "5:00");
  EXPECT_EQ(gameData[5], 1);
  EXPECT_EQ(gameData[25], 0);
  EXPECT_EQ(gameData[68], 1);
  EXPECT_EQ(gameData[69], 3);
  EXPECT_EQ(gameData[82], 2);
  EXPECT_EQ(gameData[86], 60);
  EXPECT_EQ(gameData[88], 80);
  EXPECT_EQ(gameData[106], 1);
  EXPECT_EQ(gameData[147], false);
  EXPECT_EQ(gameData[151], 0);  // post-office boxes start closed
  EXPECT_EQ(gameData[172], 1);  // conversation stages start at 1
  EXPECT_EQ(gameData[435], 1);
  EXPECT_EQ(gameData[443], false);
  EXPECT_EQ(userSettings[2], 0.7);
  EXPECT_EQ(userSettings[4], "wh_library_exterior");
  EXPECT_EQ(unlockedMapLocations, std::vector<int>{21});
  // Slots count from 1, so with a size of 443 the index 443 is the last valid one, and the indexes
  // just outside the range throw.
  EXPECT_THROW(gameData[444], std::out_of_range);
  EXPECT_THROW(gameData[0], std::out_of_range);
}

TEST(Defaults, EverySlotHasTheNewGameValueOfItsOwner) {
  // Each scene that owned one of these gave it its new-game value and took it off the list.
  const auto& open = provisionalGameDataSlots();
  std::string list;
  for (int s : open) list += std::to_string(s) + " ";
  EXPECT_TRUE(open.empty()) << "gameData slots with provisional new-game values: " << list;
}
