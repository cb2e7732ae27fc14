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

bool captionsShown() { return userSettings[setting::kLanguage].text() != "en"; }

std::shared_ptr<eng::Text> newBracketedCaption(eng::Group& parent, const eng::DisplayObject& button, int uiRow,
                                               double fontSize) {
  const double right = button.x + button.left() + button.width;
  const double middle = button.y + button.top() + button.height / 2;
  auto t = eng::newText(&parent, "(" + ui(uiRow) + ")", right + kCaptionGap, middle, {.font = myFont, .size = fontSize},
                        {1, 1, 1});
  t->anchorX = 0;
  t->anchorY = 0.5;
  t->alpha = captionsShown() ? 1 : 0;
  return t;
}

bool pointerStrictlyInside(const eng::DisplayObject& picture, eng::Point screen) {
  eng::Point p;
  if (!picture.contentToLocal(screen, p)) return false;
  const double l = picture.left(), t = picture.top();
  return p.x > l && p.x < l + picture.width && p.y > t && p.y < t + picture.height;
}

bool tapAccepted(const eng::TouchEvent& e) { return e.phase == eng::Phase::Began && busy == 0; }

}  // namespace wh
