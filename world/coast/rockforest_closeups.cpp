// The close-ups of the rock and the wreck's parrot: the four crabs and the wildlife sign, the
// geocache's metal box, the paper on the fallen kite, the grappling hook thrown onto the anchor's
// rung, and the parrot fed with a cracker.
#include <memory>
#include <string>

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/coast/rockforest.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"

namespace wh::coast::rockforest {

namespace {
using namespace kit;
using eng::Prop;

SceneSpec geocache() {
  return itemCloseUp({.name = scene::kGeocache,
                      .background = "images/wh_closeup_geocache_bg.jpg",
                      .takenPicture = "images/wh_closeup_geocache_ammobox.jpg",
                      .takenSlot = slot::kMetalBoxTaken,
                      .itemRow = item::kMetalBox,
                      .textRow = text::kMetalBoxTaken});
}

SceneSpec kite() {
  return itemCloseUp({.name = scene::kKite,
                      .background = "images/wh_closeup_kiteonground_bg.jpg",
                      .takenPicture = "images/wh_closeup_kiteonground_paper.jpg",
                      .takenSlot = slot::kKitePaperTaken,
                      .itemRow = item::kFoldedPaper,
                      .textRow = text::kKitePaperTaken});
}

// ----- the grappling anchor -----

// The hook turns about a point near its lower-left corner, the rope about one near its lower right.
constexpr double kHookPivotX = 11.0 / 214, kHookPivotY = 99.0 / 104;
constexpr double kRopePivotX = 95.0 / 96, kRopePivotY = 31.0 / 36;
constexpr double kWaitX = -400, kWaitY = 900;    // off screen until thrown
constexpr double kRestX = 380, kRestY = 380;     // on the rung
constexpr double kRestTurn = -5, kRopeHangs = -93;

class Anchor : public WorldScene {
 public:
  Anchor() : WorldScene(table()) {}

  eng::Image& lowerHook() { return *lower_; }
  eng::Group& thrown() { return *thrown_; }
  eng::Image& rope() { return *rope_; }

 private:
  static Anchor& of(WorldScene& s) { return static_cast<Anchor&>(s); }

  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kAnchor;
    s.background = Background::fixed("images/wh_closeup_grapplinganchor_bg.jpg");
    s.layers = {Layer::Own};
    s.hotspots = {wholePicture(
        Claim::WhenActing,
        onlyWhile(isNotSet(slot::kHookOnRung),
                  useItem({[](WorldScene&, const Hotspot&) { popText(text::kAnchor); },
                           {{item::kGrapplingHook, [](WorldScene& s, const Hotspot&) { of(s).throwHook(); }}}})))};
    s.exits = {changeExit(scene::kBase)};
    return s;
  }

  void buildOwn(eng::Group& group) override {
    const bool hooked = gameData[slot::kHookOnRung].truthy();
    lower_ = eng::newImage(&group, "images/wh_closeup_grapplinganchor_hook2.png", 0, 0);
    eng::newImage(&group, "images/wh_closeup_grapplinganchor_rung.png", 519, 259);
    thrown_ = eng::newGroup(&group);
    auto upper = eng::newImage(thrown_.get(), "images/wh_closeup_grapplinganchor_hook1.png", 0, 0);
    for (const auto& hook : {lower_, upper}) {
      hook->anchorX = kHookPivotX;
      hook->anchorY = kHookPivotY;
    }
    rope_ = eng::newImage(thrown_.get(), "images/wh_closeup_grapplinganchor_rope.png", 5, 8);
    rope_->anchorX = kRopePivotX;
    rope_->anchorY = kRopePivotY;
    for (eng::DisplayObject* o : {static_cast<eng::DisplayObject*>(lower_.get()), static_cast<eng::DisplayObject*>(thrown_.get())}) {
      o->x = hooked ? kRestX : kWaitX;
      o->y = hooked ? kRestY : kWaitY;
      o->rotation = hooked ? kRestTurn : 0;
    }
    rope_->rotation = hooked ? kRopeHangs : 0;
  }

  void throwHook() {
    updateInventory(invName(item::kGrapplingHook), 0);
    gameData[slot::kHookOnRung] = true;
    incrementTimeByRandomAmount();
    saveGameData();
    solveHint(hint::kAnchor);
    holdWhile([this](std::function<void()> done) {
      playSFX(sfx::kThrowHook);
      // The hook flies up from below, tips over the rung and settles on it.
      for (const eng::ObjectPtr& o : {eng::ObjectPtr(lower_), eng::ObjectPtr(thrown_)}) {
        o->rotation = -180;
        tween(o, {{Prop::X, kRestX}}, {.time = 1000});
        tween(o, {{Prop::Y, 100}, {Prop::Rotation, -10}}, {.time = 1000, .easing = eng::ease::outQuad});
        tween(o, {{Prop::Y, 370}, {Prop::Rotation, 0}}, {.time = 300, .delay = 1000, .easing = eng::ease::inQuad});
        tween(o, {{Prop::Y, kRestY}, {Prop::Rotation, kRestTurn}}, {.time = 200, .delay = 1400, .easing = eng::ease::inOutQuad});
      }
      tween(rope_, {{Prop::Rotation, -75}}, {.time = 1300, .easing = eng::ease::inQuad});
      // When the rope has swung to rest the way up is open, down at the rock's foot.
      tween(rope_, {{Prop::Rotation, kRopeHangs}},
            {.time = 1500, .delay = 1300, .easing = eng::ease::outElastic, .onComplete = [this, done] {
               done();
               leaveTo(scene::kBase, "fade");
             }});
    });
  }

  std::shared_ptr<eng::Image> lower_, rope_;
  std::shared_ptr<eng::Group> thrown_;
};

// ----- the parrot in the wreck's hold -----

// Fed, the parrot no longer guards the key ring: its guard and anger count as done, so the hold
// lets it fly off and the key ring gives the key at the first tap.
void feedParrot(WorldScene& closeUp, const Hotspot&) {
  updateInventory(invName(item::kCracker), 0);
  for (int s : {slot::kParrotFed, slot::kParrotGuardShown, slot::kParrotAngerShown}) gameData[s] = true;
  incrementTimeByRandomAmount();
  saveGameData();
  playSFX(sfx::kParrotHappy);
  closeUp.holdInput(kParrotHappyMs, [&closeUp] { closeUp.leaveTo(scene::kWreckHold, "fade"); });
}

SceneSpec parrot() {
  SceneSpec s;
  s.name = scene::kParrot;
  s.background = Background::fixed("images/wh_closeup_parrot_bg.jpg");
  s.hotspots = {wholePicture(
      Claim::WhenActing,
      onlyWhile(isNotSet(slot::kParrotFed), useItem({[](WorldScene&, const Hotspot&) { popText(text::kParrotSuspicious); },
                                                     {{item::kCracker, feedParrot}}})))};
  s.exits = {changeExit(scene::kWreckHold)};
  return s;
}

}  // namespace

void registerRockCloseUps() {
  for (int n = 1; n <= 4; ++n) {
    const std::string name = crabCloseUp(n);
    scenes().add(name, [name] {
      return std::make_unique<WorldScene>(textCloseUp(name, "images/" + name + "_bg.jpg", text::kCrab));
    });
  }
  scenes().add(scene::kWildlifeSign, [] {
    return std::make_unique<WorldScene>(
        textCloseUp(scene::kWildlifeSign, "images/wh_closeup_protectedwildlifesign_bg.jpg", text::kWildlifeSign));
  });
  scenes().add(scene::kGeocache, [] { return std::make_unique<WorldScene>(geocache()); });
  scenes().add(scene::kKite, [] { return std::make_unique<WorldScene>(kite()); });
  scenes().add(scene::kAnchor, [] { return std::make_unique<Anchor>(); });
  scenes().add(scene::kParrot, [] { return std::make_unique<WorldScene>(parrot()); });
}

}  // namespace wh::coast::rockforest
