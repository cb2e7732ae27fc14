/*
 * Builds a button whose press handler and pointer listener share one piece of state, the over
 * picture's alpha. A press sets it to 1 before running the callback; after that, only a pointer
 * move accepted while tracking changes it here.
 */
#include "frontend/over_button.h"

#include "frontend/screen_parts.h"
#include "shell/game_slots.h"
#include "shell/globals.h"
#include "shell/screen.h"
#include "shell/sound.h"

namespace wh {

namespace {
constexpr double kCaptionSize = 30;

std::shared_ptr<eng::Image> newPicture(eng::Group& parent, const std::string& path, const OverButtonLayout& layout) {
  auto img = layout.size ? eng::newImageRect(&parent, path, layout.size->width, layout.size->height)
                         : eng::newImage(&parent, path);
  img->x = layout.x;
  img->y = layout.y;
  return img;
}

}  // namespace

OverButton::OverButton(eng::Group& parent, const OverButtonLayout& layout, std::function<void()> press) {
  picture = newPicture(parent, layout.picture, layout);
  over = newPicture(parent, layout.overPicture, layout);
  over->alpha = 0;
  // Captures the over picture itself, not this, so the handler doesn't depend on where the
  // OverButton lives.
  picture->onTouch = [over = over, press = std::move(press)](const eng::TouchEvent& e) {
    if (tapAccepted(e)) {
      playSFX("sfx_button");
      over->alpha = 1;
      press();
    }
    return true;
  };

  caption =
      eng::newText(&parent, "(" + ui(layout.captionRow) + ")", 0, 0, {.font = myFont, .size = kCaptionSize}, {1, 1, 1});
  caption->anchorX = caption->anchorY = 0;
  // x is the picture's centre: at 480 with width 428, the right edge is 694, then the gap.
  caption->x = layout.x + picture->width / 2 + kCaptionGap;
  caption->y = layout.captionY;
  caption->isVisible = userSettings[setting::kLanguage].text() != "en";
}

void OverButton::trackPointer(const eng::ObjectPtr& owner, std::function<bool()> when) {
  // A second call while tracking is ignored, including its owner and condition.
  if (!isDesktop || tracking_) return;
  tracking_ = eng::engine().onMouseMove(
      [picture = picture, over = over, when = std::move(when)](const eng::MouseEvent& m) {
        // While input is locked the highlight stays as it was, so a pressed button keeps its look.
        if (busy != 0 || (when && !when())) return;
        over->alpha = pointerStrictlyInside(*picture, {m.x, m.y}) ? 1 : 0;
      },
      owner);
}

void OverButton::stopTracking() {
  if (!tracking_) return;
  eng::engine().removeMouseMove(tracking_);
  // Zero means not tracking, so repeated stops do nothing and tracking can start again.
  tracking_ = 0;
}

}  // namespace wh
