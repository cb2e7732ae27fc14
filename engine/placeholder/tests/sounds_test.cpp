#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "engine/placeholder/sounds.h"
#include "engine/placeholder/tests/test_support.h"

using namespace eng::placeholder;

namespace {

uint32_t le32(const std::vector<std::byte>& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | uint32_t(b[at + size_t(i)]);
  return v;
}

int16_t sampleAt(const std::vector<std::byte>& b, size_t i) {
  return int16_t(uint16_t(b[44 + 2 * i]) | (uint16_t(b[45 + 2 * i]) << 8));
}

}  // namespace

// Every sound is a 16-bit mono PCM WAV as long as the manifest says; no two sound alike.
TEST(Sounds, EverySoundIsAWavOfItsLengthAndDistinct) {
  std::set<std::vector<std::byte>> seen;
  for (const SoundEntry& s : test::repositoryManifest().sounds()) {
    const auto wav = synthesizeWav(s);
    ASSERT_GE(wav.size(), 46u) << s.name;
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0) << s.name;
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0) << s.name;
    EXPECT_EQ(le32(wav, 4), wav.size() - 8) << s.name;
    EXPECT_EQ(le32(wav, 24), uint32_t(kSampleRate)) << s.name;
    EXPECT_EQ(uint32_t(wav[34]), 16u) << s.name;  // bits per sample
    const double ms = le32(wav, 40) / 2.0 / kSampleRate * 1000;
    EXPECT_NEAR(ms, s.lengthMs, 0.1) << s.name;
    EXPECT_TRUE(seen.insert({wav.begin() + 44, wav.end()}).second) << s.name << " sounds like another";
  }
}

TEST(Sounds, LengthsFitTheirUse) {
  const auto& m = test::repositoryManifest();
  const struct {
    const char* name;
    int minMs, maxMs;
  } cases[] = {{"wh_sfx_clockbell", 1500, 3000}, {"sfx_button", 40, 250}, {"sfx_click", 40, 250},
               {"wh_sfx_footsteps_stone", 700, 1500}, {"wh_sfx_waves2", 2000, 10000}, {"game0.mp3", 8000, 60000}};
  for (const auto& c : cases) {
    const SoundEntry* s = m.sound(c.name);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_GE(s->lengthMs, c.minMs) << c.name;
    EXPECT_LE(s->lengthMs, c.maxMs) << c.name;
  }
}

// A loop plays its end straight into its start: the step across the seam is no larger than the
// sound's ordinary steps from one sample to the next.
TEST(Sounds, LoopsHaveNoSeam) {
  for (const SoundEntry& s : test::repositoryManifest().sounds()) {
    if (s.kind != SoundKind::Loop) continue;
    const auto wav = synthesizeWav(s);
    const size_t n = le32(wav, 40) / 2;
    int largest = 0;
    for (size_t i = 1; i < n; ++i) largest = std::max(largest, std::abs(sampleAt(wav, i) - sampleAt(wav, i - 1)));
    const int seam = std::abs(sampleAt(wav, 0) - sampleAt(wav, n - 1));
    EXPECT_LE(seam, largest) << s.name;
  }
}
