// Slot numbers are named once, in the slot table: no module of the game declares a slot number
// again or reads a gameData slot by a bare number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Source files of the game's modules (their tests may name slots by number).
std::vector<fs::path> moduleSources() {
  std::vector<fs::path> out;
  for (const char* folder : {"app", "frontend", "satchel", "shell", "tools", "world"}) {
    const fs::path root = fs::path(WH_DATA_DIR) / folder;
    if (!fs::exists(root)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      const fs::path& p = e.path();
      if (!e.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
      if (p.string().find("/tests/") != std::string::npos) continue;
      out.push_back(p);
    }
  }
  return out;
}

std::string contents(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SlotNames, NoModuleNamesASlotOutsideTheTable) {
  const std::regex ownSlotList(R"(namespace\s+slot\s*\{)");
  const std::regex bareSlot(R"(gameData\s*\[\s*[0-9]+\s*\])");
  const fs::path names = fs::path(WH_DATA_DIR) / "shell" / "game_slots.h";
  const auto sources = moduleSources();
  ASSERT_GT(sources.size(), 50u) << "the sources were not found under " << WH_DATA_DIR;
  for (const fs::path& p : sources) {
    const std::string text = contents(p);
    if (p != names) {
      EXPECT_FALSE(std::regex_search(text, ownSlotList))
          << p << " declares slot names of its own: give them their rows in shell/slot_table.inc";
    }
    EXPECT_FALSE(std::regex_search(text, bareSlot)) << p << " reads a gameData slot by its number, not its name";
  }
}

}  // namespace
