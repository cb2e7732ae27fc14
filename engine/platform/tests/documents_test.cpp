/*
 * Checks where save files live and how they are read, written and tidied up, using real files in
 * temporary folders. The folder tests go through Platform with a changed environment, and the
 * others call Documents directly. Failures are provoked with real means, such as links, pipes,
 * permissions and file-size limits, and the tests look at both the returned cause and what is left
 * on the disk. Some of them change state of the whole process (environment, umask, limits, signal
 * handling), which has to be put back or kept inside a child process.
 */
#include "engine/platform/documents.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/platform/platform.h"
#include "engine/platform/tests/temp_folder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

using test::TempDir;
using test::slurp;

// Binary mode keeps CR and LF bytes as given. The stream is a temporary, so the file is closed by
// the end of the statement and can be read at once.
void spit(const fs::path& p, std::string_view text) { std::ofstream(p, std::ios::binary) << text; }

unsigned modeOf(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  // Keeps the permission bits with setuid, setgid and sticky, and drops the file type. If stat
  // fails, the zeroed struct gives 0, which matches none of the modes expected here.
  return st.st_mode & 07777;
}

// Hidden files are listed too, so a forgotten temporary would show up. The names are sorted
// because a directory is iterated in no fixed order.
std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A null pointer stands for an unset variable. Only an absolute XDG path counts; otherwise the
// home folder is used, and it has to be absolute as well: with home "ann" and an empty XDG value
// the result is the empty path.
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
    // The value is copied into a string, since setenv may invalidate what getenv returned. The
    // optional tells an unset variable from an empty one, so that TearDown can restore either.
    saved_ = std::getenv("XDG_DATA_HOME") ? std::optional<std::string>(std::getenv("XDG_DATA_HOME"))
                                          : std::nullopt;
    savedHome_ = std::getenv("HOME");
    setenv("HOME", dir.path.c_str(), 1);
    // Under this mask a folder made with the default mode would be 0755, so finding 0700 shows
    // that the mode was asked for.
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
  // Sets or unsets XDG_DATA_HOME, then asks a new Platform for its folder, which also creates it.
  // The stub system names a desktop and has no say in the folder. Platform keeps a reference to
  // it, so it is a local that lives until the call is done.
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
  // The cast gives the list a single element type; a bare nullptr beside string literals would not
  // deduce. All three values lead to the same folder, so the second and third rounds also check
  // that an existing folder is accepted.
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

  // An absolute path whose parent doesn't exist yet: the folder is created below it.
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
  // The folder that lost to the option must not be created either.
  EXPECT_FALSE(fs::exists(xdg));
}

TEST(Documents, OnlyPlainFileNamesMakePaths) {
  Documents docs("/data/wrenhollow");
  EXPECT_EQ(docs.pathOf("userdata.txt"), fs::path("/data/wrenhollow/userdata.txt"));
  EXPECT_EQ(docs.pathOf(".hidden"), fs::path("/data/wrenhollow/.hidden"));
  // Both kinds of slash are refused, and so is ".." even in the middle of a name, while a single
  // leading dot is fine, as ".hidden" shows. The last entry gives its length because a plain
  // literal would end at the NUL and test only "a".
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

// A newline ends a line and does not start another: "1\n" ends with the line "1", not with an
// empty one. So "\n" is one empty line and an empty file has none. CRs directly before a line end,
// or at the end of the file, are dropped, even two in a row.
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
      // Line ends of a text-mode copy or a Windows editor: the CR belongs to the line end.
      {"true\r\n0.7\r\n1\r\n", {"true", "0.7", "1"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"600000\r", {"600000"}},
      {"copied twice\r\r\n", {"copied twice"}},
      {"mixed\r\nends\n", {"mixed", "ends"}},
      {"a\rb\n", {"a\rb"}},  // a CR inside a line stays
  };
  for (const Case& c : cases) {
    spit(dir.path / "f.txt", c.text);
    // The result is an optional, which equals a list only when it holds one. The empty file thus
    // has to give an empty list, not the empty optional that a missing file gives.
    EXPECT_EQ(docs.readLines("f.txt"), c.lines) << c.text;
  }
  EXPECT_FALSE(docs.readLines("missing.txt"));
  EXPECT_FALSE(docs.readLines("../f.txt"));
}

// Planted or broken files: nothing blocks, nothing is read without bound, and the reason comes
// back so the caller can report it.
TEST(Documents, ReadsOnlyRegularFilesOfABoundedSize) {
  TempDir dir;
  Documents docs(dir.path);
  // Every case is planted under this one name, so the read call stays the same and only what it
  // finds there differs.
  const fs::path f = dir.path / "f.txt";
  const struct Case {
    const char* what;
    std::function<void()> plant;
    ReadStatus status;
  } cases[] = {
      {"nothing there", [] {}, ReadStatus::missing},
      {"a link to nothing", [&] { fs::create_symlink(dir.path / "gone", f); }, ReadStatus::missing},
      {"a link to a regular file", [&] { spit(dir.path / "real", "x\n"); fs::create_symlink(dir.path / "real", f); },
       ReadStatus::ok},
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", f); }, ReadStatus::damaged},
      {"a named pipe nobody writes", [&] { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, ReadStatus::damaged},
      {"a folder", [&] { fs::create_directory(f); }, ReadStatus::damaged},
      {"a file just at the bound", [&] { spit(f, std::string(kMaxDocumentBytes, '1')); }, ReadStatus::ok},
      {"a file past the bound", [&] { spit(f, std::string(kMaxDocumentBytes + 1, '1')); }, ReadStatus::damaged},
      {"a link to itself", [&] { fs::create_symlink(f, f); }, ReadStatus::unreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all deletes a link itself and not what it points to, so clearing the name leaves
    // /dev/zero alone. "real" is a separate file and needs its own removal.
    fs::remove_all(f);
    fs::remove_all(dir.path / "real");
    c.plant();
    const ReadResult r = docs.read("f.txt");
    EXPECT_EQ(r.status, c.status);
    // A reason must come with every status but ok, and readLines must give lines for ok alone; the
    // two calls may not disagree about a file.
    EXPECT_EQ(r.why.empty(), c.status == ReadStatus::ok) << r.why;
    EXPECT_EQ(docs.readLines("f.txt").has_value(), c.status == ReadStatus::ok);
  }
  // A name that is not allowed counts as damaged, not as missing.
  EXPECT_EQ(docs.read("../f.txt").status, ReadStatus::damaged);
  // Permissions hold back everyone but root.
  if (::geteuid() != 0) {
    fs::remove_all(f);
    spit(f, "progress\n");
    fs::permissions(f, fs::perms::none);
    const ReadResult r = docs.read("f.txt");
    EXPECT_EQ(r.status, ReadStatus::unreadable);
    EXPECT_EQ(r.error, EACCES);
    fs::permissions(f, fs::perms::owner_all);
  }
}

TEST(Documents, PngHeaderGivesThePictureSizeWithoutDecoding) {
  TempDir dir;
  Documents docs(dir.path);
  // Builds the first 29 bytes of a PNG: the 8-byte signature, the chunk length 13, the type IHDR,
  // width, height and five more header bytes. No checksum or picture data follows, so the ok cases
  // show that neither is needed. The lengths are given because the literals contain zero bytes.
  const auto png = [](uint32_t w, uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers with the highest byte first: 2531 is 0x9E3 and becomes 00 00 09 E3.
    for (uint32_t v : {w, h})
      for (int shift : {24, 16, 8, 0}) s += char((v >> shift) & 0xFF);
    return s + std::string("\x08\x06\0\0\0", 5);
  };
  // Width is at bytes 16 to 19 and height at 20 to 23, so a cut at 20 bytes loses the height.
  // 0x80000000 is one more than the largest size PNG allows, 2^31 - 1. The chunk type sits at byte
  // 12, where the last case writes IDAT. Damaged headers must report the size 0 by 0.
  const struct {
    const char* what;
    std::string bytes;
    ReadStatus status;
    int width, height;
  } cases[] = {
      {"a drawing", png(2531, 1277), ReadStatus::ok, 2531, 1277},
      {"a bomb's header", png(20000, 20000), ReadStatus::ok, 20000, 20000},
      {"no size", png(0, 5), ReadStatus::damaged, 0, 0},
      {"a size past PNG's limit", png(0x80000000u, 5), ReadStatus::damaged, 0, 0},
      {"cut short", png(10, 10).substr(0, 20), ReadStatus::damaged, 0, 0},
      {"a JPEG", "\xFF\xD8\xFF\xE0 and more bytes than a header", ReadStatus::damaged, 0, 0},
      {"another first chunk", [&] { std::string s = png(10, 10); s.replace(12, 4, "IDAT"); return s; }(),
       ReadStatus::damaged, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    spit(dir.path / "p.png", c.bytes);
    const PictureHeader h = docs.readPngHeader("p.png");
    EXPECT_EQ(h.status, c.status) << h.why;
    EXPECT_EQ(h.width, c.width);
    EXPECT_EQ(h.height, c.height);
  }
  EXPECT_EQ(docs.readPngHeader("none.png").status, ReadStatus::missing);
  // Opening a pipe that has no writer normally blocks, so a wrong way of opening it would show as
  // a hanging test and not as a failed check.
  ASSERT_EQ(::mkfifo((dir.path / "pipe.png").c_str(), 0600), 0);
  EXPECT_EQ(docs.readPngHeader("pipe.png").status, ReadStatus::damaged);
}

TEST(Documents, LeftoverTemporariesOfTheGivenNamesGoAndNothingElse) {
  TempDir dir;
  Documents docs(dir.path);
  const std::string_view names[] = {"gamedata.txt", "notepad_page1.png"};
  // A leftover is a dot, one of the given names, another dot and exactly six letters or digits.
  // Each row that stays breaks this pattern in one way or another.
  const struct {
    const char* name;
    bool removed;
  } files[] = {
      {".gamedata.txt.Ab12Cd", true},
      {".gamedata.txt.zzzzzz", true},
      {".notepad_page1.png.Q1w2E3", true},
      {"gamedata.txt", false},
      {".gamedata.txt.Ab12C", false},      // five characters
      {".gamedata.txt.Ab12Cde", false},    // seven
      {".gamedata.txt.Ab-2Cd", false},     // not what mkstemp picks
      {"gamedata.txt.Ab12Cd", false},      // not hidden
      {".gamedata.txt.Ab12Cd.old", false},
      {".inventory.txt.Ab12Cd", false},    // not one of the names
      {".txt.Ab12Cd", false},
      {"notes.txt", false},
  };
  for (const auto& f : files) spit(dir.path / f.name, "x");
  // Only regular files go: a folder or a link of the pattern stays, and so does its target.
  fs::create_directory(dir.path / ".gamedata.txt.Dir123");
  spit(dir.path / "target", "kept");
  // Dir123 and Lnk123 have six fitting characters, so only the file type keeps these two from
  // being removed.
  fs::create_symlink(dir.path / "target", dir.path / ".gamedata.txt.Lnk123");

  // The count covers just the three rows marked as removed.
  EXPECT_EQ(docs.removeLeftoverTemporaries(names), 3);
  for (const auto& f : files) EXPECT_EQ(fs::exists(dir.path / f.name), !f.removed) << f.name;
  EXPECT_TRUE(fs::is_directory(dir.path / ".gamedata.txt.Dir123"));
  EXPECT_TRUE(fs::is_symlink(dir.path / ".gamedata.txt.Lnk123"));
  EXPECT_EQ(slurp(dir.path / "target"), "kept");
  // A folder that isn't there means nothing to remove and is no error.
  EXPECT_EQ(Documents(dir.path / "missing").removeLeftoverTemporaries(names), 0);
}

TEST(Documents, AtomicWriteReplacesTheWholeFile) {
  TempDir dir;
  Documents docs(dir.path);
  EXPECT_TRUE(docs.writeAtomically("gamedata.txt", "false\n5:00\n"));
  EXPECT_EQ(slurp(dir.path / "gamedata.txt"), "false\n5:00\n");
  // The new text is shorter than the old one, so writing over the file in place without truncating
  // it would leave old bytes behind.
  EXPECT_TRUE(docs.writeAtomically("gamedata.txt", "x"));
  EXPECT_EQ(slurp(dir.path / "gamedata.txt"), "x");
  // Empty content is a valid save: the file stays and becomes empty.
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
  // Only the soft limit is lowered. The hard one stays, so the old value can be set again without
  // privileges.
  small.rlim_cur = 16;
  // By default SIGXFSZ ends the process; while it is ignored, the write past the limit fails with
  // EFBIG instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &small);
  int error = 0;
  bool written = docs.writeAtomically("inventory.txt", std::string(4096, 'x'), &error);
  ::setrlimit(RLIMIT_FSIZE, &old);
  // The limit and the handler are restored before any check runs, because the limit holds for
  // every file this process writes, including test output sent to a file.
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(error, EFBIG) << "the cause comes back for the report";
  EXPECT_EQ(slurp(dir.path / "inventory.txt"), "blank journal\n");
  // The half-written temporary must be gone after the failure too.
  EXPECT_EQ(filesIn(dir.path), std::vector<std::string>{"inventory.txt"});

  // The rename itself fails: the name is taken by a folder that is not empty.
  fs::create_directories(dir.path / "maplocations.txt" / "inner");
  EXPECT_FALSE(docs.writeAtomically("maplocations.txt", "21\n", &error));
  // Systems differ in the error they give for renaming a file over a folder that isn't empty, so
  // any of the three will do.
  EXPECT_TRUE(error == EISDIR || error == ENOTEMPTY || error == EEXIST) << error;
  EXPECT_TRUE(fs::is_directory(dir.path / "maplocations.txt"));
  EXPECT_EQ(filesIn(dir.path), (std::vector<std::string>{"inventory.txt", "maplocations.txt"}));

  // A folder that does not exist.
  EXPECT_FALSE(Documents(dir.path / "missing").writeAtomically("userdata.txt", "x", &error));
  EXPECT_EQ(error, ENOENT);
}

// The game ignores the signal at start-up: a save past the file-size limit then fails like a
// full disk, and the process lives on. Run in a child so the test's own process keeps its signals.
TEST(Documents, AFileSizeLimitFailsTheSaveInsteadOfKillingTheProcess) {
  TempDir dir;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit code alone: 0 when the save failed with EFBIG, 1 otherwise.
  // It leaves by _exit, which skips destructors and exit handlers, so it neither cleans up the
  // parent's objects nor goes on to run other tests.
  if (child == 0) {
    ignoreFileSizeSignal();
    struct rlimit small {16, 16};
    ::setrlimit(RLIMIT_FSIZE, &small);
    int error = 0;
    const bool written = Documents(dir.path).writeAtomically("gamedata.txt", std::string(4096, 'x'), &error);
    ::_exit(!written && error == EFBIG ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // If the signal had killed the child, WIFEXITED would be false. This has to hold before the exit
  // status below means anything.
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace eng
