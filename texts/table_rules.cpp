/*
 * Checks the rows of one text table against constants that say which rows have a fixed value,
 * marker, placeholder or wording, and reports each breach as a sentence. checkTable builds a
 * Checker that indexes the rows by number; run() first lists the gaps, then passes the rows
 * through the script, fixed-value and per-kind checks, and last applies the checks that need the
 * whole table. A fault does not stop the run, so one call gathers the problems of many rows.
 * checkSameValues compares values across languages, and fixedValue serves both the checks and
 * defaultValue.
 */
#include "texts/table_rules.h"

#include <algorithm>
#include <map>

#include "texts/item_names.h"
#include "texts/utf8.h"

namespace texts {
namespace {

// ---- fixed values --------------------------------------------------------------------------

// Game messages: rows 1 to 40 and the ending's last row have fixed colour flags; of these,
// the clock message, the arcade's hours and four remarks on what a thing lacks are cyan.
constexpr int kLastFixedFlagRun = 40;
constexpr int kEndingLastRow = 477;
// Looked up only after fixedValue has found the row to be fixed, so a row from 41 to 476 added
// here would have no effect.
constexpr int kCyanRows[] = {5, 6, 30, 31, 36, 37};

// Hints: kinds the game fixes; every other row is a text or picture hint (never animated).
constexpr int kTextHintRows[] = {1, 2, 3, 5, 6, 7, 10, 11, 12, 13, 14, 59};
constexpr int kPictureHintRows[] = {4, 8, 9};
constexpr int kAnimatedHintRow = 33;
enum HintKind { kTextHint = 0, kPictureHint = 1, kAnimatedHint = 2 };

// Item names: the marker each row carries in every language (byte-identical to English) and
// the numbered duplicates' digits.
struct MarkerRow {
  int row;
  std::string_view marker;
};
// Marker numbers do not rise with the rows: row 22 carries 22, between the 3 of row 20 and the 4
// of row 24, so a marker cannot be derived from its neighbours. Rows not listed must carry none.
constexpr MarkerRow kItemMarkers[] = {
    {7, " *1*"},   {19, " *2*"},  {20, " *3*"},  {22, " *22*"}, {24, " *4*"},   {33, " *5*"},  {35, " *6$*"},
    {44, " *7*"},  {45, " *8*"},  {55, " *9*"},  {56, " *10*"}, {65, " *11*"},  {72, " *12*"}, {76, " *13*"},
    {78, " *14*"}, {79, " *15*"}, {80, " *16*"}, {82, " *17*"}, {83, " *18*"},  {84, " *19*"}, {85, " *20*"},
    {86, " *21*"}, {87, " *23$*"}, {88, " *24*"}, {89, " *25*"}};
struct NumberedRow {
  int row;
  char digit;
};
// A row can be in both lists: row 22 needs the digit 1 and the marker 22, so its text has the form
// "name 1 *22*".
constexpr NumberedRow kNumberedItems[] = {{5, '1'},  {6, '2'},  {14, '2'}, {22, '1'}, {31, '1'}, {32, '2'},
                                          {37, '2'}, {66, '1'}, {71, '2'}, {84, '1'}, {86, '2'}, {88, '1'}};

// ---- interface texts -----------------------------------------------------------------------

constexpr int kFirstUnusedUiRow = 20;  // rows 20 to 28 exist in every table and stay empty
constexpr int kLastUnusedUiRow = 28;
constexpr int kTitleRow = 1;
constexpr int kCountdownRow = 19;
constexpr int kMakerRows[] = {18, 53};
constexpr std::string_view kTitle = "Wrenhollow";
constexpr std::string_view kMaker = "Quorvane Games";
constexpr std::string_view kCountdownPlaceholder = "0000";

// Languages that write the title in their own letters; Russian writes the maker in Cyrillic
// in row 53.
constexpr std::string_view kOwnLetterTitles[] = {"ar", "el"};
// Exempts row 53 alone: the Russian row 18 must still hold the Latin name.
constexpr std::pair<std::string_view, int> kOwnLetterMaker = {"ru", 53};
// Turkish puts words after the countdown; every other language ends row 19 with it.
constexpr std::string_view kCountdownInsideSentence = "tr";

// Touch and click rows that a language words alike: `count` rows from `first` equal the
// rows from `second`.
struct EqualRun {
  // The run {32, 41, 8} pairs row 32 with 41, 33 with 42 and so on up to 39 with 48.
  int first;
  int second;
  int count;
};
struct EqualRows {
  std::string_view code;
  std::vector<EqualRun> runs;
};
// Built once, on the first call. A language without an entry gets no equality check.
const std::vector<EqualRows>& equalUiRows() {
  static const std::vector<EqualRows> table = {
      {"da", {{31, 40, 1}, {32, 41, 8}, {51, 54, 1}, {52, 55, 1}}},
      {"ru", {{31, 40, 1}, {32, 41, 8}}},
      {"tr", {{31, 40, 1}, {32, 41, 8}}},
      {"he", {{51, 54, 1}}},
  };
  return table;
}

// ---- game messages and hints ---------------------------------------------------------------

constexpr int kClockRow = 5;
constexpr std::string_view kClockPlaceholder = "$$$$$";
constexpr std::string_view kNoBlankLanguages[] = {"ja", "zh_Hans"};
constexpr std::string_view kHintSeparator = " ### ";
constexpr std::string_view kImagePlaceholder = "IMAGE";
constexpr int kGreekSpacedHintRow = 1;
constexpr int kGreekZeroWidthSpaces = 2;

// ---- scripts -------------------------------------------------------------------------------

constexpr std::string_view kRightToLeft[] = {"ar", "he", "fa"};
constexpr std::string_view kPersian = "fa";
constexpr std::string_view kGreek = "el";
constexpr std::string_view kEnglish = "en";
constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthSpace = 0x200B;
constexpr char32_t kLeftDoubleQuote = 0x201C;
constexpr char32_t kRightDoubleQuote = 0x201D;

// Presentation forms (shaped glyph variants) and direction controls: right-to-left rows hold
// base letters in logical order and leave shaping and direction to the renderer.
bool isPresentationForm(char32_t c) { return (c >= 0xFB00 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF); }
// U+200C lies just below U+200E but does not count as a direction mark, since Persian rows need
// it.
bool isDirectionMark(char32_t c) {
  return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

template <class List, class T>
bool contains(const List& list, const T& value) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// Moves on by one byte after a hit, so overlapping hits count: "00000" holds "0000" at 0 and at 1
// and gives 2, and " ### ### " gives 2 because the middle blank is shared. The checks for exactly
// one placeholder or separator depend on this to reject such texts.
std::size_t countOccurrences(std::string_view text, std::string_view needle) {
  std::size_t count = 0;
  for (std::size_t pos = text.find(needle); pos != std::string_view::npos; pos = text.find(needle, pos + 1)) ++count;
  return count;
}

// Collects the faults of one table, each prefixed with its row.
class Checker {
 public:
  // Keeps pointers to the caller's rows and a view of the code, so both must outlive the Checker.
  // If two rows have the same number, the later one replaces the earlier in the map.
  Checker(Kind kind, std::string_view code, const std::vector<TableRow>& rows) : kind_(kind), code_(code) {
    for (const TableRow& row : rows) rows_[row.number] = &row;
  }

  // Call it once per Checker, since it moves the report out at the end.
  TableReport run() {
    const int count = kindInfo(kind_).rowCount;
    for (int n = 1; n <= count; ++n) {
      if (!rows_.count(n)) report_.missingRows.push_back(n);
    }
    if (!report_.missingRows.empty()) {
      report_.faults.push_back("rows missing: " + describeRows(report_.missingRows));
    }
    // The map yields rows by ascending number, so these faults come in row order whatever the
    // order of the input.
    for (const auto& [number, row] : rows_) {
      checkScript(*row);
      checkFixedValue(*row);
      switch (kind_) {
        case Kind::UI: checkUiRow(*row); break;
        case Kind::Game: checkGameRow(*row); break;
        case Kind::Hints: checkHintRow(*row); break;
        case Kind::InvNames: checkItemRow(*row); break;
      }
    }
    if (kind_ == Kind::UI) checkUiTable();
    if (kind_ == Kind::InvNames) checkUniqueNames();
    // Must follow the loop, because checkScript sets the flag. It waits for a complete table, as
    // the only words with a non-joiner might stand in the missing rows.
    if (code_ == kPersian && report_.missingRows.empty() && !anyZeroWidthNonJoiner_) {
      tableFault("holds no zero-width non-joiner (U+200C), which Persian words need");
    }
    return std::move(report_);
  }

 private:
  void fault(const TableRow& row, const std::string& message) {
    report_.faults.push_back("row " + std::to_string(row.number) + ": " + message);
  }
  void tableFault(const std::string& message) { report_.faults.push_back(message); }
  // Returns null for a row the table lacks; run() has already reported that gap, so the callers
  // skip it silently.
  const TableRow* row(int number) const {
    const auto it = rows_.find(number);
    return it == rows_.end() ? nullptr : it->second;
  }

  void checkScript(const TableRow& row) {
    const std::vector<char32_t> chars = codePoints(row.text);
    const bool rightToLeft = contains(kRightToLeft, code_);
    bool quoteOpen = false;
    for (std::size_t i = 0; i < chars.size(); ++i) {
      const char32_t c = chars[i];
      if (rightToLeft && isPresentationForm(c)) fault(row, "holds a presentation form; store base letters");
      if (rightToLeft && isDirectionMark(c)) fault(row, "holds a direction mark; store logical order only");
      if (c == kZeroWidthNonJoiner) {
        anyZeroWidthNonJoiner_ = true;
        const auto joinable = [&](std::size_t j) {
          return chars[j] != ' ' && chars[j] != kZeroWidthNonJoiner;
        };
        // The two end tests come first to keep chars[i - 1] and chars[i + 1] in range. A
        // non-joiner beside a blank or another non-joiner fails too, so a doubled one is reported
        // twice, once for each.
        if (i == 0 || i + 1 == chars.size() || !joinable(i - 1) || !joinable(i + 1)) {
          fault(row, "a zero-width non-joiner must stand inside a word");
        }
      }
      if (code_ == kEnglish) {
        if (c == '\'') fault(row, "straight apostrophe; English writes \u2019");
        if (c == '"') fault(row, "straight double quote; English writes \u201C \u201D");
        if (c == kLeftDoubleQuote) {
          // Quotes have one level: a second opening mark is a fault but leaves the quote open, so
          // one closing mark still ends it.
          if (quoteOpen) fault(row, "\u201C opened twice");
          quoteOpen = true;
        }
        if (c == kRightDoubleQuote) {
          if (!quoteOpen) fault(row, "\u201D without \u201C");
          quoteOpen = false;
        }
      }
    }
    if (quoteOpen) fault(row, "\u201C is never closed");
  }

  void checkFixedValue(const TableRow& row) {
    if (!hasPairRows(kind_)) return;
    const auto fixed = fixedValue(kind_, row.number);
    if (fixed && row.value != *fixed) {
      fault(row, "must carry " + std::to_string(*fixed) + ", not " + std::to_string(row.value));
    }
    if (!fixed && kind_ == Kind::Hints && row.value == kAnimatedHint) {
      fault(row, "only hint 33 is animated");
    }
  }

  void checkUiRow(const TableRow& row) {
    const bool unused = row.number >= kFirstUnusedUiRow && row.number <= kLastUnusedUiRow;
    if (unused && !row.text.empty()) fault(row, "rows 20 to 28 stay empty");
    if (!unused && row.text.empty()) fault(row, "empty text");
    const std::size_t placeholders = countOccurrences(row.text, kCountdownPlaceholder);
    if (row.number != kCountdownRow) {
      if (placeholders != 0) fault(row, "\"0000\" belongs in row 19 only");
      return;
    }
    if (placeholders != 1) {
      fault(row, "must hold \"0000\" exactly once");
    } else {
      const bool atEnd = std::string_view(row.text).ends_with(kCountdownPlaceholder);
      if (code_ == kCountdownInsideSentence && atEnd) fault(row, "\"0000\" stands inside the Turkish sentence");
      if (code_ != kCountdownInsideSentence && !atEnd) fault(row, "must end with \"0000\"");
    }
  }

  void checkUiTable() {
    if (const TableRow* title = row(kTitleRow)) {
      if (contains(kOwnLetterTitles, code_)) {
        if (title->text == kTitle) fault(*title, "the title is written in this language's letters");
      } else if (title->text != kTitle) {
        fault(*title, "the title is \"Wrenhollow\" in Latin letters");
      }
    }
    for (int number : kMakerRows) {
      const TableRow* maker = row(number);
      if (!maker || (code_ == kOwnLetterMaker.first && number == kOwnLetterMaker.second)) continue;
      if (maker->text.find(kMaker) == std::string::npos) fault(*maker, "must name \"Quorvane Games\" in Latin letters");
    }
    for (const EqualRows& language : equalUiRows()) {
      if (language.code != code_) continue;
      for (const EqualRun& run : language.runs) {
        for (int i = 0; i < run.count; ++i) {
          const TableRow* touch = row(run.first + i);
          const TableRow* click = row(run.second + i);
          if (touch && click && touch->text != click->text) {
            fault(*touch, "must equal row " + std::to_string(click->number) + " in this language");
          }
        }
      }
    }
  }

  void checkGameRow(const TableRow& row) {
    const std::string_view text = row.text;
    // Leaves early because front() and back() below are undefined on an empty view.
    if (text.empty()) {
      fault(row, "empty text");
      return;
    }
    if (text.front() == ' ' || text.back() == ' ') fault(row, "leading or trailing blank");
    const std::size_t dollars = std::count(text.begin(), text.end(), '$');
    if (row.number != kClockRow) {
      if (dollars != 0) fault(row, "dollar signs belong in row 5 only");
      return;
    }
    const std::size_t at = text.find(kClockPlaceholder);
    // Five dollar signs in total and one unbroken run of five together prove a single placeholder:
    // "$$$ $$" fails the search and "$$$$$$" fails the count.
    if (dollars != kClockPlaceholder.size() || at == std::string_view::npos) {
      fault(row, "must hold \"$$$$$\" exactly once and no other dollar sign");
      return;
    }
    const std::size_t after = at + kClockPlaceholder.size();
    if (at == 0 || after == text.size()) {
      fault(row, "needs text before and after \"$$$$$\"");
      return;
    }
    const bool blankBefore = text[at - 1] == ' ';
    const bool blankAfter = text[after] == ' ';
    if (contains(kNoBlankLanguages, code_)) {
      if (blankBefore || blankAfter) fault(row, "no blank beside \"$$$$$\" in this language");
    } else {
      // The bounds tests guard the second byte on each side. "at $$$$$ now" passes: at is 3, after
      // is 8, and bytes 1 and 9 are not blanks.
      const bool oneBefore = blankBefore && at >= 2 && text[at - 2] != ' ';
      const bool oneAfter = blankAfter && after + 1 < text.size() && text[after + 1] != ' ';
      if (!oneBefore || !oneAfter) fault(row, "one blank on each side of \"$$$$$\"");
    }
  }

  void checkHintRow(const TableRow& row) {
    const std::string_view text = row.text;
    // Without exactly one separator there is no clear place to cut, so the other hint checks are
    // skipped.
    if (countOccurrences(text, kHintSeparator) != 1) {
      fault(row, "must hold \" ### \" exactly once");
      return;
    }
    const std::size_t at = text.find(kHintSeparator);
    const std::string_view goal = text.substr(0, at);
    std::string_view solution = text.substr(at + kHintSeparator.size());
    if (goal.empty() || solution.empty()) fault(row, "needs a goal before \" ### \" and a solution after it");
    if (solution.ends_with(' ')) solution.remove_suffix(1);  // a blank after IMAGE does no harm
    const bool image = solution == kImagePlaceholder;
    // Tests the stored value, not the fixed one, so rows whose kind is free are held to the same
    // rule.
    if (row.value != kTextHint && !image) fault(row, "a picture or animated hint's solution is \"IMAGE\"");
    if (row.value == kTextHint && image) fault(row, "a text hint needs a written solution, not \"IMAGE\"");
    if (code_ == kGreek && row.number == kGreekSpacedHintRow) {
      const auto chars = codePoints(text);
      if (std::count(chars.begin(), chars.end(), kZeroWidthSpace) != kGreekZeroWidthSpaces) {
        fault(row, "the Greek first hint holds two zero-width spaces (U+200B)");
      }
    }
  }

  void checkItemRow(const TableRow& row) {
    const ItemName name = splitItemName(row.text);
    if (!name.wellFormed) {
      fault(row, "ends in an asterisk but not in a marker \" *N*\" or \" *N$*\"");
      return;
    }
    // Stays empty for a row without a list entry, which then demands that the name has no marker.
    std::string_view expected;
    for (const MarkerRow& marker : kItemMarkers) {
      if (marker.row == row.number) expected = marker.marker;
    }
    if (name.marker != expected) {
      fault(row, expected.empty() ? std::string("is a plain item and carries no marker")
                                  : "must end in the marker \"" + std::string(expected) + "\"");
    }
    const std::string_view shown = name.shownPart;
    // The return protects the tests below, which read shown.back() and so need at least one
    // character.
    if (shown.empty() || shown.front() == ' ' || shown.back() == ' ') {
      fault(row, "the shown name is empty or has a blank at an end");
      return;
    }
    if (shown.find_first_of("*$") != std::string_view::npos) fault(row, "asterisk or dollar sign outside the marker");
    char digit = 0;
    for (const NumberedRow& numbered : kNumberedItems) {
      if (numbered.row == row.number) digit = numbered.digit;
    }
    const bool endsInDigit = shown.back() >= '0' && shown.back() <= '9';
    if (digit == 0 && endsInDigit) fault(row, "only the numbered duplicates end in a digit");
    if (digit != 0) {
      // Reads the last three bytes, hence the size test: something other than a blank, one blank,
      // the digit. "key 1" passes for row 22; "key1" fails, and so does a name with two blanks
      // before the digit.
      const bool numbered = shown.size() >= 3 && shown.back() == digit && shown[shown.size() - 2] == ' ' &&
                            shown[shown.size() - 3] != ' ';
      if (!numbered) fault(row, std::string("must end in a blank and the digit ") + digit);
    }
  }

  // Compares the full text with digit and marker, so numbered duplicates stay distinct. emplace
  // keeps the first entry, so a third copy is reported against the lowest row, not the second.
  void checkUniqueNames() {
    std::map<std::string_view, int> seen;
    for (const auto& [number, row] : rows_) {
      const auto [it, added] = seen.emplace(row->text, number);
      if (!added) fault(*row, "same name as row " + std::to_string(it->second));
    }
  }

  Kind kind_;
  std::string_view code_;
  std::map<int, const TableRow*> rows_;
  bool anyZeroWidthNonJoiner_ = false;
  TableReport report_;
};

}  // namespace

// Game row 30 gives 1, row 40 gives 0, row 41 gives nullopt and row 477 gives 0. Hints in none of
// the lists, interface texts and item names fall through to the last return.
std::optional<int> fixedValue(Kind kind, int row) {
  if (kind == Kind::Game) {
    if (row > kLastFixedFlagRun && row != kEndingLastRow) return std::nullopt;
    return contains(kCyanRows, row) ? 1 : 0;
  }
  if (kind == Kind::Hints) {
    if (contains(kTextHintRows, row)) return kTextHint;
    if (contains(kPictureHintRows, row)) return kPictureHint;
    if (row == kAnimatedHintRow) return kAnimatedHint;
  }
  return std::nullopt;
}

int defaultValue(Kind kind, int row) { return fixedValue(kind, row).value_or(0); }

TableReport checkTable(Kind kind, std::string_view code, const std::vector<TableRow>& rows) {
  return Checker(kind, code, rows).run();
}

// The first table that holds a row sets the measure for it. If row 50 has 1 in en but 0 in de and
// fr, given in that order, de and fr are each reported against en. The row pointers must not be
// null, and a row absent from a table is not compared there.
std::vector<std::string> checkSameValues(const std::vector<LanguageRows>& tables) {
  std::vector<std::string> faults;
  std::map<int, std::pair<std::string_view, int>> first;  // row -> (language, value) first seen
  for (const auto& [code, rows] : tables) {
    for (const TableRow& row : *rows) {
      const auto [it, added] = first.emplace(row.number, std::make_pair(code, row.value));
      if (!added && it->second.second != row.value) {
        faults.push_back("row " + std::to_string(row.number) + ": " + std::string(code) + " has " +
                         std::to_string(row.value) + " but " + std::string(it->second.first) + " has " +
                         std::to_string(it->second.second));
      }
    }
  }
  return faults;
}

// Sorts a copy, then folds each run from i to j: 12, 5, 2, 4, 6 gives "2, 4-6, 12". Two neighbours
// already form a range, such as "4-5". A repeated number breaks the run and appears again; an
// empty list gives an empty string.
std::string describeRows(const std::vector<int>& rows) {
  std::vector<int> sorted = rows;
  std::sort(sorted.begin(), sorted.end());
  std::string result;
  for (std::size_t i = 0; i < sorted.size();) {
    std::size_t j = i;
    while (j + 1 < sorted.size() && sorted[j + 1] == sorted[j] + 1) ++j;
    if (!result.empty()) result += ", ";
    result += std::to_string(sorted[i]);
    if (j > i) result += "-" + std::to_string(sorted[j]);
    i = j + 1;
  }
  return result;
}

}  // namespace texts
