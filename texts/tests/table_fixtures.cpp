/*
 * Builds tables that pass the checks by giving each row number of a kind a generated text, then
 * treating apart the rows that have a rule of their own, such as the clock row, the item markers
 * and some languages' script rules. A test takes such a table from validRows, breaks it through
 * rowOf or removeRow, and checks it in memory or turns it into file bytes with toFile. DataDir
 * holds such files in a folder of its own for as long as the object lives.
 */
#include "texts/tests/table_fixtures.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <stdexcept>

#include "texts/table_rules.h"
#include "texts/text_tables.h"

namespace texts::fixtures {
namespace {

// Item rows and their markers and digits, as every language carries them.
struct ItemShape {
  int row;
  // Appended as it stands, so it brings its own leading blank. In row 22 the duplicate's digit
  // comes first and the marker last: " 1 *22*".
  std::string_view suffix;
};
constexpr ItemShape kItemShapes[] = {
    {5, " 1"},       {6, " 2"},      {7, " *1*"},     {14, " 2"},      {19, " *2*"},   {20, " *3*"},
    {22, " 1 *22*"}, {24, " *4*"},   {31, " 1"},      {32, " 2"},      {33, " *5*"},   {35, " *6$*"},
    {37, " 2"},      {44, " *7*"},   {45, " *8*"},    {55, " *9*"},    {56, " *10*"},  {65, " *11*"},
    {66, " 1"},      {71, " 2"},     {72, " *12*"},   {76, " *13*"},   {78, " *14*"},  {79, " *15*"},
    {80, " *16*"},   {82, " *17*"},  {83, " *18*"},   {84, " 1 *19*"}, {85, " *20*"},  {86, " 2 *21*"},
    {87, " *23$*"},  {88, " 1 *24*"}, {89, " *25*"}};

// A distinct run of letters per number, so that no plain item name ends in a digit.
std::string letters(int n) {
  // Base 26 with 'a' as zero, lowest digit first and each next one put in front: 27 gives 'b',
  // then 1 gives another 'b', so "bb". Zero would give an empty string.
  std::string result;
  for (; n > 0; n /= 26) result.insert(result.begin(), static_cast<char>('a' + n % 26));
  return result;
}

std::string uiText(int row, std::string_view code) {
  // Touch rows and their click rows read alike, which every language accepts.
  if (row == 40) row = 31;
  // Row 42 becomes 33 and so gets the label of row 33. This has to come before the tests below,
  // which go by the mapped number.
  if (row >= 41 && row <= 48) row -= 9;
  // 54 becomes 51 and 55 becomes 52, while row 53 keeps its number because it must name the maker.
  if (row == 54 || row == 55) row -= 3;
  if (row >= 20 && row <= 28) return {};
  if (row == 1) return code == "ar" ? "\u0631\u064A\u0646\u0647\u0648\u0644\u0648" : code == "el" ? "\u03A1\u03AD\u03BD" : "Wrenhollow";
  if (row == 18 || row == 53) return "more from Quorvane Games";
  // The countdown has to end the sentence except in Turkish, where words must follow it.
  if (row == 19) return code == "tr" ? "0000 wait" : "wait 0000";
  // Persian tables hold zero-width non-joiners inside words.
  if (row == 2 && code == "fa") return "\u0645\u06CC\u200C\u0631\u0648\u062F";
  return "label " + letters(row);
}

}  // namespace

std::vector<TableRow> validRows(Kind kind, std::string_view code) {
  std::vector<TableRow> rows;
  const int count = kindInfo(kind).rowCount;
  for (int n = 1; n <= count; ++n) {
    // The value is set before the text because the hint case reads it to choose between a written
    // solution and IMAGE.
    TableRow row{n, defaultValue(kind, n), {}};
    switch (kind) {
      case Kind::UI: row.text = uiText(n, code); break;
      case Kind::Game:
        // Japanese and Chinese allow no blank beside the placeholder; the other languages need one
        // on each side.
        row.text = n != 5 ? "message " + letters(n)
                          : (code == "ja" || code == "zh_Hans") ? "\u6642\u523B$$$$$\u3067\u3059" : "time $$$$$ pm";
        if (n == 2 && code == "fa") row.text = "\u0646\u0645\u06CC\u200C\u0634\u0648\u062F";
        break;
      case Kind::Hints:
        row.text = "goal " + letters(n) + (row.value == 0 ? " ### solution" : " ### IMAGE");
        if (n == 1 && code == "el") row.text = "\u03B1\u200B\u200B\u03B2 ### \u03BB\u03CD\u03C3\u03B7";
        if (n == 2 && code == "fa") row.text = "\u0645\u06CC\u200C\u0631\u0648\u062F ### \u0631\u0627\u0647";
        break;
      case Kind::InvNames: {
        row.text = "item " + letters(n);
        for (const ItemShape& shape : kItemShapes) {
          if (shape.row == n) row.text += shape.suffix;
        }
        // This replaces the whole text, which loses no marker because row 2 is not among the item
        // shapes.
        if (n == 2 && code == "fa") row.text = "\u0645\u06CC\u200C\u0631\u0648\u062F";
        break;
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string validText(Kind kind, std::string_view code, int number) {
  std::vector<TableRow> rows = validRows(kind, code);
  return rowOf(rows, number).text;
}

std::string toFile(Kind kind, const std::vector<TableRow>& rows) {
  std::string file;
  for (const TableRow& row : rows) {
    file += std::to_string(row.number) + '\t';
    // A game row becomes "5\t1\ttext" and an interface row "3\ttext"; a value written for the
    // wrong kind would shift the fields.
    if (hasPairRows(kind)) file += std::to_string(row.value) + '\t';
    // The last row gets its newline too, since the parser refuses a file without one.
    file += row.text + '\n';
  }
  return file;
}

// Throws on a number that is not there, so a mistaken row in a test shows up at once. The
// reference holds only until rows are added or removed.
TableRow& rowOf(std::vector<TableRow>& rows, int number) {
  const auto it = std::find_if(rows.begin(), rows.end(), [&](const TableRow& r) { return r.number == number; });
  if (it == rows.end()) throw std::out_of_range("no row " + std::to_string(number));
  return *it;
}

void removeRow(std::vector<TableRow>& rows, int number) {
  std::erase_if(rows, [&](const TableRow& r) { return r.number == number; });
}

DataDir::DataDir() {
  std::random_device seed;
  path_ = std::filesystem::temp_directory_path() / ("wh_texts_" + std::to_string(seed()) + std::to_string(seed()));
  std::filesystem::create_directories(path_ / "texts");
}

DataDir::~DataDir() {
  // With an error code remove_all reports a failed removal instead of throwing, and an exception
  // leaving a destructor would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void DataDir::write(std::string_view fileName, std::string_view bytes) const {
  // Binary mode writes the bytes as given; text mode on Windows would turn each newline into a
  // carriage return and newline, which the parser refuses.
  std::ofstream out(path_ / "texts" / fileName, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void DataDir::writeTable(Kind kind, std::string_view code, const std::vector<TableRow>& rows) const {
  write(moduleName({kind, code}) + ".tsv", toFile(kind, rows));
}

}  // namespace texts::fixtures
