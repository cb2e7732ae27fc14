#include "shell/savefiles.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "engine/platform/background_writer.h"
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

// Files that exist but could not be read this run: they may hold progress that comes back once
// the fault (a permission, say) is mended, so no save writes over them until the next start.
std::set<std::string, std::less<>> g_held;
// The files whose last save failed, with the errno: each failure and each recovery is reported
// once, not at every save. The background writer reports from its own thread.
std::map<std::string, int, std::less<>> g_failing;
std::mutex g_reportMutex;
// Set while saves are written in the background. Declared after the state its reports use, so
// that at the program's end it is taken down (finishing its writes) before that state.
std::unique_ptr<eng::BackgroundWriter> g_writer;

void waitForWriter() {
  if (g_writer) g_writer->flush();
}

std::string pathForReport(std::string_view name) { return g_dir + "/" + std::string(name); }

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

// Range-checked before it becomes an int: a file may hold any number of digits.
std::optional<int> wholeNumberIn(std::string_view s, int lo, int hi) {
  const auto n = parseNumber(s);
  if (!n || *n < lo || *n > hi || *n != std::floor(*n)) return std::nullopt;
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

// Exactly "page1" to "page10": digits only, no sign, point or leading zero.
bool isJournalPage(std::string_view s) {
  if (s.substr(0, 4) != "page") return false;
  const std::string_view n = s.substr(4);
  if (n.empty() || n.size() > 2 || n[0] == '0' ||
      !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  return wholeNumberIn(n, 1, kJournalPages).has_value();
}

// Reads a save file. Nothing unless it was read; `missing` tells the caller to write the file
// from the values in memory, as at a first start. A damaged or unreadable file is reported and
// left as it is: the game plays on with the values in memory (new-game ones at start-up).
std::optional<std::vector<std::string>> readSaveFile(const char* name, bool& missing) {
  missing = false;
  if (g_dir.empty()) {
    missing = true;
    return std::nullopt;
  }
  waitForWriter();
  eng::ReadResult r = eng::Documents(g_dir).read(name);
  switch (r.status) {
    case eng::ReadStatus::ok: return std::move(r.lines);
    case eng::ReadStatus::missing: missing = true; break;
    case eng::ReadStatus::damaged: reportDamagedFile(name, r.why); break;
    case eng::ReadStatus::unreadable:
      g_held.insert(name);
      std::fprintf(stderr,
                   "wrenhollow: cannot read %s (%s): the game plays on with new-game values and does not write over "
                   "it until it is started again\n",
                   pathForReport(name).c_str(), r.why.c_str());
      break;
  }
  return std::nullopt;
}

}  // namespace

void setDocumentsDirectory(std::string dir) {
  waitForWriter();
  g_dir = std::move(dir);
  g_held.clear();
  std::lock_guard lock(g_reportMutex);
  g_failing.clear();
}

void saveInBackground() {
  if (g_writer) return;
  g_writer = std::make_unique<eng::BackgroundWriter>(
      [](const std::filesystem::path& path, int error) { reportSave(path.filename().string(), error); });
}

void waitForSaves() { waitForWriter(); }

bool lastSaveWentWell(std::string_view name) {
  waitForWriter();
  std::lock_guard lock(g_reportMutex);
  return g_failing.find(name) == g_failing.end();
}

void finishSaves() { g_writer.reset(); }

const std::string& documentsDirectory() { return g_dir; }
void setSceneValidator(std::function<bool(std::string_view)> f) { g_isScene = std::move(f); }
void setForeignItemLookup(std::function<std::optional<int>(std::string_view)> f) { g_foreignItem = std::move(f); }
void setPreferredLanguage(std::function<std::string()> f) { g_preferred = std::move(f); }
void setHintCountdownStarter(std::function<void()> f) { g_startCountdown = std::move(f); }
void setHintTableLoader(std::function<void()> f) { g_loadHints = std::move(f); }

void reportDamagedFile(std::string_view name, std::string_view why) {
  std::fprintf(stderr, "wrenhollow: %s is damaged (%.*s): the game does without it until the next save writes it\n",
               pathForReport(name).c_str(), int(why.size()), why.data());
}

void reportSave(std::string_view name, int error) {
  std::lock_guard lock(g_reportMutex);
  const auto failing = g_failing.find(name);
  if (error == 0) {
    if (failing == g_failing.end()) return;
    g_failing.erase(failing);
    std::fprintf(stderr, "wrenhollow: %s is saved again\n", pathForReport(name).c_str());
    return;
  }
  if (failing != g_failing.end() && failing->second == error) return;
  g_failing[std::string(name)] = error;
  std::fprintf(stderr, "wrenhollow: cannot save %s (%s): the progress it holds lasts only until the game ends\n",
               pathForReport(name).c_str(), std::strerror(error));
}

bool writeDocumentFile(std::string_view name, const std::string& content) {
  if (g_dir.empty() || g_held.count(name)) return false;
  const eng::Documents documents(g_dir);
  if (g_writer) {
    const auto path = documents.pathOf(name);
    if (!path) {
      reportSave(name, EINVAL);
      return false;
    }
    g_writer->write(*path, content);
    return true;
  }
  int error = 0;
  const bool ok = documents.writeAtomically(name, content, &error);
  reportSave(name, ok ? 0 : error);
  return ok;
}

int removeLeftoverTemporaries() {
  if (g_dir.empty()) return 0;
  waitForWriter();  // a write under way has a temporary file of its own
  const std::string_view names[] = {kUserData, kGameData, kInventory,    kJournal,          kMap,
                                    kHints,    kHintTime, kCurrentHint, kNotepadDrawingFile};
  return eng::Documents(g_dir).removeLeftoverTemporaries(names);
}

std::optional<std::vector<std::string>> readDocumentLines(std::string_view name) {
  if (g_dir.empty()) return std::nullopt;
  waitForWriter();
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
  bool missing = false;
  const auto content = readSaveFile(kUserData, missing);
  if (!content) {
    userSettings[setting::kLanguage] = pickLanguage(g_preferred ? g_preferred() : "en");
    if (missing) saveUserSettings();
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
  bool missing = false;
  const auto content = readSaveFile(kGameData, missing);
  if (!content) {
    if (missing) saveGameData();
    return;
  }
  // Each slot keeps what its line holds only when the slot table's row allows it.
  gameData = slotsFromLines(slotTable(), *content);
}

// ----- lists -----

bool saveInventory() { return writeDocumentFile(kInventory, oneLineEach(inv, [](const std::string& s) { return s; })); }

void loadInventory() {
  bool missing = false;
  const auto content = readSaveFile(kInventory, missing);
  if (!content) {
    inv.clear();
    for (int row : kStartingItems) inv.push_back(invName(row));
    if (missing) saveInventory();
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
  bool missing = false;
  const auto content = readSaveFile(kJournal, missing);
  unlockedJournalPages.clear();
  if (!content) {
    if (missing) saveUnlockedJournalPages();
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
  bool missing = false;
  const auto content = readSaveFile(kMap, missing);
  if (!content) {
    if (missing) saveUnlockedMapLocations();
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
  bool missing = false;
  const auto content = readSaveFile(kHints, missing);
  if (!content) {
    if (missing) saveRemovedHints();
    return;
  }
  std::vector<int> read;
  bool valid = true;
  for (const auto& line : *content) {
    const auto n = parseNumber(line);
    if (!n) continue;  // a line that is not a number adds no entry
    if (*n != 0 && *n != 1) valid = false;
    read.push_back(*n == 1 ? 1 : 0);
  }
  // A list of the wrong length or with other values keeps the one the hint table gave.
  if (valid && read.size() == removedHints.size()) removedHints = read;
}

bool saveHintTimeRemaining() { return writeDocumentFile(kHintTime, formatNumber(hintTimeRemaining)); }

void loadHintTimeRemaining() {
  bool missing = false;
  const auto content = readSaveFile(kHintTime, missing);
  if (!content) {
    if (missing) saveHintTimeRemaining();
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
  bool missing = false;
  const auto content = readSaveFile(kCurrentHint, missing);
  if (!content) {
    if (missing) saveCurrentHint();
    return;
  }
  const auto n = lastNumber(*content);
  if (n && *n >= 1 && *n <= std::max<double>(1, double(removedHints.size())) && *n == std::floor(*n))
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
