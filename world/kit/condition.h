#pragma once
// Tests of the progress slots that decide, while a scene is built or touched, what it shows,
// plays and does.
#include <functional>
#include <vector>

#include "shell/globals.h"

namespace wh::kit {

using Condition = std::function<bool()>;

inline Condition always() {
  return [] { return true; };
}
// gameData[slot] holds true.
inline Condition isSet(int slot) {
  return [slot] { return gameData[slot].truthy(); };
}
// The same test at this moment, for code that asks it at once.
inline bool isOn(int slot) { return gameData[slot].truthy(); }
inline Condition isNotSet(int slot) {
  return [slot] { return !gameData[slot].truthy(); };
}
inline Condition stageIs(int slot, int value) {
  return [slot, value] { return gameData[slot] == value; };
}
// The stage read as a whole number, as a person's answers by stage read it: a stage stored as 2.5
// is stage 2, and one that holds no number (a slot never written) is stage 0.
inline Condition atStage(int slot, int value) {
  return [slot, value] { return gameData[slot].integer() == value; };
}
// gameData[first], gameData[first + 1], ... hold these numbers, in order (a puzzle's state block).
inline Condition slotsHold(int first, std::vector<int> values) {
  return [first, values = std::move(values)] {
    for (size_t i = 0; i < values.size(); ++i)
      if (!(gameData[first + int(i)] == values[i])) return false;
    return true;
  };
}
inline Condition allOf(std::vector<Condition> all) {
  return [all = std::move(all)] {
    for (const auto& c : all)
      if (c && !c()) return false;
    return true;
  };
}
// An empty condition holds.
inline bool holds(const Condition& c) { return !c || c(); }

}  // namespace wh::kit
