// Runs the fuzzing entry point over hand-made malformed files and over seeded random
// mutations of good ones, so that every build (the sanitizer build above all) exercises it.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "texts/tests/table_fixtures.h"

// The C linkage has to match the definition, or the linker would look for a C++ name that does not
// exist.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace texts {
namespace {

constexpr int kMutations = 5000;  // spread round-robin over the seeds
// A fixed seed gives the same random numbers on each run, so a failure can be repeated as long as
// the seed files, their order and the standard library stay the same.
constexpr std::uint32_t kSeed = 20260101;

int feed(const std::string& bytes) {
  // The size goes along with the pointer, so a NUL inside the bytes does not cut the input short.
  return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(TableFuzz, MalformedFilesNeverCrash) {
  const std::string corpus[] = {
      "", "\n", "\t", "\t\t\n", "1", "1\t", "1\t\n", "1\t0", "1\t0\t", "1\t\t\t\n", "0\t0\t\n",
      "9999\t1\tx\n", "-1\tx\n", "1\t9\tx\n", "\xFF\xFE\n", "1\t\xC3\n", "1\t\xF0\x9F\x98\n",
      std::string("1\t\0\n", 4), "1\tx\r\n", "1\t*\n", "1\t *\n", "1\t **\n", "1\t *$*\n",
      "1\t *99999999999999999999*\n", "1\t *0*\n", "1\t $$$$$\n", "5\t1\t$$$$$\n", "5\t1\t $$$$$\n",
      "5\t1\t$\n", "1\t0\t ### \n", "1\t0\t###\n", "19\t0000\n", "1\t\u200C\n", "1\t\u201D\u201C\n",
      std::string(5000, '\n'), std::string(5000, '\t'), std::string(3000, '$'), std::string(3000, '*'),
  };
  // The entry point has no other result than 0; what counts is that it returns at all, with no
  // crash or sanitizer stop.
  for (const std::string& bytes : corpus) EXPECT_EQ(feed(bytes), 0);
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Bytes that matter to the format and the checks, so mutations hit the interesting paths.
constexpr char kSpecialBytes[] = {'\t', '\n', '\r', ' ', '*', '$', '#', '0', '1', '9', '\0',
                                  '\x80', '\xC3', '\xE2', '\xED', '\xEF', '\xF4', '\xFF'};

// The bytes are a copy, so the seed stays whole for later rounds, while the generator is shared so
// that each call draws new numbers.
std::string mutate(std::string bytes, std::mt19937& random) {
  // Gives 0 to n - 1. n must not be 0, since n - 1 would wrap round to the largest size.
  const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  const int steps = 1 + static_cast<int>(pick(4));
  for (int i = 0; i < steps; ++i) {
    // For an empty string 0 is still a valid place to insert, resize or take a substring, so only
    // the cases that overwrite or erase need a guard.
    const std::size_t at = bytes.empty() ? 0 : pick(bytes.size());
    switch (pick(6)) {
      case 0: if (!bytes.empty()) bytes[at] = static_cast<char>(pick(256)); break;
      case 1: bytes.insert(bytes.begin() + at, kSpecialBytes[pick(sizeof kSpecialBytes)]); break;
      case 2: if (!bytes.empty()) bytes.erase(at, 1 + pick(8)); break;
      // Cuts the text off at this point, which can leave it empty for the steps that follow.
      case 3: bytes.resize(at); break;
      case 4: {  // copy a stretch elsewhere: repeated rows, duplicated markers
        const std::string stretch = bytes.substr(at, 1 + pick(40));
        bytes.insert(bytes.empty() ? 0 : pick(bytes.size()), stretch);
        break;
      }
      case 5: if (!bytes.empty()) bytes[at] = kSpecialBytes[pick(sizeof kSpecialBytes)]; break;
    }
  }
  return bytes;
}

TEST(TableFuzz, MutatedTablesNeverCrash) {
  std::vector<std::string> seeds;
  for (const KindInfo& info : kKinds) {
    for (std::string_view code : {"en", "fa", "ja", "tr", "el"}) {
      // An unchanged table starts with '1', byte 49, and 49 % 20 makes the entry point choose code
      // 9, "ko"; a changed first byte brings in other languages.
      seeds.push_back(fixtures::toFile(info.kind, fixtures::validRows(info.kind, code)));
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(WH_DATA_DIR) / "texts")) {
    if (entry.path().extension() == ".tsv") seeds.push_back(readFile(entry.path()));
  }
  std::mt19937 random(kSeed);
  // The fixture tables are already in the list, so the remainder is never taken by zero even if
  // the data folder holds no table.
  for (int i = 0; i < kMutations; ++i) ASSERT_EQ(feed(mutate(seeds[i % seeds.size()], random)), 0);
}

}  // namespace
}  // namespace texts
