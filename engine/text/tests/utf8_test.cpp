/*
 * Runs decodeUtf8 over a table of byte strings and compares both results, the chars and their byte
 * offsets, with exact expected values. One test body serves the whole table, so a new case is a
 * new row with a name of its own. The rows go from valid text of one to four bytes per char to
 * input that is cut short, stray, overlong, a surrogate or too large.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

namespace eng::text {
namespace {

constexpr char32_t R = kReplacementChar;

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u32string chars;
  // One entry longer than chars, as the input's end is included: "a", E2 82, "b" gives {0, 1, 3,
  // 4}, the cut-off pair being one char of two bytes.
  std::vector<uint32_t> offsets;
  // GoogleTest finds this through the argument type and shows the row's name in messages instead
  // of the struct's raw bytes.
  friend void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }
};

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, GivesCharsAndTheirByteOffsets) {
  const Utf8Case& c = GetParam();
  const DecodedText decoded = decodeUtf8(c.bytes);
  EXPECT_EQ(decoded.chars, c.chars);
  EXPECT_EQ(decoded.offsets, c.offsets);
}

// Each maximal ill-formed subpart becomes one U+FFFD and decoding goes on after it.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Decoding,
    ::testing::Values(Utf8Case{"empty", "", U"", {0}}, Utf8Case{"ascii", "a*3$", U"a*3$", {0, 1, 2, 3, 4}},
                      Utf8Case{"two_three_four_bytes",
                               "\xC3\xA9\xE2\x80\x8C\xF0\x9F\x98\x80",
                               U"\u00E9\u200C\U0001F600",
                               {0, 2, 5, 9}},
                      Utf8Case{"truncated_in_the_middle",
                               "a\xE2\x82"
                               "b",
                               {U'a', R, U'b'},
                               {0, 1, 3, 4}},
                      Utf8Case{"truncated_at_the_end", "a\xF0\x9F\x98", {U'a', R}, {0, 1, 4}},
                      Utf8Case{"stray_continuation", "\x80\xBF", {R, R}, {0, 1, 2}},
                      Utf8Case{"invalid_lead_bytes", "\xC0\xAF\xFF", {R, R, R}, {0, 1, 2, 3}},
                      Utf8Case{"overlong_three_bytes", "\xE0\x80\xAF", {R, R, R}, {0, 1, 2, 3}},
                      Utf8Case{"surrogate", "\xED\xA0\x80z", {R, R, R, U'z'}, {0, 1, 2, 3, 4}},
                      Utf8Case{"beyond_last_code_point", "\xF4\x90\x80\x80", {R, R, R, R}, {0, 1, 2, 3, 4}},
                      Utf8Case{"lead_cut_by_a_new_lead", "\xC3\xC3\xA9", {R, U'\u00E9'}, {0, 1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng::text
