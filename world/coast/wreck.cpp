// The shipwreck: the wreck from the shore, the hold with the parrot, the wheel, the pulleys and
// the chest, and the close-ups of the key ring, the pulleys and the chest.
#include "world/coast/wreck.h"

#include <memory>
#include <string>

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"

namespace wh::coast::wreck {

namespace {
using namespace kit;
using eng::Prop;

// Chooses the resting place of the rope and the chest when the hold is built. In this scene's own
// flow the second slot follows the first, since turnWheel hoists just what already hangs on the
// pulleys.
bool hoisted() { return isOn(slot::kFlagOnPulleys) && isOn(slot::kFlagHoisted); }

// ----- the wreck from the shore -----

const eng::ImageSheet kWaterSheet{.path = "images/wh_imagesheet_shipwreckwater.jpg", .frameWidth = 1438, .frameHeight = 126, .numFrames = 16, .border = 1, .sheetWidth = 1440, .sheetHeight = 2048};
// With its border a frame takes 128 x 92, so the sheet holds 16 columns and 8 rows: 128 places for
// the 120 frames.
const eng::ImageSheet kFlagSheet{.path = "images/wh_imagesheet_pirateflag.png", .frameWidth = 126, .frameHeight = 90, .numFrames = 120, .border = 1, .sheetWidth = 2048, .sheetHeight = 736};
// With its border a frame takes 682 x 340, which gives 3 columns and 6 rows, exactly the 18
// frames.
const eng::ImageSheet kFlyingSheet{.path = "images/wh_imagesheet_parrot2.png", .frameWidth = 680, .frameHeight = 338, .numFrames = 18, .border = 1, .sheetWidth = 2046, .sheetHeight = 2040};
// With its border a frame takes 400 x 512, which gives 5 columns and 4 rows, exactly the 20
// frames.
const eng::ImageSheet kAngrySheet{.path = "images/wh_imagesheet_parrot.png", .frameWidth = 398, .frameHeight = 510, .numFrames = 20, .border = 1, .sheetWidth = 2000, .sheetHeight = 2048};

// Boarding the wreck: the first time after the repaired flag was taken and before nine, the
// clock moves to nine.
const Exit kAboard = walkExit(scene::kHold, sfx::kStairsUp);

// No slot records that the clock was moved: reaching nine makes the test false by itself. With the
// flag taken 8:40 becomes 9:00, while 9:30 stays as it is. The clock is set before the exit is
// taken, so the hold opens at the new hour.
bool board(WorldScene& shore, const Hotspot&) {
  if (isOn(slot::kRepairedFlagTaken) && checkTime() < 9) setTimeTo9();
  return shore.take(kAboard);
}

class Exterior : public WorldScene {
 public:
  Exterior() : WorldScene(table()) {}

 private:
  // Static because it runs while the base class is being constructed, before any member of this
  // class exists. What depends on the built scene belongs in buildOwn.
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kExterior;
    s.background = Background::byHour();
    s.sprites = {{.sheet = kWaterSheet, .time = 1200, .x = 480, .y = 475}};
    s.clouds = Clouds::town(160, 0.4, cloudMask(s.name));
    s.layers = {Layer::Sprites, Layer::Clouds, Layer::Own};
    // Later spots lie above earlier ones. While the mast top's condition fails it does not claim
    // the touch, which falls to the wreck's spot and boards it.
    s.hotspots = {
        {.w = 800, .h = 600, .x = 600, .y = 240, .claim = Claim::WhenActing, .action = {board, {kAboard}}},
        // Before the flag is up the mast top is part of the wreck below it.
        {.w = 200, .h = 200, .x = 400, .y = 120, .claim = Claim::WhenActing, .action = onlyWhile(isSet(slot::kFlagHoisted), showText(text::kFlagOnMast))},
        bottomStrip(walk(scene::kRockBase, sfx::kSand, {{sfx::kWater}})),
    };
    s.ambience = {{sfx::kWater, 0.2}, {sfx::kWaves, 0.3}};
    s.loopsBeforeArrival = true;
    s.mapLocation = 83;
    return s;
  }

  // Adds the flag at the mast top. Until the hoist the sprite is not even created. Checking once
  // per build is enough, because the slot is turned on in the hold and not while the shore is on
  // screen.
  void buildOwn(eng::Group& group) override {
    if (!isOn(slot::kFlagHoisted)) return;
    auto flag = buildSprite(*eng::newGroup(&group), {.sheet = kFlagSheet, .time = 4200, .bounce = true, .x = 422, .y = 110});
    flag->xScale = -1;
    flag->alpha = 0.8;
    flag->rotation = -20;
    playUntilCleanUp(flag);
  }
};

// ----- the hold -----

// One turn of the wheel: where the wheel, the rope and the flag go.
struct Turn {
  // The values are places to reach, not steps to add: the wheel goes to -30, then to -60, and so
  // on to -210.
  double wheel;
  double rope, ropeX, ropeY;
  // When false, turn() leaves the flag where the turn before put it, and the flag values of that
  // row are ignored.
  bool flagMoves;
  double flagX, flagY;
  // turn() animates x1, y1, x2, y3, x4 and y4 of these corners. A row that set x3 or y2 would show
  // no effect until turn() animates them as well.
  eng::Corners flag;
};
// Shared by turns four to six, so the flag keeps its shape while it rises from y 60 to -140.
constexpr eng::Corners kFlagHigh{.x1 = 70, .y1 = -80, .x2 = 50, .y3 = -40, .x4 = -20, .y4 = 20};
// The number of rows sets the number of turns. The last row's rope (rotation 0 at 1202, -104) must
// match the hoisted rope in buildOwn, or the rope would jump at the next visit.
constexpr Turn kTurns[7] = {
    {-30, -60, 1325, -48, true, 625, 404, {.x1 = 5, .y1 = -84}},
    {-60, -50, 1305, -42, true, 548, 300, {.x1 = 35, .y1 = -110, .x2 = 30}},
    {-90, -40, 1285, -45, true, 488, 180, {.x1 = 80, .y1 = -110, .x2 = 50}},
    {-120, -30, 1265, -55, true, 488, 60, kFlagHigh},
    {-150, -20, 1240, -70, true, 488, -40, kFlagHigh},
    {-180, -10, 1220, -84, true, 488, -140, kFlagHigh},
    {-210, 0, 1202, -104, false, 0, 0, {}},
};

// The slots decide how the hold looks at each build, and the animations lead from one such state
// to the next. An animation gets a done callback and has to call it when its last tween ends,
// because the player's input is held until then.
class Hold : public WorldScene {
 public:
  Hold() : WorldScene(table()) {}
  // These dereference pointers that buildOwn fills, so they may be called just once the scene is
  // built.
  eng::Image& chest() { return *chest_; }
  eng::Image& rope() { return *rope_; }
  eng::Image& flag() { return *flag_; }
  eng::Image& wheel() { return *wheel_; }

 private:
  // The unchecked cast holds because the actions that use it sit in this class's own table and so
  // receive a Hold.
  static Hold& of(WorldScene& s) { return static_cast<Hold&>(s); }

  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kHold;
    s.background = Background::fixed("images/wh_shipwreck_interior_bg.jpg");
    s.overlays = {{"images/wh_shipwreck_interior_keychain.jpg", 117, 189, isNotSet(slot::kCandyShopKeyTaken)}};
    s.layers = {Layer::Overlays, Layer::Own};
    // The chest's spot comes after the wheel's and the pulleys' and lies above both. Before the
    // hoist its action returns false, which hands the touch down to whichever of them is below;
    // placed earlier, the chest could not cover them once it is down.
    s.hotspots = {
        {.w = 120, .h = 160, .x = 120, .y = 200, .claim = Claim::WhenActing,
         .action = {keyRing, {closeUpExit(scene::kKeyRing)}}},
        {.w = 160, .h = 350, .x = 270, .y = 260, .claim = Claim::WhenActing, .action = onlyWhile(isNotSet(slot::kParrotFed), zoom(scene::kParrot))},
        {.w = 200, .h = 350, .x = 450, .y = 260, .claim = Claim::WhenActing, .action = [](WorldScene& s, const Hotspot&) { return of(s).turnWheel(); }},
        {.w = 300, .h = 350, .x = 750, .y = 360, .claim = Claim::WhenActing, .action = onlyWhile(isNotSet(slot::kFlagOnPulleys), zoom(scene::kPulleys))},
        // Once the chest is down it takes every touch on it, even with nothing left inside.
        {.w = 400, .h = 350, .x = 600, .y = 365, .claim = Claim::WhenActing, .action = {chestSpot, {closeUpExit(scene::kChest)}}},
        bottomStrip(walk(scene::kExterior, sfx::kStairsDown)),
    };
    // The same two loops as on the shore, each 0.1 quieter, so they play on when the player
    // boards.
    s.ambience = {{sfx::kWater, 0.1}, {sfx::kWaves, 0.2}};
    s.loopsBeforeArrival = true;
    s.mapLocation = 82;
    return s;
  }

  // Before the parrot is fed the key ring is guarded: the first try opens its close-up, which
  // sends the player back to see the parrot's anger; every later try shows the anger here.
  static bool keyRing(WorldScene& s, const Hotspot& spot) {
    if (!isOn(slot::kParrotFed)) {
      if (!isOn(slot::kParrotGuardShown)) return s.openCloseUp(scene::kKeyRing, spot.x, spot.y);
      s.holdWhile([&s](std::function<void()> done) { of(s).anger(std::move(done)); });
      return true;
    }
    // Once the key is taken this returns false, and the touch is not claimed.
    return !isOn(slot::kCandyShopKeyTaken) && s.openCloseUp(scene::kKeyRing, spot.x, spot.y);
  }

  // The first touch after the hoist opens the lid, the next ones open the close-up while a find is
  // left. The result of openCloseUp is dropped on purpose of the rule above: the chest claims the
  // touch either way.
  static bool chestSpot(WorldScene& s, const Hotspot& spot) {
    // The slot turns on as the hoist begins, before the chest is down; the held input keeps
    // touches away in between.
    if (!isOn(slot::kFlagHoisted)) return false;
    if (!isOn(slot::kWreckChestOpened)) {
      gameData[slot::kWreckChestOpened] = true;
      saveGameData();
      playSFX(sfx::kOpenChest);
      of(s).openChest_->isVisible = true;
    } else if (!isOn(slot::kOldPaperTaken) || !isOn(slot::kBrassHandleTaken)) {
      s.openCloseUp(scene::kChest, spot.x, spot.y);
    }
    return true;
  }

  void buildOwn(eng::Group& group) override {
    wheel_ = eng::newImage(&group, "images/wh_shipwreck_interior_wheel.png", 452, 281);
    perched_ = eng::newImage(&group, "images/wh_shipwreck_interior_parrot.png", 241, 295);
    // Both slots are needed. A parrot that is fed but has not yet been seen leaving must still sit
    // here, because flight() fades this picture out.
    perched_->isVisible = !(isOn(slot::kParrotFed) && isOn(slot::kParrotFlightShown));
    angry_ = eng::newImage(&group, "images/wh_shipwreck_interior_parrot2.jpg", 279, 270);
    angry_->alpha = 0;

    auto rope = maskedGroup(group, "images/wh_shipwreck_interior_ropemask.jpg");
    flag_ = eng::newImage(rope.get(), "images/wh_shipwreck_interior_flag.png", 728, 497);
    flag_->corners = {.x1 = -20, .y1 = -60};
    // The flag shows in the hold between its hanging and its hoist. This is read at the build
    // alone, so turning on the hoisted slot does not hide the flag while it is still rising.
    flag_->isVisible = isOn(slot::kFlagOnPulleys) && !isOn(slot::kFlagHoisted);
    const bool up = hoisted();
    // These are the two ends of the hoist. The lower one, 1350 and -58 at rotation -70, is also
    // where jiggle() brings the rope back to, so the two must be changed together.
    rope_ = eng::newImage(rope.get(), "images/wh_shipwreck_interior_rope.png", up ? 1202 : 1350, up ? -104 : -58);
    rope_->rotation = up ? 0 : -70;
    // -580 is the waiting place and -43 the place where dropChest() ends.
    chest_ = eng::newImage(rope.get(), "images/wh_shipwreck_interior_chest.png", 589, up ? -43 : -580);
    chest_->anchorY = 0;

    openChest_ = eng::newImage(&group, "images/wh_shipwreck_interior_chestopen.jpg", 590, 390);
    openChest_->isVisible = isOn(slot::kWreckChestOpened);

    flying_ = buildSprite(group, {.sheet = kFlyingSheet, .time = 600, .x = 250, .y = 187});
    flying_->xScale = flying_->yScale = 1.2;
    // One loop of 1000 ms, the same length as the whole of anger().
    angrySprite_ = buildSprite(group, {.sheet = kAngrySheet, .time = 1000, .loops = 1, .x = 217, .y = 187});
    // Both sprites wait unseen and stopped until flight() or anger() plays them.
    for (const auto& sp : {flying_, angrySprite_}) {
      sp->alpha = 0;
      sp->pause();
    }
  }

  void arrive() override {
    // The first slot of each pair says that something happened, the second that the player was
    // shown it. The second is already on while the animation runs, so a game closed halfway does
    // not play it again.
    revealOnEntry(slot::kParrotFed, slot::kParrotFlightShown, [this](std::function<void()> done) { flight(std::move(done)); });
    revealOnEntry(slot::kParrotGuardShown, slot::kParrotAngerShown,
                  [this](std::function<void()> done) { anger(std::move(done)); });
  }

  // Plays on arrival after the first try and in place for later ones. Both pictures fade in over
  // 100 ms, stay, and fade out from 900 to 1000 ms.
  void anger(std::function<void()> done) {
    playSFX(sfx::kParrotAngry);
    // The sprite may have played through before, so each showing has to start again from its first
    // frame.
    angrySprite_->setFrame(1);
    angrySprite_->play();
    for (const auto& o : std::initializer_list<eng::ObjectPtr>{angrySprite_, angry_})
      tween(o, {{Prop::Alpha, 1}}, {.time = 100});
    tween(angrySprite_, {{Prop::Alpha, 0}}, {.time = 100, .delay = 900});
    // Both fades end at the same moment, and just this one reports back, so done runs once.
    tween(angry_, {{Prop::Alpha, 0}}, {.time = 100, .delay = 900, .onComplete = [this, done] {
                                          angrySprite_->pause();
                                          done();
                                        }});
  }

  // A short rise to 240, 140 in 300 ms, then from 400 ms the flight out of the picture, growing to
  // three times the size while x runs to 2500. The height dips to 400 by 1300 ms and climbs to
  // -900 by 2200.
  void flight(std::function<void()> done) {
    playSFX(sfx::kParrotFlies);
    flying_->play();
    tween(perched_, {{Prop::Alpha, 0}}, {.time = 100});
    tween(flying_, {{Prop::Alpha, 1}}, {.time = 100});
    tween(flying_, {{Prop::X, 240}, {Prop::Y, 140}}, {.time = 300, .easing = eng::ease::inOutQuad});
    tween(flying_, {{Prop::XScale, 3}, {Prop::YScale, 3}, {Prop::X, 2500}, {Prop::Rotation, -30}},
          {.time = 1800, .delay = 400, .easing = eng::ease::inQuad});
    // The tweens of the height follow one another without overlap: 0 to 300, 400 to 1300 and 1300
    // to 2200 ms. Overlapping ones would pull the same property two ways.
    tween(flying_, {{Prop::Y, 400}}, {.time = 900, .delay = 400, .easing = eng::ease::outQuad});
    // Ends at 1300 + 900 = 2200 ms, together with the sideways tween at 400 + 1800, so done can
    // hang on this one.
    tween(flying_, {{Prop::Y, -900}}, {.time = 900, .delay = 1300, .easing = eng::ease::inQuad, .onComplete = [this, done] {
                                         flying_->pause();
                                         flying_->isVisible = false;
                                         done();
                                       }});
  }

  // Without a flag the wheel jiggles, with one it hoists, and after that it returns false and
  // leaves the touch unclaimed.
  bool turnWheel() {
    if (!isOn(slot::kFlagOnPulleys)) {
      holdWhile([this](std::function<void()> done) { jiggle(std::move(done)); });
      return true;
    }
    if (isOn(slot::kFlagHoisted)) return false;
    // The result is saved before the show starts. A game closed during the hoist therefore finds
    // the flag up and the chest down, and the wheel cannot start a second hoist.
    gameData[slot::kFlagHoisted] = true;
    incrementTimeByRandomAmount();
    saveGameData();
    solveHint(hint::kHoistFlag);
    holdWhile([this](std::function<void()> done) {
      playSFX(sfx::kRaiseFlag);
      turn(0, std::move(done));
    });
    return true;
  }

  // The wheel is stuck while nothing hangs on the pulleys: it gives a little and springs back.
  void jiggle(std::function<void()> done) {
    // Wheel and rope give for 200 ms and spring back for 1000. They must end at the values
    // buildOwn set, 0 for the wheel and -70 at 1350 for the rope, or repeated tries would shift
    // them.
    playSFX(sfx::kJiggle);
    tween(wheel_, {{Prop::Rotation, -30}}, {.time = 200});
    tween(wheel_, {{Prop::Rotation, 0}}, {.time = 1000, .delay = 200, .easing = eng::ease::outElastic,
                                           .onComplete = done});
    tween(rope_, {{Prop::Rotation, -68}, {Prop::X, 1345}}, {.time = 200});
    tween(rope_, {{Prop::Rotation, -70}, {Prop::X, 1350}}, {.time = 1000, .delay = 200, .easing = eng::ease::outElastic});
  }

  // Turn k (from 0) runs now, or 100 ms after the previous rope tween ended; the next begins as
  // its rope tween ends. The chest drops 1000 ms after the last turn began.
  void turn(size_t k, std::function<void()> done) {
    const Turn& t = kTurns[k];
    // The pause lies in the delay of the turn's own tweens, so the first turn answers the touch at
    // once.
    const double delay = k == 0 ? 0 : kBetweenTurnsMs;
    const eng::TweenOptions move{.time = kTurnMs, .delay = delay, .easing = eng::ease::inOutQuad};
    tween(wheel_, {{Prop::Rotation, t.wheel}}, move);
    if (t.flagMoves)
      tween(flag_, {{Prop::X, t.flagX}, {Prop::Y, t.flagY},
                    {Prop::CornerX1, t.flag.x1}, {Prop::CornerY1, t.flag.y1}, {Prop::CornerX2, t.flag.x2},
                    {Prop::CornerY3, t.flag.y3}, {Prop::CornerX4, t.flag.x4}, {Prop::CornerY4, t.flag.y4}},
            move);
    // The rope gets its own copy of the options because one tween alone may start the next turn. A
    // callback in the shared options would also fire for the wheel and the flag and run the
    // following turns several times over.
    auto ropeMove = move;
    // The last turn has no successor. Its timer runs from this call, not from the end of the
    // tweens, so the pause and the turn itself are part of the wait before the chest falls.
    if (k + 1 < std::size(kTurns))
      ropeMove.onComplete = [this, k, done] { turn(k + 1, done); };
    else
      later(kDropAfterLastTurnMs, [this, done] { dropChest(done); });
    tween(rope_, {{Prop::Rotation, t.rope}, {Prop::X, t.ropeX}, {Prop::Y, t.ropeY}}, ropeMove);
  }

  // The chest speeds up to -200 in 500 ms and springs to rest at -43 by 1500. Its corners start
  // out of shape: the y offsets are gone by 500 ms, the x offsets swing out until 2500.
  void dropChest(std::function<void()> done) {
    chest_->corners = {.x2 = -60, .x3 = -60, .y3 = -60, .y4 = -40};
    tween(chest_, {{Prop::Y, -200}}, {.time = 500, .easing = eng::ease::inQuad});
    tween(chest_, {{Prop::Y, -43}}, {.time = 1000, .delay = 500, .easing = eng::ease::outElastic});
    tween(chest_, {{Prop::CornerY3, 0}, {Prop::CornerY4, 0}}, {.time = 500, .easing = eng::ease::inQuad});
    // The longest of the four tweens carries done, so the input stays held until the chest has
    // stopped swinging.
    tween(chest_, {{Prop::CornerX2, 0}, {Prop::CornerX3, 0}}, {.time = 2500, .easing = eng::ease::outElastic, .onComplete = done});
  }

  // Empty until buildOwn runs; arrive() and the touch actions rely on the build having come first.
  std::shared_ptr<eng::Image> wheel_, perched_, angry_, flag_, rope_, chest_, openChest_;
  std::shared_ptr<eng::Sprite> flying_, angrySprite_;
};

// ----- the close-ups -----

const ItemCloseUp kKeyRingTake{.name = scene::kKeyRing,
                               .background = "images/wh_closeup_shipwreckkeychain_bg.jpg",
                               .takenPicture = "images/wh_closeup_shipwreckkeychain_keychain.jpg",
                               .takenSlot = slot::kCandyShopKeyTaken,
                               .itemRow = item::kCandyShopKey,
                               .textRow = text::kKeyTaken};

// The first try at the key ring, before the parrot is fed, goes back to the hold, where the
// parrot's anger plays; once it is fed the key ring is taken.
SceneSpec keyRing() {
  // Replaces the spots that itemCloseUp set up, where chest() below adds to them. Inside Hold the
  // name keyRing means the class's touch action, not this function.
  SceneSpec s = itemCloseUp(kKeyRingTake);
  s.hotspots = {wholePicture(Claim::WhenActing, [](WorldScene& c, const Hotspot&) {
    if (!isOn(slot::kParrotGuardShown)) {
      // Saved before leaving, because the hold's arrive looks at this slot to decide whether to
      // play the anger.
      gameData[slot::kParrotGuardShown] = true;
      saveGameData();
      return c.leaveTo(scene::kHold, "fade");
    }
    return takeItem(c, kKeyRingTake, c.overlay(0));
  })};
  s.exits = {changeExit(scene::kHold)};
  return s;
}

// One spot covers the whole picture and works until the flag hangs. A bare touch gives the text,
// the tattered flag gets its own answer and stays with the player, and the repaired one is used
// up.
SceneSpec pulleys() {
  SceneSpec s;
  s.name = scene::kPulleys;
  s.background = Background::fixed("images/wh_closeup_shipwreckpulleys_bg.jpg");
  s.overlays = {{"images/wh_closeup_shipwreckpulleys_flag.jpg", kCentreX, kCentreY, isSet(slot::kFlagOnPulleys)}};
  s.hotspots = {wholePicture(
      Claim::WhenActing,
      onlyWhile(isNotSet(slot::kFlagOnPulleys),
                useItem({[](WorldScene&, const Hotspot&) { popText(text::kPulleys); },
                         {{item::kTatteredFlag, [](WorldScene&, const Hotspot&) { popText(text::kFlagTattered); }},
                          {item::kRepairedFlag, [](WorldScene& c, const Hotspot&) {
                             updateInventory(invName(item::kRepairedFlag), 0);
                             gameData[slot::kFlagOnPulleys] = true;
                             incrementTimeByRandomAmount();
                             // One save covers the slot and the moved clock together.
                             saveGameData();
                             playSFX(sfx::kPlaceFlag);
                             // The overlay's condition was read when the scene was built, so the
                             // flag has to be shown by hand now.
                             c.overlay(0).alpha = 1;
                           }}}})))};
  return s;
}

const ItemCloseUp kPaperTake{.name = scene::kChest,
                             .background = "images/wh_closeup_shipwreckchest_bg.jpg",
                             .takenPicture = "images/wh_closeup_shipwreckchest_paper.jpg",
                             .takenSlot = slot::kOldPaperTaken,
                             .itemRow = item::kOldPaper,
                             .textRow = text::kPaperTaken};
// This record builds no scene of its own: chest() takes its picture and slot and passes it to
// takeItem.
const ItemCloseUp kHandleTake{.name = scene::kChest,
                              .background = "",
                              .takenPicture = "images/wh_closeup_shipwreckchest_brasshandle.png",
                              .takenSlot = slot::kBrassHandleTaken,
                              .itemRow = item::kBrassHandle,
                              .textRow = text::kHandleTaken};

// The paper lies over the whole chest; the handle, while it is there at the build, lies above it
// and takes the touches on it.
SceneSpec chest() {
  // The paper's picture is overlay 0 and the handle's, pushed next, overlay 1. The takeItem call
  // below relies on that order.
  SceneSpec s = itemCloseUp(kPaperTake);
  s.overlays.push_back({kHandleTake.takenPicture, kCentreX, kCentreY, isNotSet(slot::kBrassHandleTaken)});
  // The handle's spot spans x 170 to 670 and y 310 to 590. Left out once the handle is gone, it
  // leaves that part of the picture to the paper.
  if (!isOn(slot::kBrassHandleTaken))
    s.hotspots.push_back({.w = 500, .h = 280, .x = 420, .y = 450, .claim = Claim::WhenActing, .action = [](WorldScene& c, const Hotspot&) {
                            return takeItem(c, kHandleTake, c.overlay(1), 0);
                          }});
  return s;
}

}  // namespace

// The specs are made inside the factories, not here, so a scene such as the chest reads the slots
// as they stand when it is opened.
void registerWreckScenes() {
  scenes().add(scene::kExterior, [] { return std::make_unique<Exterior>(); });
  scenes().add(scene::kHold, [] { return std::make_unique<Hold>(); });
  scenes().add(scene::kKeyRing, [] { return std::make_unique<WorldScene>(keyRing()); });
  scenes().add(scene::kPulleys, [] { return std::make_unique<WorldScene>(pulleys()); });
  scenes().add(scene::kChest, [] { return std::make_unique<WorldScene>(chest()); });
}

}  // namespace wh::coast::wreck
