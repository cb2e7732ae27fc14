#pragma once
// The glossaries (texts/glossary/<code>.md): how each language names the game's items, things,
// places, people and interface terms. They are Markdown, written for translators, and every one
// keeps the English one's sections and lines; the checks read their tables.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "texts/table_format.h"

namespace texts {

struct GlossarySection {
  std::string name;                             // the "## " heading
  std::vector<std::vector<std::string>> lines;  // the table's rows below the header, cells trimmed
};

struct Glossary {
  std::vector<GlossarySection> sections;
  const GlossarySection* section(std::string_view name) const;
  // The forms a message may name item `row` by: the shown name and the "also written" forms.
  std::vector<std::string> itemForms(int row) const;
  // This language's word for an English line of a section, or "" when the line is missing.
  std::string term(std::string_view section, std::string_view english) const;
};

Glossary parseGlossary(std::string_view markdown);
// Reads <dataDir>/texts/glossary/<code>.md; nullopt when it cannot be read.
std::optional<Glossary> loadGlossary(const std::filesystem::path& dataDir, std::string_view code);

// The faults of a language's glossary: its sections and lines against the English one's, each
// line's word filled in, its item names against the language's item table, and "hint" and
// "clue" kept as two words.
std::vector<std::string> checkGlossary(const Glossary& english, const Glossary& glossary, std::string_view code,
                                       const std::vector<TableRow>& itemRows);

}  // namespace texts
