/*
 * Sets isHitTestable because the area starts at alpha 0; callers attach onTouch and raise alpha on
 * a press.
 */
#include "frontend/options_widgets.h"

namespace wh {

std::shared_ptr<eng::Image> newButtonArea(eng::Group& parent, const std::string& picture, double x, double y) {
  auto area = eng::newImage(&parent, picture, x, y);
  area->blend = eng::BlendMode::Add;
  area->alpha = 0;
  area->isHitTestable = true;
  return area;
}

}  // namespace wh
