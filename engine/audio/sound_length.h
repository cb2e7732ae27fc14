#pragma once
// Playing time of sound files read from their headers, for the backend that plays no sound
// but must end each one when a real device would.
#include <cstddef>
#include <optional>
#include <span>

namespace eng {

// Milliseconds of a RIFF/WAVE file (its data chunk over the byte rate) or of an MPEG audio
// file (its frames' samples over the sample rate); nothing for data that is neither.
std::optional<double> soundLengthMs(std::span<const std::byte> data);

}  // namespace eng
