/*
 * Holds the screen measures as globals and derives the picture scale from them. measureScreen
 * stores the sizes, takes suffix and multiplier from choosePictureScale, then sets inv_sheet with
 * both. hudPicture reads the stored suffix, so names built before measureScreen carry none.
 */
#include "shell/screen.h"

#include <algorithm>

#include "shell/item_icon.h"

namespace wh {

double deviceWidth = 1136, deviceHeight = 726;
double topInset = 0, leftInset = 0, bottomInset = 0, rightInset = 0;
double scaleFactorRatio = 1;
std::string scaleFactor;
double retinaMultiplier = 1;
double yShift = 0;
std::string myAppStore = "none";
bool isDesktop = true;
bool isAndroid = false;

PictureScale choosePictureScale(double r, double widthLessInsets, bool android) {
  if (r >= 4) {
    // Narrow screens outside Android drop to @3x here, with multiplier 3 rather than 2.3.
    if (widthLessInsets < 1920 && !android) return {"@3x", 3};
    return {"@4x", 4};
  }
  // A long side of 1440 gives ratio 3, so @3x; 1136 gives about 2.37, so @2x.
  if (r > 2.6) return {"@3x", 2.3};
  if (r > 1.5) return {"@2x", 2};
  return {"", 1};
}

void measureScreen(double width, double height, double left, double top, double right, double bottom,
                   bool desktop, bool android) {
  deviceWidth = width;
  deviceHeight = height;
  leftInset = left;
  topInset = top;
  rightInset = right;
  bottomInset = bottom;
  isDesktop = desktop;
  isAndroid = android;
  // The long side: the height in portrait orientation.
  scaleFactorRatio = std::max(width, height) / 480;
  const PictureScale s = choosePictureScale(scaleFactorRatio, width - (left + right), android);
  scaleFactor = s.suffix;
  retinaMultiplier = s.multiplier;
  yShift = 0;
  inv_sheet = inventorySheet(scaleFactor, retinaMultiplier);
}

std::string hudPicture(const std::string& base, const std::string& ext) { return base + scaleFactor + ext; }

}  // namespace wh
