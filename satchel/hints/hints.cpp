#include "satchel/hints/hints.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "satchel/hints/hint_33.h"
#include "shell/game_ids.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/savefiles.h"
#include "shell/sound.h"

namespace wh {

namespace {
using eng::Prop;

constexpr int kTitleRow = 9;
constexpr int kShowSolutionRow = 10;
constexpr int kTimeLeftRow = 19;
constexpr std::string_view kTimeLeftPlaceholder = "0000";
constexpr std::string_view kSeparator = " ### ";

enum HintKind { kTextHint = 0, kPictureHint = 1, kAnimatedHint = 2 };

constexpr eng::Color kBlack{0, 0, 0};
constexpr double kTitleSize = 60, kTitleTop = 120;
constexpr double kMessageSize = 38, kMessageWidth = 700, kMessageTop = 200;
constexpr double kCaptionSize = 30, kCaptionTop = 500;
constexpr double kButtonY = 520;
constexpr double kTouchWidth = 550, kTouchHeight = 140;
constexpr eng::Point kSolutionCentre{478, 309};
constexpr double kSolutionWidth = 860, kSolutionHeight = 530;
constexpr double kCentreX = 480;

constexpr double kContentFadeIn = 500;
constexpr double kSolutionFadeIn = 400;
// After the wait has run out on screen: the hint shows, and later the next wait starts (once
// the display's countdown has finished its last tick).
constexpr double kShowAfterWait = 100;
constexpr double kRestartAfterWait = 1100;

void replaceAll(std::string& s, std::string_view what, std::string_view with) {
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
}

// The lowest hint number whose entry of removedHints is 1, or 0 when every hint is solved.
int firstOpenHint() {
  const auto open = std::find(removedHints.begin(), removedHints.end(), 1);
  return open == removedHints.end() ? 0 : int(open - removedHints.begin()) + 1;
}

// Starts the next wait when none runs: the guide does it whenever it is shown.
void startHintWait() {
  if (!hasHud()) return;  // the display counts the wait down; without it none could run
  if (!hintIsDecrementing) {
    hintTimeRemaining = hintDelay;
    saveHintTimeRemaining();
  }
  if (hintTimeRemaining > 0 && !hintIsDecrementing) hud().decrementHint();
}
}  // namespace

HintParts splitHint(std::string_view text) {
  const size_t at = text.find(kSeparator);
  if (at == std::string_view::npos) return {std::string(text), "", false};
  std::string_view rest = text.substr(at + kSeparator.size());
  rest = rest.substr(0, rest.find(kSeparator));
  return {std::string(text.substr(0, at)), std::string(rest), true};
}

std::string formatHintWait(double remainingMs) {
  const long long s = static_cast<long long>(std::floor(remainingMs / 1000));
  char out[16];
  std::snprintf(out, sizeof out, "%lld:%02lld", (s / 60) % 60, s % 60);
  return out;
}

void HintGuide::build(eng::Group& g) {
  auto background = eng::newImageRect(&g, "images/hints_bg.jpg", 1440, 726);
  background->x = 480;
  background->y = 320;
  auto title = eng::newText(&g, ui(kTitleRow), kCentreX, kTitleTop, {.font = myFont, .size = kTitleSize}, kBlack);
  title->anchorY = 0;

  content_ = eng::newGroup(&g);
  message_ = eng::newText(
      content_.get(), "", kCentreX, kMessageTop,
      {.font = myFont, .size = kMessageSize, .wrapWidth = kMessageWidth, .align = eng::TextAlign::Center}, kBlack);
  message_->anchorY = 0;

  active_ = true;
  if (!removedHints.empty()) {
    if (firstOpenHint() == currentHint)
      showHint();
    else
      countdown_ = everyFrame([this](double) { showTimeLeft(); });
  }
  startHintWait();
}

void HintGuide::showHint() {
  const int k = firstOpenHint();
  if (k == 0 || k > int(hintstext.size())) return;  // nothing open, or no row for it
  HintRow& row = hintstext[size_t(k - 1)];
  if (k == hint::kMailboxDial) row.kind = kAnimatedHint;  // always demonstrated, whatever its row says
  shown_ = k;
  kind_ = row.kind;
  parts_ = splitHint(row.text);
  message_->setText(parts_.goal);
  buildSolutionButton();

  if (kind_ == kPictureHint) {
    solution_ = eng::newImageRect(content_.get(), "images/hint_" + std::to_string(k) + ".jpg", kSolutionWidth,
                                  kSolutionHeight);
  } else if (kind_ == kAnimatedHint) {
    module_ = hintSolutions().create(hintSolutionName(k));
    if (module_) {
      solution_ = module_->create();
      content_->insert(solution_);
    }
  }
  if (solution_) {
    solution_->x = kSolutionCentre.x;
    solution_->y = kSolutionCentre.y;
    solution_->alpha = 0;
  }
  content_->alpha = 0;
  eng::engine().to(content_, {{Prop::Alpha, 1}}, {.time = kContentFadeIn});
}

// The caption between a left end, a middle stretched to the caption's width and a right end,
// over a touch area larger than the pictures.
void HintGuide::buildSolutionButton() {
  button_ = eng::newGroup(content_.get());
  auto caption = eng::newText(button_.get(), ui(kShowSolutionRow), kCentreX, kCaptionTop,
                              {.font = myFont, .size = kCaptionSize}, kBlack);
  caption->anchorY = 0;
  const double half = caption->width / 2;
  auto middle = eng::newImage(button_.get(), "images/showsolution_middle.png", kCentreX, kButtonY);
  middle->width = caption->width;
  auto left = eng::newImage(button_.get(), "images/showsolution_left.png", kCentreX - half, kButtonY);
  left->anchorX = 1;
  auto right = eng::newImage(button_.get(), "images/showsolution_right.png", kCentreX + half, kButtonY);
  right->anchorX = 0;
  caption->toFront();

  touchArea_ = eng::newRect(content_.get(), kCentreX, kButtonY, kTouchWidth, kTouchHeight);
  touchArea_->isVisible = false;
  touchArea_->isHitTestable = true;
  touchArea_->onTouch = [this](const eng::TouchEvent& e) { return onSolutionTouch(e); };
}

// One touch: a text hint's solution takes the goal's place; a picture or a demonstration fades
// in over everything (and the demonstration starts once it is in).
bool HintGuide::onSolutionTouch(const eng::TouchEvent& e) {
  if (busy != 0 || e.phase != eng::Phase::Began) return true;
  if (kind_ != kPictureHint && kind_ != kAnimatedHint) {
    playSFX("sfx_click");
    // A row without a separator has no solution to show: its goal stays.
    if (parts_.hasSolution) message_->setText(parts_.solution);
    button_->isVisible = false;
    touchArea_->onTouch = nullptr;
  } else if (solution_ && solution_->alpha == 0) {
    playSFX("sfx_click");
    touchArea_->onTouch = nullptr;
    solutionFade_ = eng::engine().to(solution_, {{Prop::Alpha, 1}}, {.time = kSolutionFadeIn, .onComplete = [this] {
                                                                         solutionFade_ = 0;
                                                                         if (module_ && active_) module_->startAnimation();
                                                                       }});
  }
  return true;
}

// Every frame while the wait runs: the time left. Once it has run out the next hint shows, and
// the next wait starts even if the guide has been left by then.
void HintGuide::showTimeLeft() {
  if (!active_) return;
  if (hintTimeRemaining > 1) {
    std::string line = ui(kTimeLeftRow);
    replaceAll(line, kTimeLeftPlaceholder, formatHintWait(hintTimeRemaining));
    line = "\n" + line;
    if (line != message_->text()) message_->setText(std::move(line));
    return;
  }
  eng::engine().removeFrameListener(countdown_);
  countdown_ = 0;
  after(kShowAfterWait, [this] {
    if (active_) showHint();
  });
  eng::engine().timer(kRestartAfterWait, startHintWait);
}

void HintGuide::cleanUp() {
  active_ = false;
  if (countdown_) eng::engine().removeFrameListener(countdown_);
  countdown_ = 0;
  if (module_) {
    if (solutionFade_) eng::engine().cancelTween(solutionFade_);
    solutionFade_ = 0;
    module_->cleanUp();
  }
}

void registerHintScenes() {
  scenes().add("hints", [] { return std::make_unique<HintGuide>(); });
  hintSolutions().add(hintSolutionName(hint::kMailboxDial), [] { return std::make_unique<Hint33>(); });
}

}  // namespace wh
