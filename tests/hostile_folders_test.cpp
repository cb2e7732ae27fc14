// The game started on documents folders that an attacker or a broken disk could leave. Each case
// plants its files in a folder the game has played in; then the game starts, walks to a square,
// takes an item, changes a slot and opens the notepad (so every kind of save and load runs), and
// ends. The run must end cleanly and without a sanitizer report, write nothing outside the folder,
// and keep the good values the case left alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps any '\r' visible to the line-end case. A file that cannot be opened gives an
// empty string.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the text is on file before the next
// step or the game reads it. An existing file is replaced.
void spit(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Empty lines are kept, but a final '\n' adds no extra piece: "a\n\nb\n" gives "a", "" and "b".
// This keeps positions equal to the line numbers in the file.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// An evening in progress: the story seen, a square visited, an item taken, the clock moved on.
constexpr const char* kPlay =
    "idle\n"
    "set setting 1 true\n"
    "goto wh_townsquare2\n"
    "idle\n"
    "give 7\n"
    "set slot 2 6:45\n"
    "set slot 86 120\n";

// What every case plays on its folder.
constexpr const char* kWalk =
    "idle\n"
    "goto wh_townsquare1\n"
    "idle\n"
    "give 5\n"
    "set slot 147 true\n"
    "goto notepad_page1\n"
    "idle\n";

// A line of a save file that the case must find after the walk as it was played.
struct Kept {
  const char* file;
  int line;  // from 1
};
const Kept kClock{"gamedata.txt", 2}, kSlot86{"gamedata.txt", 86}, kStorySeen{"userdata.txt", 1},
    kItems{"inventory.txt", 4}, kVisited{"maplocations.txt", 2};

struct Folder {
  fs::path root, docs, outside;
};

// The plant function changes the folder between the two runs. The kept lines are compared across
// the planting and the walk, so a case lists only lines that its planting leaves intact.
struct Case {
  const char* name;
  std::function<void(const Folder&)> plant;
  std::vector<Kept> kept;
  std::function<void(const Folder&, const std::string& err)> check = nullptr;
  const char* limit = "";  // a shell prefix that limits the run
  // Where the progress file can't be saved, the walk's "set slot" line says so and ends the
  // walk there (exit code 1): that line, which shows the game lived on.
  const char* walkEndsWith = nullptr;
};

constexpr const char* kSaveFailed = "expected slot 147 saved, got the save failed";

// A line past the end gives a marker text instead of an invalid index, so a shortened file shows
// up as a readable mismatch.
std::string lineOf(const fs::path& file, int line) {
  const auto lines = linesOf(slurp(file));
  return size_t(line) <= lines.size() ? lines[size_t(line - 1)] : "(no line " + std::to_string(line) + ")";
}

// Every file outside the documents folder with its contents (links as their targets).
std::map<std::string, std::string> outsideFiles(const Folder& f) {
  std::map<std::string, std::string> files;
  for (auto it = fs::recursive_directory_iterator(f.root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->path() == f.docs) {
      // Without this the iterator would still descend into the documents folder, whose contents
      // are meant to change.
      it.disable_recursion_pending();
      continue;
    }
    const fs::path rel = fs::relative(it->path(), f.root);
    // These three belong to the test's own runs and are rewritten by each one, so they would
    // differ between the snapshots.
    if (rel == "err.txt" || rel == "out.txt" || rel == "script.txt") continue;
    // The link test comes first because is_regular_file() follows links: a link to a file would
    // otherwise be recorded by its target's contents.
    files[rel.string()] = it->is_symlink() ? "-> " + fs::read_symlink(it->path()).string()
                          : it->is_regular_file() ? slurp(it->path())
                                                  : "(folder)";
  }
  return files;
}

int runGame(const Folder& f, const char* script, const std::string& limit = "") {
  spit(f.root / "script.txt", script);
  // The limit comes first so that the shell applies it before starting the game. The timeout turns
  // a start that hangs, for instance on a pipe, into a nonzero exit code after 120 seconds.
  const std::string command = limit + "SDL_VIDEODRIVER=wh-no-window SDL_AUDIODRIVER=wh-no-sound timeout 120 '" +
                              std::string(WH_GAME) + "' --headless --script '" + (f.root / "script.txt").string() +
                              "' --documents '" + f.docs.string() + "' >'" + (f.root / "out.txt").string() +
                              "' 2>'" + (f.root / "err.txt").string() + "'";
  const int status = std::system(command.c_str());
  // An end by signal is mapped to 128 plus the signal number, as shells do, so it cannot be
  // mistaken for the exit codes 0 and 1 that the cases expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// This is 1e50: plain digits that parse as a finite double, yet far beyond int and 64-bit
// integers, so any conversion to an integer has to be bounded.
const std::string kHuge = "1" + std::string(50, '0');

// Builds only the start of a PNG: the signature, the header chunk with the given size, and four
// zero bytes in the checksum's place. No picture data follows, so the claimed size is all a reader
// has to judge by. The explicit lengths keep the zero bytes inside the literals.
std::string pngClaiming(uint32_t w, uint32_t h) {
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG stores sizes with the high byte first: 20000 is 0x4E20 and becomes 00 00 4E 20.
  for (uint32_t v : {w, h})
    for (int i = 0; i < 4; ++i) s += char(v >> (24 - 8 * i));
  return s + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

const Case kCases[] = {
    {"AsPlayed", [](const Folder&) {}, {kClock, kSlot86, kStorySeen, kItems, kVisited}},
    {"WindowsLineEnds",
     [](const Folder& f) {
       for (const auto& e : fs::directory_iterator(f.docs)) {
         std::string crlf;
         for (char c : slurp(e.path())) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
         spit(e.path(), crlf);
       }
     },
     {kClock, kSlot86, kStorySeen, kItems, kVisited},
     [](const Folder& f, const std::string&) {
       // The walk sets a slot, so the progress file has been written anew by the time this looks
       // at it.
       EXPECT_EQ(slurp(f.docs / "gamedata.txt").find('\r'), std::string::npos) << "saved with plain line ends";
     }},
    {"EndlessDeviceAsProgress",
     [](const Folder& f) {
       // The name has to be free first, since create_symlink() fails on an existing one.
       fs::remove(f.docs / "gamedata.txt");
       fs::create_symlink("/dev/zero", f.docs / "gamedata.txt");
     },
     {kStorySeen, kItems, kVisited},
     [](const Folder& f, const std::string& err) {
       // symlink_status() looks at the entry itself; following the link would report on its target
       // instead.
       EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.docs / "gamedata.txt"))) << "replaced at the save";
       EXPECT_NE(err.find("gamedata.txt is damaged (not a regular file)"), std::string::npos) << err;
     }},
    {"NamedPipeAsInventory",
     [](const Folder& f) {
       fs::remove(f.docs / "inventory.txt");
       // Opening a pipe for reading normally blocks until a writer appears, and none does here, so
       // a plain open would stall the start.
       ASSERT_EQ(::mkfifo((f.docs / "inventory.txt").c_str(), 0600), 0);
     },
     {kClock, kSlot86, kStorySeen, kVisited}},
    {"FolderAsSettings",
     [](const Folder& f) {
       fs::remove(f.docs / "userdata.txt");
       // The inner folder keeps the planted one from being empty, so neither a rename over it nor
       // a simple remove can put a file in its place.
       fs::create_directories(f.docs / "userdata.txt" / "inner");
     },
     {kClock, kSlot86, kItems},
     [](const Folder& f, const std::string& err) {
       EXPECT_TRUE(fs::is_directory(f.docs / "userdata.txt" / "inner"));
       EXPECT_NE(err.find("cannot save " + (f.docs / "userdata.txt").string()), std::string::npos) << err;
     }},
    {"LinkToAFileOutside",
     [](const Folder& f) {
       fs::remove(f.docs / "gamedata.txt");
       fs::create_symlink(f.outside / "victim.txt", f.docs / "gamedata.txt");
       fs::remove(f.docs / "inventory.txt");
       fs::create_symlink(f.outside / "victim.txt", f.docs / "inventory.txt");
     },
     {kStorySeen, kVisited},
     [](const Folder& f, const std::string&) {
       EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.docs / "gamedata.txt")));
       EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.docs / "inventory.txt")));
     }},
    {"UnreadableProgress",
     [](const Folder& f) {
       fs::remove(f.docs / "gamedata.txt");
       // A link to itself cannot be resolved, so opening it fails outright. That differs from
       // damaged contents: the run has to leave the entry alone and report the failed save.
       fs::create_symlink(f.docs / "gamedata.txt", f.docs / "gamedata.txt");
     },
     {kStorySeen, kItems, kVisited},
     [](const Folder& f, const std::string& err) {
       EXPECT_TRUE(fs::is_symlink(f.docs / "gamedata.txt")) << "never written over in the run";
       EXPECT_NE(err.find("cannot read " + (f.docs / "gamedata.txt").string()), std::string::npos) << err;
     },
     "", kSaveFailed},
    {"HundredDigitNumber",
     [](const Folder& f) {
       auto lines = linesOf(slurp(f.docs / "gamedata.txt"));
       lines[4] = "1" + std::string(100, '0');
       std::string gd;
       for (const auto& l : lines) gd += l + "\n";
       spit(f.docs / "gamedata.txt", gd);
     },
     {kClock, kSlot86, kStorySeen, kItems, kVisited},
     [](const Folder& f, const std::string&) { EXPECT_EQ(linesOf(slurp(f.docs / "gamedata.txt")).size(), 443u); }},
    {"HugeNumbersInListsAndSettings",
     [](const Folder& f) {
       spit(f.docs / "currenthint.txt", kHuge);
       spit(f.docs / "hinttimeremaining.txt", kHuge);
       spit(f.docs / "maplocations.txt", "21\n51\n" + kHuge + "\n");
       spit(f.docs / "removedhints.txt", kHuge + "\n");
       spit(f.docs / "userdata.txt", "true\n0.7\n1\nwh_townsquare2\nen\n" + kHuge + "\n1\n" + kHuge + "\n");
     },
     {kClock, kSlot86, kStorySeen, kItems, kVisited}},
    {"JournalPagesThatNameNoPage",
     [](const Folder& f) { spit(f.docs / "journalpages.txt", "page+1\npage1.0\npage1.\npage01\n"); },
     {kClock, kSlot86, kStorySeen, kItems, kVisited}},
    {"DecompressionBombAsTheDrawing",
     [](const Folder& f) { spit(f.docs / "notepad_page1.png", pngClaiming(20000, 20000)); },
     {kClock, kSlot86, kStorySeen, kItems, kVisited},
     [](const Folder&, const std::string& err) {
       EXPECT_NE(err.find("notepad_page1.png is damaged (a picture of 20000 x 20000"), std::string::npos) << err;
     }},
    {"FarTooLargeProgress",
     [](const Folder& f) { spit(f.docs / "gamedata.txt", std::string(3 << 20, '\n')); },
     {kStorySeen, kItems, kVisited},
     [](const Folder& f, const std::string&) { EXPECT_LT(fs::file_size(f.docs / "gamedata.txt"), 10000u); }},
    {"TemporariesLeftByKills",
     [](const Folder& f) {
       // The first three names are a dot, a file name, a dot and six letters or digits. The others
       // miss that shape by a short ending, a different name or an extra suffix, and must survive
       // the start.
       for (const char* name : {".gamedata.txt.Ab12Cd", ".inventory.txt.x9Y8z7", ".notepad_page1.png.QwErTy",
                                ".gamedata.txt.keep", "notes.txt", ".inventory.txt.Ab12Cd.old"})
         spit(f.docs / name, "x");
     },
     {kClock, kSlot86, kStorySeen, kItems, kVisited},
     [](const Folder& f, const std::string&) {
       for (const char* gone : {".gamedata.txt.Ab12Cd", ".inventory.txt.x9Y8z7", ".notepad_page1.png.QwErTy"})
         EXPECT_FALSE(fs::exists(f.docs / gone)) << gone;
       for (const char* kept : {".gamedata.txt.keep", "notes.txt", ".inventory.txt.Ab12Cd.old"})
         EXPECT_TRUE(fs::exists(f.docs / kept)) << kept;
     }},
    // 4 blocks of 512 bytes: the settings fit, the progress file does not.
    {"FileSizeLimit", [](const Folder&) {}, {kClock, kSlot86, kStorySeen, kItems, kVisited},
     [](const Folder& f, const std::string& err) {
       // Passing the limit raises SIGXFSZ, which ends a process by default. This message can
       // appear only if the write returns its error instead.
       EXPECT_NE(err.find("cannot save " + (f.docs / "gamedata.txt").string() + " (File too large)"),
                 std::string::npos)
           << err;
     },
     "ulimit -f 4; ", kSaveFailed},
};

// GoogleTest finds this by the argument's type and prints the case's name in place of the raw
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HostileFolder : public ::testing::TestWithParam<Case> {};

TEST_P(HostileFolder, StartWalkAndSaveHoldUp) {
  const Case& c = GetParam();
  Folder f;
  // The process id and the case name keep test processes running at the same time out of each
  // other's folders.
  f.root = fs::path(::testing::TempDir()) / ("wh_hostile_" + std::to_string(::getpid()) + "_" + c.name);
  fs::remove_all(f.root);
  f.docs = f.root / "documents";
  f.outside = f.root / "outside";
  fs::create_directories(f.docs);
  fs::create_directories(f.outside);
  spit(f.outside / "victim.txt", "not the game's\n");

  // The first run builds the good save files without a limit. If it fails there is nothing to
  // compare with, so the test stops here.
  ASSERT_EQ(runGame(f, kPlay), 0) << slurp(f.root / "out.txt") << slurp(f.root / "err.txt");
  std::vector<std::string> before;
  // Read before the planting, so that the comparison also covers cases that rewrite the file, such
  // as the one with changed line ends.
  for (const Kept& k : c.kept) before.push_back(lineOf(f.docs / k.file, k.line));
  c.plant(f);
  // Taken after the planting, so that only changes made by the walk can show up as a difference.
  const auto outside = outsideFiles(f);

  const int code = runGame(f, kWalk, c.limit);
  const std::string err = slurp(f.root / "err.txt");
  const std::string out = slurp(f.root / "out.txt");
  if (c.walkEndsWith) {
    EXPECT_EQ(code, 1) << out << err;
    EXPECT_NE((out + err).find(c.walkEndsWith), std::string::npos) << out << err;
  } else {
    EXPECT_EQ(code, 0) << out << err;
  }
  // Searched for separately, because an undefined-behaviour report can leave the exit code at 0.
  EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
  EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
  EXPECT_EQ(outsideFiles(f), outside) << "nothing is written outside the documents folder";
  for (size_t i = 0; i < c.kept.size(); ++i)
    EXPECT_EQ(lineOf(f.docs / c.kept[i].file, c.kept[i].line), before[i]) << c.kept[i].file << ":" << c.kept[i].line;
  // Runs before the cleanup, since the checks look at the folder as the walk left it. Cases
  // without a check hold an empty function, which must not be called.
  if (c.check) c.check(f, err);
  fs::remove_all(f.root);
}

INSTANTIATE_TEST_SUITE_P(Folders, HostileFolder, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
