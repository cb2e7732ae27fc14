#pragma once
// The checks a translated table must pass beyond its own file's rules: how each row is written
// (Unicode NFC, no blank at either end, the letters of its script, full-width punctuation and
// the language's own quotation marks), and what it keeps of its English row (no English left,
// the numbers and codes it carries, rows equal where the English ones are, item names in the
// glossary's forms).
#include <string>
#include <string_view>
#include <vector>

#include "texts/glossary.h"
#include "texts/table_format.h"

namespace texts {

// The quotation marks a language puts spoken lines in.
struct QuotationMarks {
  std::string_view open, close;
};
QuotationMarks quotationMarksOf(std::string_view code);

// How the rows of one table are written; English included.
std::vector<std::string> checkWriting(Kind kind, std::string_view code, const std::vector<TableRow>& rows);

// A translation against the English table of its kind and the two glossaries.
struct TranslationInput {
  Kind kind;
  std::string_view code;
  const std::vector<TableRow>& english;
  const std::vector<TableRow>& rows;
  const Glossary& englishGlossary;
  const Glossary& glossary;
};
std::vector<std::string> checkTranslation(const TranslationInput& input);

// The item rows whose names an English text uses, found by the English glossary's forms (whole
// words, the longest name first, so "gravestone rubbing kit" is not also "gravestone rubbing").
std::vector<int> itemsNamedBy(std::string_view englishText, const Glossary& englishGlossary);

}  // namespace texts
