#pragma once
#include <cmath>
#include <cstdint>

namespace eng::text {

// Index of a font face in its FontLibrary, stable for the library's life.
using FaceId = uint16_t;

// FreeType's 26.6 fixed point: sizes and glyph positions inside the layout code.
using Fixed26_6 = long;
inline constexpr double kFixedOne = 64.0;

inline Fixed26_6 toFixed(double v) { return std::lround(v * kFixedOne); }
inline double fromFixed(Fixed26_6 v) { return static_cast<double>(v) / kFixedOne; }

}  // namespace eng::text
