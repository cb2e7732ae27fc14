// The caves under the secret island: the entrance, the vines with their chains, the ornate door
// that the ornate pirate key opens, and the treasure chamber whose touch starts the ending.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/coast/island.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"

namespace wh::coast::island {

namespace {
using namespace kit;
using eng::Prop;

// Leads from the cave mouth through the vines and the ornate door to the chamber, with the saved
// slots deciding what each visit shows. The door takes two scenes: DoorLock uses up the key, sets
// kCaveDoorUnlocked and leaves for cave 3, where DoorCave finds the door unlocked but its opening
// not yet shown, and raises it once. Cave 2 reads the same unlock flag for its open door, and the
// vines' heights for its chains.
Action cave(const char* to) { return walk(to, sfx::kCave); }

SceneSpec caveSpec(const char* name, int mapLocation, std::vector<Hotspot> hotspots) {
  SceneSpec s;
  s.name = name;
  // The scene's name is also the stem of its picture: wh_secretislandcave1 gives
  // images/wh_secretislandcave1_bg.jpg. Renaming a scene therefore needs its picture renamed too.
  s.background = Background::fixed(std::string("images/") + name + "_bg.jpg");
  s.hotspots = std::move(hotspots);
  s.mapLocation = mapLocation;
  return s;
}

SceneSpec entrance() {
  return caveSpec(scene::kCave1, 123,
                  {{.w = 400, .h = 500, .x = 400, .y = 270, .claim = Claim::WhenActing, .action = cave(scene::kCave2)},
                   bottomStrip(cave(scene::kIsland3), Claim::Always)});
}

// Each chain shows its vine's height: a higher vine hangs its chain higher and further left.
struct ChainPlace {
  double x, y;
};
// First index the vine from left to right, second its height minus 1. At the start heights 2, 3, 1
// the chains hang at (827, 156), (876, 180) and (909, 118).
constexpr ChainPlace kChains[3][3] = {
    {{822, 129}, {827, 156}, {831, 185}},
    {{865, 123}, {870, 149}, {876, 180}},
    {{909, 118}, {914, 144}, {919, 170}},
};

SceneSpec vines() {
  SceneSpec s = caveSpec(scene::kCave2, 132,
                         {{.w = 200, .h = 350, .x = 380, .y = 360, .claim = Claim::WhenActing, .action = cave(scene::kCave3)},
                          {.w = 250, .h = 300, .x = 840, .y = 280, .claim = Claim::WhenActing,
                           .action = onlyWhile(isNotSet(slot::kChestLidRaised), zoom(scene::kVinePuzzle))},
                          bottomStrip(cave(scene::kCave1), Claim::Always)});
  s.overlays.push_back({"images/wh_secretislandcave2_dooropen.jpg", 413, 339, isSet(slot::kCaveDoorUnlocked)});
  for (int i = 0; i < 3; ++i) {
    // The index stays within 0 to 2 because vineHeight() replaces a missing or odd value with a
    // start height.
    const ChainPlace& p = kChains[i][vineHeight(i) - 1];
    s.overlays.push_back({"images/wh_secretislandcave2_chain.png", p.x, p.y});
  }
  return s;
}

// ----- cave 3, the ornate door -----

// The door stands where its hotspot is.
constexpr double kDoorX = 580, kDoorY = 250;

class DoorCave : public WorldScene {
 public:
  DoorCave() : WorldScene(caveSpec(scene::kCave3, 141,
                                   {{.w = 280, .h = 400, .x = kDoorX, .y = kDoorY, .claim = Claim::WhenActing,
                                     .action = doorOrCloseUp(slot::kCaveDoorUnlocked, walkExit(scene::kCave4, sfx::kCave),
                                                             scene::kCaveDoor)},
                                    bottomStrip(cave(scene::kCave2), Claim::Always)})){}
  eng::Image& door() { return *door_; }

 private:
  void buildOwn(eng::Group& group) override {
    door_ = eng::newImage(maskedGroup(group, "images/wh_secretislandcave3_doormask.jpg").get(),
                          "images/wh_secretislandcave3_door.png", kDoorX, kDoorY);
    // The door is hidden only when it is unlocked and its opening was shown. On the visit that
    // shows the opening it must still be visible, or there would be nothing to raise.
    door_->alpha = isOn(slot::kCaveDoorUnlocked) && isOn(slot::kCaveDoorOpeningShown) ? 0 : 1;
  }

  // The first visit after the key was turned: the door grinds up, its right edge higher.
  void arrive() override {
    if (!isOn(slot::kCaveDoorUnlocked) || isOn(slot::kCaveDoorOpeningShown)) return;
    gameData[slot::kCaveDoorOpeningShown] = true;
    saveGameData();
    constexpr double kWait = 1000, kRise = 3000;
    // The shake starts inside the delayed step, after the hold's callback has been made, so both
    // share this holder for the function that stops it. The holder is empty until then, and
    // calling an empty std::function would throw, hence the test.
    auto stop = std::make_shared<std::function<void()>>();
    holdInput(kWait + kRise, [stop] {
      if (*stop) (*stop)();
    });
    later(kWait, [this, stop] {
      playSFX(sfx::kDoorRises);
      *stop = growingShake(*this, groupPtr(), 0.1);
      const eng::TweenOptions rise{.time = kRise, .easing = eng::ease::inOutQuad};
      tween(door_, {{Prop::Y, 150}}, rise);
      // These corner offsets come on top of the door's own rise from 250 to 150: the left edge
      // goes up 100, the right edge 100 + 150 = 250.
      tween(door_, {{Prop::CornerY3, -150}, {Prop::CornerY4, -150}}, rise);
    });
  }

  std::shared_ptr<eng::Image> door_;
};

// ----- the lock of the ornate door -----

class DoorLock : public WorldScene {
 public:
  DoorLock() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kCaveDoor;
    s.background = Background::fixed("images/wh_closeup_secretislandcavedoor_bg.jpg");
    s.layers = {Layer::Own};
    // A tap without the right item pops the locked text; the ornate key runs unlock(). The cast
    // holds because this table is given to DoorLock alone.
    s.hotspots = {wholePicture(Claim::WhenActing, useItem({[](WorldScene&, const Hotspot&) { popText(text::kDoorLocked); },
                                                           {{item::kOrnateKey, [](WorldScene& s, const Hotspot&) {
                                                               static_cast<DoorLock&>(s).unlock();
                                                             }}}}))};
    s.exits = {changeExit(scene::kCave3)};
    return s;
  }

  void buildOwn(eng::Group& group) override {
    shadow_ = eng::newImage(&group, "images/wh_closeup_cemeterygatelock_shadow.png", 495, 240);
    key_ = eng::newImage(&group, "images/wh_closeup_cemeterygatelock_key.png", 490, 220);
    shadow_->alpha = key_->alpha = 0;
  }

  // Input is held from the tap that uses the key: no way out while it turns.
  void unlock() {
    // The key is used up and the door unlocked before the save and the animation, so a game closed
    // while the key turns still has the door open.
    updateInventory(invName(item::kOrnateKey), 0);
    gameData[slot::kCaveDoorUnlocked] = true;
    saveGameData();
    solveHint(hint::kTreasureChamber);
    key_->alpha = 1;
    shadow_->alpha = 0.8;
    playSFX(sfx::kInsertKey);
    constexpr double kWait = 500, kTurn = 1000;
    // The hold ends with the turn, at 500 + 1000 ms. Cave 3 then plays the door's opening, as its
    // own flag is still off.
    holdInput(kWait + kTurn, [this] { leaveTo(scene::kCave3, "fade"); });
    later(kWait, [this] {
      playSFX(sfx::kUnlock);
      for (const auto& o : {key_, shadow_})
        tween(o, {{Prop::Rotation, -90}}, {.time = kTurn, .easing = eng::ease::inOutQuad});
    });
  }

  std::shared_ptr<eng::Image> key_, shadow_;
};

// ----- cave 4, the treasure chamber -----

SceneSpec chamber() {
  // The chamber keeps no flag, so a touch can start the ending on any visit.
  return caveSpec(scene::kCave4, 140,
                  {wholePicture(Claim::WhenActing, leave(talkExit(scene::kFinale, "fade"))),
                   bottomStrip(cave(scene::kCave3), Claim::Always)});
}

}  // namespace

void registerCaveScenes() {
  scenes().add(scene::kCave1, [] { return std::make_unique<WorldScene>(entrance()); });
  // The table is built inside the factory, so chains and open door follow the slots at the time
  // the scene is made, not at registration.
  scenes().add(scene::kCave2, [] { return std::make_unique<WorldScene>(vines()); });
  scenes().add(scene::kCave3, [] { return std::make_unique<DoorCave>(); });
  scenes().add(scene::kCave4, [] { return std::make_unique<WorldScene>(chamber()); });
  scenes().add(scene::kCaveDoor, [] { return std::make_unique<DoorLock>(); });
}

}  // namespace wh::coast::island
