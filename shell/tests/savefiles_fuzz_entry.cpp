// Fuzzing entry point over the save-file loaders. The bytes are cut at each 0x1E into the eight
// save files (a missing piece: no such file). Whatever state loading gives must survive a save
// and a second load unchanged, and a second save must write the same bytes: the game never
// turns a damaged folder into one that loads differently each time.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "shell/globals.h"
#include "shell/savefiles.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFiles[] = {"userdata.txt",     "gamedata.txt",     "inventory.txt",
                                  "journalpages.txt", "maplocations.txt", "removedhints.txt",
                                  "hinttimeremaining.txt", "currenthint.txt"};
constexpr char kCut = '\x1E';

// One folder for the whole run, in memory where the system offers it: every input writes it.
// It goes when the process ends.
struct RunFolder {
  fs::path path;
  RunFolder() {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    path = base / ("wh_savefiles_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(path);
  }
  ~RunFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

const fs::path& folder() {
  static const RunFolder run;
  return run.path;
}

// Item names and hints as the shell's tests use them: plain names and each kind of marker.
void useTables() {
  wh::invnames.clear();
  for (int i = 1; i <= 89; ++i) wh::invnames.push_back("item " + std::to_string(i));
  wh::invnames[0] = "blank journal";
  wh::invnames[32] = "engine diagram *5*";
  wh::invnames[65] = "onion rings 1";
  wh::invnames[86] = "gravestone rubbing *23$*";
  wh::hintstext.assign(59, wh::HintRow{0, "goal ### solution"});
  wh::removedHints.assign(59, 1);
}

void load() {
  wh::initGlobals();
  wh::loadUserSettings();
  useTables();
  wh::loadProgress();
}

// Writes the state as it stands. Saving the hint list also moves the current hint (as when a hint
// is solved), which is a change of state, not a part of writing it: it is put back.
void saveAll() {
  wh::saveUserSettings();
  wh::saveGameData();
  wh::saveInventory();
  wh::saveUnlockedJournalPages();
  wh::saveUnlockedMapLocations();
  const int hint = wh::currentHint;
  wh::saveRemovedHints();
  wh::currentHint = hint;
  wh::saveHintTimeRemaining();
  wh::saveCurrentHint();
}

// Everything the eight files hold, as one text.
std::string state() {
  std::string s;
  for (size_t i = 1; i < wh::userSettings.size(); ++i) s += wh::userSettings[i].text() + '\n';
  for (size_t i = 1; i < wh::gameData.size(); ++i) s += wh::gameData[i].text() + '\n';
  s += '\x1E';
  for (const auto& item : wh::inv) s += item + '\n';
  for (const auto& page : wh::unlockedJournalPages) s += page + '\n';
  for (int n : wh::unlockedMapLocations) s += std::to_string(n) + '\n';
  for (int n : wh::removedHints) s += std::to_string(n);
  s += '\n' + wh::formatNumber(wh::hintTimeRemaining) + '\n' + std::to_string(wh::currentHint);
  return s;
}

std::string files() {
  std::string s;
  for (const char* name : kFiles) {
    std::ifstream in(folder() / name, std::ios::binary);
    s.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()).push_back(kCut);
  }
  return s;
}

[[noreturn]] void differ(const char* what, const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const size_t from = at < 40 ? 0 : at - 40;
  std::fprintf(stderr, "savefiles fuzz: %s differ at byte %zu: \"%s\" / \"%s\"\n", what, at,
               a.substr(from, 80).c_str(), b.substr(from, 80).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const char* name : kFiles) {
    const fs::path path = folder() / name;
    if (bytes.data() == nullptr) {  // fewer pieces than files: the rest are missing
      ::unlink(path.c_str());
      continue;
    }
    const size_t cut = bytes.find(kCut);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, cut);
    bytes = cut == std::string_view::npos ? std::string_view() : bytes.substr(cut + 1);
  }
  wh::setDocumentsDirectory(folder().string());
  wh::setSceneValidator([](std::string_view s) { return s == "wh_library_exterior" || s == "wh_townsquare1"; });
  wh::setForeignItemLookup(nullptr);
  wh::setPreferredLanguage(nullptr);
  wh::setHintCountdownStarter(nullptr);
  wh::setHintTableLoader(nullptr);

  load();
  const std::string loaded = state();
  saveAll();
  const std::string saved = files();
  load();
  if (state() != loaded) differ("the state loaded and the state saved and loaded again", loaded, state());
  saveAll();
  if (files() != saved) differ("the files of two saves of one state", saved, files());
  return 0;
}
