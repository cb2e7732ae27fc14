#include "shell/savefiles.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/platform/documents.h"
#include "shell/globals.h"
#include "shell/slot_table.h"

namespace wh {

namespace {

std::string g_dir;
std::function<bool(std::string_view)> g_isScene;
std::function<std::optional<int>(std::string_view)> g_foreignItem;
std::function<std::string()> g_preferred;
std::function<void()> g_startCountdown;
std::function<void()> g_loadHints;

const char* const kUserData = "userdata.txt";
const char* const kGameData = "gamedata.txt";
const char* const kInventory = "inventory.txt";
const char* const kJournal = "journalpages.txt";
const char* const kMap = "maplocations.txt";
const char* const kHints = "removedhints.txt";
const char* const kHintTime = "hinttimeremaining.txt";
const char* const kCurrentHint = "currenthint.txt";

template <class List, class Fn>
std::string oneLineEach(const List& list, Fn text) {
  std::string out;
  for (const auto& v : list) out += text(v) + "\n";
  return out;
}

// A module-like name: lower-case letters, digits and underscores.
bool looksLikeModuleName(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::optional<int> wholeNumberIn(std::string_view s, int lo, int hi) {
  const auto n = parseNumber(s);
  if (!n || *n != double(int(*n)) || *n < lo || *n > hi) return std::nullopt;
  return int(*n);
}

std::optional<bool> boolean(std::string_view s) {
  if (s == "true") return true;
  if (s == "false") return false;
  return std::nullopt;
}

// The number on the last line of a single-number file.
std::optional<double> lastNumber(const std::vector<std::string>& lines) {
  if (lines.empty()) return std::nullopt;
  return parseNumber(lines.back());
}

bool isJournalPage(std::string_view s) {
  if (s.substr(0, 4) != "page") return false;
  const std::string_view n = s.substr(4);
  return !n.empty() && n[0] != '0' && wholeNumberIn(n, 1, kJournalPages).has_value();
}

}  // namespace

void setDocumentsDirectory(std::string dir) { g_dir = std::move(dir); }
const std::string& documentsDirectory() { return g_dir; }
void setSceneValidator(std::function<bool(std::string_view)> f) { g_isScene = std::move(f); }
void setForeignItemLookup(std::function<std::optional<int>(std::string_view)> f) { g_foreignItem = std::move(f); }
void setPreferredLanguage(std::function<std::string()> f) { g_preferred = std::move(f); }
void setHintCountdownStarter(std::function<void()> f) { g_startCountdown = std::move(f); }
void setHintTableLoader(std::function<void()> f) { g_loadHints = std::move(f); }

bool writeDocumentFile(std::string_view name, const std::string& content) {
  return !g_dir.empty() && eng::Documents(g_dir).writeAtomically(name, content);
}

std::optional<std::vector<std::string>> readDocumentLines(std::string_view name) {
  if (g_dir.empty()) return std::nullopt;
  return eng::Documents(g_dir).readLines(name);
}

std::string pickLanguage(std::string_view preferred) {
  if (preferred.find("zh") != std::string_view::npos) return "zh_Hans";
  return isSupportedLanguage(preferred) ? std::string(preferred) : "en";
}

// ----- settings -----

bool saveUserSettings() {
  std::string out;
  for (int i = 1; i <= setting::kCount; ++i) out += userSettings[i].text() + "\n";
  return writeDocumentFile(kUserData, out);
}

void loadUserSettings() {
  const auto content = readDocumentLines(kUserData);
  if (!content) {
    userSettings[setting::kLanguage] = pickLanguage(g_preferred ? g_preferred() : "en");
    saveUserSettings();
    return;
  }
  const Slots defaults = defaultUserSettings();
  const auto& ls = *content;
  for (int i = 1; i <= setting::kCount; ++i) {
    Value v = defaults[i];
    if (size_t(i) <= ls.size()) {
      const std::string& line = ls[size_t(i - 1)];
      switch (i) {
        case setting::kStorySeen:
          if (auto b = boolean(line)) v = *b;
          break;
        case setting::kMusicVolume:
        case setting::kEffectsVolume:
          if (auto n = parseNumber(line); n && *n >= 0 && *n <= 1) v = line;
          break;
        case setting::kContinueScene:
          if (looksLikeModuleName(line) && (!g_isScene || g_isScene(line))) v = line;
          break;
        case setting::kLanguage:
          if (isSupportedLanguage(line)) v = line;
          break;
        case setting::kJournalPagePosition:
          if (wholeNumberIn(line, 1, kJournalPages)) v = line;
          break;
        case setting::kUnread:
          if (parseNumber(line)) v = line;
          break;
        case setting::kMapLocation:
          if (wholeNumberIn(line, 1, kMapCells)) v = line;
          break;
      }
    }
    userSettings[i] = v;
  }
}

// ----- progress -----

bool saveGameData() {
  std::string out;
  for (int i = 1; i <= slot::kCount; ++i) out += gameData[i].text() + "\n";
  return writeDocumentFile(kGameData, out);
}

void loadGameData() {
  const auto content = readDocumentLines(kGameData);
  if (!content) {
    saveGameData();
    return;
  }
  // Each slot keeps what its line holds only when the slot table's row allows it.
  gameData = slotsFromLines(slotTable(), *content);
}

// ----- lists -----

bool saveInventory() { return writeDocumentFile(kInventory, oneLineEach(inv, [](const std::string& s) { return s; })); }

void loadInventory() {
  const auto content = readDocumentLines(kInventory);
  if (!content) {
    inv.clear();
    for (int row : kStartingItems) inv.push_back(invName(row));
    saveInventory();
    return;
  }
  inv.clear();
  for (const auto& line : *content) {
    if (std::find(invnames.begin(), invnames.end(), line) != invnames.end()) {
      inv.push_back(line);
    } else if (auto row = g_foreignItem ? g_foreignItem(line) : std::nullopt) {
      // Saved in another language just before a switch: the row is the item's identity.
      if (!invName(*row).empty()) inv.push_back(invName(*row));
    }
  }
}

bool saveUnlockedJournalPages() {
  return writeDocumentFile(kJournal, oneLineEach(unlockedJournalPages, [](const std::string& s) { return s; }));
}

void loadUnlockedJournalPages() {
  const auto content = readDocumentLines(kJournal);
  unlockedJournalPages.clear();
  if (!content) {
    saveUnlockedJournalPages();
  } else {
    for (const auto& line : *content) {
      if (isJournalPage(line) &&
          std::find(unlockedJournalPages.begin(), unlockedJournalPages.end(), line) == unlockedJournalPages.end())
        unlockedJournalPages.push_back(line);
    }
  }
  // The current page's position must point into the list.
  const int pos = userSettings[setting::kJournalPagePosition].integer();
  if (pos < 1 || size_t(pos) > std::max<size_t>(1, unlockedJournalPages.size()))
    userSettings[setting::kJournalPagePosition] = 1;
}

bool saveUnlockedMapLocations() {
  return writeDocumentFile(kMap, oneLineEach(unlockedMapLocations, [](int n) { return std::to_string(n); }));
}

void loadUnlockedMapLocations() {
  const auto content = readDocumentLines(kMap);
  if (!content) {
    saveUnlockedMapLocations();
    return;
  }
  unlockedMapLocations.clear();
  for (const auto& line : *content) {
    const auto n = wholeNumberIn(line, 1, kMapCells);
    if (n && std::find(unlockedMapLocations.begin(), unlockedMapLocations.end(), *n) == unlockedMapLocations.end())
      unlockedMapLocations.push_back(*n);
  }
}

bool saveRemovedHints() {
  if (!writeDocumentFile(kHints, oneLineEach(removedHints, [](int n) { return std::to_string(n); }))) return false;
  if (hintTimeRemaining == 0) {
    auto open = std::find(removedHints.begin(), removedHints.end(), 1);
    if (open != removedHints.end()) {
      currentHint = int(open - removedHints.begin()) + 1;
      saveCurrentHint();
    }
  }
  return true;
}

void loadRemovedHints() {
  const auto content = readDocumentLines(kHints);
  if (!content) {
    saveRemovedHints();
    return;
  }
  std::vector<int> read;
  bool valid = true;
  for (const auto& line : *content) {
    const auto n = parseNumber(line);
    if (!n) continue;  // a line that is not a number adds no entry
    if (*n != 0 && *n != 1) valid = false;
    read.push_back(int(*n));
  }
  // A list of the wrong length or with other values keeps the one the hint table gave.
  if (valid && read.size() == removedHints.size()) removedHints = read;
}

bool saveHintTimeRemaining() { return writeDocumentFile(kHintTime, formatNumber(hintTimeRemaining)); }

void loadHintTimeRemaining() {
  const auto content = readDocumentLines(kHintTime);
  if (!content) {
    saveHintTimeRemaining();
    return;
  }
  const auto n = lastNumber(*content);
  if (n && *n >= 0 && *n <= kHintDelay) hintTimeRemaining = *n;
  if (hintTimeRemaining > 0) {
    hintIsDecrementing = true;
    if (g_startCountdown) g_startCountdown();
  }
}

bool saveCurrentHint() { return writeDocumentFile(kCurrentHint, std::to_string(currentHint)); }

void loadCurrentHint() {
  const auto content = readDocumentLines(kCurrentHint);
  if (!content) {
    saveCurrentHint();
    return;
  }
  const auto n = lastNumber(*content);
  if (n && *n == double(int(*n)) && *n >= 1 && *n <= std::max<double>(1, double(removedHints.size())))
    currentHint = int(*n);
}

void loadProgress() {
  loadInventory();
  loadGameData();
  loadUnlockedJournalPages();
  loadUnlockedMapLocations();
  loadRemovedHints();
  loadHintTimeRemaining();
  loadCurrentHint();
}

void saveMapLocation(int n) {
  if (std::find(unlockedMapLocations.begin(), unlockedMapLocations.end(), n) == unlockedMapLocations.end()) {
    unlockedMapLocations.push_back(n);
    saveUnlockedMapLocations();
  }
  userSettings[setting::kMapLocation] = n;
  saveUserSettings();
}

void resetGame() {
  const Slots defaults = defaultUserSettings();
  for (int i : {setting::kStorySeen, setting::kContinueScene, setting::kJournalPagePosition,
                setting::kUnread, setting::kMapLocation})
    userSettings[i] = defaults[i];
  saveUserSettings();
  inv.clear();
  for (int row : kStartingItems) inv.push_back(invName(row));
  saveInventory();
  gameData = defaultGameData();
  saveGameData();
  if (g_loadHints) g_loadHints();
  unlockedJournalPages.clear();
  saveUnlockedJournalPages();
  unlockedMapLocations = {kStartMapLocation};
  saveUnlockedMapLocations();
  removedHints.assign(hintstext.size(), 1);
  saveRemovedHints();
  hintTimeRemaining = 0;
  saveHintTimeRemaining();
  hintIsDecrementing = false;
  currentHint = 1;
  saveCurrentHint();
  bgMusicFadeTime = 1000;
}

}  // namespace wh
