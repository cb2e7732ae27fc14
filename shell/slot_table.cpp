#include "shell/slot_table.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "shell/game_slots.h"

namespace wh {

namespace {

// The words the rows of slot_table.inc are written in.
namespace row_words {
constexpr SlotKind flag = SlotKind::flag, number = SlotKind::number, text = SlotKind::text;
constexpr SlotRegion shell = SlotRegion::shell, town = SlotRegion::town, harbour = SlotRegion::harbour,
                     coast = SlotRegion::coast, north = SlotRegion::north, unused = SlotRegion::unused;
// Every row is settled now; the word stays for a row whose owner is not built yet.
[[maybe_unused]] constexpr bool provisional = true;
constexpr bool settled = false;
const SlotCheck any{};
const SlotCheck clock{SlotCheck::Type::clock};
[[maybe_unused]] SlotCheck range(double low, double high) { return {SlotCheck::Type::range, low, high, {}}; }
template <typename... Texts>
SlotCheck among(Texts... texts) {
  return {SlotCheck::Type::among, 0, 0, {std::string(texts)...}};
}
[[maybe_unused]] SlotCheck permutation(double low, int count) { return {SlotCheck::Type::permutation, low, double(count), {}}; }
[[maybe_unused]] SlotCheck rangeBlock(double low, double high, int count) {
  return {SlotCheck::Type::rangeBlock, low, high, {}, count};
}
template <typename... Texts>
SlotCheck arrangement(Texts... texts) {
  return {SlotCheck::Type::arrangement, 0, 0, {std::string(texts)...}, int(sizeof...(Texts))};
}
[[maybe_unused]] SlotCheck steps(double low, double high, double step) {
  return {SlotCheck::Type::steps, low, high, {}, 1, step};
}
}  // namespace row_words

std::vector<SlotRow> buildTable() {
  using namespace row_words;
  return {
#define WH_SLOT(n, name, kind, value, region, status, check, comment) \
  SlotRow{n, #name, kind, Value(value), region, status, check, comment},
#include "shell/slot_table.inc"
#undef WH_SLOT
  };
}

bool isWhole(double v) { return std::isfinite(v) && v == std::floor(v); }

// Every number a slot holds is small (a stage, a digit, a face, an angle, a position); a number
// beyond this, or one that is not finite, can only come from a damaged file.
constexpr double kLargestSlotNumber = 100000;
bool isSlotNumber(const Value& v) {
  return !v.isNumber() || (std::isfinite(v.number()) && std::fabs(v.number()) <= kLargestSlotNumber);
}

// "H:MM" from 5:00 to 10:58, as the evening clock runs.
bool isClock(std::string_view s) {
  const size_t colon = s.find(':');
  if (colon == std::string_view::npos || s.size() - colon != 3) return false;
  const std::string_view hours = s.substr(0, colon), mm = s.substr(colon + 1);
  const auto h = parseNumber(hours);
  if (!h || !isWhole(*h) || *h < 5 || *h > 10 || hours.size() != (*h >= 10 ? 2u : 1u)) return false;
  if (mm[0] < '0' || mm[0] > '9' || mm[1] < '0' || mm[1] > '9') return false;
  return (mm[0] - '0') * 10 + (mm[1] - '0') <= 58;
}

bool ofKind(const Value& v, SlotKind kind) {
  switch (kind) {
    case SlotKind::flag: return v.isBool();
    case SlotKind::number: return v.isNumber();
    case SlotKind::text: return v.isText();
  }
  return false;
}

// The checks of a single value; a permutation is checked over its block afterwards.
bool passes(const SlotCheck& check, const Value& v) {
  switch (check.type) {
    case SlotCheck::Type::any:
    case SlotCheck::Type::permutation: return isSlotNumber(v);
    case SlotCheck::Type::clock: return v.isText() && isClock(v.text());
    case SlotCheck::Type::range:
    case SlotCheck::Type::rangeBlock: {
      if (!v.isNumber()) return false;
      const double n = v.number();
      return isWhole(n) && n >= check.low && n <= check.high;
    }
    case SlotCheck::Type::steps: {
      if (!v.isNumber()) return false;
      const double n = v.number();
      return isWhole(n) && n >= check.low && n <= check.high && check.step > 0 &&
             std::fmod(n - check.low, check.step) == 0;
    }
    case SlotCheck::Type::among:
    case SlotCheck::Type::arrangement:
      return v.isText() && std::find(check.texts.begin(), check.texts.end(), v.text()) != check.texts.end();
  }
  return false;
}

Value readLine(const std::string& line) {
  if (line == "true") return true;
  if (line == "false") return false;
  if (auto n = parseNumber(line)) return *n;
  return line;
}

}  // namespace

const std::vector<SlotRow>& slotTable() {
  static const std::vector<SlotRow> table = buildTable();
  return table;
}

std::optional<int> slotNamed(std::string_view nameOrNumber) {
  if (!nameOrNumber.empty() && std::all_of(nameOrNumber.begin(), nameOrNumber.end(),
                                           [](char c) { return c >= '0' && c <= '9'; })) {
    if (nameOrNumber.size() > 4) return std::nullopt;
    const int n = std::stoi(std::string(nameOrNumber));
    if (n < 1 || n > slot::kCount) return std::nullopt;
    return n;
  }
  for (const SlotRow& row : slotTable())
    if (nameOrNumber == row.name) return row.number;
  return std::nullopt;
}

const char* slotKindName(SlotKind kind) {
  switch (kind) {
    case SlotKind::flag: return "flag";
    case SlotKind::number: return "number";
    case SlotKind::text: return "text";
  }
  return "";
}

const char* slotRegionName(SlotRegion region) {
  switch (region) {
    case SlotRegion::shell: return "shell";
    case SlotRegion::town: return "town";
    case SlotRegion::harbour: return "harbour";
    case SlotRegion::coast: return "coast";
    case SlotRegion::north: return "north";
    case SlotRegion::unused: return "unused";
  }
  return "";
}

Slots newGameSlots(const std::vector<SlotRow>& table) {
  Slots s(table.size());
  for (const SlotRow& row : table) s[row.number] = row.newGame;
  return s;
}

Slots slotsFromLines(const std::vector<SlotRow>& table, const std::vector<std::string>& lines) {
  Slots s = newGameSlots(table);
  for (const SlotRow& row : table) {
    const size_t i = size_t(row.number);
    if (i > lines.size()) continue;
    const Value read = readLine(lines[i - 1]);
    if (row.provisional && row.check.type == SlotCheck::Type::any) {
      if (isSlotNumber(read)) s[row.number] = read;
    } else if (row.check.type == SlotCheck::Type::clock) {
      // The clock is a text that may read as nothing else; check the line as it stands.
      if (isClock(lines[i - 1])) s[row.number] = lines[i - 1];
    } else if (ofKind(read, row.kind) && passes(row.check, read)) {
      s[row.number] = read;
    }
  }
  // A block whose slots only mean something together (a code) falls back whole when any of its
  // lines is missing or fails the block's range.
  for (const SlotRow& row : table) {
    if (row.check.type != SlotCheck::Type::rangeBlock) continue;
    const int first = row.number, count = row.check.count;
    bool whole = first + count - 1 <= int(std::min(table.size(), lines.size()));
    for (int k = 0; whole && k < count; ++k) whole = passes(row.check, readLine(lines[size_t(first + k - 1)]));
    if (!whole)
      for (int k = 0; k < count && first + k <= int(table.size()); ++k) s[first + k] = table[size_t(first + k - 1)].newGame;
  }
  // A block that must hold each of its values once falls back whole when it does not.
  for (const SlotRow& row : table) {
    if (row.check.type != SlotCheck::Type::permutation) continue;
    const int count = int(row.check.high);
    std::vector<bool> seen(size_t(std::max(count, 0)), false);
    bool whole = row.number + count - 1 <= int(table.size());
    for (int k = 0; whole && k < count; ++k) {
      const Value& v = s[row.number + k];
      const double at = v.isNumber() ? v.number() - row.check.low : -1;
      whole = isWhole(at) && at >= 0 && at < count && !seen[size_t(at)];
      if (whole) seen[size_t(at)] = true;
    }
    if (!whole)
      for (int k = 0; k < count && row.number + k <= int(table.size()); ++k)
        s[row.number + k] = table[size_t(row.number + k - 1)].newGame;
  }
  // A block of texts that stand each in one slot (names laid out in an order) falls back whole
  // when any of them is missing, repeated or foreign.
  for (const SlotRow& row : table) {
    if (row.check.type != SlotCheck::Type::arrangement) continue;
    const auto& texts = row.check.texts;
    const int count = row.check.count;
    std::vector<bool> seen(texts.size(), false);
    bool whole = row.number + count - 1 <= int(table.size());
    for (int k = 0; whole && k < count; ++k) {
      const Value& v = s[row.number + k];
      const auto at = v.isText() ? std::find(texts.begin(), texts.end(), v.text()) : texts.end();
      whole = at != texts.end() && !seen[size_t(at - texts.begin())];
      if (whole) seen[size_t(at - texts.begin())] = true;
    }
    if (!whole)
      for (int k = 0; k < count && row.number + k <= int(table.size()); ++k)
        s[row.number + k] = table[size_t(row.number + k - 1)].newGame;
  }
  return s;
}

}  // namespace wh
