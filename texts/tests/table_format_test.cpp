/*
 * Checks how the bytes of a table file become rows and faults. Good lines must give their number,
 * value and text, and a malformed line must give a fault that tells its cause without costing the
 * lines around it. Whether rows are missing or texts fit their row is not judged at this stage.
 * The last test covers the UTF-8 reader, which moves a position on through the text as it decodes.
 */
#include "texts/table_format.h"

#include <gtest/gtest.h>

#include "texts/utf8.h"

namespace texts {
namespace {

// Joined into one string so that a single find searches all faults and a failed test can print
// them.
std::string allFaults(const ParsedTable& parsed) {
  std::string joined;
  for (const std::string& fault : parsed.faults) joined += fault + "\n";
  return joined;
}

TEST(TableFormat, ReadsRowsOfBothShapes) {
  // Interface lines have two fields. Row 2 has nothing after its tab and is still a row with an
  // empty text, not a fault.
  const ParsedTable ui = parseTable(Kind::UI, "1\tWrenhollow\n2\t\n3\tContinue\n");
  ASSERT_TRUE(ui.faults.empty()) << allFaults(ui);
  ASSERT_EQ(ui.rows.size(), 3u);
  EXPECT_EQ(ui.rows[0].text, "Wrenhollow");
  EXPECT_EQ(ui.rows[1].text, "");
  EXPECT_EQ(ui.rows[2].number, 3);

  // Game lines carry a value between number and text. The jump from row 1 to row 5 is no fault
  // here, as numbers only have to rise.
  const ParsedTable game = parseTable(Kind::Game, "1\t0\tThat won\u2019t work here.\n5\t1\tThe time is $$$$$ p.m.\n");
  ASSERT_TRUE(game.faults.empty()) << allFaults(game);
  ASSERT_EQ(game.rows.size(), 2u);
  EXPECT_EQ(game.rows[1].number, 5);
  EXPECT_EQ(game.rows[1].value, 1);
  EXPECT_EQ(game.rows[1].text, "The time is $$$$$ p.m.");

  const ParsedTable hints = parseTable(Kind::Hints, "33\t2\tgoal ### IMAGE\n");
  ASSERT_TRUE(hints.faults.empty()) << allFaults(hints);
  EXPECT_EQ(hints.rows[0].value, 2);

  // An empty file has no line to end, so the demand for a final newline does not apply to it.
  EXPECT_TRUE(parseTable(Kind::InvNames, "").rows.empty());
  EXPECT_TRUE(parseTable(Kind::InvNames, "").faults.empty());
}

TEST(TableFormat, RefusesMalformedLines) {
  struct Case {
    const char* what;
    Kind kind;
    // A std::string with a given length can hold the NUL case whole: its 9 bytes run on past the
    // NUL to the final newline.
    std::string bytes;
    const char* fault;
  };
  // 56 and 478 are the first numbers past the last interface and game rows, 55 and 477. The number
  // 99999999999 does not fit in 32 bits and must be refused, not wrapped into some valid row.
  const Case cases[] = {
      {"no final newline", Kind::UI, "1\tStart", "does not end in a newline"},
      {"blank line", Kind::UI, "1\tStart\n\n2\tContinue\n", "line 2: blank line"},
      {"no tab", Kind::UI, "1 Start\n", "no tab"},
      {"row zero", Kind::UI, "0\tStart\n", "row number"},
      {"leading zero", Kind::UI, "01\tStart\n", "row number"},
      {"beyond the count", Kind::UI, "56\tStart\n", "row number"},
      {"beyond the game count", Kind::Game, "478\t0\tx\n", "row number"},
      {"sign", Kind::UI, "+1\tStart\n", "row number"},
      {"huge number", Kind::Game, "99999999999\t0\tx\n", "row number"},
      {"repeated row", Kind::UI, "1\ta\n1\tb\n", "row 1 is repeated or out of order"},
      {"out of order", Kind::UI, "2\ta\n1\tb\n", "row 1 is repeated or out of order"},
      {"tab inside a text", Kind::UI, "1\ta\tb\n", "holds a tab"},
      {"carriage return", Kind::UI, "1\tStart\r\n", "control character 13"},
      {"NUL byte", Kind::UI, std::string("1\tSt\0art\n", 9), "control character 0"},
      {"C1 control", Kind::UI, "1\tSt\u0085art\n", "control character 133"},
      {"flag missing", Kind::Game, "1\tThat item\n", "second field"},
      {"flag 2", Kind::Game, "1\t2\tx\n", "second field"},
      {"hint kind 3", Kind::Hints, "1\t3\tx ### y\n", "second field"},
      {"two-digit flag", Kind::Game, "1\t01\tx\n", "second field"},
      {"flag not a digit", Kind::Game, "1\tx\ty\n", "second field"},
      {"flag with nothing after", Kind::Game, "1\t0\n", "second field"},
      {"lone continuation byte", Kind::UI, "1\t\x80\n", "invalid UTF-8"},
      {"overlong slash", Kind::UI, "1\t\xC0\xAF\n", "invalid UTF-8"},
      {"overlong three bytes", Kind::UI, "1\t\xE0\x80\xAF\n", "invalid UTF-8"},
      {"surrogate", Kind::UI, "1\t\xED\xA0\x80\n", "invalid UTF-8"},
      {"past U+10FFFF", Kind::UI, "1\t\xF4\x90\x80\x80\n", "invalid UTF-8"},
      {"cut short", Kind::UI, "1\t\xE2\x80\n", "invalid UTF-8"},
      {"byte FF", Kind::UI, "1\t\xFF\n", "invalid UTF-8"},
  };
  for (const Case& c : cases) {
    const ParsedTable parsed = parseTable(c.kind, c.bytes);
    // The expected words may stand anywhere among the faults, so a line that breaks several rules
    // still passes its case.
    EXPECT_NE(allFaults(parsed).find(c.fault), std::string::npos) << c.what << ":\n" << allFaults(parsed);
  }
}

TEST(TableFormat, KeepsTheGoodLinesAroundABadOne) {
  const ParsedTable parsed = parseTable(Kind::UI, "1\ta\n3\tb\tc\n4\td\n");
  ASSERT_EQ(parsed.faults.size(), 1u);
  // Faults count lines, not rows: the bad line is the second in the file although it carries row
  // number 3.
  EXPECT_EQ(parsed.faults[0].rfind("line 2:", 0), 0u) << parsed.faults[0];
  ASSERT_EQ(parsed.rows.size(), 2u);
  EXPECT_EQ(parsed.rows[1].number, 4);
}

TEST(Utf8, DecodesTheEdgesOfEachLength) {
  // One character of each encoded length, 1, 2, 3 and 4 bytes, so the position goes through 1, 3
  // and 6 to end at 10.
  const std::string_view text = "a\u00E9\u200C\U0010FFFF";
  std::size_t pos = 0;
  EXPECT_EQ(nextCodePoint(text, pos), U'a');
  EXPECT_EQ(nextCodePoint(text, pos), U'\u00E9');
  EXPECT_EQ(nextCodePoint(text, pos), U'\u200C');
  EXPECT_EQ(nextCodePoint(text, pos), U'\U0010FFFF');
  EXPECT_EQ(pos, text.size());
  EXPECT_EQ(nextCodePoint(text, pos), std::nullopt);
  EXPECT_EQ(firstInvalidUtf8(text), std::nullopt);
  // The last byte opens a two-byte sequence that never comes, and the answer is the offset of that
  // opening byte, after "ab".
  EXPECT_EQ(firstInvalidUtf8("ab\xC3"), 2u);
}

}  // namespace
}  // namespace texts
