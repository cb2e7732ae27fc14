/*
 * Checks that a change of language carries the player's inventory over by table row, so that the
 * same items come out under their new names, and leaves the other progress alone. load() sets a
 * language and fills the tables from the data directory, and changeLanguage() then does the switch
 * under test. The results are read from the globals and from the files in the save directory. The
 * last tests cover unknown codes, a save left half switched, and what the text layout is told.
 */
#include <gtest/gtest.h>

#include "shell/globals.h"
#include "shell/language.h"
#include "shell/savefiles.h"
#include "shell_fixture.h"

using namespace wh;
using wh::test::ShellFixture;

class Language : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    setDataDirectory(WH_DATA_DIR);
    setHintTableLoader(loadHintsText);
  }
  void load(const std::string& code) {
    // The loaders take no argument and go by this setting, so it has to be in place before they
    // run.
    userSettings[5] = code;
    loadUIText();
    loadHintsText();
    loadGameText();
    loadInventoryNames();
  }
};

TEST_F(Language, SwitchingKeepsTheInventoryByRowWithItsMarkers) {
  load("de");
  // invName answers in the language loaded at the moment, so these are the German names of rows 1,
  // 33, 66 and 71.
  inv = {invName(1), invName(33), invName(66), invName(71)};
  changeLanguage("en");
  EXPECT_EQ(inv, (std::vector<std::string>{"blank journal", "engine diagram *5*", "onion rings 1", "onion rings 2"}));
  EXPECT_EQ(file("inventory.txt"), "blank journal\nengine diagram *5*\nonion rings 1\nonion rings 2\n");
  EXPECT_EQ(userSettings[5], "en");
  EXPECT_EQ(myFont, "Cochin");
}

TEST_F(Language, SwitchingThroughSeveralLanguagesKeepsOrderSolvedHintsJournalAndMap) {
  load("en");
  inv = {invName(87), invName(1), invName(49)};
  removedHints[3] = 0;
  unlockedJournalPages = {"page2"};
  unlockedMapLocations = {21, 30};
  // The round ends in the language it began with, so the inventory can be compared with the same
  // rows' names at the end.
  for (const char* code : {"ja", "ar", "fa", "zh_Hans", "he", "en"}) {
    changeLanguage(code);
    EXPECT_EQ(myFont, std::string(code) == "en" ? "Cochin" : "native");
    EXPECT_EQ(invnames.size(), 89u);
    EXPECT_EQ(uitext.size(), 55u);
  }
  EXPECT_EQ(inv, (std::vector<std::string>{invName(87), invName(1), invName(49)}));
  EXPECT_EQ(removedHints[3], 0);
  EXPECT_EQ(unlockedJournalPages, std::vector<std::string>{"page2"});
  EXPECT_EQ(unlockedMapLocations, (std::vector<int>{21, 30}));
}

TEST_F(Language, SwitchingToTheSameLanguageRewritesTheSameFiles) {
  load("fr");
  inv = {invName(5), invName(6)};
  // The first switch writes both files; only the second one can show that writing them again
  // changes nothing.
  changeLanguage("fr");
  const std::string before = file("inventory.txt") + file("userdata.txt");
  changeLanguage("fr");
  EXPECT_EQ(file("inventory.txt") + file("userdata.txt"), before);
}

TEST_F(Language, AnUnknownCodeChangesNothingAndLoadsFallBackToEnglish) {
  load("en");
  changeLanguage("xx");
  EXPECT_EQ(userSettings[5], "en");
  // Set directly, past changeLanguage, so here the loader itself has to fall back.
  userSettings[5] = "../../etc";
  loadUIText();
  EXPECT_EQ(uitext.size(), 55u);
}

TEST_F(Language, InventorySavedInTheOldLanguageBeforeACrashComesBackMapped) {
  // The inventory was written in German; the settings still say English.
  load("de");
  // The names are taken while the German tables are still loaded; after load("en") below the same
  // rows would give English ones.
  put("inventory.txt", invName(1) + "\n" + invName(33) + "\n");
  put("userdata.txt", "true\n0.7\n1\nwh_library_exterior\nen\n1\n1\n21\n");
  // Has to be in place before loadInventory, which meets names that the English table does not
  // hold.
  setForeignItemLookup(itemRowInAnyLanguage);
  initGlobals();
  loadUserSettings();
  load("en");
  loadInventory();
  EXPECT_EQ(inv, (std::vector<std::string>{"blank journal", "engine diagram *5*"}));
}

// The text layout learns the reader's language from every switch, as a BCP 47 tag.
TEST_F(Language, SwitchingTellsTheTextLayoutWhoReads) {
  struct Recording : eng::TextShaper {
    std::vector<std::string> told;
    eng::ShapedText shape(const eng::TextStyle&, std::string_view) override { return {}; }
    void setReaderLanguage(std::string_view code) override { told.emplace_back(code); }
  } shaper;
  // Declared after the shaper, so the engine is destroyed first and does not outlive the object it
  // points to.
  eng::Headless headless;
  headless.engine().setTextShaper(&shaper);
  load("en");
  for (const char* code : {"ja", "zh_Hans", "xx", "en"}) changeLanguage(code);
  // The unknown code leaves no entry, and the underscore of zh_Hans becomes a hyphen.
  EXPECT_EQ(shaper.told, (std::vector<std::string>{"ja", "zh-Hans", "en"}));
}
