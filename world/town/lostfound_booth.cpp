// The lost-and-found booth beside the police station: its drawer, unlocked at the keyhole with
// the police station keyring, opens by itself on the next visit and holds the cryptex.
#include <array>

#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"
#include "world/town/lostfound.h"
#include "world/town/town_slots.h"

namespace wh::town::lostfound {

namespace {
using namespace kit;
using eng::Prop;

// The booth's lamp and the keyhole's: one light, dimmer than a street lamp.
Lights oneLamp(double x, double y, double scale) {
  Lights l{{{x, y, scale}}};
  l.alpha = 0.4;
  return l;
}

// The drawer's keyhole until it is unlocked, then the open drawer until the cryptex is taken.
Action drawer() {
  return firstWay({{isNotSet(slot::kDrawerUnlocked), closeUpExit(scene::kKeyhole)},
                   {isNotSet(slot::kCryptexTaken), closeUpExit(scene::kDrawer)}});
}

class Booth : public WorldScene {
 public:
  Booth() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = town::scene::kLostAndFoundBooth;
    s.background = Background::fixed("images/wh_lostandfoundbooth_bg.jpg");
    s.overlays = {
        {"images/wh_lostandfoundbooth_drawer1.jpg", 423, 529, drawerHoldsCryptex()},
        {"images/wh_lostandfoundbooth_drawer2.jpg", 423, 529, drawerEmpty()},
    };
    s.lights = oneLamp(565, 325, 1);
    s.layers = {Layer::Overlays, Layer::Own, Layer::Lights};
    s.hotspots = {
        {.w = 500, .h = 600, .x = 540, .y = 240, .claim = Claim::WhenActing,
         .action = drawer()},
        bottomStrip(walk(town::scene::kPoliceStationExterior, town::sfx::kFootstepsStone)),
    };
    s.mapLocation = kBoothLocation;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    auto water = maskedGroup(group, "images/wh_lostandfoundbooth_watermask.jpg");
    auto sprite = buildSprite(
        *water, {.sheet = {.path = "images/wh_imagesheet_policewater1.jpg", .frameWidth = 300, .frameHeight = 268, .numFrames = 24, .border = 1, .sheetWidth = 1208, .sheetHeight = 1620}, .time = 1200, .loops = 0, .bounce = false, .x = 972, .y = 368});
    sprite->xScale = sprite->yScale = 2;
    sprite->alpha = 0.8;
    playUntilCleanUp(sprite);
  }

  void arrive() override {
    // The first visit after unlocking: the drawer slides open with input held.
    revealOnEntry(slot::kDrawerUnlocked, slot::kDrawerOpeningShown, [this](std::function<void()> done) {
      playSFX(sfx::kOpenDrawer);
      tween(overlay(0).shared_from_this(), {{Prop::Alpha, 1}}, {.time = 500, .onComplete = std::move(done)});
    });
    // Heard only here and on the station's street: leaving stops it.
    ownLoop(sfx::kWater, 0.2);
  }
};

// The drawer's keyhole: the keyring turns in it and stays in the satchel.
class Keyhole : public WorldScene {
 public:
  Keyhole() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kKeyhole;
    s.background = Background::fixed("images/wh_closeup_lostandfoundkeyhole_bg.jpg");
    s.lights = oneLamp(1200, -50, 5);
    s.layers = {Layer::Own, Layer::Lights};
    s.hotspots = {wholePicture(
        Claim::WhenActing,
        useItem({.nothingSelected = [](WorldScene&, const Hotspot&) { popText(text::kKeyholeLook); },
                 .steps = {{item::kKeyring, [](WorldScene& k, const Hotspot&) { static_cast<Keyhole&>(k).unlock(); }}}}))};
    s.exits = {changeExit(town::scene::kLostAndFoundBooth)};  // once unlocked
    return s;
  }

  // The key behind the keyhole's mask, the lock's overlay over it and the key in front; both
  // keys show only once the keyring is in the lock.
  void buildOwn(eng::Group& group) override {
    auto inside = maskedGroup(group, "images/wh_closeup_lostandfoundkeyhole_keymask.jpg");
    keys_[0] = eng::newImage(inside.get(), "images/wh_closeup_lostandfoundkeyhole_key2.png", 480, 320);
    eng::newImage(&group, "images/wh_closeup_lostandfoundkeyhole_overlay.png", 480, 320);
    keys_[1] = eng::newImage(&group, "images/wh_closeup_lostandfoundkeyhole_key1.png", 480, 310);
    for (const auto& key : keys_) key->alpha = 0;
  }

  void unlock() {
    gameData[slot::kDrawerUnlocked] = true;
    advanceClockAndSave();
    solveHint(hint::kUnlockTheDrawer);
    for (const auto& key : keys_) key->alpha = 1;
    constexpr double kTurnAfterMs = 500, kTurnMs = 1500;
    holdInput(kTurnAfterMs + kTurnMs, [this] {
      playSFX(sfx::kUnlock);
      leaveTo(town::scene::kLostAndFoundBooth, "fade");
    });
    playSFX(sfx::kInsertKey);
    later(kTurnAfterMs, [this] {
      playSFX(sfx::kTurnKey);
      for (const auto& key : keys_) tween(key, {{Prop::Rotation, 360}}, {.time = kTurnMs, .easing = eng::ease::inOutQuad});
    });
  }

  std::array<std::shared_ptr<eng::Image>, 2> keys_;
};
}  // namespace

void registerLostfoundScenes() {
  scenes().add(town::scene::kLostAndFoundBooth, [] { return std::make_unique<Booth>(); });
  scenes().add(scene::kKeyhole, [] { return std::make_unique<Keyhole>(); });
  scenes().add(scene::kDrawer, [] {
    return std::make_unique<WorldScene>(
        itemCloseUp({.name = scene::kDrawer,
                     .background = "images/wh_closeup_lostandfoundboothdrawer_bg.jpg",
                     .takenPicture = "images/wh_closeup_lostandfoundboothdrawer_cryptex.jpg",
                     .takenSlot = slot::kCryptexTaken,
                     .itemRow = item::kCryptex,
                     .textRow = text::kCryptexTaken}));
  });
}

}  // namespace wh::town::lostfound
