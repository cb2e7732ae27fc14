#include "engine/platform/background_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/platform/tests/temp_folder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

using test::TempDir;
using test::slurp;

// A disk that records each write and holds the first one until it is let go, so that the test
// knows which writes are waiting their turn.
struct HeldDisk {
  std::mutex mutex;
  std::condition_variable changed;
  bool firstStarted = false, letGo = false;
  std::vector<std::pair<std::string, std::string>> writes;
  std::vector<std::pair<std::string, int>> reports;

  BackgroundWriter::Replace replace() {
    return [this](const fs::path& p, std::string_view c, int* error) {
      std::unique_lock lock(mutex);
      const bool first = writes.empty();
      writes.emplace_back(p.string(), std::string(c));
      if (first) {
        firstStarted = true;
        changed.notify_all();
        changed.wait(lock, [this] { return letGo; });
      }
      // A content of "fail" stands for a full disk.
      if (c == "fail") {
        *error = ENOSPC;
        return false;
      }
      return true;
    };
  }
  BackgroundWriter::Done done() {
    return [this](const fs::path& p, int error) {
      std::lock_guard lock(mutex);
      reports.emplace_back(p.string(), error);
    };
  }
  void waitForFirst() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return firstStarted; });
  }
  void release() {
    std::lock_guard lock(mutex);
    letGo = true;
    changed.notify_all();
  }
};

TEST(BackgroundWriter, WritesInOrderAndAFileWaitingItsTurnTakesTheNewestContent) {
  HeldDisk disk;
  BackgroundWriter writer(disk.done(), disk.replace());
  writer.write("a", "a1");
  disk.waitForFirst();  // "a1" is being written
  writer.write("b", "b1");
  writer.write("a", "a2");  // after the write under way, as a write of its own
  writer.write("a", "a3");  // takes the waiting "a2"'s place
  writer.write("c", "c1");
  writer.write("b", "b2");  // takes "b1"'s place, before "a"
  EXPECT_EQ(writer.pending("a"), "a3");
  EXPECT_EQ(writer.pending("b"), "b2");
  EXPECT_EQ(writer.pending("d"), std::nullopt);
  disk.release();
  writer.flush();
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"a", "a1"}, {"b", "b2"}, {"a", "a3"}, {"c", "c1"}};
  EXPECT_EQ(disk.writes, expected);
  EXPECT_EQ(writer.pending("a"), std::nullopt);
  ASSERT_EQ(disk.reports.size(), 4u);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(disk.reports[i], (std::pair{expected[i].first, 0}));
}

TEST(BackgroundWriter, AFailedWriteIsReportedWithItsCauseAndTheNextOneStillRuns) {
  HeldDisk disk;
  disk.release();
  BackgroundWriter writer(disk.done(), disk.replace());
  writer.write("a", "fail");
  writer.flush();
  writer.write("a", "good");
  writer.flush();
  const std::vector<std::pair<std::string, int>> expected = {{"a", ENOSPC}, {"a", 0}};
  EXPECT_EQ(disk.reports, expected);
}

TEST(BackgroundWriter, RealFilesAreAllOnTheDiskWhenItEndsAndAFailureSaysWhy) {
  TempDir dir;
  std::vector<std::pair<fs::path, int>> reports;
  std::mutex m;
  {
    BackgroundWriter writer([&](const fs::path& p, int error) {
      std::lock_guard lock(m);
      reports.emplace_back(p, error);
    });
    for (int i = 0; i < 50; ++i) {
      writer.write(dir.path / "gamedata.txt", "round " + std::to_string(i) + "\n");
      writer.write(dir.path / "userdata.txt", "setting " + std::to_string(i) + "\n");
    }
    writer.write(dir.path / "missing" / "inventory.txt", "x\n");
    // No flush: ending the writer finishes what was asked for.
  }
  EXPECT_EQ(slurp(dir.path / "gamedata.txt"), "round 49\n");
  EXPECT_EQ(slurp(dir.path / "userdata.txt"), "setting 49\n");
  // Only the files themselves: no temporary file is left behind.
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path)) ++files;
  EXPECT_EQ(files, 2);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), (std::pair{dir.path / "missing" / "inventory.txt", ENOENT}));
  for (size_t i = 0; i + 1 < reports.size(); ++i) EXPECT_EQ(reports[i].second, 0) << reports[i].first;
}

}  // namespace
}  // namespace eng
