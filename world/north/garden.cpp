// The walled garden between the gravedigger's shack and the candle ring: its door with eight
// two-position sliders that sinks into the ground once they show the completed rubbing's
// pattern, the grappling hook inside and the stone safe that the stone mechanism unlocks.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/puzzle.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"
#include "world/north/cemetery.h"

namespace wh::north::cemetery {

using namespace kit;
using eng::Prop;

namespace {

// Shared by the sinking door and the safe's slider, so a change here alters both shakes.
constexpr double kShakeStart = 0.1;

// The eight slider slots follow one another, so i counts from 0: i = 3 reads kGardenSlider1 + 3.
// The exterior and the close-up both read through here and so show the same positions.
int sliderValue(int i) { return gameData[slot::kGardenSlider1 + i].integer(); }

// ----- the exterior -----

// The small door of the scene mirrors the close-up's sliders: a knob stands at base + value x
// step; knobs 1 to 4 are its left column, 5 to 8 its right.
struct Knob {
  double baseX, stepX, baseY, stepY;
};
// Rows stand in slot order. Knob 4 at value 1 stands at x 174 + 32 = 206 and y 326 - 2 = 324; the
// small y steps follow the slant of the painted grooves.
constexpr Knob kKnobs[kSliders] = {{180, 26, 252, 1},  {174, 32, 275, 2},  {174, 32, 299, 1}, {174, 32, 326, -2},
                                   {227, 20, 255, 1},  {227, 24, 278, 1},  {227, 24, 300, 1}, {227, 24, 323, -1}};

// Solved, the door walks into the garden; else it opens the sliders' close-up.
Action gardenDoor() {
  return doorOrCloseUp(slot::kGardenDoorSolved, walkExit(scene::kGarden, sfx::kFootstepsStone), scene::kGardenDoor);
}

// Two slots drive the door: kGardenDoorSolved, set by the close-up's puzzle, and kGardenDoorShown,
// which tells whether the sinking has been played. buildOwn draws the state before the reveal and
// arrive then plays it, so a door that is solved but not yet shown must still be visible when
// built.
class GardenExterior : public WorldScene {
 public:
  GardenExterior() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kGardenExterior;
    s.background = Background::fixed("images/wh_walledgarden_exterior_bg.jpg");
    s.clouds = Clouds::town(60, 0.2, cloudMask(s.name));
    s.layers = {Layer::Own, Layer::Clouds};
    s.hotspots = {
        {.w = 800, .h = 600, .x = 110, .y = 240, .claim = Claim::Never, .action = gardenDoor()},
        {.w = 400, .h = 600, .x = 710, .y = 240, .claim = Claim::Never, .action = walk(scene::kCandleRing, sfx::kFootstepsStone)},
        bottomStrip(walk(scene::kShackExterior, sfx::kFootstepsStone)),
    };
    s.mapLocation = 160;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    auto window = maskedGroup(group, "images/wh_walledgarden_exterior_doormask.jpg");
    const bool sunk = revealPlayed(slot::kGardenDoorSolved, slot::kGardenDoorShown);
    // Hiding the masked window hides door and knobs together. They are built all the same, so
    // door_ and doorPicture_ are never null after buildOwn.
    window->alpha = sunk ? 0 : 1;
    // The knobs join the door in one group inside the window, so a single tween moves them all
    // while the mask stays in the doorway.
    door_ = eng::newGroup(window.get());
    doorPicture_ = eng::newImage(door_.get(), "images/wh_walledgarden_exterior_door.png", 204, 356);
    for (int i = 0; i < kSliders; ++i) {
      const Knob& k = kKnobs[i];
      const int v = sliderValue(i);
      eng::newImage(door_.get(), "images/wh_walledgarden_exterior_knob.png", k.baseX + v * k.stepX,
                    k.baseY + v * k.stepY);
    }
  }

  // The door and its knobs sink out of the doorway under a shake.
  void arrive() override {
    revealOnEntry(slot::kGardenDoorSolved, slot::kGardenDoorShown, [this](std::function<void()> done) {
      playSFX(sfx::kGardenDoorSinks);
      auto stopShake = growingShake(*this, groupPtr(), kShakeStart);
      // A first slip of 20 ends at 400 ms. The long drop to 280 runs from 500 to 1500 ms, so the
      // two tweens never pull at Y together.
      tween(door_, {{Prop::Y, 20}}, {.time = 400, .easing = eng::ease::inQuad});
      tween(door_, {{Prop::Y, 280}}, {.time = 1000, .delay = 500, .easing = eng::ease::inQuad});
      // One corner of the picture is dragged along during the long drop. This tween also ends the
      // reveal, so its delay and time must match the drop's, or done would come while the door
      // still moves.
      tween(doorPicture_, {{Prop::CornerY1, 70}},
            {.time = 1000, .delay = 500, .easing = eng::ease::inQuad, .onComplete = [stopShake, done = std::move(done)] {
               stopShake();
               done();
             }});
    });
  }

  std::shared_ptr<eng::Group> door_;
  std::shared_ptr<eng::Image> doorPicture_;
};

// ----- the door's close-up -----

struct Slider {
  // The knob's centre: y is fixed, x depends on the slider's value. The area is the touch box
  // around both positions.
  double y, xAt0, xAt1;
  Hotspot area;
};
// Rows stand in slot order, four on the left and then four on the right. The boxes of the two
// columns meet at x 476 (326 + 150 and 626 - 150) and rows lie 10 apart, so no tap moves two
// sliders. The actions stay null here because table() sets them on its copies.
const Slider kSliderTable[kSliders] = {
    {231, 233, 427, {.w = 300, .h = 100, .x = 326, .y = 231, .claim = Claim::Never, .action = nullptr}},
    {341, 204, 427, {.w = 330, .h = 100, .x = 311, .y = 341, .claim = Claim::Never, .action = nullptr}},
    {451, 204, 427, {.w = 330, .h = 100, .x = 311, .y = 451, .claim = Claim::Never, .action = nullptr}},
    {561, 204, 427, {.w = 330, .h = 100, .x = 311, .y = 561, .claim = Claim::Never, .action = nullptr}},
    {231, 533, 727, {.w = 300, .h = 100, .x = 626, .y = 231, .claim = Claim::Never, .action = nullptr}},
    {341, 533, 756, {.w = 330, .h = 100, .x = 641, .y = 341, .claim = Claim::Never, .action = nullptr}},
    {451, 533, 756, {.w = 330, .h = 100, .x = 641, .y = 451, .claim = Claim::Never, .action = nullptr}},
    {561, 533, 756, {.w = 330, .h = 100, .x = 641, .y = 561, .claim = Claim::Never, .action = nullptr}},
};
double knobX(int i, int value) { return value == 1 ? kSliderTable[i].xAt1 : kSliderTable[i].xAt0; }

Condition slidersSolved() {
  return slotsHold(slot::kGardenSlider1, {kSlidersSolved.begin(), kSlidersSolved.end()});
}

// A tap runs move, which stores the new value, slides the knob and then checks for the solution.
// The positions live in the slots, so the knobs are placed from them whenever the close-up is
// built.
class GardenDoor : public PuzzleCloseUp {
 public:
  GardenDoor() : PuzzleCloseUp(table(), puzzle()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kGardenDoor;
    s.background = Background::fixed("images/wh_closeup_walledgardendoor_bg.jpg");
    s.layers = {Layer::Own};
    for (int i = 0; i < kSliders; ++i) {
      Hotspot spot = kSliderTable[i].area;
      // i is captured by value because the action outlives the loop. The cast holds because these
      // hotspots belong to GardenDoor's own table.
      spot.action = puzzleMove([i](PuzzleCloseUp& door, const Hotspot&) { static_cast<GardenDoor&>(door).move(i); });
      s.hotspots.push_back(spot);
    }
    return s;
  }

  // Besides the pattern, the gate asks for the laid rubbing fragment. Solving uses up the rubbing
  // and returns to the exterior, where arrive finds the door solved but not shown and sinks it.
  static Puzzle puzzle() {
    return {.firstSlot = slot::kGardenSlider1,
            .parts = kSliders,
            .solved = slidersSolved(),
            .gate = isSet(slot::kRubbingFragmentLaid),
            .solve = {.flag = slot::kGardenDoorSolved,
                      .hint = hint::kOpenTheGardenDoor,
                      .usesUp = {item::kGravestoneRubbing},
                      .returnTo = scene::kGardenExterior}};
  }

  void buildOwn(eng::Group& group) override {
    // Pushed in slot order, so knobs_[i] belongs to slider i, as move expects.
    for (int i = 0; i < kSliders; ++i)
      knobs_.push_back(eng::newImage(&group, "images/wh_closeup_walledgardendoor_knob.png", knobX(i, sliderValue(i)),
                                     kSliderTable[i].y));
  }

  void move(int i) {
    beginMove();
    playSFX(sfx::kPushButton);
    // Flips 0 to 1 and 1 to 0. It is read before setPart, since afterwards the slot already holds
    // the new value.
    const int value = 1 - sliderValue(i);
    // setPart counts parts from 1, while the slots, knobs and table rows here count from 0.
    setPart(i + 1, value);
    // The check waits for the end of the slide, so the last knob is seen in place before the door
    // counts as solved.
    tween(knobs_[size_t(i)], {{Prop::X, knobX(i, value)}},
          {.time = 300, .easing = eng::ease::inOutQuad, .onComplete = [this] { check(); }});
  }

  std::vector<std::shared_ptr<eng::Image>> knobs_;
};

// ----- the garden -----

// Locked, the safe's close-up; open, the close-up inside it until the diary is taken.
Action stoneSafe() {
  // The order matters: while the safe is locked the diary is also untaken, so testing the diary
  // first would open a locked safe. With both conditions false, neither way applies.
  return firstWay({{isNotSet(slot::kStoneSafeUnlocked), closeUpExit(scene::kStoneSafe)},
                   {isNotSet(slot::kPirateDiaryTaken), closeUpExit(scene::kStoneSafeInside)}});
}

SceneSpec garden() {
  SceneSpec s;
  s.name = scene::kGarden;
  s.background = Background::fixed("images/wh_walledgarden_bg.jpg");
  // The hook's picture and its hotspot below depend on the same slot, so they vanish together once
  // it is taken. Being late, the picture is drawn in the layer after the lights.
  s.overlays = {
      {"images/wh_walledgarden_stonesafeopen.jpg", 456, 353, isSet(slot::kStoneSafeUnlocked)},
      {.picture = "images/wh_walledgarden_grapplinghook.jpg",
       .x = 691,
       .y = 413,
       .shows = isNotSet(slot::kGrapplingHookTaken),
       .late = true},
  };
  s.lights = Lights{{{780, 180, 1}}};
  s.layers = {Layer::Overlays, Layer::Lights, Layer::LateOverlays};
  s.hotspots = {
      {.w = 260, .h = 140, .x = 690, .y = 413, .claim = Claim::Never, .action = onlyWhile(isNotSet(slot::kGrapplingHookTaken), zoom(scene::kGrapplingHook))},
      {.w = 320, .h = 400, .x = 380, .y = 280, .claim = Claim::Never, .action = stoneSafe()},
      bottomStrip(walk(scene::kGardenExterior, sfx::kFootstepsStone)),
  };
  s.mapLocation = 159;
  return s;
}

// ----- the stone safe -----

constexpr double kSafeSliderX = 638, kSafeSliderY = 310, kSafeSliderOpenX = 570;

class StoneSafe : public WorldScene {
 public:
  StoneSafe() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kStoneSafe;
    s.background = Background::fixed("images/wh_closeup_stonesafe_bg.jpg");
    // Declared here because unlock leaves by leaveTo and not through a hotspot's action.
    s.exits = {changeExit(scene::kGarden)};
    // unlock reaches this picture as overlay(0), so it must stay first in the list.
    s.overlays = {{"images/wh_closeup_stonesafe_bg2.jpg", kCentreX, kCentreY, isSet(slot::kStoneSafeUnlocked)}};
    s.layers = {Layer::Overlays, Layer::Own};
    s.hotspots = {wholePicture(
        Claim::Never,
        useItem({.nothingSelected = [](WorldScene&, const Hotspot&) { popText(text::kSafeLocked); },
                 .steps = {{item::kStoneMechanism,
                            [](WorldScene& s, const Hotspot&) { static_cast<StoneSafe&>(s).unlock(); }}}}))};
    return s;
  }

  void buildOwn(eng::Group& group) override {
    auto masked = maskedGroup(group, "images/wh_closeup_stonesafe_slidermask.jpg");
    slider_ = eng::newImage(masked.get(), "images/wh_closeup_stonesafe_slider.png", kSafeSliderX, kSafeSliderY);
    slider_->alpha = gameData[slot::kStoneSafeUnlocked].truthy() ? 1 : 0;
  }

  // The mechanism goes in; a second later the safe's slider grinds aside and the garden shows
  // the safe open.
  void unlock() {
    // The mechanism's removal, the unlocked slot and the new time are all set before the save, and
    // the save comes before the animation. A game closed while the slider moves therefore reloads
    // with the safe open and the mechanism spent.
    updateInventory(invName(item::kStoneMechanism), 0);
    playSFX(sfx::kPlaceStoneKey);
    gameData[slot::kStoneSafeUnlocked] = true;
    incrementTimeByRandomAmount();
    saveGameData();
    solveHint(hint::kUnlockTheSafe);
    // The pictures were set up while the safe was still locked, so both are switched on by hand.
    overlay(0).alpha = 1;
    slider_->alpha = 1;
    // The hold lasts 4500 ms: 1000 of waiting, 3000 of sliding from x 638 to 570, and 500 of rest.
    holdWhile([this](std::function<void()> done) {
      later(1000, [this, done = std::move(done)] {
        playSFX(sfx::kUnlockSafe);
        auto stopShake = growingShake(*this, groupPtr(), kShakeStart);
        tween(slider_, {{Prop::X, kSafeSliderOpenX}},
              {.time = 3000, .easing = eng::ease::inOutQuad, .onComplete = [this, stopShake, done] {
                 stopShake();
                 later(500, [this, done] {
                   // The hold is ended before the scene is left, while this object still exists to
                   // be called.
                   done();
                   leaveTo(scene::kGarden, "fade");
                 });
               }});
      });
    });
  }

  std::shared_ptr<eng::Image> slider_;
};

}  // namespace

// Each factory builds its scene when called, so conditions are not read at registration.
void registerGardenScenes() {
  scenes().add(scene::kGardenExterior, [] { return std::make_unique<GardenExterior>(); });
  scenes().add(scene::kGardenDoor, [] { return std::make_unique<GardenDoor>(); });
  scenes().add(scene::kGarden, [] { return std::make_unique<WorldScene>(garden()); });
  scenes().add(scene::kGrapplingHook, [] {
    return std::make_unique<WorldScene>(itemCloseUp({.name = scene::kGrapplingHook,
                                                     .background = "images/wh_closeup_grapplinghook_bg.jpg",
                                                     .takenPicture = "images/wh_closeup_grapplinghook_hook.jpg",
                                                     .takenSlot = slot::kGrapplingHookTaken,
                                                     .itemRow = item::kGrapplingHook,
                                                     .textRow = text::kHookTaken}));
  });
  scenes().add(scene::kStoneSafe, [] { return std::make_unique<StoneSafe>(); });
  scenes().add(scene::kStoneSafeInside, [] {
    return std::make_unique<WorldScene>(itemCloseUp({.name = scene::kStoneSafeInside,
                                                     .background = "images/wh_closeup_stonesafe_inside_bg.jpg",
                                                     .takenPicture = "images/wh_closeup_stonesafe_inside_medallion.jpg",
                                                     .takenSlot = slot::kPirateDiaryTaken,
                                                     .itemRow = item::kPirateDiary,
                                                     .textRow = text::kDiaryTaken}));
  });
}

}  // namespace wh::north::cemetery
