/*
 * Builds the main menu, animates it and carries out its buttons. A menu button's slot number is
 * also its Button value, and the social buttons' values follow on from the menu's. Touches reach
 * onMenuButton or onSocialButton, which drop taps that come before the slide-in has brought the
 * needed button home, then pass control to one handler per button. The flicker, hover and touch
 * callbacks hold a bare pointer to the scene, so each way out to another scene calls cleanUp()
 * before changeScene.
 */
#include "frontend/main_menu.h"

#include <string>

#include "frontend/instructions.h"
#include "frontend/screen_parts.h"
#include "frontend/web_buttons.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/scene_traits.h"
#include "shell/screen.h"
#include "shell/sound.h"
#include "shell/stager.h"

namespace wh {

namespace {

using eng::Prop;

constexpr double kButtonLeft = 20;

struct MenuButtonSpec {
  const char* base;  // "_up.png" and "_over.png" follow
  int captionRow;
  double top;
  double slideDelay;
  bool hidesPicture;  // pressed, the over picture replaces the button instead of lying over it
};
// The first row shows Start until the opening story has been seen, then Continue.
constexpr MenuButtonSpec kStart{"images/start_btn", 2, 130, 200, true};
constexpr MenuButtonSpec kContinue{"images/continue_btn", 3, 130, 200, true};
// Row i - 1 fills slot i, and onMenuButton casts the slot back to a Button. Reordering these rows
// alone would pair a picture with another button's action.
constexpr std::array<MenuButtonSpec, MainMenu::kMenuButtons - 1> kLowerButtons = {{
    {"images/instructions_btn", 29, 240, 400, false},
    {"images/og_btn", 4, 330, 600, false},
    {"images/options_btn", 5, 425, 800, true},
}};

struct SocialSpec {
  const char* picture;
  double x;
  double popDelay;
  const char* link;  // the button's entry in the address table
};
constexpr std::array<SocialSpec, MainMenu::kSocialButtons> kSocial = {{
    {"images/facebook_btn.png", 60, 1600, "facebook"},
    {"images/twitter_btn.png", 160, 1800, "twitter"},
    {"images/discord_btn.png", 260, 2000, "discord"},
}};
constexpr double kPopMs = 1800, kPopFadeMs = 400;

// The lights: a new alpha from 1 to 30 hundredths every step.
constexpr int kLightMin = 1, kLightMax = 30;
constexpr double kLightWaitMs = 50, kLightFadeMs = 60;

// The new game: everything fades, the picture turns and zooms in, the screen goes black.
constexpr double kFadeOutMs = 500;
// Measured from the tap, the zoom runs from 500 to 3300 ms and the black cover from 2000 to 2800
// ms, so the scene change starts while the picture is still moving.
constexpr double kZoomDelay = 500, kZoomMs = 2800, kZoomRotation = 25, kZoomScale = 8;
constexpr double kZoomCentreX = 350, kZoomCentreY = 320;
constexpr double kCoverDelay = 2000, kCoverFadeMs = 800;
constexpr double kCoverWidth = 1456, kCoverHeight = 736;

const std::vector<int> kStoryMusic = {4};
const std::vector<int> kGameMusic = {2, 3, 4};

size_t index(MainMenu::Button b) { return size_t(b); }

}  // namespace

// Menu buttons come first: a value of kMenuButtons or more selects the social button at i -
// kMenuButtons, and at() throws if there is none.
const eng::Image& MainMenu::picture(Button b) const {
  const size_t i = index(b);
  return i < kMenuButtons ? *buttons_[i].up : *social_.at(i - kMenuButtons);
}

// Null for a social button, which has no over picture; hovering enlarges it instead.
const eng::Image* MainMenu::overPicture(Button b) const {
  return index(b) < kMenuButtons ? buttons_[index(b)].over.get() : nullptr;
}

const eng::Text* MainMenu::caption(Button b) const {
  return index(b) < kMenuButtons ? buttons_[index(b)].caption.get() : nullptr;
}

double MainMenu::homeY(Button b) const { return buttons_.at(index(b)).top; }

void MainMenu::build(eng::Group& g) {
  // Read once per visit, so that the picture, the caption and the action of the first button agree
  // even if the setting changes meanwhile.
  continue_ = userSettings[setting::kStorySeen].truthy();

  pictureGroup_ = eng::newGroup(&g);
  pictureGroup_->x = kDesignCentreX;
  pictureGroup_->y = kDesignCentreY;
  background_ = eng::newImageRect(pictureGroup_.get(), kMenuBackground, kFullScreenWidth, kFullScreenHeight);
  auto lightGroup = eng::newGroup(pictureGroup_.get());
  for (size_t n = 1; n <= kLights; ++n) {
    auto l = eng::newImageRect(lightGroup.get(), "images/wh_mm_light" + std::to_string(n) + ".png", kFullScreenWidth,
                               kFullScreenHeight);
    l->alpha = 0;
    // With additive blending alpha is the strength of the light: at 0 it adds nothing to the
    // background.
    l->blend = eng::BlendMode::Add;
    lights_[n - 1] = l;
  }

  for (size_t i = 0; i < kMenuButtons; ++i) {
    const MenuButtonSpec& s = i == 0 ? (continue_ ? kContinue : kStart) : kLowerButtons[i - 1];
    MenuButton& b = buttons_[i];
    auto topLeftAnchored = [&](const char* suffix) {
      auto p = eng::newImage(&g, std::string(s.base) + suffix, kButtonLeft, s.top);
      // The spec gives the top left corner, so the anchor moves there; `top` can then be compared
      // directly with the picture's y in atHome.
      p->anchorX = p->anchorY = 0;
      return p;
    };
    b.up = topLeftAnchored("_up.png");
    b.over = topLeftAnchored("_over.png");
    b.over->alpha = 0;
    b.caption = newBracketedCaption(g, *b.up, s.captionRow, kCaptionSize);
    b.top = s.top;
    b.slideDelay = s.slideDelay + kSlideExtraDelay;
    b.hidesPicture = s.hidesPicture;
    b.up->onTouch = [this, i](const eng::TouchEvent& e) { return onMenuButton(i, e); };
  }
  for (size_t i = 0; i < kSocialButtons; ++i) {
    social_[i] = eng::newImage(&g, kSocial[i].picture, kSocial[i].x, kSocialY);
    social_[i]->onTouch = [this, i](const eng::TouchEvent& e) { return onSocialButton(i, e); };
  }
  cover_ = newBlackSheet(g, kDesignCentreX, kDesignCentreY, kCoverWidth, kCoverHeight);

  playMusic(kFrontEndMusic);
  // Must follow the loops above, since the slide reads each caption's resting place before moving
  // it away.
  if (fromQVG) slideInMenu();
  if (isDesktop)
    hoverListener_ = eng::engine().onMouseMove([this](const eng::MouseEvent& m) { trackMenuHover(m); }, groupPtr());
  flickerLights();
  hud().changeHUDfromGameToMenu();
}

// Stops what would call back into this scene after it is left. Cancelling the tweens of the lights
// also drops the timing tween on the first one, and the cleared flag keeps flickerLights from
// starting another step. Without a hover listener the id is 0 and nothing is removed, which also
// covers a second call.
void MainMenu::cleanUp() {
  lightsOn_ = false;
  auto& e = eng::engine();
  for (auto& l : lights_) e.cancelTweens(*l);
  if (hoverListener_) e.removeMouseMove(hoverListener_);
  hoverListener_ = 0;
}

void MainMenu::slideInMenu() {
  auto& e = eng::engine();
  for (size_t i = 0; i < kMenuButtons; ++i) {
    MenuButton& b = buttons_[i];
    const double captionHome = b.caption->y;
    b.up->y = kSlideStartY;
    // The picture hangs from its top edge, so half its height further down is its middle. Caption
    // and picture then travel with the same time, delay and easing.
    b.caption->y = kSlideStartY + b.up->height / 2;
    eng::TweenOptions o{.time = kSlideMs, .delay = b.slideDelay, .easing = eng::ease::outQuad};
    // The caption gets its copy of the options before onComplete is set, so the flag is cleared by
    // the picture's tween alone.
    e.to(b.caption, {{Prop::Y, captionHome}}, o);
    // Later visits in this run show the menu in place.
    if (i == 0) o.onComplete = [] { fromQVG = false; };
    e.to(b.up, {{Prop::Y, b.top}}, std::move(o));
  }
  for (size_t i = 0; i < kSocialButtons; ++i) {
    auto& s = social_[i];
    s->alpha = 0;
    s->xScale = s->yScale = kSocialStartScale;
    e.to(s, {{Prop::XScale, 1}, {Prop::YScale, 1}},
         {.time = kPopMs, .delay = kSocial[i].popDelay, .easing = eng::ease::outElastic});
    e.to(s, {{Prop::Alpha, 1}}, {.time = kPopFadeMs, .delay = kSocial[i].popDelay});
  }
}

// Each step lasts 50 ms of waiting and 60 ms of fading, so new alphas are drawn about every 110
// ms. A draw of 7 becomes alpha 0.07.
void MainMenu::flickerLights() {
  if (!lightsOn_) return;
  auto& e = eng::engine();
  const eng::TweenOptions step{.time = kLightFadeMs, .delay = kLightWaitMs};
  for (auto& l : lights_) e.to(l, {{Prop::Alpha, e.random().range(kLightMin, kLightMax) / 100.0}}, step);
  // A tween that changes nothing times the step and starts the next one.
  eng::TweenOptions timing = step;
  timing.onComplete = [this] { flickerLights(); };
  e.to(lights_[0], {}, std::move(timing));
}

// Exact equality works because the picture is created at the same `top` that the slide later takes
// as its target. When there is no slide-in, the button is home from the start.
bool MainMenu::atHome(size_t button) const { return buttons_[button].up->y == buttons_[button].top; }
// Options has the longest slide delay, 800 against 200 to 600 for the others, so it is the last to
// arrive and stands for the whole menu.
bool MainMenu::slideInOver() const { return atHome(index(Button::Options)); }

void MainMenu::trackMenuHover(const eng::MouseEvent& m) {
  // The over pictures don't slide: they wait unseen at the resting places. Showing one earlier
  // would light up a button that has not arrived yet.
  if (busy != 0 || !slideInOver()) return;
  const eng::Point p{m.x, m.y};
  for (auto& b : buttons_) b.over->alpha = pointerStrictlyInside(*b.up, p) ? 1 : 0;
  for (auto& s : social_) s->xScale = s->yScale = pointerStrictlyInside(*s, p) ? kSocialHoverScale : 1;
}

// Asks only that the tapped button itself is home, so the first one can be used while the lower
// ones still slide. Returns true for refused taps as well.
bool MainMenu::onMenuButton(size_t i, const eng::TouchEvent& e) {
  if (!tapAccepted(e) || !atHome(i)) return true;
  MenuButton& b = buttons_[i];
  playSFX("sfx_button");
  // Touch screens have no hover listener, so the over picture is shown here too.
  b.over->alpha = 1;
  if (b.hidesPicture) b.up->isVisible = false;
  switch (Button(i)) {
    case Button::First:
      continue_ ? onContinueButton() : onStartButton();
      break;
    case Button::Instructions:
      onInstructionsButton();
      break;
    case Button::OtherGames:
      onOtherGamesButton();
      break;
    case Button::Options:
      onOptionsButton();
      break;
    default:
      break;
  }
  return true;
}

bool MainMenu::onSocialButton(size_t i, const eng::TouchEvent& e) {
  if (!tapAccepted(e) || !slideInOver()) return true;
  playSFX("sfx_button");
  openWebButton(kSocial[i].link);
  return true;
}

void MainMenu::onStartButton() { beginNewGame(); }

void MainMenu::beginNewGame() {
  // The cover's callback keeps a copy of the lock, which holds it past the end of this method
  // until the screen is black.
  SharedInputLock lock = lockInput();
  playMusic(kStoryMusic);
  auto& e = eng::engine();
  // The first button can be tapped before the social buttons pop in. Their waiting fades to alpha
  // 1 would otherwise work against the fade to 0 below.
  for (auto& s : social_) e.cancelTweens(*s);
  const eng::TweenOptions fade{.time = kFadeOutMs};
  for (auto& b : buttons_)
    for (const eng::ObjectPtr& o : {eng::ObjectPtr(b.up), eng::ObjectPtr(b.over), eng::ObjectPtr(b.caption)})
      e.to(o, {{Prop::Alpha, 0}}, fade);
  for (auto& s : social_) e.to(s, {{Prop::Alpha, 0}}, fade);
  e.to(pictureGroup_,
       {{Prop::Rotation, kZoomRotation},
        {Prop::XScale, kZoomScale},
        {Prop::YScale, kZoomScale},
        {Prop::X, kZoomCentreX},
        {Prop::Y, kZoomCentreY}},
       {.time = kZoomMs, .delay = kZoomDelay});
  // cleanUp waits for this moment so that the lights go on flickering through the zoom.
  e.to(cover_, {{Prop::Alpha, 1}}, {.time = kCoverFadeMs, .delay = kCoverDelay, .onComplete = [this, lock] {
                                      lock.release();
                                      cleanUp();
                                      stager().changeScene("wh_story", "fadetocolor");
                                      hud().changeHUDfromGameToMenu();
                                    }});
}

void MainMenu::onContinueButton() {
  const std::string scene = userSettings[setting::kContinueScene].text();
  // A game closed in a sequence that runs by itself goes on in it, and the display stays in the
  // menu state that sequence is played in: the game's buttons would let the player walk out of
  // it halfway.
  if (!sceneTraits(scene).conversation) hud().changeHUDtoGame();
  playMusic(kGameMusic);
  cleanUp();
  stager().changeScene(scene, "fadetocolor");
}

void MainMenu::onInstructionsButton() {
  cleanUp();
  openInstructions();
}

void MainMenu::onOtherGamesButton() {
  cleanUp();
  stager().changeScene("othergames", "slideRight");
}

void MainMenu::onOptionsButton() {
  cleanUp();
  stager().changeScene("options", "slideDown");
}

}  // namespace wh
