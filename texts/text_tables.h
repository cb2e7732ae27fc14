#pragma once
// Loads a language's four text tables (interface texts, game messages, hints, item names)
// from the data directory, checking each table before the game may use it.
//
// A table that fails its checks is a packaging fault: the loaders return the reason, and
// requireTable() reports it on stderr and ends the game, which never runs on half a table.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "texts/table_format.h"

namespace texts {

// A row of the game messages or hints: the colour flag (1 cyan, 0 amber) or the hint kind
// (0 text, 1 picture, 2 animation), and the text.
struct PairRow {
  int value = 0;
  std::string text;
};

// A loaded table, indexed by row number from 1, the way every caller names its rows.
template <class Row>
class Rows {
 public:
  Rows() = default;
  explicit Rows(std::vector<Row> rows) : rows_(std::move(rows)) {}
  int count() const { return static_cast<int>(rows_.size()); }
  const Row& operator[](int row) const { return rows_.at(static_cast<std::size_t>(row) - 1); }
  Row& operator[](int row) { return rows_.at(static_cast<std::size_t>(row) - 1); }

 private:
  std::vector<Row> rows_;
};

using UIText = Rows<std::string>;
using InventoryNames = Rows<std::string>;
using GameText = Rows<PairRow>;
using HintsText = Rows<PairRow>;

// A text module: "text_<kind>_<code>", such as "text_invnames_zh_Hans".
struct ModuleId {
  Kind kind;
  std::string_view code;  // always one of kSupportedLanguages
};

// The module of that name, or nullopt unless both its kind and its language are known.
std::optional<ModuleId> findModule(std::string_view name);
std::string moduleName(ModuleId id);
// Where a module's file lies: <dataDir>/texts/<module name>.tsv.
std::filesystem::path moduleFile(const std::filesystem::path& dataDir, ModuleId id);

// One module read from disk and checked on its own.
struct ModuleLoad {
  enum class State { Loaded, Absent, Broken };
  State state = State::Absent;
  std::vector<TableRow> rows;    // when Loaded
  std::string fault;             // when Absent or Broken: what to report
};

// Reads and checks the module of that name ("text_ui_de"); an unknown name is Absent.
ModuleLoad loadModule(const std::filesystem::path& dataDir, std::string_view name);
ModuleLoad loadModule(const std::filesystem::path& dataDir, ModuleId id);

template <class Table>
struct LoadResult {
  std::optional<Table> table;  // set when the table loaded and passed its checks
  std::string fault;           // otherwise, why not
};

// The tables of a language. `code` comes from the settings file: it is checked against the
// 20 language codes first, and an unknown code loads English.
//
// Every language has all four tables: a missing table, or one that lacks rows, is a fault
// (never patched from English).
LoadResult<UIText> loadUIText(const std::filesystem::path& dataDir, std::string_view code);
LoadResult<HintsText> loadHintsText(const std::filesystem::path& dataDir, std::string_view code);
LoadResult<GameText> loadGameText(const std::filesystem::path& dataDir, std::string_view code);
LoadResult<InventoryNames> loadInventoryNames(const std::filesystem::path& dataDir, std::string_view code);

// The exit status of a game whose data files are broken (as sysexits' EX_DATAERR).
inline constexpr int kPackagingFaultExitCode = 65;

// Reports a broken data file on stderr and ends the process.
[[noreturn]] void packagingFault(const std::string& message);

template <class Table>
Table requireTable(LoadResult<Table> result) {
  if (!result.table) packagingFault(result.fault);
  return std::move(*result.table);
}

}  // namespace texts
