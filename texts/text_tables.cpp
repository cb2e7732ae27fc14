/*
 * Turns a language code or a module name into a file path, reads the file, has it parsed and
 * checked, and returns either the whole table or the reason there is none. The four public loaders
 * go through loadTextRows or loadPairRows, which both rely on loadModule to give rows only when no
 * fault was found. There and in findModule a code is matched against the supported languages
 * before it becomes part of a path. Nothing is cached, so each load reads the disk again.
 */
#include "texts/text_tables.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

#include "texts/languages.h"
#include "texts/table_rules.h"

namespace texts {
namespace {

constexpr std::string_view kModulePrefix = "text_";
constexpr std::string_view kFileExtension = ".tsv";
constexpr std::string_view kTablesFolder = "texts";
// A broken file can hold a fault on every line; the report shows the first ones.
constexpr std::size_t kMaxReportedFaults = 20;

// Binary mode keeps carriage returns, so the checks see the bytes as they are on disk. An empty
// file gives an empty string and goes on to the checks; only a file that cannot be opened or read
// gives nullopt.
std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Every line repeats the path, so it makes sense on its own. With 51 faults the first 20 are
// written out, followed by "and 31 more"; with exactly 20 there is no such line.
std::string joinFaults(const std::string& where, const std::vector<std::string>& faults) {
  std::string message;
  for (std::size_t i = 0; i < faults.size() && i < kMaxReportedFaults; ++i) {
    if (i > 0) message += '\n';
    message += where + ": " + faults[i];
  }
  if (faults.size() > kMaxReportedFaults) {
    message += "\n" + where + ": and " + std::to_string(faults.size() - kMaxReportedFaults) + " more";
  }
  return message;
}

template <class Table>
LoadResult<Table> failed(std::string fault) {
  return {std::nullopt, std::move(fault)};
}

// Interface texts and item names: every row is there, or the load fails.
LoadResult<Rows<std::string>> loadTextRows(const std::filesystem::path& dataDir, Kind kind, std::string_view code) {
  // The module gets the result of checkedLanguage, never the caller's own string, because the code
  // becomes part of the file name.
  ModuleLoad module = loadModule(dataDir, ModuleId{kind, checkedLanguage(code)});
  if (module.state != ModuleLoad::State::Loaded) return failed<Rows<std::string>>(module.fault);
  std::vector<std::string> texts;
  texts.reserve(module.rows.size());
  // Row numbers are dropped here and the position in the vector takes their place, so the rows
  // must arrive complete and in order from 1.
  for (TableRow& row : module.rows) texts.push_back(std::move(row.text));
  return {Rows<std::string>(std::move(texts)), {}};
}

// Game messages and hints: every row is there, or the load fails.
LoadResult<Rows<PairRow>> loadPairRows(const std::filesystem::path& dataDir, Kind kind, std::string_view code) {
  ModuleLoad module = loadModule(dataDir, ModuleId{kind, checkedLanguage(code)});
  if (module.state != ModuleLoad::State::Loaded) return failed<Rows<PairRow>>(module.fault);
  std::vector<PairRow> rows;
  rows.reserve(module.rows.size());
  for (TableRow& row : module.rows) rows.push_back({row.value, std::move(row.text)});
  return {Rows<PairRow>(std::move(rows)), {}};
}

}  // namespace

std::optional<ModuleId> findModule(std::string_view name) {
  if (!name.starts_with(kModulePrefix)) return std::nullopt;
  name.remove_prefix(kModulePrefix.size());
  const std::size_t underscore = name.find('_');
  if (underscore == std::string_view::npos) return std::nullopt;
  const auto kind = kindFromWord(name.substr(0, underscore));
  const std::string_view code = name.substr(underscore + 1);
  // An unknown code has to be refused here, since checkedLanguage below would turn it into English
  // and the wrong module would be found.
  if (!kind || !isSupportedLanguage(code)) return std::nullopt;
  return ModuleId{*kind, checkedLanguage(code)};
}

std::string moduleName(ModuleId id) {
  return std::string(kModulePrefix) + std::string(kindInfo(id.kind).word) + "_" + std::string(id.code);
}

std::filesystem::path moduleFile(const std::filesystem::path& dataDir, ModuleId id) {
  return dataDir / kTablesFolder / (moduleName(id) + std::string(kFileExtension));
}

ModuleLoad loadModule(const std::filesystem::path& dataDir, std::string_view name) {
  const auto id = findModule(name);
  if (!id) return {ModuleLoad::State::Absent, {}, "no text module is named \"" + std::string(name) + "\""};
  return loadModule(dataDir, *id);
}

ModuleLoad loadModule(const std::filesystem::path& dataDir, ModuleId id) {
  const std::filesystem::path path = moduleFile(dataDir, id);
  const auto bytes = readFile(path);
  if (!bytes) return {ModuleLoad::State::Absent, {}, path.string() + ": cannot read the text table"};
  ParsedTable parsed = parseTable(id.kind, *bytes);
  // Runs even when parsing found faults, so one report covers both bad lines and missing rows.
  // Parse faults come first and are the last to be cut.
  TableReport report = checkTable(id.kind, id.code, parsed.rows);
  std::vector<std::string> faults = std::move(parsed.faults);
  faults.insert(faults.end(), report.faults.begin(), report.faults.end());
  // The rows of a broken table are not passed on, so no caller can use half of it.
  if (!faults.empty()) return {ModuleLoad::State::Broken, {}, joinFaults(path.string(), faults)};
  return {ModuleLoad::State::Loaded, std::move(parsed.rows), {}};
}

LoadResult<UIText> loadUIText(const std::filesystem::path& dataDir, std::string_view code) {
  return loadTextRows(dataDir, Kind::UI, code);
}

LoadResult<InventoryNames> loadInventoryNames(const std::filesystem::path& dataDir, std::string_view code) {
  return loadTextRows(dataDir, Kind::InvNames, code);
}

LoadResult<HintsText> loadHintsText(const std::filesystem::path& dataDir, std::string_view code) {
  return loadPairRows(dataDir, Kind::Hints, code);
}

LoadResult<GameText> loadGameText(const std::filesystem::path& dataDir, std::string_view code) {
  return loadPairRows(dataDir, Kind::Game, code);
}

void packagingFault(const std::string& message) {
  std::cerr << "Wrenhollow stops: a text table that ships with the game is missing or broken.\n"
            << message << '\n'
            << "Reinstalling the game restores its data files.\n";
  // Does not return, as the declaration promises; requireTable counts on that when it reads the
  // table right after its check. Destructors of the callers' local objects do not run.
  std::exit(kPackagingFaultExitCode);
}

}  // namespace texts
