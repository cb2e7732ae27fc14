/*
 * Exercises loading and saving of the eight save files in a real folder: a test places file text
 * with put, runs boot to load it, then checks the global state, the text on the disk, or both.
 * That state is shared by all of the save and load functions, so a second boot in one test stands
 * for a restart and shows what really went through the files. Settings and progress slots count
 * from 1, and slot n is line n of its file. Hooks such as the scene validator or the countdown
 * starter are set before the boot that should use them. The later tests cover unusable files,
 * failing writes and background saving, where the disk may be read only after waiting.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <limits>
#include <sstream>

#include "engine/platform/documents.h"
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
  // Each of the 59 hints takes one digit and a line feed, so 118 bytes in all.
  EXPECT_EQ(file("removedhints.txt").size(), 59u * 2);
  // The two single-number files hold the bare number with no line feed after it, unlike the list
  // files.
  EXPECT_EQ(file("hinttimeremaining.txt"), "0");
  EXPECT_EQ(file("currenthint.txt"), "1");
  const std::string gd = file("gamedata.txt");
  EXPECT_EQ(std::count(gd.begin(), gd.end(), '\n'), 443);
  // "false\n" is 6 bytes and "5:00\n" is 5, so the first 11 bytes are exactly slots 1 and 2.
  EXPECT_EQ(gd.substr(0, 11), "false\n5:00\n");
}

TEST_F(SaveFiles, LanguagePickAtFirstStart) {
  // A region is cut off when the base language is known (en-GB gives en), and every Chinese tag
  // here ends at zh_Hans. Anything else, including an empty text or a path, falls back to en, so
  // the result can be stored as a language name without further checks.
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
  // One value of each kind goes through the file: a number, a boolean and a clock text. The file
  // itself keeps no type, so the loader has to give back values that compare equal to these.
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
  // Saving right after loading must give the same bytes, or a file would drift a little at each
  // start.
  const std::string before = file("userdata.txt") + file("gamedata.txt");
  saveUserSettings();
  saveGameData();
  EXPECT_EQ(file("userdata.txt") + file("gamedata.txt"), before);
}

TEST_F(SaveFiles, MapLocationIsAppendedOnceAndAlwaysBecomesCurrent) {
  boot();
  // A new game already lists 21, so nothing is appended, yet slot 8 is set all the same. The
  // second call with 30 checks the same for a place added a moment ago.
  saveMapLocation(21);
  EXPECT_EQ(file("maplocations.txt"), "21\n");
  EXPECT_EQ(userSettings[8], 21);
  saveMapLocation(30);
  saveMapLocation(30);
  EXPECT_EQ(file("maplocations.txt"), "21\n30\n");
  // The search starts at size - 2 to step over the closing line feed. It finds the one before it,
  // and the text after that is the whole last line, here "30\n".
  EXPECT_EQ(file("userdata.txt").substr(file("userdata.txt").rfind("\n", file("userdata.txt").size() - 2) + 1), "30\n");
}

TEST_F(SaveFiles, SavingHintsMovesTheCurrentHintOnlyWithoutACountdown) {
  boot();
  // An entry of 1 means the hint is still open and 0 that it is gone. Index 0 is hint 1, so with
  // hints 1 and 2 gone the first open one is 3.
  removedHints[0] = 0;
  removedHints[1] = 0;
  saveRemovedHints();
  EXPECT_EQ(currentHint, 3);
  EXPECT_EQ(file("currenthint.txt"), "3");
  // With time left on the countdown the current hint stays at 3, even though hint 3 itself has
  // just been removed.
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
  // Slot 2 is one of those a reset must keep. Nearly everything set below it differs from its
  // new-game value, so a part that the reset forgot would show.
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
  // Set after boot, so the count covers only what resetGame does: the hint table is loaded again
  // exactly once.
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
  // Each row damages one line, or cuts the file short, and looks at one slot. The second and last
  // rows check the reverse: a good value survives when its neighbours are missing or bad.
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
    // SetUp runs again for each row, since all rows share one test body. The validator has to
    // follow it and come before boot, because the scene in slot 4 is judged while loading.
    SetUp();
    setSceneValidator([](std::string_view s) { return s == "wh_townsquare1" || s == "wh_library_exterior"; });
    put("userdata.txt", c.userdata);
    boot();
    EXPECT_EQ(userSettings[c.slot].text(), c.expected);
  }
}

TEST_F(SaveFiles, DamagedProgressAndListsNeverLoseTheGoodParts) {
  std::string gd;
  // Slots are judged one at a time: 2 and 3 hold the wrong kind of value, 86 and 147 hold good
  // ones, and the break at 200 leaves 199 lines. A bad line must cost its own slot only, and the
  // missing ones from 200 on take their defaults.
  for (int i = 1; i <= 443; ++i) {
    if (i == 2) gd += "25:99\n";       // not a clock
    else if (i == 3) gd += "7\n";      // a number where a flag belongs
    else if (i == 86) gd += "120\n";   // a good number (a dial angle)
    else if (i == 147) gd += "true\n";  // a good flag
    else if (i == 200) break;          // the file ends early
    else gd += Value(defaultGameData()[i]).text() + "\n";
  }
  put("gamedata.txt", gd);
  // The path and page11 are dropped and the second page2 is ignored. The order of the rest is
  // kept, which leaves page2 and page10.
  put("journalpages.txt", "page2\n../page\npage11\npage2\npage10\n");
  // Locations run from 1 to 180, so 0 and 181 lie just outside. With abc and the doubled 30 gone
  // as well, 21 and 30 remain.
  put("maplocations.txt", "21\nabc\n0\n181\n30\n30\n");
  put("removedhints.txt", "1\n0\n");                 // wrong length
  put("hinttimeremaining.txt", "9999999");           // beyond the ten minutes
  put("currenthint.txt", "60");                      // no such hint
  put("inventory.txt", "blank journal\nnot an item\nonion rings 2\n");
  boot();
  EXPECT_EQ(gameData[2], "5:00");
  EXPECT_EQ(gameData[3], false);
  EXPECT_EQ(gameData[86], 120);
  EXPECT_EQ(gameData[147], true);
  EXPECT_EQ(gameData[300], false);  // past the end: default
  EXPECT_EQ(unlockedJournalPages, (std::vector<std::string>{"page2", "page10"}));
  EXPECT_EQ(unlockedMapLocations, (std::vector<int>{21, 30}));
  // Two entries cannot be matched to 59 hints, yet the list in memory must have its full length
  // because other code indexes it by hint number.
  EXPECT_EQ(removedHints.size(), 59u);
  // A time out of range becomes 0 rather than being cut down to the limit, so no countdown starts
  // from a damaged file.
  EXPECT_EQ(hintTimeRemaining, 0);
  EXPECT_FALSE(hintIsDecrementing);
  EXPECT_EQ(currentHint, 1);
  EXPECT_EQ(inv, (std::vector<std::string>{"blank journal", "onion rings 2"}));
}

TEST_F(SaveFiles, ClockValuesAtTheEdges) {
  // The clock runs from 5:00 to 10:58, and both ends are tested with their outer neighbours. The
  // form is strict too: no leading zero in the hour, and exactly two digits for the minute.
  const struct {
    const char* line;
    bool kept;
  } cases[] = {{"5:00", true}, {"10:58", true}, {"10:59", false}, {"4:59", false}, {"11:00", false},
               {"05:00", false}, {"7:5", false}, {"7:05", true}, {"", false}, {"7:0a", false}};
  for (const auto& c : cases) {
    SetUp();
    put("gamedata.txt", std::string("false\n") + c.line + "\n");
    boot();
    // A refused line leaves the default 5:00, which equals none of the refused texts here, so the
    // comparison alone tells kept from replaced.
    EXPECT_EQ(gameData[2] == c.line, c.kept) << c.line;
  }
}

// An empty file is not the same as a missing one. A missing inventory gives the three starting
// items, while an empty one means the player holds nothing.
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

// A time left in the file sets the running flag and calls the starter once. Calling it twice would
// start two countdowns over one remaining time.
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
  // The lookup gives a row number counted from 1: row 33 is "engine diagram *5*" in the current
  // names. "item 5" gets no row from it and survives because it is already a current name.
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
  // Starting up must neither take the leftover for the real file nor write its content over it.
  EXPECT_EQ(file("gamedata.txt"), good);
  gameData[148] = true;
  EXPECT_TRUE(saveGameData());  // the next save goes through
  EXPECT_EQ(file("gamedata.txt").find("true\n5:"), std::string::npos);
}

TEST_F(SaveFiles, NoFolderMeansNothingIsWrittenAndNothingBreaks) {
  // Two folder levels are missing and saving does not create them. Loading still gives a complete
  // new game in memory, so the game can run with no place to save.
  setDocumentsDirectory((dir_ / "missing" / "deeper").string());
  EXPECT_FALSE(saveGameData());
  EXPECT_NO_THROW(boot());
  EXPECT_EQ(gameData[2], "5:00");
  // Document names are plain file names. One with a path in it is refused for writing and for
  // reading, so no name can lead out of the folder.
  EXPECT_FALSE(writeDocumentFile("../escape.txt", "x"));
  EXPECT_FALSE(readDocumentLines("a/b").has_value());
}

// ----- damaged and hostile files -----

namespace {

// Gives a full progress file with defaults in all slots but one, numbered from 1. With every other
// line good, a fault in a test can come only from the line put in.
std::string gameDataWith(int slotNumber, const std::string& line) {
  std::string gd;
  for (int i = 1; i <= 443; ++i) gd += (i == slotNumber ? line : defaultGameData()[i].text()) + "\n";
  return gd;
}

// getline drops the closing line feed and adds no empty line after it, so 443 saved slots give 443
// entries. Slot n is entry n - 1.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST_F(SaveFiles, NumbersOfAnySizeAreWrittenWholeAndReadBack) {
  const std::string googol = "1" + std::string(100, '0');
  const struct {
    double n;
    // Negative zero is written without its sign, and whole numbers without a decimal point or
    // exponent.
    std::string text;
  } cases[] = {{0.7, "0.7"}, {-0.0, "0"}, {600000, "600000"}, {-2.5, "-2.5"}};
  for (const auto& c : cases) EXPECT_EQ(formatNumber(c.n), c.text);
  // Far beyond any buffer for small numbers: every digit is written and reads back the same.
  const struct {
    double n;
    // The lengths follow from plain decimal notation: 1e100 is a 1 and 100 zeros, 101 characters,
    // and a minus sign makes it 102. 1e-300 is "0." and 300 decimals, so 302.
    size_t length;
  } large[] = {{1e100, 101},
               {-1e100, 102},
               {std::numeric_limits<double>::max(), 309},
               {-std::numeric_limits<double>::max(), 310},
               {std::numeric_limits<double>::denorm_min(), 326},
               {1e-300, 302}};
  for (const auto& c : large) {
    const std::string text = formatNumber(c.n);
    EXPECT_EQ(text.size(), c.length) << text.substr(0, 40);
    EXPECT_EQ(parseNumber(text), c.n) << text.substr(0, 40);
  }
  // A number read from a file may lie far outside int: it is clamped, never converted blindly.
  EXPECT_EQ(Value(1e50).integer(), std::numeric_limits<int>::max());
  // Converting a double outside the range of int is undefined behaviour in C++, so integer() has
  // to clamp before it converts. Inside the range the fraction is cut off, as 41.9 to 41 shows.
  EXPECT_EQ(Value(-1e50).integer(), std::numeric_limits<int>::min());
  EXPECT_EQ(Value(Value(googol).number()).integer(), std::numeric_limits<int>::max());
  EXPECT_EQ(Value(41.9).integer(), 41);

  // A hundred digits in a number slot: the next save writes one whole line for it (or the slot's
  // default), never bytes that were not the number, and every later slot stays on its line.
  put("gamedata.txt", gameDataWith(5, googol));
  boot();
  gameData[147] = true;
  ASSERT_TRUE(saveGameData());
  const std::vector<std::string> lines = linesOf(file("gamedata.txt"));
  ASSERT_EQ(lines.size(), 443u);
  EXPECT_TRUE(parseNumber(lines[4]) == 1e100 || lines[4] == defaultGameData()[5].text()) << lines[4].substr(0, 80);
  EXPECT_EQ(lines[146], "true");
  EXPECT_EQ(lines[1], "5:00");
}

// Each of these once became an int unchecked (the sanitizer build shows such a conversion).
TEST_F(SaveFiles, HugeNumbersInTheListsAndSettingsTakeTheirDefaults) {
  // A 1 and 50 zeros: a valid number in form, so only a range check made before any conversion to
  // int can refuse it.
  const std::string huge = "1" + std::string(50, '0');
  put("userdata.txt", "true\n0.7\n1\nwh_library_exterior\nen\n" + huge + "\n1\n" + huge + "\n");
  put("maplocations.txt", "21\n" + huge + "\n-" + huge + "\n30\n");
  // One huge entry and 58 good ones make the right count of 59, so the list is refused for the
  // value and not for its length.
  std::string hints = huge + "\n";
  for (int i = 2; i <= 59; ++i) hints += "1\n";
  put("removedhints.txt", hints);
  put("hinttimeremaining.txt", huge);
  put("currenthint.txt", huge);
  put("journalpages.txt", "page1\npage" + huge + "\n");
  boot();
  EXPECT_EQ(userSettings[6].text(), "1");
  EXPECT_EQ(userSettings[8].text(), "21");
  EXPECT_EQ(unlockedMapLocations, (std::vector<int>{21, 30}));
  EXPECT_EQ(std::count(removedHints.begin(), removedHints.end(), 1), 59) << "the list with a huge entry is refused";
  EXPECT_EQ(hintTimeRemaining, 0);
  EXPECT_EQ(currentHint, 1);
  EXPECT_EQ(unlockedJournalPages, (std::vector<std::string>{"page1"}));
}

TEST_F(SaveFiles, WindowsLineEndsKeepEveryValue) {
  boot();
  userSettings[1] = true;
  userSettings[4] = "wh_townsquare1";
  saveUserSettings();
  gameData[2] = "7:05";
  gameData[86] = 120;
  gameData[147] = true;
  saveGameData();
  inv.push_back("item 5");
  saveInventory();
  unlockedJournalPages = {"page3", "page1"};
  saveUnlockedJournalPages();
  saveMapLocation(30);
  removedHints[3] = 0;
  // Set before the hints are saved, because saveRemovedHints moves the current hint when no time
  // is left.
  hintTimeRemaining = 4000;
  saveRemovedHints();
  saveHintTimeRemaining();
  currentHint = 4;
  saveCurrentHint();
  // Copies taken after the last change. The boot below replaces the globals, so they are the only
  // record of what was saved.
  const auto keptUserSettings = userSettings, keptGameData = gameData;
  const auto keptInv = inv;
  const auto keptHints = removedHints;

  // The whole folder as a text-mode copy makes it: CR LF everywhere, and a CR after the number
  // of the two single-number files.
  for (const char* name : {"userdata.txt", "gamedata.txt", "inventory.txt", "journalpages.txt", "maplocations.txt",
                           "removedhints.txt", "hinttimeremaining.txt", "currenthint.txt"}) {
    std::string text = file(name), crlf;
    // Each LF becomes CR LF. The two files that end in a bare number get a lone CR, which must not
    // make "4000\r" an invalid number.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    if (text.empty() || text.back() != '\n') crlf += "\r";
    put(name, crlf);
  }
  boot();
  // Settings are compared by their file text because numbers among them come back from loading as
  // texts, while progress slots can be compared as values.
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(userSettings[i].text(), keptUserSettings[i].text()) << "setting " << i;
  for (int i = 1; i <= 443; ++i) EXPECT_EQ(gameData[i], keptGameData[i]) << "slot " << i;
  EXPECT_EQ(inv, keptInv);
  EXPECT_EQ(unlockedJournalPages, (std::vector<std::string>{"page3", "page1"}));
  EXPECT_EQ(unlockedMapLocations, (std::vector<int>{21, 30}));
  EXPECT_EQ(removedHints, keptHints);
  EXPECT_EQ(hintTimeRemaining, 4000);
  EXPECT_EQ(currentHint, 4);
}

TEST_F(SaveFiles, OnlyExactPageNamesAreJournalPages) {
  // Only page1 to page10, letter for letter, are accepted. Reading the tail as a number would let
  // page+1, page01 and page1.0 pass for page 1, and one page could then be listed under several
  // names.
  const struct {
    const char* line;
    bool page;
  } cases[] = {{"page1", true},    {"page10", true},  {"page5", true},   {"page+1", false}, {"page1.0", false},
               {"page1.", false},  {"page01", false}, {"page0", false},  {"page11", false}, {"page-1", false},
               {"page 1", false},  {"page1 ", false}, {"Page1", false},  {"page", false},   {"page.5", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    SetUp();
    put("journalpages.txt", std::string(c.line) + "\n");
    boot();
    EXPECT_EQ(unlockedJournalPages.size(), c.page ? 1u : 0u);
  }
}

// A file that exists but cannot be read may hold an evening of progress: it is reported and
// nothing writes over it in this run, though the game plays on with new-game values.
TEST_F(SaveFiles, AFileThatCannotBeReadIsReportedAndNeverWrittenOver) {
  // A link to itself can't be read even by root; a file without permissions only by root.
  std::filesystem::create_symlink(dir_ / "gamedata.txt", dir_ / "gamedata.txt");
  // Root may read a file whatever its permissions, so the inventory half of the test works only
  // for an ordinary user. The link to itself fails for both.
  const bool canLock = ::geteuid() != 0;
  if (canLock) {
    put("inventory.txt", "blank journal\nitem 5\n");
    std::filesystem::permissions(dir_ / "inventory.txt", std::filesystem::perms::none);
  }
  ::testing::internal::CaptureStderr();
  boot();
  gameData[147] = true;
  EXPECT_FALSE(saveGameData());
  // Without the lock inventory.txt was simply missing at the start, so as root this save must
  // succeed.
  EXPECT_EQ(saveInventory(), !canLock);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot read " + (dir_ / "gamedata.txt").string()), std::string::npos) << err;
  // One line for each unreadable file. The refused saves add none, although they return false.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), canLock ? 2 : 1) << err;
  // A save that went ahead would have put a regular file in the place of the link.
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "gamedata.txt"));
  EXPECT_EQ(gameData[2], "5:00");
  EXPECT_TRUE(saveUserSettings()) << "the other files are saved as ever";
  if (canLock) {
    EXPECT_EQ(inv.size(), 3u) << "the starting items, in memory only";
    std::filesystem::permissions(dir_ / "inventory.txt", std::filesystem::perms::owner_all);
    EXPECT_EQ(file("inventory.txt"), "blank journal\nitem 5\n");
  }
  // The next start tries again.
  std::filesystem::remove(dir_ / "gamedata.txt");
  // Naming the folder again stands for a new run, since the refusal to write lasts for the rest of
  // the old one. The file is now truly missing, so boot writes it from the defaults.
  setDocumentsDirectory(dir_.string());
  boot();
  EXPECT_TRUE(exists("gamedata.txt"));
}

// Not a regular file, or far too large: reported, used as missing in memory, and replaced by a
// real file only when the game next saves it; the start-up neither blocks nor floods memory.
TEST_F(SaveFiles, AFileThatIsNotARegularOneIsReportedAndReplacedByTheNextSave) {
  // Each of the four fails in its own way when read plainly: /dev/zero has no end, opening a pipe
  // with no writer blocks, the third file is one byte over the limit, and a folder has no content
  // to read.
  std::filesystem::create_symlink("/dev/zero", dir_ / "gamedata.txt");
  ASSERT_EQ(::mkfifo((dir_ / "inventory.txt").c_str(), 0600), 0);
  put("journalpages.txt", std::string(eng::kMaxDocumentBytes + 1, '\n'));
  std::filesystem::create_directory(dir_ / "currenthint.txt");
  ::testing::internal::CaptureStderr();
  boot();
  const std::string err = ::testing::internal::GetCapturedStderr();
  for (const char* name : {"gamedata.txt", "inventory.txt", "journalpages.txt", "currenthint.txt"})
    EXPECT_NE(err.find((dir_ / name).string() + " is damaged"), std::string::npos) << name << "\n" << err;
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "gamedata.txt")) << "not written over at the start";
  EXPECT_EQ(gameData[2], "5:00");
  EXPECT_EQ(inv.size(), 3u);
  gameData[147] = true;
  // Unlike an unreadable file, a damaged one may be replaced. The link itself must give way to a
  // new file, as writing through it would send the progress to /dev/zero.
  EXPECT_TRUE(saveGameData());
  EXPECT_TRUE(saveInventory());
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "gamedata.txt"));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "inventory.txt"));
  boot();
  EXPECT_EQ(gameData[147], true);
}

TEST_F(SaveFiles, FailedSavesAreReportedOncePerFileAndCauseAndWhenTheyWorkAgain) {
  boot();
  // 300 lines of 8 bytes make 2400, well over the 1500 allowed below.
  inv.assign(300, "item 10");  // larger than the limit, as the progress file is
  // The limit holds for the captured stderr as well: room for the report, not for a save.
  struct rlimit old {};
  ::getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit small = old;
  // Only the soft limit is lowered. The hard one stays, because a process without privileges could
  // not raise that again afterwards.
  small.rlim_cur = 1500;
  // Going over the size limit raises SIGXFSZ, which ends the process by default. When it is
  // ignored, the write fails with "File too large" and the save can report that.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ::testing::internal::CaptureStderr();
  ::setrlimit(RLIMIT_FSIZE, &small);
  // The same file fails twice for the same cause, which must give one line. The inventory is
  // another file and gets its own.
  const bool first = saveGameData(), second = saveGameData();
  const bool inventory = saveInventory();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  // Another cause for the same file: its name taken by a folder that is not empty.
  std::filesystem::rename(dir_ / "gamedata.txt", dir_ / "kept.txt");
  // A rename cannot replace a folder that has something in it, so this save fails for a new cause
  // and is reported again.
  std::filesystem::create_directories(dir_ / "gamedata.txt" / "inner");
  const bool third = saveGameData();
  std::filesystem::remove_all(dir_ / "gamedata.txt");
  // The first success after a failure is reported and the second is silent. The inventory is not
  // saved again, so no recovery line is expected for it.
  const bool again = saveGameData(), andAgain = saveGameData();
  const std::string err = ::testing::internal::GetCapturedStderr();

  EXPECT_FALSE(first || second || inventory || third);
  EXPECT_TRUE(again && andAgain);
  const std::string gd = (dir_ / "gamedata.txt").string();
  const std::vector<std::string> expected = {
      "wrenhollow: cannot save " + gd + " (File too large)",
      "wrenhollow: cannot save " + (dir_ / "inventory.txt").string() + " (File too large)",
      "wrenhollow: cannot save " + gd + " (",  // the folder's errno, whichever the system gives
      "wrenhollow: " + gd + " is saved again",
  };
  const std::vector<std::string> got = linesOf(err);
  ASSERT_EQ(got.size(), expected.size()) << err;
  // Only the beginning is compared, which leaves the system's own error text in the third line
  // open. The check after the loop makes sure it is not the old cause repeated.
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].substr(0, expected[i].size()), expected[i]) << got[i];
  EXPECT_EQ(got[2].find("File too large"), std::string::npos);
}

TEST_F(SaveFiles, SavesInTheBackgroundReadBackTheNewestAndEndOnTheDisk) {
  saveInBackground();
  boot();
  // The minute needs its leading zero: "6:5" would be refused on loading and replaced by 5:00.
  const auto clockAt = [](int minute) { return std::string(minute < 10 ? "6:0" : "6:") + std::to_string(minute); };
  for (int i = 1; i <= 30; ++i) {
    gameData[2] = clockAt(i);
    EXPECT_TRUE(saveGameData());
    userSettings[setting::kMapLocation] = i;
    EXPECT_TRUE(saveUserSettings());
  }
  // Read at once, while the writes may still be under way: the last save is what loads.
  boot();
  // Loading must see saves that are still waiting to be written. Reading the disk alone could
  // bring back an older minute than 6:30.
  EXPECT_EQ(gameData[2], "6:30");
  EXPECT_EQ(userSettings[setting::kMapLocation], "30");
  gameData[2] = "6:31";
  saveGameData();
  // Besides waiting for what is pending, this ends background saving: the next save is read from
  // the disk below without any wait.
  finishSaves();  // what the game does before it ends
  EXPECT_EQ(linesOf(file("gamedata.txt"))[1], "6:31");
  // Writing at once again.
  gameData[2] = "6:32";
  saveGameData();
  EXPECT_EQ(linesOf(file("gamedata.txt"))[1], "6:32");
}

TEST_F(SaveFiles, AFailedSaveInTheBackgroundIsStillReportedAndSoIsTheRecovery) {
  saveInBackground();
  boot();
  // The file's name taken by a folder that is not empty: the rename fails.
  waitForSaves();
  // The wait above comes first because a write still pending from boot could put the file back
  // after it is removed.
  std::filesystem::remove(dir_ / "gamedata.txt");
  std::filesystem::create_directories(dir_ / "gamedata.txt" / "inner");
  ::testing::internal::CaptureStderr();
  gameData[147] = true;
  // In the background the result says only that the content was accepted. A failed write shows up
  // later and only in the report.
  EXPECT_TRUE(saveGameData()) << "taken for writing";
  EXPECT_TRUE(saveGameData());
  waitForSaves();
  std::filesystem::remove_all(dir_ / "gamedata.txt");
  saveGameData();
  waitForSaves();
  const std::string err = ::testing::internal::GetCapturedStderr();
  const std::string gd = (dir_ / "gamedata.txt").string();
  const std::vector<std::string> got = linesOf(err);
  // Two failed saves for one cause give one line and the recovery gives the other. The log is read
  // after the last wait, or the recovery line might not be there yet.
  ASSERT_EQ(got.size(), 2u) << err;
  EXPECT_EQ(got[0].substr(0, ("wrenhollow: cannot save " + gd + " (").size()), "wrenhollow: cannot save " + gd + " (");
  EXPECT_EQ(got[1], "wrenhollow: " + gd + " is saved again");
  boot();
  EXPECT_EQ(gameData[147], true);
}

// A game killed at any moment while it saves in the background leaves every file whole: the old
// content or the new one, never a part, and the next start loads it.
TEST_F(SaveFiles, AKillWhileSavingInTheBackgroundLeavesEveryFileWhole) {
  // Writes all files whole before the first child starts, so the checks hold even if it is killed
  // before its first save ends.
  boot();
  for (int killAfterMs : {2, 15, 40}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Turned on in the child only. fork copies just the calling thread, so a writer thread
      // started in the parent would not exist in the child.
      saveInBackground();
      for (int i = 0;; ++i) {
        gameData[86] = i;
        gameData[2] = i % 2 ? "9:59" : "5:00";
        saveGameData();
        // The inventory grows by a line each round and the clock alternates between two texts, so
        // a file cut short or mixed from two saves would show in the checks below.
        inv.push_back("item 5");
        saveInventory();
        ::usleep(50);
      }
    }
    ::usleep(useconds_t(killAfterMs) * 1000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child's loop has no end, so it must have been stopped by a signal and not have left on
    // its own.
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::vector<std::string> lines = linesOf(file("gamedata.txt"));
    ASSERT_EQ(lines.size(), 443u) << killAfterMs << " ms";
    EXPECT_TRUE(lines[1] == "5:00" || lines[1] == "9:59") << lines[1];
    const std::vector<std::string> items = linesOf(file("inventory.txt"));
    // The first three lines are the starting items and everything after them was added by a child.
    // A last line cut short would differ from "item 5".
    ASSERT_GE(items.size(), 3u);
    for (size_t i = 3; i < items.size(); ++i) EXPECT_EQ(items[i], "item 5") << "line " << i + 1;
    // The kill may have left a temporary file behind. It is cleared before boot, and the next
    // child then goes on from the loaded state with its longer inventory.
    removeLeftoverTemporaries();
    boot();
    EXPECT_EQ(linesOf(file("gamedata.txt")).size(), 443u);
  }
}

TEST_F(SaveFiles, TemporariesLeftByAKilledSaveGoAtTheNextStart) {
  // A leftover is a dot, the name of a file the game writes, another dot and six letters or
  // digits. The first four fit; ".old" is too short an ending, "mine.txt" is not a file of the
  // game, and notes.txt has neither dot nor ending.
  for (const char* name : {".gamedata.txt.Ab12Cd", ".userdata.txt.000000", ".currenthint.txt.zZ9yY8",
                           ".notepad_page1.png.Q1w2E3", ".gamedata.txt.old", ".mine.txt.Ab12Cd", "notes.txt"})
    put(name, "x");
  // The result is the number of files removed. The player's own files in the folder must stay, so
  // a name that only looks similar is left alone.
  EXPECT_EQ(removeLeftoverTemporaries(), 4);
  EXPECT_TRUE(exists(".gamedata.txt.old"));
  EXPECT_TRUE(exists(".mine.txt.Ab12Cd"));
  EXPECT_TRUE(exists("notes.txt"));
  EXPECT_FALSE(exists(".gamedata.txt.Ab12Cd"));
}
