#pragma once
// The game's shared state. Every module reads it and changes it in place (currentInv,
// returnScene) or by index (gameData, userSettings, removedHints); the input lock `busy` changes
// only through its tokens (shell/input_lock.h). initGlobals() sets the defaults of a fresh start
// before anything is loaded.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "shell/game_slots.h"
#include "shell/input_lock.h"
#include "shell/slots.h"
#include "texts/languages.h"

namespace wh {

struct GameTextRow {
  int flag = 0;  // 1 cyan, 0 amber
  std::string text;
};
struct HintRow {
  int kind = 0;
  std::string text;
};

// The 20 languages, in the order the first-start pick and the language screen use.
using texts::isSupportedLanguage;
using texts::kSupportedLanguages;

inline constexpr const char* kStartScene = "wh_library_exterior";
inline constexpr int kStartMapLocation = 21;
inline constexpr double kHintDelay = 600000;
// A new game's satchel: the blank journal, the gravestone rubbing, the cemetery key.
inline constexpr std::array<int, 3> kStartingItems = {1, 87, 49};
// Map locations are cells of a 9-column grid, 20 rows high.
inline constexpr int kMapCells = 180;
inline constexpr int kJournalPages = 10;

// ----- the shared globals -----
extern bool fromQVG;
extern std::string currentInv;
extern std::string currentInventoryPop;
extern bool isCloseUp;
extern std::string returnScene;
extern double hintTimeRemaining;
extern double hintDelay;
extern bool hintIsDecrementing;
extern int totalInstructionsPages;
extern int currentInstructionsPage;
extern bool isInstructions;
extern bool isOtherGames2;
extern int currentHint;
extern int currentIncorrectItemTextNumber;
extern double bgMusicFadeTime;
extern Slots userSettings;
extern std::vector<std::string> uitext;
extern std::vector<HintRow> hintstext;
extern std::vector<GameTextRow> gametext;
extern std::vector<std::string> invnames;
extern std::vector<std::string> inv;
extern std::vector<std::string> unlockedJournalPages;
extern std::vector<int> unlockedMapLocations;  // readers take them as numbers
extern std::vector<int> removedHints;
extern Slots gameData;
extern std::string myFont;

void initGlobals();

// The new-game values of the settings and of the progress slots (those from the slot table).
Slots defaultUserSettings();
Slots defaultGameData();
// Progress slots whose new-game value waits for the scene that owns them (the slot table's
// provisional rows); until then they hold a value of the kind their owner will use (false, 0 or
// an empty text).
const std::vector<int>& provisionalGameDataSlots();

// Pieces of text between runs of any of the separator characters, without empty pieces.
std::vector<std::string> split(std::string_view text, std::string_view separators = " ");

// Rows are numbered from 1; an out-of-range row gives an empty text.
const std::string& ui(int row);
const std::string& invName(int row);

}  // namespace wh
