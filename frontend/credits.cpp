#include "frontend/credits.h"

#include "shell/screen.h"
#include "shell/sound.h"
#include "shell/stager.h"

namespace wh {

namespace {
constexpr int kOptionsRow = 5;
}  // namespace

void Credits::build(eng::Group& g) {
  eng::newRect(&g, 480, 320, 1440, 726)->tint = {0, 0, 0};

  picture_ = eng::newImageRect(&g, "images/credits.jpg", 1440, 1564);
  picture_->anchorY = 0;
  picture_->x = 480;
  picture_->y = kFirstTop;

  // The band the button sits on, above the scrolling picture.
  eng::newRect(&g, 480, 596 + yShift, 1440, 88)->tint = {0, 0, 0};

  options_.emplace(g,
                   OverButtonLayout{.picture = "images/options_btn_up.png",
                                    .overPicture = "images/options_btn_over.png",
                                    .x = 480,
                                    .y = 580 + yShift,
                                    .captionRow = kOptionsRow,
                                    .captionY = 560 + yShift},
                   [this] {
                     cleanUp();
                     stager().changeScene("options", "slideRight");
                   });

  playMusic({1});
  after(kStartDelay, [this] { scrollFrom(kFirstTop); });
  options_->trackPointer(groupPtr(), [picture = options_->picture] { return picture->alpha == 1; });
}

void Credits::cleanUp() { options_->stopTracking(); }

// One pass: up to the pause, a rest, on until the picture has left the screen, then again from
// below the screen. The tweens end with the picture.
void Credits::scrollFrom(double top) {
  auto& e = eng::engine();
  picture_->y = top;
  e.to(picture_, {{eng::Prop::Y, kPauseTop}},
       {.time = kPassTime, .onComplete = [this] {
          eng::engine().to(picture_, {{eng::Prop::Y, kEndTop}},
                           {.time = kEndTime, .delay = kPauseTime, .onComplete = [this] { scrollFrom(kRepeatTop); }});
        }});
}

}  // namespace wh
