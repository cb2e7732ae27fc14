// The crane by the water: the rusty gears that the jar of oil frees, the safe the crane then
// hoists, and the two safe close-ups.
#include "world/town/crane.h"

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/world_scene.h"
#include "world/town/town_slots.h"

namespace wh::town {

namespace {
using namespace kit;
using eng::Prop;
namespace cr = crane;

// ----- the crane -----
// Hoisted, the safe's lock until it is open, then the bag until it is taken.
Action safeCloseUps() {
  // The rows are tried from the top, so each can count on the earlier ones having failed: with the
  // safe hoisted but not yet opened, the first row fails and the second zooms to the lock. Once
  // the bag is taken no row holds.
  return firstChoice({{isNotSet(slot::kSafeHoisted), showText(cr::text::kNoSafeYet)},
                      {isNotSet(slot::kSafeOpened), zoom(cr::scene::kSafe1)},
                      {isNotSet(slot::kBagTaken), zoom(cr::scene::kSafe2)}});
}

class Crane : public WorldScene {
 public:
  Crane() : WorldScene(table()) {}
  eng::Image& safe() { return *safe_; }
  eng::Image& handle() { return *handle_; }

 private:
  // Static because it runs as an argument to the base constructor, before any member of Crane
  // exists.
  static SceneSpec table() {
    SceneSpec s;
    s.name = town::scene::kCrane;
    // The sheet's numbers must agree: with a border of 1 on both sides a frame takes 496 by 200,
    // so 1984 by 1200 holds 4 columns and 6 rows, the 24 frames given here.
    s.sprites = {{.sheet = {.path = "images/wh_imagesheet_cranewater.jpg", .frameWidth = 494, .frameHeight = 198, .numFrames = 24, .border = 1, .sheetWidth = 1984, .sheetHeight = 1200}, .time = 1200, .loops = 0, .bounce = false, .x = 8, .y = 434}};
    s.lights = Lights{{{560, 210, 0.5}, {1170, 180, 1}}};
    // cloudMask takes the scene's name, so the name has to be set before this.
    s.clouds = Clouds::town(160, 0.4, cloudMask(s.name));
    s.layers = {Layer::Sprites, Layer::Lights, Layer::Clouds, Layer::Own};
    // The gears stop being a target once they have turned, while the safe's area stays and leaves
    // the choice to safeCloseUps.
    s.hotspots = {
        {.w = 420, .h = 600, .x = 722, .y = 240, .claim = Claim::WhenActing, .action = walk(scene::kTattooParlorExterior, cr::sfx::kFootstepsCreakyWood)},
        {.w = 220, .h = 200, .x = 370, .y = 280, .claim = Claim::WhenActing,
         .action = onlyWhile(isNotSet(slot::kGearsTurned), zoom(cr::scene::kRustyGears))},
        {.w = 250, .h = 400, .x = 120, .y = 300, .claim = Claim::WhenActing, .action = safeCloseUps()},
        // The bait shop's street plays the same water, so it goes on.
        bottomStrip(walk(town::scene::kBaitShopExterior, cr::sfx::kStairsDown)),
    };
    s.ambience = {{cr::sfx::kWater, cr::sfx::kWaterFactor}};
    s.mapLocation = 47;
    return s;
  }

  // Places everything from the saved slots, so that a rebuilt scene shows the crane as it was
  // left.
  void buildOwn(eng::Group& group) override {
    const bool turned = isOn(slot::kGearsTurned);
    // The gear handle lies right over the background, below the water.
    handle_ = eng::newImage(&group, "images/wh_crane_handle.png", turned ? 366 : 370, turned ? 273 : 287);
    handle_->rotation = turned ? -40 : 0;
    group.insertAt(1, handle_);
    // The safe hangs from the middle of its top edge.
    safe_ = eng::newImage(maskedGroup(group, "images/wh_crane_cranemask.jpg").get(), "images/wh_crane_safe.png", 110, 135);
    // With the anchor at the top, y = 135 is the height of the top edge, and the tilt in arrive
    // swings the safe about that edge instead of its middle.
    safe_->anchorY = 0;
    // This must equal the height where arrive's last tween ends, or the safe would hang
    // differently on later visits. Until the hoist is recorded it stays at 135, where that motion
    // starts.
    if (turned && isOn(slot::kSafeHoisted)) safe_->y = -450;
    auto door = eng::newImage(&group, "images/wh_crane_safeopen.png", 196, 283);
    door->alpha = isOn(slot::kSafeHoisted) && isOn(slot::kSafeOpened) ? 1 : 0;
  }

  // The first arrival after the gears were turned hoists the safe into view.
  void arrive() override {
    revealOnEntry(slot::kGearsTurned, slot::kSafeHoisted, [this](std::function<void()> done) {
      playSFX(cr::sfx::kRaiseSafe);
      tween(safe_, {{Prop::Y, -400}}, {.time = 5000, .easing = eng::ease::inQuad});
      // The delay waits out the first climb, so one tween at a time drives Y: from 135 to -400 in
      // 5000 ms, then the last 50 with a bounce.
      tween(safe_, {{Prop::Y, -450}}, {.time = 1000, .delay = 5000, .easing = eng::ease::outBounce});
      tween(safe_, {{Prop::Rotation, -0.5}}, {.time = 2000, .delay = 1000});
      // The tilt runs from 1000 to 3000 ms and this return from 3000 to 5000, so done is called at
      // 5000 ms, just as the bounce begins.
      tween(safe_, {{Prop::Rotation, 0}},
            {.time = 2000, .delay = 3000, .easing = eng::ease::outElastic, .onComplete = std::move(done)});
    });
  }

  // Null until buildOwn fills them, so safe() and handle() may be called only after that.
  std::shared_ptr<eng::Image> handle_, safe_;
};

// ----- the rusty gears -----
class RustyGears : public WorldScene {
 public:
  RustyGears() : WorldScene(table()) {}
  // Any number other than 1 gives the second gear.
  eng::Image& gear(int n) { return n == 1 ? *gear1_ : *gear2_; }
  eng::Image& jar() { return *jar_; }

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = cr::scene::kRustyGears;
    s.background = Background::fixed("images/wh_closeup_rustygears_bg.jpg");
    s.layers = {Layer::Own};
    // The cast holds because this table is handed only to the base of a RustyGears. The answer of
    // touch is passed on, so the picture no longer acts once the gears have turned.
    s.hotspots = {wholePicture(Claim::WhenActing, [](WorldScene& scene, const Hotspot& spot) {
      return static_cast<RustyGears&>(scene).touch(spot);
    })};
    s.exits = {changeExit(town::scene::kCrane)};  // once the gears have turned
    return s;
  }

  void buildOwn(eng::Group& group) override {
    gear1_ = eng::newImage(&group, "images/wh_closeup_rustygears_gear1.png", 498, 227);
    gear2_ = eng::newImage(&group, "images/wh_closeup_rustygears_gear2.png", 267, 440);
    // The second gear turns about a point off its middle, roughly 0.20 across and 0.50 down. The
    // decimal point in 37.0 matters: whole numbers would divide to 0.
    gear2_->anchorX = 37.0 / 181;
    gear2_->anchorY = 74.0 / 147;
    // The drip starts at the jar's place and is made before it, so it lies behind the jar; the
    // mask limits where it shows.
    drip_ = eng::newImage(maskedGroup(group, "images/wh_closeup_rustygears_jarmask.jpg").get(),
                          "images/wh_closeup_rustygears_oildrip.png", 100, 500);
    drip_->alpha = 0;
    jar_ = eng::newImage(&group, "images/wh_closeup_rustygears_jar.png", 100, 500);
    jar_->alpha = 0;
  }

  // Goes through three states: dry gears want the jar, oiled gears turn at the next tap, and
  // turned gears refuse the tap. Oiling and turning therefore take two separate taps.
  bool touch(const Hotspot& spot) {
    if (!isOn(slot::kGearsOiled)) {
      decideItem(*this, spot,
                 {.nothingSelected =
                      [this](WorldScene&, const Hotspot&) {
                        popText(cr::text::kRustyGears);
                        jiggle();
                      },
                  .steps = {{item::kJarOfOil, [this](WorldScene&, const Hotspot&) { oil(); }}}});
      return true;
    }
    if (isOn(slot::kGearsTurned)) return false;
    // Saved before the motion starts, so the turn counts even if the scene ends early. The crane
    // reads this slot to set its handle and to hoist the safe.
    gameData[slot::kGearsTurned] = true;
    saveGameData();
    turn();
    return true;
  }

  // Both gears, each to its own angle, at once.
  void turnGears(double a1, double a2, eng::TweenOptions options, std::function<void()> then = {}) {
    tween(gear1_, {{Prop::Rotation, a1}}, options);
    // Attached after the first gear's tween has its options, so the callback runs once, when the
    // second gear stops, and not once for each gear.
    options.onComplete = std::move(then);
    tween(gear2_, {{Prop::Rotation, a2}}, options);
  }

  void jiggle() {
    const SharedInputLock lock = lockInput();
    playSFX(cr::sfx::kJiggleGears);
    turnGears(10, -10, {.time = 300});
    // Input stays locked until this return ends, at 100 + 1500 = 1600 ms.
    turnGears(0, 0, {.time = 1500, .delay = 100, .easing = eng::ease::outElastic}, releaser(lock));
  }

  // Uses up the jar and saves the oiled gears first, then plays the pouring, which changes no
  // saved state.
  void oil() {
    updateInventory(invName(item::kJarOfOil), 0);
    gameData[slot::kGearsOiled] = true;
    incrementTimeByRandomAmount();
    saveGameData();
    const SharedInputLock lock = lockInput();
    playSFX(cr::sfx::kPourOil);
    drip_->wobble = 30;
    // Jar and drip get the same tweens from the same start, which keeps the oil at the jar's
    // mouth. A change to one path has to be made to both.
    for (const auto& piece : {jar_, drip_}) {
      const bool last = piece == drip_;
      tween(piece, {{Prop::Alpha, 1}}, {.time = 200});
      tween(piece, {{Prop::Y, 250}}, {.time = 1000});
      tween(piece, {{Prop::Y, -100}}, {.time = 800, .delay = 1300});
      tween(piece, {{Prop::Y, 300}}, {.time = 800, .delay = 2200});
      tween(piece, {{Prop::X, 1000}}, {.time = 4000, .easing = eng::ease::inOutQuad});
      // Both pieces finish at 4200 + 200 = 4400 ms, but only the drip's callback acts, so the lock
      // is released once.
      tween(piece, {{Prop::Alpha, 0}}, {.time = 200, .delay = 4200, .onComplete = [this, last, lock] {
                                          if (!last) return;
                                          lock.release();
                                          drip_->wobble = 0;
                                        }});
    }
  }

  void turn() {
    const SharedInputLock lock = lockInput();
    playSFX(cr::sfx::kTurnGears);
    // A short nudge ends at 400 ms, the gears rest until 600, and the full turn then ends at 2100
    // ms.
    turnGears(10, -10, {.time = 400, .easing = eng::ease::inOutQuad});
    turnGears(30, -40, {.time = 1500, .delay = 600, .easing = eng::ease::inBounce}, [this, lock] {
      lock.release();
      // The crane is built anew from the slots, and its arrive then hoists the safe.
      leaveTo(town::scene::kCrane, "fade");
    });
  }

  std::shared_ptr<eng::Image> gear1_, gear2_, drip_, jar_;
};

// ----- the safe -----
class SafeDoor : public WorldScene {
 public:
  SafeDoor() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = cr::scene::kSafe1;
    s.background = Background::fixed("images/wh_closeup_safe1_bg.jpg");
    s.layers = {Layer::Own};
    s.hotspots = {wholePicture(Claim::WhenActing, [](WorldScene& scene, const Hotspot&) {
      // No slot is tested here: the crane leads to this close-up only while the safe is unopened,
      // and the lock in open holds off further taps.
      static_cast<SafeDoor&>(scene).open();
      return true;
    })};
    s.exits = {changeExit(town::scene::kCrane)};  // once the handle has turned
    return s;
  }
  void buildOwn(eng::Group& group) override {
    handle_ = eng::newImage(&group, "images/wh_closeup_safe1_handle.png", 473, 254);
    // The pivot sits near the middle across and about 0.18 from the top, so the handle swings from
    // its upper end.
    handle_->anchorX = 83.0 / 168;
    handle_->anchorY = 38.0 / 211;
  }
  void open() {
    // Saved before the handle moves. From then on safeCloseUps passes over this scene and leads to
    // the bag.
    gameData[slot::kSafeOpened] = true;
    incrementTimeByRandomAmount();
    saveGameData();
    const SharedInputLock lock = lockInput();
    playSFX(cr::sfx::kTurnHandle);
    tween(handle_, {{Prop::Rotation, -90}}, {.time = 2000, .easing = eng::ease::inOutBounce, .onComplete = [this, lock] {
                                               lock.release();
                                               playSFX(cr::sfx::kOpenSafe);
                                               leaveTo(town::scene::kCrane, "fade");
                                             }});
  }
  std::shared_ptr<eng::Image> handle_;
};

// Needs no class of its own: the taken slot given here is the one that ends the last row of
// safeCloseUps.
SceneSpec bagCloseUp() {
  return itemCloseUp({.name = cr::scene::kSafe2,
                      .background = "images/wh_closeup_safe2_bg.jpg",
                      .takenPicture = "images/wh_closeup_safe2_bag.jpg",
                      .takenSlot = slot::kBagTaken,
                      .itemRow = item::kSealedPlasticBag,
                      .textRow = cr::text::kBagTaken});
}
}  // namespace

// Each entry is a factory, so a scene's table is worked out when the scene is made and not at
// registration.
void registerCraneScenes() {
  scenes().add(town::scene::kCrane, [] { return std::make_unique<Crane>(); });
  scenes().add(cr::scene::kRustyGears, [] { return std::make_unique<RustyGears>(); });
  scenes().add(cr::scene::kSafe1, [] { return std::make_unique<SafeDoor>(); });
  scenes().add(cr::scene::kSafe2, [] { return std::make_unique<WorldScene>(bagCloseUp()); });
}

}  // namespace wh::town
