#pragma once
// Names of the userSettings slots and of every gameData slot. The gameData names come from the
// rows of shell/slot_table.inc, so each is declared once, there, for every region.
namespace wh {

namespace setting {
constexpr int kStorySeen = 1;
constexpr int kMusicVolume = 2;
constexpr int kEffectsVolume = 3;
constexpr int kContinueScene = 4;
constexpr int kLanguage = 5;
constexpr int kJournalPagePosition = 6;
constexpr int kUnread = 7;
constexpr int kMapLocation = 8;
constexpr int kCount = 8;
}  // namespace setting

namespace slot {
#define WH_SLOT(number, name, ...) constexpr int name = number;
#include "shell/slot_table.inc"
#undef WH_SLOT

constexpr int kCount = 443;

namespace detail {
// The rows are numbered 1, 2, 3 ... kCount without a gap or a repeat: a row inserted, dropped or
// given another row's number stops the build here.
constexpr int kRowNumbers[] = {
#define WH_SLOT(number, ...) number,
#include "shell/slot_table.inc"
#undef WH_SLOT
};
constexpr bool rowsNumberedInOrder() {
  int expected = 1;
  for (int n : kRowNumbers)
    if (n != expected++) return false;
  return expected == kCount + 1;
}
static_assert(rowsNumberedInOrder(), "shell/slot_table.inc must hold slots 1 to 443, one row each, in order");
}  // namespace detail
}  // namespace slot

}  // namespace wh
