/*
 * Checks headless mode from its command line options to its exit codes. The first tests parse
 * option lists and turn them into a game environment without starting a game. The others write a
 * script to disk and call the function behind headless mode, which returns 0 when the script
 * holds, 1 when a line fails and 2 when the script cannot be used. The environment variable TMPDIR
 * points into the test's own folder meanwhile, so a leftover temporary folder would be seen.
 */
#include <gtest/gtest.h>

#include "engine/core/assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/platform/tests/temp_folder.h"
#include "shell/globals.h"
#include "tools/runner/headless_run.h"
#include "tools/runner/tests/runner_fixture.h"

using namespace wh;
using namespace wh::runner;
using namespace wh::runner::test;

namespace {

// Either the parsed options or the message of the failure; an empty error means that parsing and
// checking both went through.
struct Parsed {
  HeadlessOptions headless;
  eng::PlatformOptions platform;
  std::string error;
};

// The platform's and the headless options go into one table, as they may be mixed on one command
// line. The options that depend on each other are checked after parsing, when the order in which
// they were given no longer matters. Both steps report through the same exception type.
Parsed parse(std::vector<std::string_view> args) {
  Parsed p;
  std::vector<eng::Option> table = eng::platformOptions(p.platform);
  for (eng::Option& o : headlessOptions(p.headless)) table.push_back(std::move(o));
  try {
    eng::parseOptions(args, table);
    checkHeadlessOptions(p.headless);
  } catch (const eng::OptionError& e) {
    p.error = e.what();
  }
  return p;
}

}  // namespace

TEST(HeadlessOptions, ValuesAndWhatGoesTogether) {
  Parsed p = parse({"--headless", "--script", "s.txt", "--screen", "800x600", "--seed", "42", "--render"});
  EXPECT_EQ(p.error, "");
  EXPECT_TRUE(p.headless.headless);
  EXPECT_EQ(p.headless.script, std::filesystem::path("s.txt"));
  EXPECT_EQ(p.headless.screen, (eng::PixelSize{800, 600}));
  EXPECT_EQ(p.headless.seed, 42u);
  EXPECT_TRUE(p.headless.render);

  // Errors are searched for and not compared whole, so a case can name just the part that matters.
  // The screen cases cover a missing height, a zero, a third number and a negative width.
  const struct {
    std::vector<std::string_view> args;
    const char* error;
  } bad[] = {
      {{"--headless"}, "--headless needs --script FILE"},
      {{"--script", "s.txt"}, "--script, --screen, --seed and --render go with --headless"},
      {{"--render"}, "go with --headless"},
      {{"--headless", "--script", "s", "--screen", "800"}, "--screen \"800\": expected a width and a height"},
      {{"--headless", "--script", "s", "--screen", "0x600"}, "expected a width and a height"},
      {{"--headless", "--script", "s", "--screen", "800x600x2"}, "expected a width and a height"},
      {{"--headless", "--script", "s", "--screen", "-800x600"}, "expected a width and a height"},
      {{"--headless", "--script", "s", "--seed", "-1"}, "--seed \"-1\": expected a whole number"},
      {{"--headless", "--script", "s", "--seed", "x"}, "expected a whole number"},
      {{"--headless", "--script", ""}, "--script \"\": expected a file"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.error);
    EXPECT_NE(parse(c.args).error.find(c.error), std::string::npos) << parse(c.args).error;
  }
}

// Reads the defaults first and then the same fields with options set. The documents folder does
// not exist beforehand, so finding it afterwards shows that building the environment creates it.
TEST(HeadlessOptions, TheEnvironmentOfAHeadlessRun) {
  const eng::test::TempDir temp;  // goes with the test, and the documents folder made inside it
  const auto folder = temp.path / "documents";
  Parsed p = parse({"--headless", "--script", "s"});
  p.platform.documents = folder;
  GameEnvironment env = headlessEnvironment(p.headless, p.platform, "data");
  EXPECT_EQ(env.width, 1136);
  EXPECT_EQ(env.height, 726);
  EXPECT_TRUE(env.desktop);
  EXPECT_FALSE(env.android);
  EXPECT_EQ(env.preferredLanguage, "en");
  EXPECT_EQ(env.appStore, "none");
  EXPECT_EQ(env.leftInset + env.topInset + env.rightInset + env.bottomInset, 0);
  EXPECT_EQ(env.dataDir, "data");
  EXPECT_EQ(env.documentsDir, folder.string());
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  p = parse({"--headless", "--script", "s", "--screen", "2048x1536", "--platform", "mobile", "--locale", "pt-BR",
             "--insets", "30,40,20,50", "--store", "google"});
  p.platform.documents = folder;
  env = headlessEnvironment(p.headless, p.platform, "data");
  EXPECT_EQ(env.width, 2048);
  EXPECT_EQ(env.height, 1536);
  EXPECT_FALSE(env.desktop);
  // Only the language part of the locale is kept: pt-BR gives pt.
  EXPECT_EQ(env.preferredLanguage, "pt");
  EXPECT_EQ(env.appStore, "google");
  // The four insets are given as left, top, right, bottom, so the first number is the left one and
  // the last the bottom one.
  EXPECT_EQ(env.leftInset, 30);
  EXPECT_EQ(env.bottomInset, 50);
}

// The whole headless mode as the game's command line starts it, on the stand-in scenes.
class HeadlessRun : public RunnerTest {
 protected:
  void SetUp() override {
    // The base class goes first because it provides the folder that the paths below are built on.
    RunnerTest::SetUp();
    // Temporary documents folders are made here, where the test can see them.
    tmp_ = dir_ / "tmp";
    std::filesystem::create_directories(tmp_);
    // Copied before setenv, which may invalidate the pointer that getenv returned. The optional
    // tells a variable that was not set from one that was empty, so that TearDown can restore
    // either.
    if (const char* t = std::getenv("TMPDIR")) oldTmp_ = t;
    ::setenv("TMPDIR", tmp_.c_str(), 1);
  }
  void TearDown() override {
    if (oldTmp_) ::setenv("TMPDIR", oldTmp_->c_str(), 1);
    else ::unsetenv("TMPDIR");
    RunnerTest::TearDown();
  }

  // Runs a script text through the real option parser, with further options put after the required
  // ones. The arguments are views, so the file name and the caller's strings have to live until
  // the call has returned.
  Result start(const std::string& text, std::vector<std::string_view> more = {}) {
    const std::string file = (dir_ / "s.txt").string();
    // The stream is a temporary and closes at the end of this statement, so the script is complete
    // on disk before it is read.
    std::ofstream(file) << text;
    std::vector<std::string_view> args = {"--headless", "--script", file};
    args.insert(args.end(), more.begin(), more.end());
    Parsed p = parse(args);
    EXPECT_EQ(p.error, "");
    std::ostringstream out, err;
    Result r;
    r.code = runHeadless(p.headless, p.platform, WH_DATA_DIR, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  bool tmpEmpty() const { return std::filesystem::is_empty(tmp_); }

  std::filesystem::path tmp_;
  std::optional<std::string> oldTmp_;
};

// No documents folder is named, so the run makes its own under TMPDIR and must remove it. The
// fixture's folder must stay without a save file, which shows that the run did not write there.
TEST_F(HeadlessRun, ExitsZeroWhenEveryLineHoldsOnANewTemporaryFolderItRemoves) {
  const Result r = start("idle\nexpect scene qvg\nexpect fileline currenthint.txt 1 1\nprint\n");
  EXPECT_EQ(r.code, 0) << r.err;
  // Searching backwards from position 0 can only match at the start, so this tests how the output
  // begins.
  EXPECT_EQ(r.out.rfind("{\"scene\":\"qvg\"", 0), 0u) << r.out;
  EXPECT_TRUE(tmpEmpty());
  EXPECT_FALSE(exists("userdata.txt"));
}

// The temporary folder must be gone after a failed script too, not just after one that holds.
TEST_F(HeadlessRun, ExitsOneAtTheFirstLineThatDoesNotHold) {
  const Result r = start("idle\nexpect hud 5\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')), (dir_ / "s.txt").string() + ":2: expected hud 5, got 4");
  EXPECT_TRUE(tmpEmpty());
}

// The script is read before the environment is built, so a malformed one must not even create the
// documents folder that was asked for. Code 2 tells this apart from code 1, where the game did
// run.
TEST_F(HeadlessRun, ExitsTwoForAMalformedOrMissingScriptBeforeTheGameStarts) {
  const std::string docs = (dir_ / "docs").string();
  Result r = start("idle\nexpect hud five\n", {"--documents", docs});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, (dir_ / "s.txt").string() +
                       ":2: malformed line: expect hud STATE: STATE must be a state from 1 to 5, got \"five\"\n");
  EXPECT_FALSE(std::filesystem::exists(docs));

  Parsed p = parse({"--headless", "--script", "/nonexistent/s.txt"});
  std::ostringstream out, err;
  EXPECT_EQ(runHeadless(p.headless, p.platform, WH_DATA_DIR, out, err), 2);
  EXPECT_EQ(err.str(), "/nonexistent/s.txt: cannot read the script\n");
  EXPECT_TRUE(tmpEmpty());
}

// A named documents folder is kept after the run, so the settings file can be read back from it.
TEST_F(HeadlessRun, OptionsReachTheGame) {
  const std::string docs = (dir_ / "docs").string();
  const Result r = start("idle\nexpect language pt\n", {"--locale", "pt-BR", "--documents", docs});
  EXPECT_EQ(r.code, 0) << r.err;
  std::ifstream settings(dir_ / "docs" / "userdata.txt");
  std::string line;
  // The loop leaves the fifth line in the variable, which is the language setting.
  for (int i = 0; i < 5; ++i) std::getline(settings, line);
  EXPECT_EQ(line, "pt");
}

TEST_F(HeadlessRun, ScreenshotsSayWhatTheyLack) {
  Result r = start("idle\nscreenshot a.png\n");
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')), (dir_ / "s.txt").string() +
                                                  ":2: expected a screenshot in a.png, got no renderer: "
                                                  "screenshots need --render");
}

// The picture's size must be that of the --screen option. The path goes into the script without
// quotes, so it must hold no blanks, which would split it into several words.
TEST_F(HeadlessRun, RenderedRunsWriteTheFrameAsAPicture) {
  const auto shot = dir_ / "frame.png";
  Result r = start("wait 500\nscreenshot " + shot.string() + "\n", {"--render", "--screen", "320x200"});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto size = eng::readImageSize(shot.string());
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, 320);
  EXPECT_EQ(size->height, 200);
}
