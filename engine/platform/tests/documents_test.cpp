#include "engine/platform/documents.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/platform/platform.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "wh_platform_XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(path); }
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void spit(const fs::path& p, std::string_view text) { std::ofstream(p, std::ios::binary) << text; }

unsigned modeOf(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DocumentsFolder, XdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;
  } cases[] = {
      {nullptr, "/home/ann", "/home/ann/.local/share/wrenhollow"},
      {"", "/home/ann", "/home/ann/.local/share/wrenhollow"},
      {"data", "/home/ann", "/home/ann/.local/share/wrenhollow"},  // relative: ignored
      {"./data", "/home/ann", "/home/ann/.local/share/wrenhollow"},
      {"/srv/data", "/home/ann", "/srv/data/wrenhollow"},
      {"/srv/data", nullptr, "/srv/data/wrenhollow"},
      {nullptr, nullptr, ""},
      {"", "ann", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(xdgDocumentsFolder(c.xdg, c.home), fs::path(c.folder))
        << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
  }
}

// Runs Platform::documentsFolder with this process's environment set for the test.
class DocumentsEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::getenv("XDG_DATA_HOME") ? std::optional<std::string>(std::getenv("XDG_DATA_HOME"))
                                          : std::nullopt;
    savedHome_ = std::getenv("HOME");
    setenv("HOME", dir.path.c_str(), 1);
    oldMask_ = ::umask(022);
  }
  void TearDown() override {
    ::umask(oldMask_);
    if (saved_)
      setenv("XDG_DATA_HOME", saved_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    setenv("HOME", savedHome_.c_str(), 1);
  }
  fs::path folderWith(const char* xdg, PlatformOptions options = {}) {
    if (xdg)
      setenv("XDG_DATA_HOME", xdg, 1);
    else
      unsetenv("XDG_DATA_HOME");
    struct : SystemQueries {
      std::string platformName() override { return "Linux"; }
      std::vector<std::string> preferredLocales() override { return {}; }
      PixelSize screenPixels() override { return {}; }
      double contentScale() override { return 1; }
      void setPointerVisible(bool) override {}
    } system;
    return Platform(std::move(options), system).documentsFolder();
  }

  TempDir dir;

 private:
  std::optional<std::string> saved_;
  std::string savedHome_;
  mode_t oldMask_ = 0;
};

TEST_F(DocumentsEnvironment, CreatesTheFolderAndItsParentsPrivate) {
  for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/data"}) {
    fs::path folder = folderWith(xdg);
    EXPECT_EQ(folder, dir.path / ".local" / "share" / "wrenhollow");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(dir.path / ".local"), 0700u);
    EXPECT_EQ(modeOf(dir.path / ".local" / "share"), 0700u);
  }
  EXPECT_FALSE(fs::exists(fs::current_path() / "relative"))
      << "a relative XDG_DATA_HOME is never used";

  fs::path xdg = dir.path / "xdg";
  EXPECT_EQ(folderWith(xdg.c_str()), xdg / "wrenhollow");
  EXPECT_EQ(modeOf(xdg / "wrenhollow"), 0700u);
}

TEST_F(DocumentsEnvironment, OptionOverridesTheXdgFolder) {
  PlatformOptions options;
  options.documents = dir.path / "saves";
  fs::path xdg = dir.path / "xdg";
  EXPECT_EQ(folderWith(xdg.c_str(), options), dir.path / "saves");
  EXPECT_EQ(modeOf(dir.path / "saves"), 0700u);
  EXPECT_FALSE(fs::exists(xdg));
}

TEST(Documents, OnlyPlainFileNamesMakePaths) {
  Documents docs("/data/wrenhollow");
  EXPECT_EQ(docs.pathOf("userdata.txt"), fs::path("/data/wrenhollow/userdata.txt"));
  EXPECT_EQ(docs.pathOf(".hidden"), fs::path("/data/wrenhollow/.hidden"));
  const std::string_view bad[] = {"",
                                  ".",
                                  "..",
                                  "../userdata.txt",
                                  "a/b",
                                  "/etc/passwd",
                                  "a\\b",
                                  "a..b",
                                  std::string_view("a\0b", 3)};
  for (std::string_view name : bad) EXPECT_FALSE(docs.pathOf(name)) << name;
}

TEST(Documents, ReadsLinesWithOrWithoutTheLastNewline) {
  TempDir dir;
  Documents docs(dir.path);
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"true\n0.7\n1\n", {"true", "0.7", "1"}},
      {"600000", {"600000"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"\n", {""}},
      {"", {}},
  };
  for (const Case& c : cases) {
    spit(dir.path / "f.txt", c.text);
    EXPECT_EQ(docs.readLines("f.txt"), c.lines) << c.text;
  }
  EXPECT_FALSE(docs.readLines("missing.txt"));
  EXPECT_FALSE(docs.readLines("../f.txt"));
}

TEST(Documents, AtomicWriteReplacesTheWholeFile) {
  TempDir dir;
  Documents docs(dir.path);
  EXPECT_TRUE(docs.writeAtomically("gamedata.txt", "false\n5:00\n"));
  EXPECT_EQ(slurp(dir.path / "gamedata.txt"), "false\n5:00\n");
  EXPECT_TRUE(docs.writeAtomically("gamedata.txt", "x"));
  EXPECT_EQ(slurp(dir.path / "gamedata.txt"), "x");
  EXPECT_TRUE(docs.writeAtomically("gamedata.txt", ""));
  EXPECT_EQ(slurp(dir.path / "gamedata.txt"), "");
  EXPECT_EQ(filesIn(dir.path), std::vector<std::string>{"gamedata.txt"})
      << "no temporary file is left";
  EXPECT_FALSE(docs.writeAtomically("../escape.txt", "x"));
  EXPECT_FALSE(fs::exists(dir.path.parent_path() / "escape.txt"));
}

TEST(Documents, FailedWriteLeavesTheOldFile) {
  TempDir dir;
  Documents docs(dir.path);
  spit(dir.path / "inventory.txt", "blank journal\n");

  // The disk fills up while the new text is written: the process may write no file beyond
  // 16 bytes (which holds even for root), so the write fails before the rename.
  struct rlimit old {};
  ::getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit small = old;
  small.rlim_cur = 16;
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &small);
  bool written = docs.writeAtomically("inventory.txt", std::string(4096, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(slurp(dir.path / "inventory.txt"), "blank journal\n");
  EXPECT_EQ(filesIn(dir.path), std::vector<std::string>{"inventory.txt"});

  // The rename itself fails: the name is taken by a folder that is not empty.
  fs::create_directories(dir.path / "maplocations.txt" / "inner");
  EXPECT_FALSE(docs.writeAtomically("maplocations.txt", "21\n"));
  EXPECT_TRUE(fs::is_directory(dir.path / "maplocations.txt"));
  EXPECT_EQ(filesIn(dir.path), (std::vector<std::string>{"inventory.txt", "maplocations.txt"}));

  // A folder that does not exist.
  EXPECT_FALSE(Documents(dir.path / "missing").writeAtomically("userdata.txt", "x"));
}

}  // namespace
}  // namespace eng
