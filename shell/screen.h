#pragma once
// Screen measures taken once at start-up, and the picture scale of the heads-up display.
#include <string>

namespace wh {

extern double deviceWidth, deviceHeight;
extern double topInset, leftInset, bottomInset, rightInset;
extern double scaleFactorRatio;
extern std::string scaleFactor;   // "", "@2x", "@3x" or "@4x"
extern double retinaMultiplier;   // 1, 2, 2.3, 3 or 4
extern double yShift;
extern std::string myAppStore;
extern bool isDesktop;
extern bool isAndroid;

struct PictureScale {
  std::string suffix;
  double multiplier;
};
// From the long side in pixels divided by 480; the strict thresholds are the game's own.
PictureScale choosePictureScale(double ratio, double widthLessInsets, bool android);

// Sets the measures of a screen (start-up and tests).
void measureScreen(double width, double height, double left, double top, double right, double bottom,
                   bool desktop, bool android = false);

// A heads-up display picture: base + scale suffix + extension ("images/menu_btn_up@2x.png").
std::string hudPicture(const std::string& base, const std::string& ext = ".png");

}  // namespace wh
