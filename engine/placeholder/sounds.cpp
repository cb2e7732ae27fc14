#include "engine/placeholder/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string_view>

#include "engine/placeholder/name_hash.h"

namespace eng::placeholder {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLoopCrossfadeMs = 250;

bool has(std::string_view name, std::string_view word) { return name.find(word) != std::string_view::npos; }

// Sounds of rustling, steps, water and crowds are noise; the rest are tones.
bool noisy(std::string_view n) {
  for (auto w : {"footsteps", "stairs", "waves", "water", "fire", "crowd", "snoring", "rope", "rungs",
                 "drip", "wavecrash", "trimivy", "fry", "pour", "fill", "paper", "fabric", "submerge"})
    if (has(n, w)) return true;
  return false;
}

// A tone of a few harmonics whose pitch and timbre come from the name.
struct Voice {
  double freq;
  double harmonics[4];
  double noise;  // share of noise, 0..1
};

Voice voiceFor(std::string_view name) {
  const uint32_t h = hashOf(name);
  Voice v{};
  v.freq = 180.0 * std::pow(2.0, (h % 36) / 12.0);  // three octaves, on the semitones
  for (int i = 0; i < 4; ++i) v.harmonics[i] = ((h >> (6 + 5 * i)) & 31) / 31.0 / (i + 1);
  v.harmonics[0] = 1;
  v.noise = noisy(name) ? 0.85 : 0.05 * ((h >> 28) & 3);
  return v;
}

double tone(const Voice& v, double t, double freq) {
  double s = 0, norm = 0;
  for (int i = 0; i < 4; ++i) {
    s += v.harmonics[i] * std::sin(2 * kPi * freq * (i + 1) * t);
    norm += v.harmonics[i];
  }
  return s / norm;
}

// One-pole low-passed noise, so that noise sounds like surf or steps rather than hiss.
struct Noise {
  std::mt19937 rng;
  double state = 0, smooth;
  Noise(uint32_t seed, double smooth) : rng(seed), smooth(smooth) {}
  double next() {
    const double white = std::uniform_real_distribution<double>(-1, 1)(rng);
    state += (white - state) * smooth;
    return state * 2.5;
  }
};

std::vector<double> effect(std::string_view name, const Voice& v, int n) {
  std::vector<double> out(size_t(n), 0.0);
  Noise noise(hashOf(name) ^ 0x9e3779b9u, 0.25);
  const double len = double(n) / kSampleRate;
  const bool bell = has(name, "bell");
  const bool steps = has(name, "footsteps") || has(name, "stairs") || has(name, "climb");
  const int beats = steps ? 4 : 1;
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kSampleRate;
    double s;
    if (bell) {
      // A struck bell: inharmonic partials that ring and fade.
      s = (std::sin(2 * kPi * v.freq * t) + 0.6 * std::sin(2 * kPi * v.freq * 2.76 * t) +
           0.3 * std::sin(2 * kPi * v.freq * 5.4 * t)) / 1.9 * std::exp(-2.2 * t);
    } else {
      const double slot = len / beats;
      const double local = std::fmod(t, slot);
      const double env = std::min(1.0, local / 0.005) * std::exp(-local / (slot * 0.25));
      const double pitch = v.freq * (1 + 0.15 * std::sin(2 * kPi * t / len));  // a little glide
      s = env * ((1 - v.noise) * tone(v, t, pitch) + v.noise * noise.next());
    }
    out[size_t(i)] = s;
  }
  return out;
}

// A steady sound for a loop: tone and noise with a slow swell; the end is crossfaded into the
// start so the loop has no seam.
std::vector<double> loop(std::string_view name, const Voice& v, int n) {
  const int fade = int(kLoopCrossfadeMs * kSampleRate / 1000);
  std::vector<double> raw(size_t(n + fade));
  Noise noise(hashOf(name), has(name, "wave") ? 0.05 : 0.2);
  const double len = double(n) / kSampleRate;
  const bool ticking = has(name, "clock");
  for (size_t i = 0; i < raw.size(); ++i) {
    const double t = double(i) / kSampleRate;
    const double swell = 0.7 + 0.3 * std::sin(2 * kPi * 2 * t / len);  // two swells a loop
    const double tick = ticking ? std::exp(-std::fmod(t, 0.5) * 60) : 1.0;
    raw[i] = 0.6 * swell * tick * ((1 - v.noise) * tone(v, t, v.freq) + v.noise * noise.next());
  }
  std::vector<double> out(raw.begin(), raw.begin() + n);
  for (int i = 0; i < fade; ++i) {
    const double a = double(i) / fade;
    out[size_t(i)] = raw[size_t(i)] * a + raw[size_t(n + i)] * (1 - a);
  }
  return out;
}

// A short tune: a pentatonic melody over a bass line, in a key and tempo of its own per track.
std::vector<double> tune(std::string_view name, int n) {
  const uint32_t h = hashOf(name);
  static const int pentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16};
  const double root = 196.0 * std::pow(2.0, (h % 7) / 12.0);
  const double beat = 60.0 / (84 + (h >> 4) % 40) / 2;  // eighth notes
  std::mt19937 rng(h);
  std::vector<int> melody(64);
  int step = 3;
  for (auto& m : melody) {
    step = std::clamp(step + int(rng() % 5) - 2, 0, 7);
    m = pentatonic[step];
  }
  // The pitches, worked out once a note rather than once a sample.
  std::vector<double> leadF(melody.size()), bassFs(5);
  for (size_t m = 0; m < melody.size(); ++m) leadF[m] = root * std::pow(2.0, melody[m] / 12.0);
  for (size_t b = 0; b < bassFs.size(); ++b) bassFs[b] = root / 2 * std::pow(2.0, pentatonic[b] / 12.0);
  std::vector<double> out(static_cast<size_t>(n));
  const double len = double(n) / kSampleRate;
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kSampleRate;
    const int k = int(t / beat);
    const double local = t - k * beat;
    const double f = leadF[size_t(k) % melody.size()];
    const double lead = std::sin(2 * kPi * f * t) * std::exp(-local * 5) * std::min(1.0, local / 0.01);
    const int bar = int(t / (beat * 8));
    const double bassF = bassFs[size_t((bar * 3) % 5)];
    const double bass = 0.5 * std::sin(2 * kPi * bassF * t);
    const double edge = std::min({1.0, t / 0.2, (len - t) / 0.5});  // no click at either end
    out[size_t(i)] = 0.55 * edge * (lead + bass) / 1.5;
  }
  return out;
}

void put16(std::vector<std::byte>& b, uint16_t v) {
  b.push_back(std::byte(v & 0xff));
  b.push_back(std::byte(v >> 8));
}
void put32(std::vector<std::byte>& b, uint32_t v) {
  put16(b, uint16_t(v & 0xffff));
  put16(b, uint16_t(v >> 16));
}
void putTag(std::vector<std::byte>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(std::byte(tag[i]));
}

std::vector<std::byte> encodeWav(const std::vector<double>& samples) {
  std::vector<std::byte> b;
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  b.reserve(44 + dataBytes);
  putTag(b, "RIFF");
  put32(b, 36 + dataBytes);
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, 1);  // mono
  put32(b, kSampleRate);
  put32(b, kSampleRate * 2);
  put16(b, 2);
  put16(b, 16);
  putTag(b, "data");
  put32(b, dataBytes);
  for (double s : samples) put16(b, uint16_t(int16_t(std::lround(std::clamp(s, -1.0, 1.0) * 30000))));
  return b;
}

}  // namespace

std::vector<std::byte> synthesizeWav(const SoundEntry& entry) {
  const int n = std::max(1, int(std::lround(entry.lengthMs / 1000.0 * kSampleRate)));
  const Voice v = voiceFor(entry.name);
  switch (entry.kind) {
    case SoundKind::Music: return encodeWav(tune(entry.name, n));
    case SoundKind::Loop: return encodeWav(loop(entry.name, v, n));
    case SoundKind::Effect: break;
  }
  return encodeWav(effect(entry.name, v, n));
}

}  // namespace eng::placeholder
