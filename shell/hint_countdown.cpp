// The hint button's countdown: while the hint guide holds the next hint back, one tick a second
// takes 1000 ms off the wait, saves what is left and lowers the button's fill; the tick that
// finds the wait over flashes the glow and makes the lowest open hint the current one.
#include <algorithm>

#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/savefiles.h"

namespace wh {

namespace {
using eng::Prop;

constexpr double kTick = 1000;
// The fill's mask offset, in units of the multiplier: `kFillDone` once a wait is over, and
// `kFillDone + kFillTravel` with a whole wait ahead.
constexpr double kFillDone = -22;
constexpr double kFillTravel = 42;
constexpr double kGlowInTime = 200;
constexpr double kGlowOutDelay = 200;
constexpr double kGlowOutTime = 1000;
}  // namespace

// Loading a countdown that was running when the game closed starts it again on the display.
void Hud::installHintCountdown() {
  setHintCountdownStarter([] {
    if (hasHud()) hud().decrementHint();
  });
}

void Hud::decrementHint() {
  const double M = m();
  auto& e = eng::engine();
  // One chain of ticks at a time: a fresh start replaces a tick still pending.
  e.cancelTimer(hintTick_);
  hintTick_ = 0;
  if (hintTimeRemaining > 0) {
    hintIsDecrementing = true;
    hintFill->mask->y = (kFillDone + kFillTravel * hintTimeRemaining / hintDelay) * M;
    // A saved value off the 1000 ms grid still ends on 0, which the hint file's saving needs
    // to see to move the current hint.
    hintTimeRemaining = std::max(0.0, hintTimeRemaining - kTick);
    saveHintTimeRemaining();
    hintTick_ = e.timer(kTick, [this] { decrementHint(); }, 1, hintButtonGroup);
    return;
  }
  hintFill->mask->y = kFillDone * M;
  hintIsDecrementing = false;
  e.to(hintGlow, {{Prop::Alpha, 1}}, {.time = kGlowInTime});
  e.to(hintGlow, {{Prop::Alpha, 0}}, {.time = kGlowOutTime, .delay = kGlowOutDelay});
  const auto open = std::find(removedHints.begin(), removedHints.end(), 1);
  if (open != removedHints.end()) {
    currentHint = int(open - removedHints.begin()) + 1;
    saveCurrentHint();
  }
}

}  // namespace wh
