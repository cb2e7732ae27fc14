/*
 * Parses a text table, one row per line, and describes each line it cannot accept. parseTable
 * takes the row limit and value range from the kind's entry in kKinds, then checks row number,
 * order, value field and text in turn. A faulty line is left out of the rows while parsing goes
 * on, so one run can report several lines.
 */
#include "texts/table_format.h"

#include "texts/utf8.h"

namespace texts {
namespace {

// A row number is written in decimal without a leading zero; no kind has more than 4 digits.
constexpr std::size_t kMaxRowDigits = 4;

// The length limit comes before the arithmetic, so value cannot pass 9999 or overflow. Refusing a
// leading zero also rules out row 0.
std::optional<int> parseRowNumber(std::string_view field, int rowCount) {
  if (field.empty() || field.size() > kMaxRowDigits || field[0] == '0') return std::nullopt;
  int value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > rowCount) return std::nullopt;
  return value;
}

// Control characters (C0, DEL, C1) never belong in a text; this also catches the "\r" of a
// file saved with Windows line ends.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Checks one text; returns an empty string when it is fine.
std::string textProblem(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Decoding moves pos on, so the start is kept for the message.
    const std::size_t at = pos;
    const auto c = nextCodePoint(text, pos);
    if (!c) return "invalid UTF-8 at byte " + std::to_string(at) + " of the text";
    if (*c == '\t') return "the text holds a tab";
    if (isControl(*c)) return "the text holds control character " + std::to_string(static_cast<unsigned>(*c));
  }
  return {};
}

}  // namespace

const KindInfo& kindInfo(Kind kind) {
  for (const KindInfo& info : kKinds) {
    if (info.kind == kind) return info;
  }
  return kKinds[0];  // unreachable: every enumerator is in the table
}

std::optional<Kind> kindFromWord(std::string_view word) {
  for (const KindInfo& info : kKinds) {
    if (info.word == word) return info.kind;
  }
  return std::nullopt;
}

ParsedTable parseTable(Kind kind, std::string_view bytes) {
  const KindInfo& info = kindInfo(kind);
  ParsedTable result;
  // This is a fault of its own; the unfinished last line is still parsed below.
  if (!bytes.empty() && bytes.back() != '\n') result.faults.push_back("the last line does not end in a newline");

  int lastRow = 0;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    const auto fault = [&](const std::string& message) {
      result.faults.push_back("line " + std::to_string(lineNumber) + ": " + message);
    };

    if (line.empty()) {
      fault("blank line");
      continue;
    }
    const std::size_t firstTab = line.find('\t');
    if (firstTab == std::string_view::npos) {
      fault("no tab after the row number");
      continue;
    }
    const auto row = parseRowNumber(line.substr(0, firstTab), info.rowCount);
    if (!row) {
      fault("row number must be 1 to " + std::to_string(info.rowCount) + " without leading zeros");
      continue;
    }
    // Rows must rise, but gaps are allowed. lastRow moves only when a row is accepted: after row
    // 3, a row 7 with a bad text leaves it at 3, and a following row 5 is still taken.
    if (*row <= lastRow) {
      fault("row " + std::to_string(*row) + " is repeated or out of order");
      continue;
    }

    TableRow parsed;
    parsed.number = *row;
    std::string_view text = line.substr(firstTab + 1);
    if (hasPairRows(kind)) {
      const std::size_t secondTab = text.find('\t');
      const std::string_view value = text.substr(0, secondTab);
      // Testing the tab's position first makes value[0] valid to read: it turns away an empty
      // field (position 0) as well as a missing tab (npos). For "2", a tab and "Hello" the
      // position is 1 and the value 2.
      if (secondTab != 1 || value[0] < '0' || value[0] > '0' + info.maxValue) {
        fault("row " + std::to_string(*row) + ": the second field must be one digit from 0 to " +
              std::to_string(info.maxValue) + ", followed by a tab");
        continue;
      }
      parsed.value = value[0] - '0';
      text = text.substr(secondTab + 1);
    }
    // For a kind without a value field, a second tab ends up here as a fault of the text. An empty
    // text passes.
    if (const std::string problem = textProblem(text); !problem.empty()) {
      fault("row " + std::to_string(*row) + ": " + problem);
      continue;
    }
    parsed.text = std::string(text);
    lastRow = *row;
    result.rows.push_back(std::move(parsed));
  }
  return result;
}

}  // namespace texts
