// The street in front of the arcade and the arcade hall: the opening-hours sign, the pinball
// machine that takes the doubloon and gives the iron-on patch, the office door's lock, and the
// broken machine that slides aside from the closet door once the computer has booted.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/harbour/arcade.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"

namespace wh::harbour::arcade {

namespace {
using namespace kit;
using eng::Prop;

// ----- the street -----

const Exit kTheSign = closeUpExit(scene::kSign);
// Shared by enterArcade() and the door's exit list in exterior(), so the exit taken and the exit
// declared are the same object.
const Exit kIntoTheHall = walkExit(scene::kHall, sfx::kDoorIn);

// The hour is read at each tap: a reading of 5 opens the sign, 6 or later goes into the hall. The
// close-up is also given the spot's own x and y, the walk is not.
bool enterArcade(WorldScene& street, const Hotspot& spot) {
  if (checkTime() < kOpeningHour) return street.take(kTheSign, spot.x, spot.y);
  return street.take(kIntoTheHall);
}

SceneSpec exterior() {
  // The choice is hidden inside enterArcade(), so both exits it can take are listed beside it. An
  // exit added to the function belongs in this list too.
  const Action door{enterArcade, {kTheSign, kIntoTheHall}};
  SceneSpec s;
  s.name = scene::kExterior;
  s.lights = Lights{{{140, 190, 1}, {990, 190, 1}, {-80, 320, 0.3}, {30, 325, 0.3}}};
  // The cloud mask is looked up by the scene's name, so s.name has to be set before this line.
  s.clouds = Clouds::town(120, 0.4, cloudMask(s.name));
  s.layers = {Layer::Lights, Layer::Clouds};
  // Measured from their centres, the three upright spots meet without gap or overlap: the candy
  // side ends at x = 190, the door runs from 190 to 720, and the theatre side begins at 720.
  // Changing one width means moving its neighbour.
  s.hotspots = {
      {.w = 180, .h = 600, .x = street::kCandySide.x, .y = street::kCandySide.y, .claim = Claim::WhenActing,
       .action = walk(scene::kCandyShopExterior, sfx::kFootstepsStone)},
      {.w = 300, .h = 600, .x = street::kTheatreSide.x, .y = street::kTheatreSide.y, .claim = Claim::WhenActing,
       .action = walk(scene::kMovieTheatreExterior, sfx::kFootstepsStone)},
      {.w = 530, .h = 600, .x = street::kDoor.x, .y = street::kDoor.y, .claim = Claim::WhenActing, .action = door},
      bottomStrip(walk(scene::kTownSquare2, sfx::kFootstepsStone)),
  };
  s.mapLocation = map::kExterior;
  return s;
}

// ----- the hall -----

const Exit kIntoTheOffice = walkExit(scene::kOffice, sfx::kOfficeDoor);

// Used for both the machine's picture and its tap action, so the two agree. With only one of the
// slots set, the machine still counts as standing in front of the closet.
const Condition kMachineIsAside = allOf({isSet(slot::kArcadePlugsConnected), isSet(slot::kArcadeMachineAside)});

// The glow of the arcade machines, each light tinted by its machine.
Lights machineGlow() {
  constexpr eng::Color red{1, 0, 0}, blue{0, 0, 1}, white{1, 1, 1}, green{0, 1, 0}, pink{1, 0.6, 1}, cyan{0, 1, 1},
      yellow{1, 1, 0};
  Lights l;
  l.lamps = {
      {.x = 60, .y = 150, .scale = 0.6, .rotation = -10, .tint = red},
      {.x = 250, .y = 200, .scale = 0.4, .rotation = 15, .tint = red},
      {.x = 700, .y = 170, .scale = 0.5, .rotation = -20, .tint = red},
      {.x = 900, .y = 120, .scale = 0.7, .rotation = 10, .tint = red},
      {.x = 960, .y = 360, .scale = 0.5, .rotation = 30, .tint = red},
      {.x = 340, .y = 260, .scale = 0.5, .rotation = 0, .tint = blue},
      {.x = 760, .y = 300, .scale = 0.6, .rotation = -35, .tint = blue},
      {.x = 480, .y = 80, .scale = 0.8, .rotation = 0, .tint = white},
      {.x = 585, .y = 120, .scale = 0.4, .rotation = 45, .tint = white},
      {.x = 180, .y = 420, .scale = 0.5, .rotation = 20, .tint = green},
      {.x = 830, .y = 220, .scale = 0.6, .rotation = -15, .tint = pink},
      {.x = 400, .y = 380, .scale = 0.4, .rotation = 60, .tint = cyan},
      {.x = 660, .y = 420, .scale = 0.5, .rotation = -45, .tint = yellow},
  };
  l.alpha = 1;
  return l;
}

// Everything but the machine is described by table(). The machine is built by hand because
// arrive() has to move it.
class Hall : public WorldScene {
 public:
  Hall() : WorldScene(table()) {}

 private:
  // Static because its result feeds the base constructor, before machine_ or any other member of
  // Hall exists.
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kHall;
    s.background = Background::fixed("images/wh_arcade_interior_bg.jpg");
    // Before the doubloon neither skull shows. With the doubloon in, the patch slot picks exactly
    // one: skull1 while the patch waits, skull2 once it is taken.
    s.overlays = {
        {"images/wh_arcade_interior_patch.jpg", hall::kLock.x, hall::kLock.y, isSet(slot::kOfficeLockPatched)},
        {"images/wh_arcade_interior_skull1.jpg", hall::kPinball.x, hall::kPinball.y,
         allOf({isSet(slot::kPinballDoubloonIn), isNotSet(slot::kPinballPatchTaken)})},
        {"images/wh_arcade_interior_skull2.jpg", hall::kPinball.x, hall::kPinball.y,
         allOf({isSet(slot::kPinballDoubloonIn), isSet(slot::kPinballPatchTaken)})},
    };
    s.lights = machineGlow();
    s.layers = {Layer::Overlays, Layer::Lights, Layer::Own};
    // One action for both machine spots, so cabinet and base answer alike.
    const Action machine = eitherWay(kMachineIsAside, walkExit(scene::kCloset, sfx::kFootstepsInterior),
                                     closeUpExit(scene::kBrokenMachine));
    // The locked branch shows its text and returns true, so the tap counts as used though no scene
    // changes. Only the unlocked branch leaves, hence the single exit in the list.
    const Action officeDoor{[](WorldScene& h, const Hotspot&) {
                              if (!gameData[slot::kOfficeLockPatched].truthy()) {
                                popText(text::kOfficeLocked);
                                return true;
                              }
                              return h.take(kIntoTheOffice);
                            },
                            {kIntoTheOffice}};
    // The machine's two spots stay where they are when its picture slides 200 to the right, and
    // from then on they stand for the closet door. The lock's spot ends at x = 520, where the
    // office door's begins; once patched, the lock stops answering and only the door does.
    s.hotspots = {
        // The machine's outline: its cabinet and its base, each with one corner drawn in.
        {.w = 160, .h = 350, .x = hall::kMachine.x, .y = hall::kMachine.y, .claim = Claim::WhenActing, .action = machine, .rotation = 0, .ellipse = false, .corners = {.x4 = -30}},
        {.w = 130, .h = 130, .x = hall::kMachineBase.x, .y = hall::kMachineBase.y, .claim = Claim::WhenActing, .action = machine, .rotation = 0, .ellipse = false, .corners = {.y4 = 40}},
        {.w = 120, .h = 150, .x = hall::kLock.x, .y = hall::kLock.y, .claim = Claim::WhenActing,
         .action = onlyWhile(isNotSet(slot::kOfficeLockPatched), zoom(scene::kLock))},
        {.w = 130, .h = 300, .x = hall::kOfficeDoor.x, .y = hall::kOfficeDoor.y, .claim = Claim::WhenActing, .action = officeDoor},
        {.w = 250, .h = 400, .x = hall::kPinball.x, .y = hall::kPinball.y, .claim = Claim::WhenActing,
         .action = onlyWhile(isNotSet(slot::kPinballPatchTaken), zoom(scene::kPinball))},
        bottomStrip({leaveHall, {changeExit(scene::kExterior)}}, Claim::Always),
    };
    s.exits = {changeExit(scene::kOffice)};  // at the end of the machine's slide
    s.mapLocation = map::kHall;
    return s;
  }

  // With the receipt taken before seven, the way out moves the evening to seven: the game's
  // only seven o'clock.
  static bool leaveHall(WorldScene& hall, const Hotspot&) {
    playSFX(sfx::kDoorOut);
    // The comparison keeps the clock from being set again: leaving at 6 with the receipt gives 7,
    // and leaving once more at 7 changes nothing.
    if (gameData[slot::kComputerReceiptTaken].truthy() && checkTime() < kReceiptHour) setTimeTo7();
    return hall.leaveTo(scene::kExterior, "fade");
  }

  void buildOwn(eng::Group& group) override {
    auto masked = maskedGroup(group, "images/wh_arcade_interior_brokenmask.jpg");
    // On the entry that plays the slide, the aside slot is not yet set, so the machine starts at x
    // = 191 and arrive() has the full way to 391 to move it.
    machine_ = eng::newImage(masked.get(), "images/wh_arcade_interior_brokenmachine.png",
                             holds(kMachineIsAside) ? hall::kMachineAsideX : hall::kMachineX, hall::kMachineY);
  }

  // After the computer has booted the machine slides aside from the closet door, with the room
  // shaking; then the player is taken back to the office, where the boot began.
  void arrive() override {
    // Hall never writes kArcadeMachineAside itself. It hands the slot to revealOnEntry() and
    // reports the end of the slide through done.
    revealOnEntry(slot::kArcadePlugsConnected, slot::kArcadeMachineAside, [this](std::function<void()> done) {
      playSFX(sfx::kMoveMachine);
      // The shake goes on until the returned function is called. That function and done are
      // captured by value, since this callback has long returned when the tween ends.
      auto stopShake = steadyShake(*this, groupPtr(), 2);
      tween(machine_, {{Prop::X, hall::kMachineAsideX}},
            {.time = 3000, .easing = eng::ease::inOutQuad, .onComplete = [this, stopShake, done] {
               // The shake stops at 3000 ms, the room rests until 3500 ms, and done() runs before
               // the hall is left.
               stopShake();
               later(500, [this, done] {
                 done();
                 leaveTo(scene::kOffice, "fade");
               });
             }});
    });
  }

  // Created in buildOwn() and moved in arrive(), which therefore needs buildOwn() to have run
  // first.
  std::shared_ptr<eng::Image> machine_;
};

// ----- the pinball machine -----

constexpr At kLidClosed{480, 320}, kLidOpen{520, 180};
constexpr At kDoubloonStart{600, 80}, kDoubloonDropped{500, 350};

// Two slots give three states: no doubloon (lid closed), doubloon in (lid open on the patch),
// patch taken (lid open, patch gone). The hall stops opening this close-up in the third.
class Pinball : public WorldScene {
 public:
  Pinball() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kPinball;
    s.background = Background::fixed("images/wh_closeup_pinballmachine_bg.jpg");
    s.layers = {Layer::Own};
    // The cast holds because this table is passed only to Pinball's own constructor.
    s.hotspots = {wholePicture(Claim::WhenActing, [](WorldScene& scene, const Hotspot& spot) {
      return static_cast<Pinball&>(scene).touch(spot);
    })};
    return s;
  }

  void buildOwn(eng::Group& group) override {
    // The pictures are set from the slots, so a later visit shows the finished state without
    // replaying the drop.
    const bool in = gameData[slot::kPinballDoubloonIn].truthy(), taken = gameData[slot::kPinballPatchTaken].truthy();
    patch_ = eng::newImage(&group, "images/wh_closeup_pinballmachine_patch.jpg", kCentreX, kCentreY);
    patch_->alpha = in && !taken ? 1 : 0;
    eyes_ = eng::newImage(&group, "images/wh_closeup_pinballmachine_eyes.png", kCentreX, kCentreY);
    eyes_->alpha = in ? 1 : 0;
    const At lid = in ? kLidOpen : kLidClosed;
    lid_ = eng::newImage(&group, "images/wh_closeup_pinballmachine_lid.png", lid.x, lid.y);
    auto slotMask = maskedGroup(group, "images/wh_closeup_pinballmachine_doubloonmask.jpg");
    doubloon_ = eng::newImage(slotMask.get(), "images/wh_closeup_pinballmachine_doubloon.png", kDoubloonStart.x,
                              kDoubloonStart.y);
    // Only insertDoubloon() makes the coin visible; on a visit with the doubloon already in, it
    // stays hidden.
    doubloon_->alpha = 0;
  }

  // The slot is read on every tap, so the same open scene first takes the doubloon and then gives
  // the patch.
  bool touch(const Hotspot& spot) {
    if (!gameData[slot::kPinballDoubloonIn].truthy()) {
      decideItem(*this, spot,
                 {[](WorldScene&, const Hotspot&) { popText(text::kPinball); },
                  {{item::kGoldDoubloon, [this](WorldScene&, const Hotspot&) { insertDoubloon(); }}}});
      return true;
    }
    // Taking the patch does not move the clock.
    return takeItem(*this,
                    {.takenSlot = slot::kPinballPatchTaken,
                     .itemRow = item::kIronOnPatch,
                     .textRow = text::kPatchTaken,
                     .advancesClock = false},
                    *patch_, 0);
  }

  // The coin drops into the slot, the eyes light up and the lid bounces open on the patch.
  void insertDoubloon() {
    // The inventory and the slot change before the save and the save comes before the tweens, so
    // the saved game never holds a half-finished drop.
    updateInventory(invName(item::kGoldDoubloon), 0);
    gameData[slot::kPinballDoubloonIn] = true;
    advanceClockAndSave();
    // 3900 ms is the end of the longest tween: the lid starts at 2300 and takes 1600. The callback
    // is empty because the player stays here to take the patch.
    holdInput(3900, [] {});
    playSFX(sfx::kInsertCoin);
    // The patch can appear at once because the lid, created after it and so drawn over it, is
    // still closed.
    patch_->alpha = 1;
    tween(doubloon_, {{Prop::Alpha, 1}}, {.time = 200});
    tween(doubloon_, {{Prop::X, kDoubloonDropped.x}, {Prop::Y, kDoubloonDropped.y}},
          {.time = 1000, .easing = eng::ease::inQuad});
    // The coin lands at 1000 ms, the eyes light from 1600 to 2100, and the lid moves only after
    // that.
    tween(eyes_, {{Prop::Alpha, 1}}, {.time = 500, .delay = 1600});
    tween(lid_, {{Prop::X, kLidOpen.x}, {Prop::Y, kLidOpen.y}},
          {.time = 1600, .delay = 2300, .easing = eng::ease::outBounce});
  }

  std::shared_ptr<eng::Image> patch_, eyes_, lid_, doubloon_;
};

// ----- the office door's lock -----

class PatchLock : public WorldScene {
 public:
  PatchLock() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kLock;
    s.background = Background::fixed("images/wh_closeup_irononpatchlock_bg.jpg");
    // putOnPatch() reaches this overlay by its index, 0, so it must stay first in the list.
    s.overlays = {{"images/wh_closeup_irononpatchlock_patch.jpg", kCentreX, kCentreY, isSet(slot::kOfficeLockPatched)}};
    s.hotspots = {wholePicture(Claim::WhenActing, useItem({[](WorldScene&, const Hotspot&) { popText(text::kLock); },
                                                           {{item::kIronOnPatch, putOnPatch}}}))};
    s.exits = {changeExit(scene::kHall)};
    return s;
  }

  // The patch goes on the lock, the door unlocks half a second later and the hall shows it open.
  static void putOnPatch(WorldScene& lock, const Hotspot&) {
    updateInventory(invName(item::kIronOnPatch), 0);
    gameData[slot::kOfficeLockPatched] = true;
    advanceClockAndSave();
    solveHint(hint::kPatchOnLock);
    // The slot was still unset when the close-up opened, so the patch is made visible by hand
    // here.
    lock.overlay(0).alpha = 1;
    playSFX(sfx::kPlacePatch);
    // The callback holds a reference to the scene and runs 500 ms later, so the lock scene must
    // still exist then.
    lock.holdInput(500, [&lock] {
      playSFX(sfx::kUnlockDoor);
      lock.leaveTo(scene::kHall, "fade");
    });
  }
};
}  // namespace

// Each factory builds a new scene, so what has to outlast a visit is kept in gameData and not in a
// scene's members.
void registerArcadeHall() {
  scenes().add(scene::kExterior, [] { return std::make_unique<WorldScene>(exterior()); });
  scenes().add(scene::kSign, [] {
    return std::make_unique<WorldScene>(
        textCloseUp(scene::kSign, "images/wh_closeup_arcadesign_bg.jpg", text::kOpensAtSix));
  });
  scenes().add(scene::kHall, [] { return std::make_unique<Hall>(); });
  scenes().add(scene::kPinball, [] { return std::make_unique<Pinball>(); });
  scenes().add(scene::kLock, [] { return std::make_unique<PatchLock>(); });
  scenes().add(scene::kBrokenMachine, [] {
    return std::make_unique<WorldScene>(
        textCloseUp(scene::kBrokenMachine, "images/wh_closeup_brokenarcademachine_bg.jpg", text::kBrokenMachine));
  });
}

}  // namespace wh::harbour::arcade
