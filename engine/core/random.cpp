/*
 * Produces the game's repeatable random numbers. reseed() stretches one seed through splitmix()
 * into the four state words, which next() advances; range() and unit() both draw from next().
 */
#include "engine/core/random.h"

namespace eng {

namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(uint64_t seed) {
  for (auto& s : s_) s = splitmix(seed);
}

uint64_t Random::next() {
  const uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened to 64 bits because the full int range holds 2^32 values, too many for an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t v;
  do v = next();
  while (v >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(v % span));
}

// The top 53 bits fit a double exactly, so the result never rounds up to 1.
double Random::unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

}  // namespace eng
