// The owner's jellybean counter: a touch raises the keypad panel; three keys are checked only at
// the third, and 2-2-3 opens the counter once the computer receipt has been printed and the
// counter's plans looked at. The digits keyed in are kept in the progress slots and shown on the
// counter's own display on later visits. Behind the opened counter lies the drawer with the
// coffee coupon.
#include <vector>

#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/harbour/candy.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"

namespace wh::harbour::candy {

namespace {
using namespace kit;
using eng::Prop;

constexpr int kDigitSlot[3] = {slot::kJellybeanDigit1, slot::kJellybeanDigit2, slot::kJellybeanDigit3};
constexpr At kSmallDigits[3] = {{694, 495}, {742, 490}, {790, 485}};
constexpr At kLargeDigits[3] = {{467, 511}, {540, 504}, {612, 497}};
const eng::ImageSheet kSmallSheet{.path = "images/wh_imagesheet_jellybeannumbers_sm.png",
                                  .frameWidth = 58, .frameHeight = 70, .numFrames = 10,
                                  .sheetWidth = 300, .sheetHeight = 144};
const eng::ImageSheet kLargeSheet{.path = "images/wh_imagesheet_jellybeannumbers_lg.png",
                                  .frameWidth = 76, .frameHeight = 102, .numFrames = 10,
                                  .sheetWidth = 390, .sheetHeight = 208};

// The counter's outline: its bottom-left corner drawn in to the right, its top-right to the left.
constexpr eng::Corners kCounterShape{.x2 = 120, .x4 = -160};
constexpr double kKeySize = 140;
// A key's dip: down and to the left, then back.
constexpr double kDipX = -5, kDipY = 12, kDipDownMs = 50, kDipBackMs = 100;
constexpr double kPanelFadeMs = 400;
constexpr double kWrongResetMs = 500;
// The opening, from the moment the code is accepted.
constexpr double kPanelAwayAfterMs = 500, kOpenedAfterMs = 1500, kTalkAfterMs = 2000, kOpenedFadeMs = 400;

std::string keyPicture(int key) {
  return "images/wh_closeup_jellybeancounter_btn" + std::to_string(key % 10) + ".png";
}

// A stored key number, read as a cleared position when it is not one of the ten keys.
int storedKey(int position) {
  const Value& v = gameData[kDigitSlot[position]];
  if (!v.isNumber()) return counter::kZeroKey;
  const int k = v.integer();
  return k >= 1 && k <= counter::kKeys ? k : counter::kZeroKey;
}

class Counter : public WorldScene {
 public:
  Counter() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kCounter;
    s.background = Background::fixed("images/wh_closeup_jellybeancounter_bg1.jpg");
    // Everything lies in a stack of its own: the keypad's hotspots live in the panel group, so
    // that they take touches only while the panel shows.
    s.layers = {Layer::Own};
    s.exits = {talkExit(scene::kOwner2, "fade")};  // at the end of the opening
    return s;
  }

  void buildOwn(eng::Group& group) override {
    for (int i = 0; i < 3; ++i) {
      small_[i] = digit(group, kSmallSheet, kSmallDigits[i]);
      small_[i]->blend = eng::BlendMode::Add;
    }
    buildHotspot(group, *this,
                 {.w = 480, .h = 400, .x = counter::kCounterSpot.x, .y = counter::kCounterSpot.y,
                  .claim = Claim::WhenActing,
                  .action = [this](WorldScene&, const Hotspot&) { return raise(); },
                  .corners = kCounterShape});

    panel_ = eng::newGroup(&group);
    panel_->alpha = 0;
    auto veil = eng::newRect(panel_.get(), kCentreX, kCentreY, kFullW, kFullH);
    veil->tint = {0, 0, 0};
    veil->alpha = 0;
    veil->isHitTestable = true;
    veil->onTouch = [this](const eng::TouchEvent&) { return swallowing_; };
    eng::newImage(panel_.get(), "images/wh_closeup_jellybeancounter_bg2.jpg", kCentreX, kCentreY);
    for (int i = 0; i < 3; ++i) large_[i] = digit(*panel_, kLargeSheet, kLargeDigits[i]);
    for (int k = 1; k <= counter::kKeys; ++k) {
      const At at = counter::kKeyPictures[size_t(k - 1)];
      keys_[size_t(k - 1)] = eng::newImage(panel_.get(), keyPicture(k), at.x, at.y);
    }
    closeButton_ =
        eng::newImage(panel_.get(), "images/wh_closeup_boatcontrols_xbutton.png", counter::kClose.x, counter::kClose.y);
    for (int k = 1; k <= counter::kKeys; ++k) {
      const At at = counter::kKeySpots[size_t(k - 1)];
      buildHotspot(*panel_, *this, {.w = kKeySize, .h = kKeySize, .x = at.x, .y = at.y, .claim = Claim::WhenActing, .action = [this, k](WorldScene&, const Hotspot&) {
                                      press(k);
                                      return true;
                                    }});
    }
    buildHotspot(*panel_, *this,
                 {.w = kKeySize, .h = kKeySize, .x = counter::kClose.x, .y = counter::kClose.y, .claim = Claim::WhenActing, .action = [this](WorldScene&, const Hotspot&) {
                    close();
                    return true;
                  }});

    opened_ = eng::newImage(&group, "images/wh_closeup_jellybeancounter_bg3.jpg", kCentreX, kCentreY);
    opened_->alpha = 0;
    showStored();
  }

  static std::shared_ptr<eng::Sprite> digit(eng::Group& parent, const eng::ImageSheet& sheet, At at) {
    auto d = eng::newSprite(&parent, sheet, {{.name = "normal", .start = 1, .count = sheet.numFrames}});
    d->x = at.x;
    d->y = at.y;
    return d;
  }

  // Position i (from 0) of both displays shows key k, or nothing for 0.
  void show(int i, int k) {
    for (auto* d : {&small_[i], &large_[i]}) {
      if (k == 0) {
        (*d)->alpha = 0;
      } else {
        (*d)->setFrame(k);
        (*d)->alpha = 1;
      }
    }
  }
  // The cleared display: 0 at position 1, nothing after it.
  void showCleared() {
    show(0, counter::kZeroKey);
    show(1, 0);
    show(2, 0);
  }
  // What the slots hold; a 10 at position 1 reads as cleared.
  void showStored() {
    if (storedKey(0) == counter::kZeroKey) return showCleared();
    for (int i = 0; i < 3; ++i) show(i, storedKey(i));
  }

  bool raise() {
    holdWhile([this](std::function<void()> done) {
      swallowing_ = true;
      tween(panel_, {{Prop::Alpha, 1}}, {.time = kPanelFadeMs, .onComplete = done});
    });
    return true;
  }

  void press(int key) {
    playSFX(sfx::kKey);
    holdWhile([this, key](std::function<void()> done) {
      if (entry_.size() < 3) entry_.push_back(key);
      const auto& picture = keys_[size_t(key - 1)];
      const At at = counter::kKeyPictures[size_t(key - 1)];
      tween(picture, {{Prop::X, at.x + kDipX}, {Prop::Y, at.y + kDipY}}, {.time = kDipDownMs});
      tween(picture, {{Prop::X, at.x}, {Prop::Y, at.y}},
            {.time = kDipBackMs, .delay = kDipDownMs, .onComplete = [this, done] { keyed(done); }});
    });
  }

  // The key is back in its place: both displays show the entry, the slots keep it, and the third
  // key is checked.
  void keyed(const std::function<void()>& done) {
    for (int i = 0; i < 3; ++i) show(i, 0);
    for (size_t i = 0; i < entry_.size(); ++i) {
      show(int(i), entry_[i]);
      gameData[kDigitSlot[i]] = entry_[i];
    }
    saveGameData();
    if (entry_.size() < 3) return done();
    const bool gates = gameData[slot::kComputerReceiptPrinted].truthy() && gameData[slot::kJellybeanPlansRead].truthy();
    const bool right = std::equal(entry_.begin(), entry_.end(), counter::kCode.begin());
    entry_.clear();
    if (gates && right) return open(done);
    // The slots keep the wrong digits; only the displays clear.
    playSFX(sfx::kIncorrect);
    later(kWrongResetMs, [this, done] {
      showCleared();
      done();
    });
  }

  // The receipt and the plans go (a receipt never taken is simply not found), the counter opens
  // and the owner comes back to talk.
  void open(const std::function<void()>& done) {
    gameData[slot::kJellybeanCounterOpen] = true;
    updateInventory(invName(item::kComputerReceipt), 0);
    updateInventory(invName(item::kJellybeanPlans), 0);
    advanceClockAndSave();
    solveHint(hint::kCounterOpen);
    playSFX(sfx::kCorrect);
    tween(panel_, {{Prop::Alpha, 0}}, {.time = kPanelFadeMs, .delay = kPanelAwayAfterMs});
    later(kOpenedAfterMs, [this] {
      playSFX(sfx::kCounterOpens);
      tween(opened_, {{Prop::Alpha, 1}}, {.time = kOpenedFadeMs});
    });
    later(kTalkAfterMs, [this, done] {
      done();
      openTalk(scene::kOwner2, "fade");
    });
  }

  // Clears the entry, the displays and the slots, and lowers the panel. The button's spring-back
  // outlasts the lock; it is the scene's own tween and ends with the close-up.
  void close() {
    playSFX(sfx::kCloseButton);
    holdWhile([this](std::function<void()> done) {
      entry_.clear();
      showCleared();
      for (int s : kDigitSlot) gameData[s] = counter::kZeroKey;
      saveGameData();
      swallowing_ = false;
      tween(closeButton_, {{Prop::XScale, 0.9}, {Prop::YScale, 0.9}}, {.time = 100});
      tween(closeButton_, {{Prop::XScale, 1}, {Prop::YScale, 1}},
            {.time = 1000, .delay = 100, .easing = eng::ease::outElastic});
      tween(panel_, {{Prop::Alpha, 0}}, {.time = kPanelFadeMs, .onComplete = done});
    });
  }

  std::vector<int> entry_;  // the keys pressed since the display was last cleared, for this visit
  bool swallowing_ = false;
  std::shared_ptr<eng::Sprite> small_[3], large_[3];
  std::shared_ptr<eng::Group> panel_;
  std::array<std::shared_ptr<eng::Image>, counter::kKeys> keys_;
  std::shared_ptr<eng::Image> closeButton_, opened_;
};
}  // namespace

void registerCounterScenes() {
  scenes().add(scene::kCounter, [] { return std::make_unique<Counter>(); });
  scenes().add(scene::kCounterDrawer, [] {
    return std::make_unique<WorldScene>(itemCloseUp({.name = scene::kCounterDrawer,
                                                     .background = "images/wh_closeup_jellybeancounterdrawer_bg.jpg",
                                                     .takenPicture = "images/wh_closeup_jellybeancounterdrawer_coupon.jpg",
                                                     .takenSlot = slot::kJellybeanCouponTaken,
                                                     .itemRow = item::kCoffeeCoupon,
                                                     .textRow = text::kCouponTaken}));
  });
}

}  // namespace wh::harbour::candy
