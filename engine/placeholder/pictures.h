#pragma once
// Placeholder pixels for a picture from its manifest entry: scene pictures as a flat panel in
// the place's colour lit by the hour, with the place name; cut-outs as rounded shapes with their
// label; masks in black and white; sheets as numbered frames inside their 1-pixel borders; the
// heads-up display's pictures at their multiplier; clue pictures carry their clue in large type.
// A location's background also shows where its hotspots are, when the game says so.
#include <string>
#include <string_view>
#include <vector>

#include "engine/placeholder/labels.h"
#include "engine/placeholder/manifest.h"
#include "engine/placeholder/rgba_image.h"

namespace eng::placeholder {

// A place on a background that the player can touch, in the picture's pixels.
struct TouchArea {
  enum class Kind { Way, Look } kind = Kind::Look;  // a way to another place, or something to look at
  Box box;
  std::string label;
};

struct PictureContext {
  const LabelWriter* labels = nullptr;  // null: the built-in font
  std::vector<TouchArea> areas;         // outlined and labelled on the picture
  std::vector<Box>* clueBoxes = nullptr;  // when given, receives the box of every clue written
  std::string language;                 // the reader's, for the label writer (BCP 47)
};

// Pictures that cover the screen lie centred on the design frame, one pixel a design unit. Their
// clear middle is the part that every screen shows and no button of the heads-up display covers
// (the middle of the 960 x 640 frame): a clue written there can be read on any screen, and a frame
// laid over the picture leaves it open.
bool coversTheScreen(int width, int height);
Box clearMiddle(int width, int height);

// `name` is the name asked for; it differs from the entry's only for a family with "*".
RgbaImage synthesizePicture(const PictureEntry& entry, std::string_view name, const PictureContext& context = {});

}  // namespace eng::placeholder
