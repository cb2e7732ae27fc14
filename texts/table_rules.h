#pragma once
// What every text table must satisfy beyond its file format: row counts, the fixed colour
// flags and hint kinds, the placeholders and separators that code finds by bytes, the
// item-name markers, and the script rules of particular languages.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "texts/table_format.h"

namespace texts {

struct TableReport {
  std::vector<std::string> faults;
  std::vector<int> missingRows;  // rows 1..N that the table lacks (each table is a fault then)
};

// Checks one language's table on its own. `code` must be one of the 20 language codes.
TableReport checkTable(Kind kind, std::string_view code, const std::vector<TableRow>& rows);

// The colour flag or hint kind that a row must carry in every language, where the game fixes
// it; nullopt where the row's value is free (but still the same in all languages).
std::optional<int> fixedValue(Kind kind, int row);

// The value a row that no table holds yet gets when loaded: its fixed value, else 0.
int defaultValue(Kind kind, int row);

// Checks that every row has the same flag or kind in all the given tables (pairs of a
// language code and its rows).
using LanguageRows = std::pair<std::string_view, const std::vector<TableRow>*>;
std::vector<std::string> checkSameValues(const std::vector<LanguageRows>& tables);

// "2, 4-9, 12": row numbers in ascending order, runs folded into ranges.
std::string describeRows(const std::vector<int>& rows);

}  // namespace texts
