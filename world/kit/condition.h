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
inline Condition isNotSet(int slot) {
  return [slot] { return !gameData[slot].truthy(); };
}
inline Condition stageIs(int slot, int value) {
  return [slot, value] { return gameData[slot] == value; };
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
