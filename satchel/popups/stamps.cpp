// The sheet of stamps: two sides, each with its own text, and a flip button that turns the sheet
// over like a card about its vertical axis. The side shown is remembered; until the button has
// been used once in the game, a glow pulses around it.
#include "satchel/popups/kinds.h"
#include "satchel/popups/popup.h"
#include "satchel/popups/popup_ids.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"

namespace wh::popups {

namespace {

using P = eng::Prop;

constexpr const char* kFront = "stamps_front";
constexpr const char* kBack = "stamps_back";
constexpr const char* kButton = "flipbtn";
constexpr const char* kGlow = "flipglow";
constexpr double kButtonX = 400, kButtonY = -40;
constexpr Pose kSheetAt{.x = -50, .y = -70, .scale = 0.9};
constexpr Area kSheetArea{.w = 1136, .h = 726, .y = 0};
// Half the sheet's width: the fold brings its left edge to the centre line.
constexpr double kHalf = 568, kSkew = 150, kHalfFlip = 500;
constexpr double kGlowGrowth = 1.8, kPulseTime = 1500, kFirstPulse = 1000;

// Folding away: the left corners go to the centre line, the right ones too while the right edge
// shortens. Opening out: the new side starts narrowed with its left edge short.
const std::vector<eng::PropTarget> kFoldedAway = {{P::CornerX1, kHalf},  {P::CornerY1, 0},      {P::CornerX2, kHalf},
                                                  {P::CornerY2, 0},      {P::CornerX3, -kHalf}, {P::CornerY3, -kSkew},
                                                  {P::CornerX4, -kHalf}, {P::CornerY4, kSkew}};
const std::vector<eng::PropTarget> kFoldedIn = {{P::CornerX1, kHalf},  {P::CornerY1, kSkew}, {P::CornerX2, kHalf},
                                                {P::CornerY2, -kSkew}, {P::CornerX3, -kHalf}, {P::CornerY3, 0},
                                                {P::CornerX4, -kHalf}, {P::CornerY4, 0}};
const std::vector<eng::PropTarget> kFlat = {{P::CornerX1, 0}, {P::CornerY1, 0}, {P::CornerX2, 0}, {P::CornerY2, 0},
                                            {P::CornerX3, 0}, {P::CornerY3, 0}, {P::CornerX4, 0}, {P::CornerY4, 0}};

class StampsPopUp : public PopUp {
 public:
  void cleanUp() override {
    pulsing_ = false;
    if (!isSet(slot::kFlipButtonUsed) && glow_) eng::engine().cancelTweens(*glow_);
  }

 protected:
  void buildContent(eng::Group& group) override {
    front_ = gameData[slot::kStampsSide] == 1;
    for (const char* side : {kBack, kFront}) {
      auto holder = eng::newGroup(&group);
      holder->x = kSheetAt.x;
      holder->y = kSheetAt.y;
      holder->xScale = holder->yScale = kSheetAt.scale;
      addParts(*holder, {{.name = side}});
    }
    part(kFront)->alpha = front_ ? 1 : 0;
    part(kBack)->alpha = front_ ? 0 : 1;
    addArea(group, kSheetArea, [this] { popText(front_ ? text::kStampsFront : text::kStampsBack); });

    glow_ = eng::newImage(&group, "images/flipglow.png", kButtonX, kButtonY);
    glow_->alpha = 0;
    glow_->blend = eng::BlendMode::Add;
    registerPart(kGlow, glow_);
    auto button = eng::newImage(&group, "images/flipbtn.jpg", kButtonX, kButtonY);
    button->setMask("images/flipbtn_mask.jpg");
    button->alpha = 0;
    button->xScale = button->yScale = 1.5;
    button->isHitTestable = true;
    // The button takes its own taps; none reaches the sheet under it.
    button->onTouch = [this](const eng::TouchEvent& e) {
      if (busy == 0 && e.phase == eng::Phase::Began) flip();
      return true;
    };
    registerPart(kButton, button);
    auto& e = eng::engine();
    e.to(button, opacity(1), {.time = 500, .delay = 500});
    e.to(button, scale(1), {.time = 1000, .delay = 500, .easing = eng::ease::outElastic});

    pulsing_ = !isSet(slot::kFlipButtonUsed);
    if (pulsing_) after(kFirstPulse, [this] { pulse(); });
  }

 private:
  void pulse() {
    if (!pulsing_) return;
    glow_->alpha = 1;
    glow_->xScale = glow_->yScale = 1;
    eng::engine().to(glow_, {{P::Alpha, 0}, {P::XScale, kGlowGrowth}, {P::YScale, kGlowGrowth}},
                     {.time = kPulseTime, .onComplete = [this] { pulse(); }});
  }

  void flip() {
    if (!isSet(slot::kFlipButtonUsed)) {
      setSlot(slot::kFlipButtonUsed);
      pulsing_ = false;  // the running pulse ends and no other starts
    }
    const std::string shown = front_ ? kFront : kBack, other = front_ ? kBack : kFront;
    const Step turnOver = {{tween({kButton}, scale(0.9), 100),
                            tween({kButton}, scale(1), 1000, 100, eng::ease::outElastic),
                            sound(sfx::kButton), tween({shown}, kFoldedAway, kHalfFlip, 0, eng::ease::inQuad),
                            set({shown}, opacity(0), kHalfFlip), set({other}, kFoldedIn, kHalfFlip),
                            set({other}, opacity(1), kHalfFlip),
                            tween({other}, kFlat, kHalfFlip, kHalfFlip, eng::ease::outQuad)},
                           2 * kHalfFlip};
    play(turnOver, [this] {
      front_ = !front_;
      gameData[slot::kStampsSide] = front_ ? 1 : 0;
      saveGameData();
    });
  }

  bool front_ = true;
  bool pulsing_ = false;  // for this opening only
  std::shared_ptr<eng::Image> glow_;
};

}  // namespace

void addStamps(SceneRegistry& table) {
  table.add(moduleName(12), [] { return std::make_unique<StampsPopUp>(); });
}

}  // namespace wh::popups
