#pragma once
// Pieces the front-end screens share: the design-space measures, full-screen pictures and
// sheets, the bracketed captions beside English-worded buttons, the pointer test of the hover
// pictures, and the rule every touch handler starts with.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/display.h"

namespace wh {

// The 960 x 640 design space and its full-screen pictures, centred on it.
inline constexpr double kDesignCentreX = 480, kDesignCentreY = 320;
inline constexpr double kFullScreenWidth = 1440, kFullScreenHeight = 726;
// The main menu's picture; the title scrolls onto it before handing over to the menu.
inline constexpr const char* kMenuBackground = "images/mm_bg.jpg";
// The music list of the front end, started as the splash ends.
inline const std::vector<int> kFrontEndMusic = {1};

// A full-screen picture centred on the design space.
std::shared_ptr<eng::Image> newFullScreenPicture(eng::Group& parent, const std::string& path);
// A black rectangle centred at (x, y), fully transparent.
std::shared_ptr<eng::Shape> newBlackSheet(eng::Group& parent, double x, double y, double w, double h);

// "(" row ")" in white beside a button whose picture carries English words: its left-middle
// point 5 units right of the picture's right edge, at the picture's vertical middle. It shows
// only outside English; in English it exists at alpha 0.
inline constexpr double kCaptionGap = 5;
// With `top` the caption's top edge stands there instead of its middle at the button's middle.
std::shared_ptr<eng::Text> newBracketedCaption(eng::Group& parent, const eng::DisplayObject& button, int uiRow,
                                               double fontSize, std::optional<double> top = std::nullopt);
bool isEnglish();
inline bool captionsShown() { return !isEnglish(); }

// Whether a screen point lies strictly inside the picture's rectangle as drawn (its edges are
// outside).
bool pointerStrictlyInside(const eng::DisplayObject& picture, eng::Point screen);

// Every touch handler of the front end acts only on the phase "began" while input is free.
bool tapAccepted(const eng::TouchEvent& e);

}  // namespace wh
