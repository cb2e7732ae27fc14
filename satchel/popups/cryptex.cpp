// The cryptex: a cylinder locked by five strips of symbols. A tap on the closed cryptex shows
// the strips, each column tap turns one strip a symbol on, and the right five symbols open it,
// but only once the embossed card with the combination has been found. Inside lie a fancy card
// and, under it, a gold doubloon, taken by two more taps.
#include <array>
#include <cmath>

#include "satchel/popups/kinds.h"
#include "satchel/popups/popup.h"
#include "satchel/popups/popup_ids.h"
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"

namespace wh::popups {

namespace {

using P = eng::Prop;

constexpr int kStrips = 5;
constexpr int kSymbols = 5;
constexpr std::array<int, kStrips> kCombination = {1, 2, 2, 4, 1};
// A strip picture is eight cells of 128 stacked; its symbols repeat after five, so a strip at
// kStripBottom shows what it shows at kStripTop.
constexpr double kCell = 128, kStripTop = -320, kStripBottom = kStripTop + kSymbols * kCell;
constexpr std::array<double, kStrips> kStripX = {-252, -124, 4, 132, 260};
constexpr std::array<double, kStrips> kColumnX = {-256, -128, 0, 128, 256};
constexpr double kColumnY = -60;
// The first check waits until the opening spring-in has nearly settled.
constexpr double kFirstCheck = 1100;

constexpr const char* kClosed = "closed";
constexpr const char* kStripView = "strips";
constexpr const char* kTop = "cryptex_top";
constexpr const char* kTopShadow = "cryptex_topshadow";
constexpr const char* kCard = "cryptex_businesscard";
constexpr const char* kDoubloon = "cryptex_doubloon";

// Opened: the lid pulled off and the card (then the doubloon) lying inside.
constexpr Pose kClosedAt{.y = -80}, kOpenedAt{.x = 100, .y = -100};
constexpr double kTopOffX = -160, kTopOffY = 45;
constexpr double kDoubloonOutX = -40, kDoubloonOutY = 120, kDoubloonLean = -10;

bool isOpen() { return isSet(slot::kCryptexOpen) && isSet(slot::kCryptexOpenToo); }

// A strip's position, read as one of its five symbols whatever the progress file held.
int stripPosition(int strip) {
  const double v = gameData[kCryptexStripBase + strip].number();
  const int n = std::isfinite(v) ? int(std::fmod(std::trunc(v), kSymbols)) : 0;
  return (n + kSymbols) % kSymbols;
}

bool combinationSet() {
  for (int i = 1; i <= kStrips; ++i)
    if (stripPosition(i) != kCombination[size_t(i - 1)]) return false;
  return true;
}

std::vector<eng::PropTarget> leaning(double dx) { return {{P::CornerX1, dx}, {P::CornerX4, dx}}; }

// The cryptex opens: the closed view comes back, the lid is pulled off and the card shows.
const Step kOpening = {{tween({kClosed}, opacity(1), 500, 500), tween({kStripView}, opacity(0), 500, 500),
                        sound("wh_sfx_opencryptex", 1300), set({kCard}, opacity(1), 1300),
                        tween({kClosed}, {{P::X, kOpenedAt.x}, {P::Y, kOpenedAt.y}}, 1800, 1300, eng::ease::inOutQuad),
                        tween({kTop, kTopShadow}, {{P::X, kTopOffX}, {P::Y, kTopOffY}}, 1800, 1300,
                              eng::ease::inOutQuad)}};

// The card taken, the doubloon rolls out, turning once, and settles leaning against the cryptex.
const Step kDoubloonRoll = {
    {sound("wh_sfx_rolldoubloon", 800), set({kDoubloon}, opacity(1), 800),
     tween({kDoubloon}, {{P::Rotation, -360}}, 1200, 800),
     tween({kDoubloon}, {{P::X, -20}, {P::Y, 35}}, 800, 800),
     tween({kDoubloon}, {{P::X, kDoubloonOutX}, {P::Y, kDoubloonOutY}}, 1000, 1600, eng::ease::outBounce),
     tween({kDoubloon}, leaning(kDoubloonLean), 600, 2600, eng::ease::outBounce)}};

class CryptexPopUp : public PopUp {
 protected:
  void buildContent(eng::Group& group) override {
    const bool open = isOpen();
    auto closed = eng::newGroup(&group);
    registerPart(kClosed, closed);
    // Its hot area still answers while the strips are shown over it.
    closed->isHitTestable = true;
    addParts(*closed, {{.name = "cryptex_bottomshadow"},
                       {.name = kTopShadow},
                       {.name = "cryptex_bottom"},
                       {.name = kCard,
                        .shown = {.on = {slot::kCryptexOpen, slot::kCryptexOpenToo}, .off = {slot::kFancyCardTaken}}},
                       {.name = kTop},
                       {.name = kDoubloon,
                        .pose = {.x = 130, .y = -20},
                        .shown = hidden(),
                        .mask = "cryptex_doubloonmask"}});
    addArea(*closed, {.w = 1400, .h = 726, .y = 0}, [this] { tapClosed(); });
    const Pose at = open ? kOpenedAt : kClosedAt;
    closed->x = at.x;
    closed->y = at.y;
    if (open) {
      for (const char* p : {kTop, kTopShadow}) {
        part(p)->x = kTopOffX;
        part(p)->y = kTopOffY;
      }
      if (isSet(slot::kFancyCardTaken) && !isSet(slot::kDoubloonTaken)) {
        eng::DisplayObject& d = *part(kDoubloon);
        d.alpha = 1;
        d.x = kDoubloonOutX;
        d.y = kDoubloonOutY;
        d.corners.x1 = d.corners.x4 = kDoubloonLean;
      }
    }

    auto strips = eng::newGroup(&group);
    registerPart(kStripView, strips);
    strips->y = -70;
    strips->alpha = 0;
    eng::newImage(strips.get(), superitemPicture("cryptex_bg"));
    auto holder = eng::newGroup(strips.get());
    holder->setMask(superitemPicture("cryptex_stripmask", ".jpg"));
    for (int i = 1; i <= kStrips; ++i) {
      const std::string name = "cryptex_strip" + std::to_string(i);
      auto strip = eng::newImage(holder.get(), superitemPicture(name), kStripX[size_t(i - 1)],
                                 kStripTop + kCell * stripPosition(i));
      strip_[size_t(i - 1)] = strip;
      registerPart(name, strip);
    }
    eng::newImage(strips.get(), superitemPicture("cryptex_overlay"));
    for (int i = 1; i <= kStrips; ++i)
      addArea(*strips, {.w = kCell, .h = 500, .x = kColumnX[size_t(i - 1)], .y = kColumnY}, [this, i] { turn(i); });

    // A combination set before the card was found opens the cryptex on the next visit.
    after(kFirstCheck, [this, lock = SharedInputLock::take()] { check(lock); });
  }

 private:
  // Runs with the input lock the caller took, and gives it back.
  void check(const SharedInputLock& lock) {
    if (isSet(slot::kCryptexOpen) || !isSet(slot::kEmbossedCardTaken) || !combinationSet()) {
      lock.release();
      return;
    }
    gameData[slot::kCryptexOpen] = true;
    gameData[slot::kCryptexOpenToo] = true;
    updateInventory(itemName(item::kEmbossedCard), 1);
    incrementTimeByRandomAmount();
    saveGameData();
    solveHint(hint::kCryptex);
    playSFX("wh_sfx_unlock");
    play(kOpening);  // holds the lock for the opening in place of the caller
    lock.release();
  }

  void tapClosed() {
    auto& e = eng::engine();
    if (!isSet(slot::kCryptexOpen)) {
      e.to(partPtr(kClosed), opacity(0), {.time = 300});
      e.to(partPtr(kStripView), opacity(1),
           {.time = 300, .onComplete = [this, lock = SharedInputLock::take()] { check(lock); }});
    } else if (!isSet(slot::kFancyCardTaken)) {
      setSlot(slot::kFancyCardTaken);
      updateInventory(item::kFancyCard);
      part(kCard)->alpha = 0;
      playSFX(sfx::kTakeItem);
      popText(text::kTakeFancyCard);
      play(kDoubloonRoll);
    } else if (!isSet(slot::kDoubloonTaken)) {
      setSlot(slot::kDoubloonTaken);
      updateInventory(itemName(item::kCryptex), itemName(item::kGoldDoubloon));
      part(kDoubloon)->alpha = 0;
      playSFX(sfx::kTakeItem);
      popText(text::kTakeDoubloon);
    }
  }

  void turn(int i) {
    if (part(kStripView)->alpha < 1) return;
    SharedInputLock lock = SharedInputLock::take();
    playSFX(sfx::kClick);
    gameData[kCryptexStripBase + i] = (stripPosition(i) + 1) % kSymbols;
    saveGameData();
    auto strip = strip_[size_t(i - 1)];
    // The jump back runs in the tween's completion, after the tween has written its last value.
    eng::engine().to(strip, {{P::Y, strip->y + kCell}},
                     {.time = 500, .easing = eng::ease::inOutQuad, .onComplete = [this, strip, lock] {
                        if (strip->y >= kStripBottom - 0.5) strip->y = kStripTop;
                        check(lock);
                      }});
  }

  std::array<std::shared_ptr<eng::Image>, kStrips> strip_;
};

}  // namespace

void addCryptex(SceneRegistry& table) {
  table.add(moduleName(3), [] { return std::make_unique<CryptexPopUp>(); });
}

}  // namespace wh::popups
