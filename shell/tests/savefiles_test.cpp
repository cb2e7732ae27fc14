#include <gtest/gtest.h>

#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell_fixture.h"

using namespace wh;
using wh::test::ShellFixture;

using SaveFiles = ShellFixture;

TEST_F(SaveFiles, FirstStartWritesAllEightFromDefaultsAndSystemLanguage) {
  setPreferredLanguage([] { return std::string("de"); });
  boot();
  EXPECT_EQ(file("userdata.txt"), "false\n0.7\n1\nwh_library_exterior\nde\n1\n1\n21\n");
  EXPECT_EQ(file("inventory.txt"), "blank journal\ngravestone rubbing *23$*\nitem 49\n");
  EXPECT_EQ(file("journalpages.txt"), "");
  EXPECT_EQ(file("maplocations.txt"), "21\n");
  EXPECT_EQ(file("removedhints.txt").size(), 59u * 2);
  EXPECT_EQ(file("hinttimeremaining.txt"), "0");
  EXPECT_EQ(file("currenthint.txt"), "1");
  const std::string gd = file("gamedata.txt");
  EXPECT_EQ(std::count(gd.begin(), gd.end(), '\n'), 443);
  EXPECT_EQ(gd.substr(0, 11), "false\n5:00\n");
}

TEST_F(SaveFiles, LanguagePickAtFirstStart) {
  const struct {
    const char* preferred;
    const char* picked;
  } cases[] = {{"fr", "fr"}, {"en-GB", "en"}, {"pt-BR", "en"}, {"zh", "zh_Hans"}, {"zh-Hant", "zh_Hans"},
               {"", "en"}, {"xx", "en"}, {"nb", "nb"}, {"../etc", "en"}};
  for (const auto& c : cases) EXPECT_EQ(pickLanguage(c.preferred), c.picked) << c.preferred;
}

TEST_F(SaveFiles, RoundTripsKeepEachKind) {
  boot();
  userSettings[4] = "wh_townsquare1";
  saveUserSettings();
  gameData[86] = 60;
  gameData[3] = true;
  gameData[2] = "7:05";
  saveGameData();
  boot();
  EXPECT_EQ(userSettings[1], false);
  EXPECT_EQ(userSettings[2], "0.7");  // non-booleans come back as texts...
  EXPECT_DOUBLE_EQ(userSettings[2].number(), 0.7);  // ...that readers take as numbers
  EXPECT_EQ(userSettings[4], "wh_townsquare1");
  EXPECT_EQ(gameData[2], "7:05");
  EXPECT_EQ(gameData[86], 60);
  EXPECT_EQ(gameData[3], true);
  const std::string before = file("userdata.txt") + file("gamedata.txt");
  saveUserSettings();
  saveGameData();
  EXPECT_EQ(file("userdata.txt") + file("gamedata.txt"), before);
}

TEST_F(SaveFiles, MapLocationIsAppendedOnceAndAlwaysBecomesCurrent) {
  boot();
  saveMapLocation(21);
  EXPECT_EQ(file("maplocations.txt"), "21\n");
  EXPECT_EQ(userSettings[8], 21);
  saveMapLocation(30);
  saveMapLocation(30);
  EXPECT_EQ(file("maplocations.txt"), "21\n30\n");
  EXPECT_EQ(file("userdata.txt").substr(file("userdata.txt").rfind("\n", file("userdata.txt").size() - 2) + 1), "30\n");
}

TEST_F(SaveFiles, SavingHintsMovesTheCurrentHintOnlyWithoutACountdown) {
  boot();
  removedHints[0] = 0;
  removedHints[1] = 0;
  saveRemovedHints();
  EXPECT_EQ(currentHint, 3);
  EXPECT_EQ(file("currenthint.txt"), "3");
  hintTimeRemaining = 120000;
  removedHints[2] = 0;
  saveRemovedHints();
  EXPECT_EQ(currentHint, 3);
  hintTimeRemaining = 0;
  removedHints.assign(59, 0);
  saveRemovedHints();
  EXPECT_EQ(currentHint, 3);  // nothing open: it stays
}

TEST_F(SaveFiles, ResetKeepsVolumesAndLanguageAndRewritesTheRest) {
  setPreferredLanguage([] { return std::string("ja"); });
  boot();
  userSettings[2] = 0.25;
  userSettings[1] = true;
  userSettings[4] = "wh_townsquare2";
  inv = {"item 5"};
  gameData[147] = true;
  unlockedJournalPages = {"page3"};
  unlockedMapLocations = {21, 30};
  removedHints[4] = 0;
  hintTimeRemaining = 5000;
  hintIsDecrementing = true;
  currentHint = 9;
  int reloadedHints = 0;
  setHintTableLoader([&] { ++reloadedHints; });
  resetGame();
  EXPECT_EQ(file("userdata.txt"), "false\n0.25\n1\nwh_library_exterior\nja\n1\n1\n21\n");
  EXPECT_EQ(file("inventory.txt"), "blank journal\ngravestone rubbing *23$*\nitem 49\n");
  EXPECT_EQ(file("journalpages.txt"), "");
  EXPECT_EQ(file("maplocations.txt"), "21\n");
  EXPECT_EQ(file("hinttimeremaining.txt"), "0");
  EXPECT_EQ(file("currenthint.txt"), "1");
  EXPECT_EQ(std::count(removedHints.begin(), removedHints.end(), 1), 59);
  EXPECT_EQ(gameData[147], false);
  EXPECT_FALSE(hintIsDecrementing);
  EXPECT_EQ(reloadedHints, 1);
}

TEST_F(SaveFiles, DamagedValuesTakeTheirDefaultsAndKeepTheRest) {
  const struct {
    const char* what;
    const char* userdata;
    int slot;
    const char* expected;  // the slot's save-file text after loading
  } cases[] = {
      {"short file", "true\n0.3\n", 4, "wh_library_exterior"},
      {"short file keeps what it has", "true\n0.3\n", 2, "0.3"},
      {"volume not a number", "false\nloud\n1\nwh_townsquare1\nen\n1\n1\n21\n", 2, "0.7"},
      {"volume above 1", "false\n7\n1\nwh_townsquare1\nen\n1\n1\n21\n", 2, "0.7"},
      {"unknown language", "false\n0.7\n1\nwh_townsquare1\nxx\n1\n1\n21\n", 5, "en"},
      {"language as a path", "false\n0.7\n1\nwh_townsquare1\n../../x\n1\n1\n21\n", 5, "en"},
      {"scene as a path", "false\n0.7\n1\n../wh_x\nen\n1\n1\n21\n", 4, "wh_library_exterior"},
      {"unknown scene", "false\n0.7\n1\nwh_nowhere\nen\n1\n1\n21\n", 4, "wh_library_exterior"},
      {"map location out of range", "false\n0.7\n1\nwh_townsquare1\nen\n1\n1\n999\n", 8, "21"},
      {"story flag not a boolean", "yes\n0.7\n1\nwh_townsquare1\nen\n1\n1\n21\n", 1, "false"},
      {"journal position beyond the pages", "false\n0.7\n1\nwh_townsquare1\nen\n4\n1\n21\n", 6, "1"},
      {"good line after a bad one survives", "yes\n0.7\n1\nwh_townsquare1\nen\n1\n1\n21\n", 4, "wh_townsquare1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    setSceneValidator([](std::string_view s) { return s == "wh_townsquare1" || s == "wh_library_exterior"; });
    put("userdata.txt", c.userdata);
    boot();
    EXPECT_EQ(userSettings[c.slot].text(), c.expected);
  }
}

TEST_F(SaveFiles, DamagedProgressAndListsNeverLoseTheGoodParts) {
  std::string gd;
  for (int i = 1; i <= 443; ++i) {
    if (i == 2) gd += "25:99\n";       // not a clock
    else if (i == 3) gd += "7\n";      // a number where a flag belongs
    else if (i == 86) gd += "45\n";    // a good number
    else if (i == 147) gd += "true\n";  // a good flag
    else if (i == 200) break;          // the file ends early
    else gd += Value(defaultGameData()[i]).text() + "\n";
  }
  put("gamedata.txt", gd);
  put("journalpages.txt", "page2\n../page\npage11\npage2\npage10\n");
  put("maplocations.txt", "21\nabc\n0\n181\n30\n30\n");
  put("removedhints.txt", "1\n0\n");                 // wrong length
  put("hinttimeremaining.txt", "9999999");           // beyond the ten minutes
  put("currenthint.txt", "60");                      // no such hint
  put("inventory.txt", "blank journal\nnot an item\nonion rings 2\n");
  boot();
  EXPECT_EQ(gameData[2], "5:00");
  EXPECT_EQ(gameData[3], false);
  EXPECT_EQ(gameData[86], 45);
  EXPECT_EQ(gameData[147], true);
  EXPECT_EQ(gameData[300], false);  // past the end: default
  EXPECT_EQ(unlockedJournalPages, (std::vector<std::string>{"page2", "page10"}));
  EXPECT_EQ(unlockedMapLocations, (std::vector<int>{21, 30}));
  EXPECT_EQ(removedHints.size(), 59u);
  EXPECT_EQ(hintTimeRemaining, 0);
  EXPECT_FALSE(hintIsDecrementing);
  EXPECT_EQ(currentHint, 1);
  EXPECT_EQ(inv, (std::vector<std::string>{"blank journal", "onion rings 2"}));
}

TEST_F(SaveFiles, ClockValuesAtTheEdges) {
  const struct {
    const char* line;
    bool kept;
  } cases[] = {{"5:00", true}, {"10:58", true}, {"10:59", false}, {"4:59", false}, {"11:00", false},
               {"05:00", false}, {"7:5", false}, {"7:05", true}, {"", false}, {"7:0a", false}};
  for (const auto& c : cases) {
    SetUp();
    put("gamedata.txt", std::string("false\n") + c.line + "\n");
    boot();
    EXPECT_EQ(gameData[2] == c.line, c.kept) << c.line;
  }
}

TEST_F(SaveFiles, EmptyNumberFilesAndEmptyListsAreValid) {
  put("currenthint.txt", "");
  put("hinttimeremaining.txt", "");
  put("inventory.txt", "");
  put("journalpages.txt", "");
  boot();
  EXPECT_EQ(currentHint, 1);
  EXPECT_EQ(hintTimeRemaining, 0);
  EXPECT_TRUE(inv.empty());
  EXPECT_TRUE(unlockedJournalPages.empty());
}

TEST_F(SaveFiles, RunningCountdownResumesAfterAStart) {
  put("hinttimeremaining.txt", "123000");
  int started = 0;
  setHintCountdownStarter([&] { ++started; });
  boot();
  EXPECT_EQ(hintTimeRemaining, 123000);
  EXPECT_TRUE(hintIsDecrementing);
  EXPECT_EQ(started, 1);
}

TEST_F(SaveFiles, InventorySavedInAnotherLanguageIsMappedThroughItsRow) {
  put("inventory.txt", "leeres Tagebuch\nitem 5\nMotorskizze *5*\n");
  setForeignItemLookup([](std::string_view name) -> std::optional<int> {
    if (name == "leeres Tagebuch") return 1;
    if (name == "Motorskizze *5*") return 33;
    return std::nullopt;
  });
  boot();
  EXPECT_EQ(inv, (std::vector<std::string>{"blank journal", "item 5", "engine diagram *5*"}));
}

TEST_F(SaveFiles, InterruptedSaveLeavesTheOldFileWhole) {
  boot();
  gameData[147] = true;
  saveGameData();
  const std::string good = file("gamedata.txt");
  // A crash after the temporary file was begun and before the rename leaves it behind.
  put(".gamedata.txt.Ab12Cd", "true\n5:");
  boot();
  EXPECT_EQ(gameData[147], true);
  EXPECT_EQ(file("gamedata.txt"), good);
  gameData[148] = true;
  EXPECT_TRUE(saveGameData());  // the next save goes through
  EXPECT_EQ(file("gamedata.txt").find("true\n5:"), std::string::npos);
}

TEST_F(SaveFiles, NoFolderMeansNothingIsWrittenAndNothingBreaks) {
  setDocumentsDirectory((dir_ / "missing" / "deeper").string());
  EXPECT_FALSE(saveGameData());
  EXPECT_NO_THROW(boot());
  EXPECT_EQ(gameData[2], "5:00");
  EXPECT_FALSE(writeDocumentFile("../escape.txt", "x"));
  EXPECT_FALSE(readDocumentLines("a/b").has_value());
}
