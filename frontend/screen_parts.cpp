/*
 * Helpers for building pictures, sheets and captions into a parent group, with two input tests.
 * The builders return the new object for the caller to place or animate further, while the tests
 * only read their arguments and the shared input counter.
 */
#include "frontend/screen_parts.h"

#include "shell/game_slots.h"
#include "shell/globals.h"

namespace wh {

std::shared_ptr<eng::Image> newFullScreenPicture(eng::Group& parent, const std::string& path) {
  auto p = eng::newImageRect(&parent, path, kFullScreenWidth, kFullScreenHeight);
  p->x = kDesignCentreX;
  p->y = kDesignCentreY;
  return p;
}

std::shared_ptr<eng::Shape> newBlackSheet(eng::Group& parent, double x, double y, double w, double h) {
  auto r = eng::newRect(&parent, x, y, w, h);
  r->tint = {0, 0, 0};
  r->alpha = 0;
  return r;
}

bool isEnglish() { return userSettings[setting::kLanguage] == "en"; }

std::shared_ptr<eng::Text> newBracketedCaption(eng::Group& parent, const eng::DisplayObject& button, int uiRow,
                                               double fontSize, std::optional<double> top) {
  // The anchor and scale are taken into account: a button 240 wide at x 480 with anchorX 0.5 and
  // scale 1 ends at 480 + 0.5 * 240 = 600, so the caption starts at 605.
  const double right = button.x + (1 - button.anchorX) * button.width * button.xScale;
  const double middle = button.y + (0.5 - button.anchorY) * button.height * button.yScale;
  auto t = eng::newText(&parent, "(" + ui(uiRow) + ")", right + kCaptionGap, top.value_or(middle),
                        {.font = myFont, .size = fontSize}, {1, 1, 1});
  t->anchorX = 0;
  t->anchorY = top ? 0 : 0.5;
  // In English it exists but stays hidden.
  t->alpha = captionsShown() ? 1 : 0;
  t->isVisible = captionsShown();
  return t;
}

bool pointerStrictlyInside(const eng::DisplayObject& picture, eng::Point screen) {
  eng::Point p;
  // A point that cannot be converted into the picture's own coordinates counts as outside.
  if (!picture.contentToLocal(screen, p)) return false;
  const double l = picture.left(), t = picture.top();
  return p.x > l && p.x < l + picture.width && p.y > t && p.y < t + picture.height;
}

bool tapAccepted(const eng::TouchEvent& e) { return e.phase == eng::Phase::Began && busy == 0; }

}  // namespace wh
