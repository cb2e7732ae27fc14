#pragma once
// A stable hash of a name (FNV-1a), so that every placeholder looks and sounds the same on
// every run and differs from the others.
#include <cstdint>
#include <string_view>

namespace eng::placeholder {

inline uint32_t hashOf(std::string_view s) {
  uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

}  // namespace eng::placeholder
