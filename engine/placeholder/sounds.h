#pragma once
// Placeholder sounds: a short 16-bit mono WAV for each effect, distinct per name (the name's
// hash picks pitch and timbre), as long as the manifest says; loops join end to start without a
// click; music tracks are short tunes. SDL_mixer reads WAV from memory whatever the name's
// extension, so "game0.mp3" is served as WAV bytes too.
#include <cstddef>
#include <vector>

#include "engine/placeholder/manifest.h"

namespace eng::placeholder {

inline constexpr int kSampleRate = 22050;

std::vector<std::byte> synthesizeWav(const SoundEntry& entry);

}  // namespace eng::placeholder
