#include "frontend/options_widgets.h"

#include "shell/globals.h"

namespace wh {

namespace {
constexpr double kCaptionGap = 5;
constexpr eng::Color kWhite{1, 1, 1};
}  // namespace

bool englishChosen() { return userSettings[setting::kLanguage] == "en"; }

bool beganWhileFree(const eng::TouchEvent& e) { return e.phase == eng::Phase::Began && busy == 0; }

std::shared_ptr<eng::Image> newButtonArea(eng::Group& parent, const std::string& picture, double x, double y) {
  auto area = eng::newImage(&parent, picture, x, y);
  area->blend = eng::BlendMode::Add;
  area->alpha = 0;
  area->isHitTestable = true;
  return area;
}

std::shared_ptr<eng::Text> newBracketedCaption(eng::Group& parent, int row, const eng::DisplayObject& button,
                                               double top, double size) {
  const double right = button.x + (1 - button.anchorX) * button.width * button.xScale;
  auto caption =
      eng::newText(&parent, "(" + ui(row) + ")", right + kCaptionGap, top, {.font = myFont, .size = size}, kWhite);
  caption->anchorX = 0;
  caption->anchorY = 0;
  caption->isVisible = !englishChosen();
  return caption;
}

}  // namespace wh
