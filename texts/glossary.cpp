/*
 * Reads a Markdown glossary into named sections of table rows, looks words up in them, and checks
 * one language's glossary against the English one and that language's item table. loadGlossary
 * hands the file's bytes to parseGlossary, which keeps headings and table lines and passes over
 * other text. The lookups scan the parsed rows on every call and go by a cell's position in its
 * row. checkGlossary compares rows directly, then uses both lookups, and gathers its faults
 * instead of stopping at the first.
 */
#include "texts/glossary.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "texts/item_names.h"

namespace texts {
namespace {

constexpr std::string_view kItems = "Items";
constexpr std::string_view kInterfaceTerms = "Interface terms";
// The blanks are part of the separator, so a form such as "and/or" stays whole.
constexpr std::string_view kAlsoSeparator = " / ";
// Item lines: row, English, this language, also written (English: row, English, also written).
constexpr std::size_t kItemRowCell = 0, kItemEnglishCell = 1;

std::string trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return std::string(s);
}

// The line must not be empty, since its first character is dropped unseen. Inner empty cells are
// kept so that positions hold: "| 7 | Key | |" gives "7", "Key" and "".
std::vector<std::string> cells(std::string_view line) {
  line.remove_prefix(1);  // the leading "|"
  // A closing bar left in place would add an empty cell at the end.
  if (!line.empty() && line.back() == '|') line.remove_suffix(1);
  std::vector<std::string> result;
  for (std::size_t at = 0;;) {
    const std::size_t bar = line.find('|', at);
    result.push_back(trimmed(line.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at)));
    if (bar == std::string_view::npos) break;
    at = bar + 1;
  }
  return result;
}

// One empty cell is enough to make a row data, so a line with unfilled cells is not lost as a
// rule.
bool isRule(const std::vector<std::string>& row) {
  return std::all_of(row.begin(), row.end(), [](const std::string& c) {
    return !c.empty() && c.find_first_not_of("-: ") == std::string::npos;
  });
}

// Empty parts are dropped, so an empty cell gives no forms. The separator must not be empty, or
// the search would never move on.
std::vector<std::string> split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t next = text.find(separator, at);
    const std::string part = trimmed(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (!part.empty()) parts.push_back(part);
    if (next == std::string_view::npos) break;
    at = next + separator.size();
  }
  return parts;
}

// The English column is the first one after an Items line's row number.
std::size_t englishCell(std::string_view section) { return section == kItems ? kItemEnglishCell : 0; }

}  // namespace

// The pointer leads into sections and lasts only until that vector changes. Of two sections with
// one name, the first is found.
const GlossarySection* Glossary::section(std::string_view name) const {
  for (const GlossarySection& s : sections)
    if (s.name == name) return &s;
  return nullptr;
}

// Row numbers are compared as text, so a cell reading "07" does not match row 7. The shown name
// comes first in the result; checkGlossary relies on that.
std::vector<std::string> Glossary::itemForms(int row) const {
  const GlossarySection* items = section(kItems);
  if (!items) return {};
  for (const auto& line : items->lines) {
    if (line.size() < 3 || line[kItemRowCell] != std::to_string(row)) continue;
    // English lines: row, English, also written; other languages: row, English, own, also written.
    const std::size_t nameCell = line.size() == 3 ? kItemEnglishCell : kItemEnglishCell + 1;
    // The cell count, not the language, picks the column: with 3 cells the name is cell 1 and the
    // other forms cell 2, with 4 cells they are 2 and 3. Another language's line therefore needs
    // its fourth cell even when that is empty.
    std::vector<std::string> forms{line[nameCell]};
    if (line.size() > nameCell + 1)
      for (std::string& also : split(line[nameCell + 1], kAlsoSeparator)) forms.push_back(std::move(also));
    return forms;
  }
  return {};
}

std::string Glossary::term(std::string_view sectionName, std::string_view english) const {
  const GlossarySection* s = section(sectionName);
  if (!s) return {};
  for (const auto& line : s->lines)
    if (line.size() >= 2 && line[englishCell(sectionName)] == english) return line[englishCell(sectionName) + 1];
  return {};
}

Glossary parseGlossary(std::string_view markdown) {
  Glossary glossary;
  bool headerSeen = false;
  std::istringstream in{std::string(markdown)};
  for (std::string line; std::getline(in, line);) {
    // The blank after the two signs matters: a "### " heading does not match and stays inside its
    // section.
    if (line.starts_with("## ")) {
      glossary.sections.push_back({trimmed(std::string_view(line).substr(3)), {}});
      headerSeen = false;
      continue;
    }
    // Table lines above the first heading are passed over, which also keeps back() below from
    // being called on an empty list.
    if (glossary.sections.empty() || !line.starts_with("|")) continue;
    std::vector<std::string> row = cells(line);
    // Tested before the header, so a rule is never taken for the column names.
    if (isRule(row)) continue;
    if (!headerSeen) {
      headerSeen = true;  // the column names
      continue;
    }
    glossary.sections.back().lines.push_back(std::move(row));
  }
  return glossary;
}

// An existing but empty file gives a glossary without sections, not nullopt.
std::optional<Glossary> loadGlossary(const std::filesystem::path& dataDir, std::string_view code) {
  std::ifstream in(dataDir / "texts" / "glossary" / (std::string(code) + ".md"), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return parseGlossary(bytes.str());
}

std::vector<std::string> checkGlossary(const Glossary& english, const Glossary& glossary, std::string_view code,
                                       const std::vector<TableRow>& itemRows) {
  std::vector<std::string> faults;
  const auto fault = [&](const std::string& what) { faults.push_back("glossary " + std::string(code) + ": " + what); };

  std::vector<std::string> expected, found;
  for (const auto& s : english.sections) expected.push_back(s.name);
  for (const auto& s : glossary.sections) found.push_back(s.name);
  // Comparing whole lists catches missing, extra, repeated and swapped sections alike.
  if (found != expected) {
    std::string list;
    for (const auto& name : expected) list += (list.empty() ? "" : ", ") + name;
    fault("its sections must be those of the English glossary, in its order: " + list);
  }
  for (const GlossarySection& theirs : english.sections) {
    const GlossarySection* ours = glossary.section(theirs.name);
    if (!ours) continue;
    const std::size_t at = englishCell(theirs.name);
    if (ours->lines.size() != theirs.lines.size())
      fault(theirs.name + " has " + std::to_string(ours->lines.size()) + " lines, the English one " +
            std::to_string(theirs.lines.size()));
    // Stops at the shorter table, as a differing line count is already reported. Lines are paired
    // by position, so one inserted line can fault those after it too.
    for (std::size_t i = 0; i < std::min(ours->lines.size(), theirs.lines.size()); ++i) {
      const auto& line = ours->lines[i];
      const std::string& want = theirs.lines[i].at(at);
      // The English glossary itself has no column of another language.
      const bool ownWord = code != "en";
      // The length test must come first, as it covers both cells read here. In Items the English
      // word is cell 1, so another language needs at least 3 cells and English 2; elsewhere it is
      // 2 and 1.
      if (line.size() <= at + (ownWord ? 1 : 0) || line[at] != want) {
        fault(theirs.name + " line " + std::to_string(i + 1) + " must be \"" + want + "\"");
      } else if (ownWord && line[at + 1].empty()) {
        fault(theirs.name + ": \"" + want + "\" has no word in this language");
      }
    }
  }
  for (const TableRow& row : itemRows) {
    const std::vector<std::string> forms = glossary.itemForms(row.number);
    const std::string_view shown = shownItemName(row.text);
    if (forms.empty() || forms.front() != shown)
      fault("item " + std::to_string(row.number) + " must read \"" + std::string(shown) + "\" as the item table has it");
  }
  const std::string hint = glossary.term(kInterfaceTerms, "hint"), clue = glossary.term(kInterfaceTerms, "clue");
  // Two missing words would compare as equal, hence the test for an empty one.
  if (!hint.empty() && hint == clue) fault("\"hint\" (the hint guide) and \"clue\" (a thing in the world) need two words");
  return faults;
}

}  // namespace texts
