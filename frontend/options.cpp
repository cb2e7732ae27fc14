#include "frontend/options.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "frontend/options_widgets.h"
#include "frontend/screen_parts.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/screen.h"
#include "shell/sound.h"
#include "shell/stager.h"

namespace wh {

namespace {

using eng::Prop;

// The knob's centre runs along its track from volume 0 at the left end to volume 1 at the right.
constexpr double kTrackLeft = 416;
constexpr double kTrackRight = 880;
constexpr double kTrackLength = kTrackRight - kTrackLeft;
constexpr double kMusicSliderY = 92;
constexpr double kEffectsSliderY = 208;

// The volume labels that replace the picture's English ones: right-aligned boxes ending here.
constexpr double kVolumeLabelRight = 324;
constexpr double kVolumeLabelWidth = 300;
constexpr double kMusicLabelY = 92;
constexpr double kEffectsLabelY = 210;

constexpr double kPressedAlpha = 0.4;
constexpr double kVeilAlpha = 0.7;
constexpr double kBoxClosedScale = 0.8;
constexpr double kBoxOpenMs = 1500;
constexpr double kBoxCloseMs = 200;
constexpr double kVeilFadeMs = 200;
constexpr double kBoxTitleSize = 48;

using settings::kBlack;
namespace row = settings::row;

// The labels and captions of this screen are set smaller in every language but English.
double textSize() { return isEnglish() ? 34 : 28; }

std::shared_ptr<eng::Text> label(eng::Group& parent, int r, double x, double y, double size) {
  return eng::newText(&parent, ui(r), x, y, {.font = myFont, .size = size, .align = eng::TextAlign::Center}, kBlack);
}

// A knob dragged along its track. It keeps the working volume, which reaches the settings only
// when the player leaves the screen, and plays it on its channel while it moves.
class VolumeSlider {
 public:
  VolumeSlider(eng::Group& parent, double volume, double y, int channel) : volume_(volume), channel_(channel) {
    group_ = eng::newGroup(&parent);
    group_->x = kTrackLeft + kTrackLength * volume;
    group_->y = y;
    eng::newImage(group_.get(), "images/slider.png");
    highlight_ = eng::newImage(group_.get(), "images/slider_over.png");
    highlight_->alpha = 0;
    group_->onTouch = [this](const eng::TouchEvent& e) { return onTouch(e); };
  }
  double volume() const { return volume_; }

 private:
  bool onTouch(const eng::TouchEvent& e) {
    if (busy != 0) return false;
    const std::optional<double> x = designX(e);
    if (!x) return true;
    auto& engine = eng::engine();
    switch (e.phase) {
      case eng::Phase::Began:
        // The rest of this touch comes here wherever the finger goes.
        engine.setFocus(group_, e.id);
        grab_ = *x - group_->x;
        highlight_->alpha = 1;
        break;
      case eng::Phase::Moved:
        engine.setFocus(group_, e.id);
        highlight_->alpha = 1;
        group_->x = std::clamp(*x - grab_, kTrackLeft, kTrackRight);
        // Whole design units from the left end: 1 only at the right end itself.
        volume_ = std::floor(group_->x - kTrackLeft) / kTrackLength;
        if (eng::Audio* a = audio()) a->setVolume(channel_, volume_);
        break;
      case eng::Phase::Ended:
      case eng::Phase::Cancelled:
        highlight_->alpha = 0;
        engine.setFocus(nullptr, e.id);
        break;
    }
    return true;
  }
  // The touch in the design space the knob moves in.
  std::optional<double> designX(const eng::TouchEvent& e) const {
    eng::Point p;
    if (!group_->parent() || !group_->parent()->contentToLocal({e.x, e.y}, p)) return std::nullopt;
    return p.x;
  }

  std::shared_ptr<eng::Group> group_;
  std::shared_ptr<eng::Image> highlight_;
  double volume_;
  double grab_ = 0;  // touch x minus knob x when the drag began
  int channel_;
};

class Options final : public Scene {
 protected:
  void build(eng::Group& g) override {
    const double size = textSize();
    auto background = eng::newImageRect(&g, "images/options_bg.jpg", 1440, 726);
    background->x = 480;
    background->y = 320;
    if (!isEnglish()) {
      // The picture's volume labels are English: cover them and set the language's own.
      eng::newImage(&g, "images/options_block.jpg", 186, 148);
      volumeLabel(g, row::kMusicVolume, kMusicLabelY, size);
      volumeLabel(g, row::kEffectsVolume, kEffectsLabelY, size);
    }
    music_ = std::make_unique<VolumeSlider>(g, userSettings[setting::kMusicVolume].number(), kMusicSliderY,
                                            eng::kMusicChannel);
    effects_ = std::make_unique<VolumeSlider>(g, userSettings[setting::kEffectsVolume].number(), kEffectsSliderY,
                                              eng::kFirstEffectChannel);

    auto menuButton = eng::newImage(&g, "images/mainmenu_btn.png", 480, 580 + yShift);
    auto menuPressed = eng::newImage(&g, "images/mainmenu_btn_over.png", 480, 580 + yShift);
    menuPressed->alpha = 0;
    newBracketedCaption(g, *menuButton, row::kMainMenu, size, 560 + yShift);

    auto resetArea = newButtonArea(g, "images/btn_over.png", 248, 344);
    auto languageArea = newButtonArea(g, "images/btn_over.png", 714, 344);
    auto creditsArea = newButtonArea(g, "images/btn_over.png", 480, 472);

    veil_ = eng::newRect(&g, 480, 320, 1440, 726);
    veil_->tint = kBlack;
    veil_->alpha = 0;
    // Only touchable while shown: it keeps every touch outside the box from the screen beneath.
    veil_->onTouch = [](const eng::TouchEvent&) { return busy == 0; };

    label(g, row::kResetGame, 254, 346, size);
    label(g, row::kSelectLanguage, 720, 346, size);
    label(g, row::kCredits, 480, 475, size);
    buildResetBox(g, size);

    resetArea->onTouch = [this](const eng::TouchEvent& e) { return onResetButton(e); };
    const struct {
      eng::DisplayObject& trigger;
      Exit exit;
    } exits[] = {{*menuButton, {menuPressed.get(), 1, "mainmenu", "slideUp"}},
                 {*languageArea, {languageArea.get(), kPressedAlpha, "selectlanguage", "slideRight"}},
                 {*creditsArea, {creditsArea.get(), kPressedAlpha, "credits2", "fade"}}};
    for (const auto& way : exits) {
      way.trigger.onTouch = [this, exit = way.exit](const eng::TouchEvent& e) {
        if (!tapAccepted(e)) return false;
        leave(exit);
        return true;
      };
    }
  }

 private:
  struct Exit {
    eng::DisplayObject* pressedLook;  // lives in the scene's group, as the trigger does
    double pressedAlpha;
    const char* scene;
    const char* effect;
  };

  static void volumeLabel(eng::Group& g, int r, double y, double size) {
    auto t = eng::newText(
        &g, ui(r), kVolumeLabelRight, y,
        {.font = myFont, .size = size, .wrapWidth = kVolumeLabelWidth, .align = eng::TextAlign::Right}, kBlack);
    t->anchorX = 1;
    t->anchorY = 0.5;
  }

  void buildResetBox(eng::Group& g, double size) {
    box_ = eng::newGroup(&g);
    box_->x = 480;
    box_->y = 320;
    box_->alpha = 0;
    auto picture = eng::newImage(box_.get(), "images/resetpop_bg.png");
    picture->onTouch = [](const eng::TouchEvent&) { return busy == 0; };
    eng::newText(box_.get(), ui(row::kResetGame), 0, -70,
                 {.font = myFont, .size = kBoxTitleSize, .align = eng::TextAlign::Center}, kBlack);
    cancel_ = newButtonArea(*box_, "images/btn2_over.png", -202, 72);
    ok_ = newButtonArea(*box_, "images/btn2_over.png", 204, 72);
    label(*box_, row::kCancel, -200, 72, size);
    label(*box_, row::kOk, 214, 72, size);
    cancel_->onTouch = [this](const eng::TouchEvent& e) { return onBoxButton(e, *cancel_, false); };
    ok_->onTouch = [this](const eng::TouchEvent& e) { return onBoxButton(e, *ok_, true); };
  }

  // Every way out stores both working volumes and sets the channels to them, so the volume the
  // player chose is the one that plays from now on.
  void leave(const Exit& exit) {
    playSFX("sfx_button");
    exit.pressedLook->alpha = exit.pressedAlpha;
    userSettings[setting::kMusicVolume] = music_->volume();
    userSettings[setting::kEffectsVolume] = effects_->volume();
    saveUserSettings();
    applyVolumes();
    cleanUp();
    stager().changeScene(exit.scene, exit.effect);
  }

  bool onResetButton(const eng::TouchEvent& e) {
    if (!tapAccepted(e) || box_->alpha != 0) return false;
    playSFX("sfx_button");
    SharedInputLock lock = lockInput();
    box_->xScale = box_->yScale = kBoxClosedScale;
    veil_->alpha = 0;
    cancel_->alpha = ok_->alpha = 0;
    auto& engine = eng::engine();
    engine.to(veil_, {{Prop::Alpha, kVeilAlpha}}, {.time = kVeilFadeMs});
    engine.to(box_, {{Prop::XScale, 1}, {Prop::YScale, 1}, {Prop::Alpha, 1}},
              {.time = kBoxOpenMs, .easing = eng::ease::outElastic, .onComplete = releaser(lock)});
    return true;
  }

  // Cancel and Ok answer only once the box stands fully opened; Ok starts a new game first.
  bool onBoxButton(const eng::TouchEvent& e, eng::DisplayObject& pressed, bool resetsGame) {
    if (!tapAccepted(e) || box_->xScale != 1) return true;
    playSFX("sfx_button");
    SharedInputLock lock = lockInput();
    pressed.alpha = kPressedAlpha;
    if (resetsGame) resetGame();
    auto& engine = eng::engine();
    engine.to(veil_, {{Prop::Alpha, 0}}, {.time = kVeilFadeMs});
    engine.to(box_, {{Prop::XScale, kBoxClosedScale}, {Prop::YScale, kBoxClosedScale}, {Prop::Alpha, 0}},
              {.time = kBoxCloseMs, .onComplete = releaser(lock)});
    return true;
  }

  std::unique_ptr<VolumeSlider> music_, effects_;
  std::shared_ptr<eng::Shape> veil_;
  std::shared_ptr<eng::Group> box_;
  std::shared_ptr<eng::Image> cancel_, ok_;
};

}  // namespace

std::unique_ptr<Scene> makeOptions() { return std::make_unique<Options>(); }

}  // namespace wh
