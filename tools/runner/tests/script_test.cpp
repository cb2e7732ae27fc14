/*
 * Checks how script text becomes commands and how bad lines are reported. Good text goes straight
 * to parseScript and the commands are compared field by field; broken text goes through
 * parseError, which turns the exception into a string to compare. The last tests try a path that
 * cannot be opened and hold the README against commandTable, so that table, usage strings and
 * documentation stay in step. No scene or runner is started here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tools/runner/commands.h"
#include "tools/runner/script.h"

using namespace wh::runner;

namespace {

// Hands back the message of the ScriptError, so that a test can compare the whole report as plain
// text instead of catching the exception itself.
std::string parseError(const std::string& text) {
  try {
    parseScript(text, "t.txt");
  } catch (const ScriptError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(Script, CommandsCommentsBlanksQuotesAndLineNumbers) {
  const Script s = parseScript(
      "# a comment\n"
      "\n"
      "   # an indented comment\r\n"
      "wait 500\r\n"
      "\ttap  12.5\t-3\n"
      "expect fileline gamedata.txt 201 \"\"\n"
      "set slot 304 \"a text with  blanks\"\n"
      "expect inventory\n"
      "expect music 2 3 4",
      "t.txt");
  // Must stop the test on a mismatch: the loop below runs over the parsed commands and would read
  // past the six expected rows if there were more.
  ASSERT_EQ(s.commands.size(), 6u);
  const struct {
    int line;
    std::string_view name;
    // The arguments after the command's name, without their quotes. A two-word name takes both
    // words, so the line with slot 304 has the name "set slot" and two arguments, the second
    // keeping its double blank.
    std::vector<std::string> args;
  } expected[] = {
      {4, "wait", {"500"}},
      {5, "tap", {"12.5", "-3"}},
      {6, "expect fileline", {"gamedata.txt", "201", ""}},
      {7, "set slot", {"304", "a text with  blanks"}},
      {8, "expect inventory", {}},
      {9, "expect music", {"2", "3", "4"}},
  };
  for (size_t i = 0; i < s.commands.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.commands[i].line, expected[i].line);
    EXPECT_EQ(s.commands[i].spec->name, expected[i].name);
    EXPECT_EQ(s.commands[i].args, expected[i].args);
  }
  EXPECT_EQ(s.file, "t.txt");
}

TEST(Script, EveryMalformedLineIsNamedWithItsReason) {
  const struct {
    const char* line;
    // A piece of the message is enough; the prefix with file and line is checked apart, in the
    // loop.
    const char* reason;
  } cases[] = {
      {"jump 3", "unknown command \"jump\""},
      {"expect weather fine", "unknown command \"expect weather\""},
      {"expect", "unknown command \"expect\""},
      {"set banner 3", "unknown command \"set banner\""},
      {"wait", "expected wait MS, got 0 arguments"},
      {"idle now", "expected idle, got 1 argument"},
      {"tap 1", "expected tap X Y, got 1 argument"},
      {"wait abc", "wait MS: MS must be a whole number of milliseconds (at most a day), got \"abc\""},
      {"wait -5", "MS must be a whole number"},
      {"wait 1.5", "MS must be a whole number"},
      {"wait 999999999999", "MS must be a whole number"},
      {"tap x 3", "tap X Y: X must be a number, got \"x\""},
      {"drag 1 2 3 4", "expected drag X1 Y1 X2 Y2 MS, got 4 arguments"},
      {"hud elbow", "NAME must be one of back, menu, map, hint, satchel, close, prev, next"},
      {"item 0", "ROW must be a row number from 1"},
      {"give two", "ROW must be a row number from 1"},
      {"set slot 444 x", "N must be a slot from 1 to 443"},
      {"set setting 0 en", "N must be a setting from 1 to 8"},
      {"set slot 2", "expected set slot N VALUE, got 1 argument"},
      {"expect hud 6", "STATE must be a state from 1 to 5"},
      {"expect clock 5.00", "H:MM must be a time such as 5:00"},
      {"expect clock 5:0", "H:MM must be a time"},
      {"expect loop wh_sfx_waves2 maybe", "STATE must be on or off"},
      {"expect hint 3 done", "STATE must be open or solved"},
      {"expect selected nothing", "ROW must be a row number from 1 or none"},
      {"expect popup 0", "N must be a pop-up number from 1 or none"},
      {"expect language German", "CODE must be one of the game's 20 language codes"},
      {"expect journal 1", "PAGE must be a journal page from page1 to page10"},
      {"expect journal page1 page11", "got \"page11\""},
      {"expect journal page01", "got \"page01\""},
      {"expect music 5", "N must be a track from 1 to 4"},
      {"expect map 181", "N must be a map location from 1 to 180"},
      {"set slot kNoSuchSlot 1", "N must be a slot from 1 to 443 or its name, got \"kNoSuchSlot\""},
      {"expect slot momstage 1", "N must be a slot from 1 to 443 or its name, got \"momstage\""},
      {"expect inventory 1 x", "ROW must be a row number from 1, got \"x\""},
      {"goto \"wh_townsquare1", "a quote is not closed"},
      {"set slot 5 \"a\"b", "a closing quote must end its word"},
      {"set slot 5 a\"b\"", "a quote stands inside a word"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The comment put in front makes the bad line the second one, which the prefix "t.txt:2:" then
    // proves.
    const std::string error = parseError(std::string("# first\n") + c.line + "\n");
    // Searching backwards from position 0 can match at the very start alone, so this tests a
    // prefix.
    EXPECT_EQ(error.rfind("t.txt:2: malformed line: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(Script, AllMalformedLinesAreReportedTogether) {
  EXPECT_EQ(parseError("idle\njump\nwait 10\nhud elbow\n"),
            "t.txt:2: malformed line: unknown command \"jump\"\n"
            "t.txt:4: malformed line: hud NAME: NAME must be one of back, menu, map, hint, satchel, close, "
            "prev, next, got \"elbow\"\n");
}

TEST(Script, AMissingFileCannotBeRead) {
  try {
    loadScript("/nonexistent/script.txt");
    // Reached if loadScript returns instead of throwing.
    FAIL();
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), "/nonexistent/script.txt: cannot read the script\n");
  }
}

// The language is documented in one place: the README lists every command of the table, and
// every example line it gives parses.
TEST(Script, TheReadmeDocumentsEveryCommandAndItsExamplesParse) {
  // The macro is joined to the literal at compile time, so the file is found whatever the working
  // directory is.
  std::ifstream in(WH_SOURCE_DIR "/tools/runner/README.md");
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  for (const CommandSpec& spec : commandTable())
    EXPECT_NE(readme.find("`" + usage(spec)), std::string::npos) << usage(spec);

  // Lines of the example block.
  const std::string open = "```\n# example\n", close = "```";
  const size_t start = readme.find(open);
  ASSERT_NE(start, std::string::npos);
  // The search starts behind the opening fence, or it would find that fence as its own end.
  const size_t end = readme.find(close, start + open.size());
  // Skips the three backticks and the newline, 4 characters, so the parsed text starts at "#
  // example" and stops before the closing fence.
  const Script example = parseScript(readme.substr(start + 4, end - start - 4), "README.md");
  // An example block that shrank to almost nothing would parse too, so a minimum is asked for.
  EXPECT_GE(example.commands.size(), 10u);
}
