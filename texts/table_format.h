#pragma once
// The on-disk form of a text table: one UTF-8 file per module, "text_<kind>_<code>.tsv", one
// line per row in row order, each ending in "\n"; "<row>\t<text>" for interface texts and item
// names, "<row>\t<flag or kind>\t<text>" for game messages and hints. No header, comments or
// blank lines, and no tab, newline or other control character inside a text.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace texts {

enum class Kind { UI, Game, Hints, InvNames };

struct KindInfo {
  Kind kind;
  std::string_view word;  // as in the module name "text_<word>_<code>"
  int rowCount;
  int maxValue;  // largest first member of a pair row; -1 for kinds whose rows are one text
};

inline constexpr std::array<KindInfo, 4> kKinds = {{
    {Kind::UI, "ui", 55, -1},
    {Kind::Game, "game", 477, 1},      // colour flag: 0 amber, 1 cyan
    {Kind::Hints, "hints", 59, 2},     // hint kind: 0 text, 1 picture, 2 animation
    {Kind::InvNames, "invnames", 89, -1},
}};

const KindInfo& kindInfo(Kind kind);
std::optional<Kind> kindFromWord(std::string_view word);
inline bool hasPairRows(Kind kind) { return kindInfo(kind).maxValue >= 0; }

// One row as stored. `value` is the colour flag or hint kind; 0 for one-text kinds.
struct TableRow {
  int number = 0;
  int value = 0;
  std::string text;
};

struct ParsedTable {
  std::vector<TableRow> rows;       // the well-formed lines, in file order
  std::vector<std::string> faults;  // one message per malformed line or file-level problem
};

// Splits a file's bytes into rows. Never throws and never trusts the input: every line that
// breaks the format is reported and left out.
ParsedTable parseTable(Kind kind, std::string_view bytes);

}  // namespace texts
