/*
 * Defines the state that the shell, scenes and pop-ups share: selection, hint progress, settings,
 * text tables and progress slots. Each variable gets its start value here, and initGlobals() puts
 * the values back for a fresh start. The text tables begin empty, so ui() and invName() answer
 * with an empty string until they are filled.
 */
#include "shell/globals.h"

#include <algorithm>

#include "shell/slot_table.h"

namespace wh {

bool fromQVG = true;
std::string currentInv;
std::string currentInventoryPop;
bool isCloseUp = false;
std::string returnScene = kStartScene;
double hintTimeRemaining = 0;
double hintDelay = kHintDelay;
bool hintIsDecrementing = false;
int totalInstructionsPages = 7;
int currentInstructionsPage = 1;
bool isInstructions = false;
bool isOtherGames2 = false;
int currentHint = 1;
int currentIncorrectItemTextNumber = 1;
double bgMusicFadeTime = 1000;
Slots userSettings = defaultUserSettings();
std::vector<std::string> uitext;
std::vector<HintRow> hintstext;
std::vector<GameTextRow> gametext;
std::vector<std::string> invnames;
std::vector<std::string> inv;
std::vector<std::string> unlockedJournalPages;
std::vector<int> unlockedMapLocations = {kStartMapLocation};
std::vector<int> removedHints;
// Runs before main(), so slotTable() must not rely on globals of other source files being ready.
Slots gameData = defaultGameData();
std::string myFont = "Cochin";

Slots defaultUserSettings() {
  Slots s(setting::kCount);
  s[setting::kStorySeen] = false;
  s[setting::kMusicVolume] = 0.7;
  s[setting::kEffectsVolume] = 1;
  s[setting::kContinueScene] = kStartScene;
  s[setting::kLanguage] = "en";
  s[setting::kJournalPagePosition] = 1;
  s[setting::kUnread] = 1;
  s[setting::kMapLocation] = kStartMapLocation;
  return s;
}

Slots defaultGameData() { return newGameSlots(slotTable()); }

// Collected once at the first call, in the order of the slot table; callers may search it as a
// sorted list only while that table is ascending.
const std::vector<int>& provisionalGameDataSlots() {
  static const std::vector<int> slots = [] {
    std::vector<int> out;
    for (const SlotRow& row : slotTable())
      if (row.provisional) out.push_back(row.number);
    return out;
  }();
  return slots;
}

// Repeats the start values of the definitions above, so a changed value or a new global needs both
// places. myFont alone keeps its current value. The text tables are emptied too and have to be
// loaded again afterwards.
void initGlobals() {
  resetInputLock();
  fromQVG = true;
  currentInv.clear();
  currentInventoryPop.clear();
  isCloseUp = false;
  returnScene = kStartScene;
  hintTimeRemaining = 0;
  hintDelay = kHintDelay;
  hintIsDecrementing = false;
  totalInstructionsPages = 7;
  currentInstructionsPage = 1;
  isInstructions = false;
  isOtherGames2 = false;
  currentHint = 1;
  currentIncorrectItemTextNumber = 1;
  bgMusicFadeTime = 1000;
  userSettings = defaultUserSettings();
  uitext.clear();
  hintstext.clear();
  gametext.clear();
  invnames.clear();
  inv.clear();
  unlockedJournalPages.clear();
  unlockedMapLocations = {kStartMapLocation};
  removedHints.clear();
  gameData = defaultGameData();
}

// Each character of separators splits on its own, and runs of them leave no empty parts: "5::07"
// at ":" gives "5" and "07", and ":" alone gives nothing.
std::vector<std::string> split(std::string_view text, std::string_view separators) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    const size_t start = text.find_first_not_of(separators, i);
    if (start == std::string_view::npos) break;
    // The last part has no separator after it; min() turns the npos of that search into the end of
    // the text.
    const size_t end = std::min(text.find_first_of(separators, start), text.size());
    out.emplace_back(text.substr(start, end - start));
    i = end;
  }
  return out;
}

namespace {
// ui() and invName() return references, so their empty answer has to be an object that outlives
// the call.
const std::string kEmpty;
}

const std::string& ui(int row) {
  return row >= 1 && size_t(row) <= uitext.size() ? uitext[size_t(row - 1)] : kEmpty;
}

// Rows count from 1, so 0, negative and too large numbers give the empty string. The reference
// points into the table and is good only until invnames changes.
const std::string& invName(int row) {
  return row >= 1 && size_t(row) <= invnames.size() ? invnames[size_t(row - 1)] : kEmpty;
}

}  // namespace wh
