#pragma once
// Placeholder pixels for a picture from its manifest entry: scene pictures as a flat panel in
// the place's colour lit by the hour, with the place name; cut-outs as rounded shapes with their
// label; masks in black and white; sheets as numbered frames inside their 1-pixel borders; the
// heads-up display's pictures at their multiplier; clue pictures carry their clue in large type.
#include <string_view>

#include "engine/placeholder/manifest.h"
#include "engine/placeholder/rgba_image.h"

namespace eng::placeholder {

// `name` is the name asked for; it differs from the entry's only for a family with "*".
RgbaImage synthesizePicture(const PictureEntry& entry, std::string_view name);

}  // namespace eng::placeholder
