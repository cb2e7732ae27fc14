/*
 * Checks that Assets reads image sizes from file headers on disk, falls back to a provider for
 * names it can't find there, and records names that neither knows. A second test covers the check
 * that decides which names are acceptable as relative paths. The images are headers only, written
 * to a scratch folder, so no picture data is needed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/assets.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read straight away.
void writeBytes(const fs::path& p, const std::vector<unsigned char>& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}
}  // namespace

TEST(Assets, SizesFromPngAndJpegHeadersAndProviderFallback) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path root = fs::path(testing::TempDir()) / ("wh_assets_test_" + std::to_string(::getpid()));
  fs::remove_all(root);
  // PNG: signature, IHDR length and type, width 1440, height 726.
  writeBytes(root / "images/a.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                     0, 0, 0x05, 0xA0, 0, 0, 0x02, 0xD6, 8, 6, 0, 0, 0});
  // JPEG: SOI, an APP0 segment to skip, then SOF0 with height 612 and width 394.
  writeBytes(root / "images/b.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC0, 0, 11, 8, 0x02, 0x64, 0x01,
                                     0x8A, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // Cut off before a size appears: the reader must stop at the end of the file and report width 0.
  writeBytes(root / "images/broken.jpg", {0xFF, 0xD8, 0xFF});
  Assets a;
  a.setRoots({root.string()});
  EXPECT_EQ(a.imageSize("images/a.png").width, 1440);
  EXPECT_EQ(a.imageSize("images/a.png").height, 726);
  EXPECT_EQ(a.imageSize("images/b.jpg").width, 394);
  EXPECT_EQ(a.imageSize("images/b.jpg").height, 612);
  EXPECT_EQ(a.imageSize("images/broken.jpg").width, 0);
  a.setProvider([](std::string_view n) -> std::optional<Size> {
    if (n == "images/gen.png") return Size{160, 112};
    return std::nullopt;
  });
  EXPECT_EQ(a.imageSize("images/gen.png").width, 160);
  EXPECT_EQ(a.imageSize("images/nowhere.png").width, 0);
  // Only a name that both the disk and the provider fail to supply is counted as missing.
  EXPECT_EQ(a.missing().count("images/nowhere.png"), 1u);
  EXPECT_EQ(a.missing().count("images/gen.png"), 0u);
  fs::remove_all(root);
}

TEST(Assets, OnlySafeRelativeNamesReachTheDisk) {
  const struct {
    const char* name;
    bool safe;
  } cases[] = {{"images/x.png", true}, {"x.wav", true},       {"../x.png", false}, {"images/../../x", false},
               {"/etc/passwd", false},  {"images//x.png", false}, {"a\\b", false},   {"", false},
               {"./x", false}};
  // A ".." is refused in the middle of a name as well as at its start, and so are a leading slash,
  // a doubled slash, a backslash and a leading "./".
  for (const auto& c : cases) EXPECT_EQ(isSafeRelativePath(c.name), c.safe) << c.name;
}
