#include "shell/globals.h"

#include <algorithm>

namespace wh {

int busy = 0;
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

namespace {

struct Range {
  int first, last;
};

// Slots 68 to 82 start at these values, in order.
constexpr int kSlots68to82[] = {1, 3, 1, 3, 0, 0, 1, 3, 1, 2, 1, 3, 2, 1, 2};
// Slots 111 to 115: the bait shop's strips start out of line (0 is the solution of each).
constexpr int kSlots111to115[] = {3, 6, 1, 5, 2};
// Slots 201 to 204: the garage's engine at rest (disc, right slider, left slider, right lever).
constexpr const char* kSlots201to204[] = {"left", "in", "in", "down"};

constexpr Range kFalse[] = {
    {1, 1},     {3, 4},     {11, 24},   {33, 41},   {46, 48},   {53, 57},   {66, 67},   {83, 85},
    {89, 105},  {436, 443}, {108, 110}, {145, 148}, {150, 150}, {174, 178}, {186, 188}, {190, 192},
    {194, 200}, {205, 207}, {215, 216}, {218, 220}, {222, 222}, {231, 232}, {234, 234}, {236, 242},
    {244, 264}, {266, 272}, {277, 279}, {281, 285}, {287, 288}, {290, 297}, {299, 303}, {316, 319},
    {321, 330}, {332, 337}, {341, 354}, {364, 366}, {369, 372}, {376, 381}, {383, 392}, {398, 418},
    {420, 431}, {433, 434}, {339, 339}, {432, 432},
    // Read and written by nobody: they exist only as lines of the save file.
    {116, 144}, {149, 149}, {189, 189}};
constexpr Range kOne[] = {{5, 10}, {28, 29}, {49, 52}, {58, 61}, {106, 106},
                          // conversation stages
                          {172, 173}, {193, 193}, {217, 217}, {221, 221}, {235, 235}, {243, 243},
                          {265, 265}, {273, 273}, {280, 280}, {286, 286}, {289, 289}, {298, 298},
                          {331, 331}, {340, 340}, {419, 419}, {435, 435},
                          // the sheet of stamps shows its front first
                          {382, 382}};
constexpr Range kZero[] = {{25, 27}, {30, 32}, {42, 45}, {62, 65}, {151, 171},
                           // the cryptex's five strips, away from their combination
                           {393, 397}, {338, 338}};

// Slots whose owners have not been built yet, by the kind of value they hold.
constexpr Range kProvisionalFalse[] = {{179, 185}, {223, 224}, {229, 230}, {233, 233}, {367, 368}};
constexpr Range kProvisionalZero[] = {{107, 107}, {208, 214}, {225, 228}, {274, 276},
                                      {320, 320}, {355, 363}, {373, 375}};
constexpr Range kProvisionalText[] = {{304, 315}};

template <size_t N>
void fill(Slots& s, const Range (&ranges)[N], const Value& v) {
  for (const auto& r : ranges)
    for (int i = r.first; i <= r.last; ++i) s[i] = v;
}

}  // namespace

Slots defaultGameData() {
  Slots s(slot::kCount);
  fill(s, kProvisionalFalse, false);
  fill(s, kProvisionalZero, 0);
  fill(s, kProvisionalText, "");
  fill(s, kFalse, false);
  fill(s, kOne, 1);
  fill(s, kZero, 0);
  s[slot::kClock] = "5:00";
  for (int i = 0; i < 15; ++i) s[68 + i] = kSlots68to82[i];
  for (int i = 0; i < 5; ++i) s[111 + i] = kSlots111to115[i];
  for (int i = 0; i < 4; ++i) s[201 + i] = kSlots201to204[i];
  s[86] = 60;
  s[87] = 40;
  s[88] = 80;
  return s;
}

const std::vector<int>& provisionalGameDataSlots() {
  static const std::vector<int> slots = [] {
    std::vector<int> out;
    auto add = [&](const auto& ranges) {
      for (const auto& r : ranges)
        for (int i = r.first; i <= r.last; ++i) out.push_back(i);
    };
    add(kProvisionalFalse);
    add(kProvisionalZero);
    add(kProvisionalText);
    std::sort(out.begin(), out.end());
    return out;
  }();
  return slots;
}

void initGlobals() {
  busy = 0;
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

std::vector<std::string> split(std::string_view text, std::string_view separators) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    const size_t start = text.find_first_not_of(separators, i);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(text.find_first_of(separators, start), text.size());
    out.emplace_back(text.substr(start, end - start));
    i = end;
  }
  return out;
}

namespace {
const std::string kEmpty;
}

const std::string& ui(int row) {
  return row >= 1 && size_t(row) <= uitext.size() ? uitext[size_t(row - 1)] : kEmpty;
}

const std::string& invName(int row) {
  return row >= 1 && size_t(row) <= invnames.size() ? invnames[size_t(row - 1)] : kEmpty;
}

}  // namespace wh
