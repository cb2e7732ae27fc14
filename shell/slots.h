#pragma once
// Container for the numbered slots of the saved state (gameData, userSettings), indexed from 1
// as the game numbers them.
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "shell/value.h"

namespace wh {

class Slots {
 public:
  explicit Slots(size_t count = 0) : v_(count) {}
  size_t size() const { return v_.size(); }
  Value& operator[](int slot) { return v_.at(index(slot)); }
  const Value& operator[](int slot) const { return v_.at(index(slot)); }
  bool operator==(const Slots&) const = default;

 private:
  size_t index(int slot) const {
    if (slot < 1 || size_t(slot) > v_.size()) throw std::out_of_range("slot " + std::to_string(slot));
    return size_t(slot - 1);
  }
  std::vector<Value> v_;
};

}  // namespace wh
