// Runs the save-file fuzzing entry point over hand-made damaged folders and over seeded random
// edits of a played one, so that every build (the sanitizer build above all) checks that a
// state loaded, saved and loaded again stays the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "shell/globals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

constexpr int kEdits = 600;
constexpr std::uint32_t kSeed = 20261226;

int feed(const std::string& bytes) {
  return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string lines(int count, const std::string& each) {
  std::string s;
  for (int i = 0; i < count; ++i) s += each + "\n";
  return s;
}

// The eight files of an evening in progress, joined as the entry point cuts them.
std::string playedFolder() {
  std::string gd;
  for (int i = 1; i <= 443; ++i) gd += (i == 2 ? std::string("7:35") : wh::defaultGameData()[i].text()) + "\n";
  return std::string("true\n0.4\n0.9\nwh_townsquare1\nen\n2\n1\n22\n") + "\x1E" + gd + "\x1E" +
         "blank journal\nitem 5\nengine diagram *5*\ngravestone rubbing *23$*\n\x1E" + "page3\npage1\n\x1E" +
         "21\n22\n51\n\x1E" + "0\n" + lines(58, "1") + "\x1E" + "120000\x1E" + "2";
}

TEST(SaveFilesFuzz, DamagedFoldersLoadTheSameAfterASave) {
  const std::string huge = std::string(400, '9');
  const std::string corpus[] = {
      "",
      "\x1E\x1E\x1E\x1E\x1E\x1E\x1E",
      "\r\n\r\n\x1E\r\r\n\x1E\r\x1E\r\x1E\r\x1E\r\x1E\r\x1E\r",
      lines(8, huge) + "\x1E" + lines(443, huge) + "\x1E\x1E\x1E" + huge + "\n-" + huge + "\x1E" + huge + "\x1E" + huge +
          "\x1E" + huge,
      "1" + std::string(100, '0') + "\x1E" + lines(443, "1" + std::string(100, '0')),
      "false\n-0\n+1\n.5\nwh_townsquare1\nen\n1.0\n22.0\n\x1E" + lines(443, "-0"),
      "\x1E" + lines(443, "true") + "\x1E" + lines(3, "item 5") + "\x1E" + "page1\npage1\npage+1\npage1.0\n",
      "\x1E" + lines(443, "a text\rwith a CR") + "\x1E" + "item 5\r\r\n" + "\x1E" + "page2\r\r\r\n",
      std::string("\0\n\0\x1E\0\n", 6),
      "\x1E" + lines(450, "5:00") + "\x1E\x1E\x1E" + "181\n0\n1\n180\n" + "\x1E" + lines(59, "0") + "\x1E" +
          "600000\n-1" + "\x1E" + "59\n60",
      playedFolder(),
  };
  for (const std::string& bytes : corpus) EXPECT_EQ(feed(bytes), 0);
}

// Line edits of the played folder: bytes that mean something to the loaders put where values
// stand, lines doubled or dropped, and the file cuts moved.
std::string edit(std::string bytes, std::mt19937& random) {
  static const std::string kWords[] = {"true", "false", "0", "1", "-0", "1.5", "1e5", "+1", "0.7", "5:00", "10:59",
                                       "page1", "page10", "21", "180", "181", "600000", "item 5", "", "\r", "\x1E",
                                       std::string(70, '9'), "wh_townsquare1", "wh_nowhere", "zh_Hans", "-1"};
  const auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  const int steps = 1 + int(pick(6));
  for (int i = 0; i < steps; ++i) {
    const size_t at = bytes.empty() ? 0 : pick(bytes.size());
    const size_t lineStart = bytes.rfind('\n', at) == std::string::npos ? 0 : bytes.rfind('\n', at) + 1;
    const size_t lineEnd = std::min(bytes.find('\n', at), bytes.size());
    switch (pick(5)) {
      case 0: bytes.replace(lineStart, lineEnd - lineStart, kWords[pick(std::size(kWords))]); break;
      case 1: bytes.insert(lineStart, bytes.substr(lineStart, lineEnd - lineStart + 1)); break;
      case 2: bytes.erase(lineStart, lineEnd - lineStart + 1); break;
      case 3: bytes.insert(at, kWords[pick(std::size(kWords))]); break;
      case 4: bytes.resize(at); break;
    }
  }
  return bytes;
}

TEST(SaveFilesFuzz, EditedPlayedFoldersLoadTheSameAfterASave) {
  const std::string played = playedFolder();
  std::mt19937 random(kSeed);
  for (int i = 0; i < kEdits; ++i) ASSERT_EQ(feed(edit(played, random)), 0);
}

}  // namespace
