#pragma once
// The one random source of the game. Seeded, and the same sequence on every platform: it uses
// its own generator (xoshiro256**) and its own integer mapping, not the standard distributions.
#include <cstdint>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);
  uint64_t next();
  // A whole number from lo to hi, both included (as math.random(lo, hi)).
  int range(int lo, int hi);
  // A number in [0, 1).
  double unit();

 private:
  uint64_t s_[4];
};

}  // namespace eng
