/*
 * Builds the whole title inside one group, so that a single tween of that group's y moves
 * everything in the scroll. Two loops, the glint and the prompt, keep themselves going: each
 * step's completion starts the next and stores its tween id. An accepted tap places the two
 * pictures below the title and starts the scroll, whose completion stops both loops and then
 * changes the scene.
 */
#include "frontend/title.h"

#include "frontend/screen_parts.h"
#include "shell/screen.h"
#include "shell/sound.h"
#include "shell/stager.h"

namespace wh {

namespace {

using eng::Prop;

constexpr double kGlintY = 240, kGlintScale = 2;
constexpr double kPromptX = 480, kPromptY = 520;
constexpr double kPanelX = 480, kPanelY = 600, kPanelWidth = 700, kPanelHeight = 260;
// At the end of the scroll the menu picture's centre stands on the design space's centre.
constexpr double kScrollEndY = -(Title::kMenuTop + kFullScreenHeight / 2 - kDesignCentreY);

// Anchored at the top edge, so y is where the picture begins and pictures can be stacked by adding
// heights. It stays invisible until the tap places it.
std::shared_ptr<eng::Image> newTopAnchored(eng::Group& parent, const char* path, double w, double h) {
  auto p = eng::newImageRect(&parent, path, w, h);
  p->anchorY = 0;
  p->x = kDesignCentreX;
  p->y = 0;
  p->alpha = 0;
  return p;
}

}  // namespace

void Title::build(eng::Group& g) {
  content_ = eng::newGroup(&g);
  auto& c = *content_;
  background_ = newFullScreenPicture(c, "images/wh_title_bg.jpg");
  background_->alpha = 0;  // takes no touch until it begins to fade in
  background_->onTouch = [this](const eng::TouchEvent& e) { return onTitleTap(e); };

  glintGroup_ = eng::newGroup(&c);
  glintGroup_->setMask("images/wh_title_glintmask.jpg");
  glintGroup_->mask->x = kDesignCentreX;
  glintGroup_->mask->y = kDesignCentreY;
  glint_ = eng::newImage(glintGroup_.get(), "images/title_logoglint.png", kGlintStartX, kGlintY);
  glint_->rotation = kGlintStartRotation;
  glint_->xScale = glint_->yScale = kGlintScale;
  glint_->blend = eng::BlendMode::Add;

  prompt_ = eng::newImage(&c, isDesktop ? "images/clickanywhere.png" : "images/tapanywhere.png", kPromptX, kPromptY);
  prompt_->alpha = 0;
  panel_ = newBlackSheet(c, kPanelX, kPanelY, kPanelWidth, kPanelHeight);
  tall_ = newTopAnchored(c, "images/wh_title_bg2.jpg", kFullScreenWidth, kTallHeight);
  menuBackground_ = newTopAnchored(c, kMenuBackground, kFullScreenWidth, kFullScreenHeight);

  auto& e = eng::engine();
  e.to(background_, {{Prop::Alpha, 1}}, {.time = kBackgroundFadeMs, .delay = kBackgroundDelay});
  sweepGlint(kFirstSweepDelay);
  // The fade ends at 2000 + 1500 = 3500 ms. The first pulse then goes up from an alpha already at
  // 1, so the prompt holds for 1200 ms before it first dims.
  promptTween_ = e.to(prompt_, {{Prop::Alpha, 1}},
                      {.time = kPromptFadeMs, .delay = kPromptDelay, .easing = eng::ease::inQuad, .onComplete = [this] {
                         pulsePrompt(true);
                       }});
}

// Puts the glint back at its start at once, then waits out the delay there. Later sweeps begin
// every 3500 + 2400 = 5900 ms.
void Title::sweepGlint(double delay) {
  glint_->x = kGlintStartX;
  glint_->rotation = kGlintStartRotation;
  glintTween_ =
      eng::engine().to(glint_, {{Prop::X, kGlintEndX}, {Prop::Rotation, kGlintEndRotation}},
                       {.time = kSweepMs, .delay = delay, .easing = eng::ease::inOutQuad, .onComplete = [this] {
                          sweepGlint(kSweepPause);
                        }});
}

// Each call runs one half of the pulse and hands the opposite direction to the next.
void Title::pulsePrompt(bool up) {
  promptTween_ = eng::engine().to(prompt_, {{Prop::Alpha, up ? 1.0 : kPulseLow}},
                                  {.time = kPulseMs,
                                   .easing = up ? eng::ease::outQuad : eng::ease::inQuad,
                                   .onComplete = [this, up] { pulsePrompt(!up); }});
}

// The ids are those of the latest steps, so cancelling them also keeps their completions from
// starting another round.
void Title::cleanUp() {
  auto& e = eng::engine();
  e.cancelTween(glintTween_);
  e.cancelTween(promptTween_);
}

bool Title::onTitleTap(const eng::TouchEvent& t) {
  if (!tapAccepted(t)) return true;
  playSFX("sfx_click");
  // The tall picture spans 726 to 2774 and the menu picture follows, 726 high with its centre at
  // 3137. Scrolling by -2817 brings that centre to 320, the middle of the design space.
  tall_->y = kTallTop;
  tall_->alpha = 1;
  menuBackground_->y = kMenuTop;
  menuBackground_->alpha = 1;
  auto& e = eng::engine();
  e.to(panel_, {{Prop::Alpha, 1}}, {.time = kPanelFadeMs});
  // No input lock while it scrolls: nothing else on the screen listens.
  e.to(content_, {{Prop::Y, kScrollEndY}}, {.time = kScrollMs, .easing = eng::ease::inOutQuad, .onComplete = [this] {
                                              cleanUp();
                                              stager().changeScene("mainmenu");
                                            }});
  background_->onTouch = nullptr;  // one tap only
  return true;
}

}  // namespace wh
