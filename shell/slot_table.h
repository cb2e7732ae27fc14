#pragma once
// The typed table of the gameData slots, read from the rows of shell/slot_table.inc: what kind
// of value each slot holds, its new-game value, the region that owns it and the check a value
// read back from a save file must pass.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/slots.h"
#include "shell/value.h"

namespace wh {

enum class SlotKind { flag, number, text };
enum class SlotRegion { shell, town, harbour, coast, north, unused };

// What a value read from a save file must be, beyond its kind.
struct SlotCheck {
  enum class Type { any, clock, range, among, permutation, rangeBlock, arrangement, steps };
  Type type = Type::any;
  double low = 0, high = 0;        // range, rangeBlock, steps: low..high, whole numbers; permutation: low, count
  std::vector<std::string> texts;  // among; arrangement: the texts its block holds, each once
  int count = 1;                   // rangeBlock: the slots of the block, this one first
  double step = 0;                 // steps: only low, low + step, ... up to high (a dial's angles)
};

struct SlotRow {
  int number = 0;
  const char* name = "";
  SlotKind kind = SlotKind::flag;
  Value newGame;
  SlotRegion region = SlotRegion::shell;
  bool provisional = false;  // its owner is not built yet: a load keeps a value of any kind
  SlotCheck check;
  const char* comment = "";
};

// Row i - 1 is slot i, for every slot 1 .. slot::kCount.
const std::vector<SlotRow>& slotTable();

// The slot a name or a number in digits stands for ("kMomStage", "273").
std::optional<int> slotNamed(std::string_view nameOrNumber);

const char* slotKindName(SlotKind kind);
const char* slotRegionName(SlotRegion region);

// The new-game values of a table's slots.
Slots newGameSlots(const std::vector<SlotRow>& table);

// The slots as a save file's lines give them back: line i for slot i, each read as a boolean, a
// number or a text. A slot keeps a value of its row's kind (any kind while provisional) that
// passes its check; every other slot, and every slot past the last line, gets its new-game value.
Slots slotsFromLines(const std::vector<SlotRow>& table, const std::vector<std::string>& lines);

}  // namespace wh
