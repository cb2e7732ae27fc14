#pragma once
// Small, valid in-memory tables for the tests, and helpers to break them one rule at a time.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "texts/table_format.h"

namespace texts::fixtures {

// A complete table of the kind that passes every check for that language.
std::vector<TableRow> validRows(Kind kind, std::string_view code);

// The text of one row of validRows(kind, code).
std::string validText(Kind kind, std::string_view code, int number);

// The rows written in the file format.
std::string toFile(Kind kind, const std::vector<TableRow>& rows);

TableRow& rowOf(std::vector<TableRow>& rows, int number);
void removeRow(std::vector<TableRow>& rows, int number);

// A fresh data directory (with its texts/ folder) under the system's temporary folder,
// removed again when the object goes.
class DataDir {
 public:
  DataDir();
  ~DataDir();
  DataDir(const DataDir&) = delete;
  DataDir& operator=(const DataDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  void write(std::string_view fileName, std::string_view bytes) const;  // into texts/
  void writeTable(Kind kind, std::string_view code, const std::vector<TableRow>& rows) const;

 private:
  std::filesystem::path path_;
};

}  // namespace texts::fixtures
