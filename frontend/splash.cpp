#include "frontend/splash.h"

#include <string>

#include "frontend/screen_parts.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "shell/stager.h"

namespace wh {

namespace {

constexpr double kPictureX = 480, kPictureY = 300;
constexpr int kFader = 0;  // the step's target: 0 for the fader, else a picture number
constexpr double kSkipFadeMs = 500;

struct Step {
  int target;
  double delay, time, alpha;
  bool cutBySkip;  // a tap cancels it; picture 1's fade-in may end under the fader
};
// Picture 1 and 2 fade in, picture 3 flickers on, then the screen fades to black.
constexpr std::array<Step, 6> kTimeline = {{
    {1, 200, 800, 1, false},
    {2, 2000, 1000, 1, true},
    {3, 3100, 10, 1, true},
    {3, 3160, 10, 0, true},
    {3, 3220, 10, 1, true},
    {kFader, 4300, 1400, 1, true},
}};

}  // namespace

void Splash::build(eng::Group& g) {
  for (int n = 1; n <= kPictures; ++n) {
    auto p = eng::newImage(&g, "images/qvg" + std::to_string(n) + ".jpg", kPictureX, kPictureY);
    p->alpha = 0;
    pictures_[size_t(n - 1)] = p;
  }
  fader_ = newBlackSheet(g, kDesignCentreX, kDesignCentreY, kFullScreenWidth, kFullScreenHeight);
  fader_->isHitTestable = true;  // any tap on the screen, while it is still transparent
  fader_->onTouch = [this](const eng::TouchEvent& e) { return onSplashTap(e); };

  auto& e = eng::engine();
  for (const Step& s : kTimeline) {
    eng::ObjectPtr target =
        s.target == kFader ? eng::ObjectPtr(fader_) : eng::ObjectPtr(pictures_[size_t(s.target - 1)]);
    eng::TweenOptions o{.time = s.time, .delay = s.delay};
    if (s.target == kFader)
      o.onComplete = [this] {
        for (eng::TweenId id : timeline_) eng::engine().cancelTween(id);
        goToTitle();
      };
    timeline_.push_back(e.to(target, {{eng::Prop::Alpha, s.alpha}}, std::move(o)));
  }
}

bool Splash::onSplashTap(const eng::TouchEvent& t) {
  if (!tapAccepted(t)) return true;
  auto& e = eng::engine();
  for (size_t i = 0; i < kTimeline.size(); ++i)
    if (kTimeline[i].cutBySkip) e.cancelTween(timeline_[i]);
  e.to(fader_, {{eng::Prop::Alpha, 1}}, {.time = kSkipFadeMs, .onComplete = [this, lock = lockInput()] {
                                           lock.release();
                                           goToTitle();
                                         }});
  return true;
}

// The scene change takes the input lock at once for its transition, so no later tap acts.
void Splash::goToTitle() {
  playMusic(kFrontEndMusic);
  stager().changeScene("title", "fade");
}

}  // namespace wh
