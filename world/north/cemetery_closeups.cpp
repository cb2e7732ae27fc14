// The cemetery's close-ups: the gate's lock that the cemetery key turns, the broken gravestone
// that the rubbing kit makes a rubbing of, and the rubbing kit in the gravedigger's shack.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"
#include "world/north/cemetery.h"

namespace wh::north::cemetery {

using namespace kit;
using eng::Prop;

namespace {

// The start shared by both puzzle close-ups here: a fixed picture with only the scene's own layer
// over it, so what buildOwn makes is drawn there. The caller adds exits and hotspots.
SceneSpec closeUp(const char* name, std::string background) {
  SceneSpec s;
  s.name = name;
  s.background = Background::fixed(std::move(background));
  s.layers = {Layer::Own};
  return s;
}

// ----- the gate's lock -----

class GateLock : public WorldScene {
 public:
  GateLock() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s = closeUp(scene::kGateLock, "images/wh_closeup_cemeterygatelock_bg.jpg");
    s.exits = {changeExit(scene::kGate)};
    s.hotspots = {wholePicture(Claim::WhenActing,
                               useItem({.nothingSelected = [](WorldScene&, const Hotspot&) { popText(text::kGateLocked); },
                                        .steps = {{item::kCemeteryKey, [](WorldScene& s, const Hotspot&) {
                                                     static_cast<GateLock&>(s).unlock();
                                                   }}}}))};
    return s;
  }

  void buildOwn(eng::Group& group) override {
    // The shadow is made before the key so that the key lies over it. Both start invisible until
    // unlock() shows them.
    shadow_ = eng::newImageRect(&group, "images/wh_closeup_cemeterygatelock_shadow2.png", kFullW, kFullH);
    shadow_->x = 510;
    shadow_->y = 350;
    key_ = eng::newImageRect(&group, "images/wh_closeup_cemeterygatelock_key2.png", kFullW, kFullH);
    key_->x = 490;
    key_->y = 310;
    shadow_->alpha = key_->alpha = 0;
  }

  // The key goes in and turns; the gate then swings open on the way back.
  void unlock() {
    holdWhile([this](std::function<void()> done) {
      // The key is used up, the slot set and the game saved before any animation starts, so a
      // visit cut short midway still leaves the gate unlocked.
      updateInventory(invName(item::kCemeteryKey), 0);
      gameData[slot::kCemeteryGateUnlocked] = true;
      incrementTimeByRandomAmount();
      saveGameData();
      solveHint(hint::kUnlockTheGate);
      key_->alpha = 1;
      shadow_->alpha = 0.6;
      playSFX(sfx::kInsertKey);
      later(500, [this, done = std::move(done)] {
        playSFX(sfx::kUnlockGate);
        const eng::TweenOptions turn{.time = 1000, .easing = eng::ease::inOutQuad};
        tween(shadow_, {{Prop::Rotation, -90}}, turn);
        auto last = turn;
        // Only the key's turn carries the ending, although the shadow turns for the same 1000 ms,
        // so done runs once. It comes 1500 ms after the key goes in: the 500 ms wait plus the
        // turn.
        last.onComplete = [this, done] {
          done();
          leaveTo(scene::kGate, "fade");
        };
        tween(key_, {{Prop::Rotation, -90}}, last);
      });
    });
  }

  std::shared_ptr<eng::Image> key_, shadow_;
};

// ----- the broken gravestone -----

constexpr double kMaskStartY = -300, kMaskEndY = 700, kRubMs = 6000;
// The ten strokes of 600 ms add up to 6000 ms, the same as kRubMs, so the last stroke ends as the
// mask reaches its end. Change the strokes or their time and kRubMs must follow.
constexpr double kCharcoalX = 380, kCharcoalY = 220, kStrokeMs = 600;
// Right and left across the stone, each pair 100 lower and 60 further left.
constexpr eng::Point kStrokes[] = {{680, 320}, {280, 320}, {620, 420}, {220, 420}, {560, 520},
                                   {160, 520}, {500, 620}, {100, 620}, {440, 720}, {40, 720}};

class BrokenTombstone : public WorldScene {
 public:
  BrokenTombstone() : WorldScene(table()) {}

 private:
  // Before the rubbing is made, the touch goes to the item in hand and counts as handled whatever
  // comes of it. Afterwards it collects the fragment, and returns false once that has been taken.
  static bool touch(WorldScene& scene, const Hotspot& spot) {
    auto& stone = static_cast<BrokenTombstone&>(scene);
    if (!gameData[slot::kRubbingMade].truthy()) {
      decideItem(scene, spot,
                 {.nothingSelected = [](WorldScene&, const Hotspot&) { popText(text::kBrokenGravestone); },
                  .steps = {{item::kRubbingKit, [&stone](WorldScene&, const Hotspot&) { stone.rub(); }}}});
      return true;
    }
    return stone.take(false);
  }

  static SceneSpec table() {
    SceneSpec s = closeUp(scene::kBrokenTombstoneCloseUp, "images/wh_closeup_brokentombstone_bg.jpg");
    s.hotspots = {wholePicture(Claim::WhenActing, touch)};
    return s;
  }

  void buildOwn(eng::Group& group) override {
    auto full = [](eng::Group* parent, const char* picture) {
      auto img = eng::newImageRect(parent, picture, kFullW, kFullH);
      img->x = kCentreX;
      img->y = kCentreY;
      img->alpha = 0;
      return img;
    };
    paper_ = full(&group, "images/wh_closeup_brokentombstone_paper1.jpg");
    rubbed_ = maskedGroup(group, "images/wh_closeup_brokentombstone_papermask.jpg");
    rubbed_->mask->y = kMaskStartY;
    rubbedPaper_ = full(rubbed_.get(), "images/wh_closeup_brokentombstone_paper2.jpg");
    charcoal_ = eng::newImage(&group, "images/wh_closeup_brokentombstone_charcoal.png", kCharcoalX, kCharcoalY);
    charcoal_->alpha = 0;
  }

  // Leaving after the rubbing without touching the stone still hands the fragment over; its
  // text then shows in the scene the player arrives in.
  void cleanUpScene() override { take(true); }

  // Reached both from a touch and from leaving. The first line lets a call through only between
  // the rubbing and the taking, so after a touch has taken the fragment, the call from
  // cleanUpScene does nothing.
  bool take(bool onTheWayOut) {
    if (!gameData[slot::kRubbingMade].truthy() || gameData[slot::kFragmentTaken].truthy()) return false;
    gameData[slot::kFragmentTaken] = true;
    saveGameData();
    updateInventory(item::kRubbingFragment);
    paper_->alpha = rubbedPaper_->alpha = charcoal_->alpha = 0;
    playSFX(sfx::kTakeItem);
    if (onTheWayOut)
      popTextAfterChange(text::kFragmentTaken);
    else
      popText(text::kFragmentTaken);
    return true;
  }

  void rub() {
    updateInventory(invName(item::kRubbingKit), 0);
    // Only the rubbing is recorded here, not the fragment. If the game stops during the animation,
    // the kit is gone, but the saved slot lets the next touch of the stone give the fragment.
    gameData[slot::kRubbingMade] = true;
    incrementTimeByRandomAmount();
    saveGameData();
    holdWhile([this](std::function<void()> done) {
      playSFX(sfx::kPlacePaper);
      tween(paper_, {{Prop::Alpha, 1}}, {.time = 300});
      // The charcoal waits until the paper is fully in, has appeared by 900 ms and then starts the
      // strokes. The done callback travels on into stroke(), which calls it at the end.
      tween(charcoal_, {{Prop::Alpha, 1}}, {.time = 300, .delay = 600, .onComplete = [this, done] { stroke(done); }});
    });
  }

  // The charcoal goes back and forth down the stone while the rubbing shows from the top.
  void stroke(const std::function<void()>& done) {
    playSFX(sfx::kRubTombstone);
    rubbedPaper_->alpha = 1;
    double delay = 0;
    for (const auto& to : kStrokes) {
      // The tweens are queued at once, and the growing delay puts them in sequence: 0, 600, 1200
      // and so on to 5400 for the tenth.
      tween(charcoal_, {{Prop::X, to.x}, {Prop::Y, to.y}},
            {.time = kStrokeMs, .delay = delay, .easing = eng::ease::inOutQuad});
      delay += kStrokeMs;
    }
    // 5700 plus 300 is 6000, so the charcoal fades during the second half of the last stroke and
    // is gone when the mask arrives.
    tween(charcoal_, {{Prop::Alpha, 0}}, {.time = 300, .delay = 5700});
    tween(rubbed_, {{Prop::MaskY, kMaskEndY}}, {.time = kRubMs, .onComplete = done});
  }

  std::shared_ptr<eng::Image> paper_, rubbedPaper_, charcoal_;
  std::shared_ptr<eng::Group> rubbed_;
};

}  // namespace

void registerCemeteryCloseUps() {
  scenes().add(scene::kGateLock, [] { return std::make_unique<GateLock>(); });
  scenes().add(scene::kBrokenTombstoneCloseUp, [] { return std::make_unique<BrokenTombstone>(); });
  scenes().add(scene::kRubbingKit, [] {
    // The shack's interior reads kRubbingKitTaken too: once it is set, the kit's picture there and
    // the way into this close-up are gone.
    return std::make_unique<WorldScene>(itemCloseUp({.name = scene::kRubbingKit,
                                                     .background = "images/wh_closeup_tombstonerubbingkit_bg.jpg",
                                                     .takenPicture = "images/wh_closeup_tombstonerubbingkit_kit.jpg",
                                                     .takenSlot = slot::kRubbingKitTaken,
                                                     .itemRow = item::kRubbingKit,
                                                     .textRow = text::kRubbingKitTaken}));
  });
}

}  // namespace wh::north::cemetery
