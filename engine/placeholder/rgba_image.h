#pragma once
// Placeholders draw into the engine's in-memory picture type, which the renderer takes as is.
#include "engine/core/pixels.h"

namespace eng::placeholder {
using RgbaImage = eng::RgbaImage;
}  // namespace eng::placeholder
