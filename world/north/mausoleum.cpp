// Beyond the walled garden: the ring of seven candles, lit with the mechanical torch in the old
// paper's pattern, which opens the mausoleum's doors; inside, the pirate medallion in the notch
// raises the sarcophagus with the ornate pirate key. A gasoline can stands outside.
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

// Builds the scenes of the candle ring and the mausoleum, with their state held in gameData slots
// that several scenes read. Touching candles in the close-up writes their slots until the pattern
// matches; the puzzle then sets its solved flag and sends the player to the door scene, whose
// arrival animation runs only with that flag set. The same flag opens the way inside, where
// placing the medallion makes the next arrival raise the sarcophagus. Scenes take their starting
// look from the slots when they are built, so a flag must be written before the scene that shows
// it is entered.
constexpr double kShakeStart = 0.1;

Action walkOn(const char* destination) { return walk(destination, sfx::kFootstepsStone); }

// ----- the candles -----

struct Candle {
  // Positions of one candle: hotspot, glow and flame belong to the close-up, distant to the wide
  // view of the ring. The table index is the candle number less one, so reordering rows would move
  // candles away from their slots and their place in the pattern.
  eng::Point hotspot, glow, flame, distant;
};
constexpr Candle kCandleTable[kCandles] = {
    {{90, 300}, {84, 230}, {86, 245}, {399, 292}},    {{320, 140}, {324, 78}, {326, 104}, {450, 264}},
    {{280, 370}, {267, 306}, {269, 325}, {449, 330}}, {{460, 300}, {453, 250}, {455, 272}, {487, 290}},
    {{680, 150}, {673, 100}, {675, 122}, {524, 276}}, {{650, 410}, {654, 370}, {654, 390}, {533, 334}},
    {{850, 250}, {850, 198}, {851, 218}, {595, 292}},
};
// Candle n (from 1) burns.
int candleSlot(int n) { return slot::kCandle1Lit + n - 1; }
bool burns(int n) { return gameData[candleSlot(n)].truthy(); }

// Compares the slots with the pattern each time the condition is called, not when the puzzle is
// set up, so it sees the latest touch. A slot that holds no bool counts as unsolved even where its
// truthiness would agree with the pattern. The first mismatch ends the loop.
Condition candlesSolved() {
  return [] {
    for (int n = 1; n <= kCandles; ++n)
      if (!gameData[candleSlot(n)].isBool() || burns(n) != kCandlesSolvedPattern[size_t(n - 1)]) return false;
    return true;
  };
}

// ----- the candle ring -----

SceneSpec candleRing() {
  // The candles are read while the spec is put together, so the flames are fixed for this visit;
  // changes made in the close-up appear when the ring is built again.
  SceneSpec s;
  s.name = scene::kCandleRing;
  s.background = Background::fixed("images/wh_candlering_bg.jpg");
  s.overlays = {{"images/wh_candlering_dooropen.jpg", 493, 104, isSet(slot::kCandleRingSolved)}};
  // A distant flame for each candle that burns; the flicker runs only over drawn flames.
  Lights flames{.lamps = {}, .picture = "images/wh_candlering_flame.png", .alpha = 0.8, .range = kCandleFlicker};
  for (int n = 1; n <= kCandles; ++n)
    if (burns(n)) flames.lamps.push_back({kCandleTable[n - 1].distant.x, kCandleTable[n - 1].distant.y});
  // With no candle burning the spec keeps its default lights rather than an empty set of lamps.
  if (!flames.lamps.empty()) s.lights = flames;
  // cloudMask takes the scene name, so s.name has to be set before this line.
  s.clouds = Clouds::town(30, 0.2, cloudMask(s.name));
  // The upper area leads on to the mausoleum whether or not the candles are solved. The lower one
  // opens the close-up only until then, which matters because solving uses up the torch and the
  // paper.
  s.hotspots = {
      {.w = 600, .h = 400, .x = 480, .y = 0, .claim = Claim::Never, .action = walkOn(scene::kMausoleumExterior)},
      {.w = 600, .h = 300, .x = 480, .y = 350, .claim = Claim::Never, .action = onlyWhile(isNotSet(slot::kCandleRingSolved), zoom(scene::kCandleRingCloseUp))},
      bottomStrip(walkOn(scene::kGardenExterior)),
  };
  s.mapLocation = 161;
  return s;
}

// Keeps two records of each candle: the saved slot, which decides the puzzle, and lit_, which the
// animation reads. touch() has to change both, or the picture and the puzzle would disagree.
class CandleRingCloseUp : public PuzzleCloseUp {
 public:
  // table() and puzzle() are static because they run before the base class exists, when no member
  // may be used.
  CandleRingCloseUp() : PuzzleCloseUp(table(), puzzle()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kCandleRingCloseUp;
    s.background = Background::fixed("images/wh_closeup_candlering_bg.jpg");
    s.layers = {Layer::Own};
    for (int n = 1; n <= kCandles; ++n) {
      const eng::Point at = kCandleTable[n - 1].hotspot;
      // n is captured by value so each hotspot keeps its own candle number after the loop ends.
      // The cast holds because this table is handed only to CandleRingCloseUp.
      s.hotspots.push_back({.w = 120, .h = 200, .x = at.x, .y = at.y, .claim = Claim::Never, .action = puzzleMove([n](PuzzleCloseUp& ring, const Hotspot& spot) {
                              static_cast<CandleRingCloseUp&>(ring).touch(n, spot);
                            })});
    }
    return s;
  }

  // The old paper must have been taken for the gate condition to hold. On solving, the player goes
  // to the door scene, whose arrive() checks the same kCandleRingSolved flag named here.
  static Puzzle puzzle() {
    return {.firstSlot = slot::kCandle1Lit,
            .parts = kCandles,
            .solved = candlesSolved(),
            .gate = isSet(slot::kOldPaperTaken),
            .solve = {.flag = slot::kCandleRingSolved,
                      .hint = hint::kLightTheCandles,
                      .usesUp = {item::kLitTorch, item::kOldPaper},
                      .returnTo = scene::kMausoleumDoor}};
  }

  // Fills the image lists in candle order before starting the flicker, which indexes them from 0
  // to kCandles - 1. Separate groups keep the glows together apart from the flames, instead of
  // alternating them candle by candle.
  void buildOwn(eng::Group& group) override {
    auto glows = eng::newGroup(&group);
    auto flames = eng::newGroup(&group);
    for (int n = 1; n <= kCandles; ++n) {
      const Candle& c = kCandleTable[n - 1];
      // Copies the saved state, so candles lit on an earlier visit burn from the start.
      lit_[size_t(n - 1)] = burns(n);
      auto glow = eng::newImage(glows.get(), "images/wh_closeup_candlering_glow.png", c.glow.x, c.glow.y);
      auto flame = eng::newImage(flames.get(), "images/wh_closeup_candlering_flame.png", c.flame.x, c.flame.y);
      flame->anchorY = 1;  // a vertical scale stretches the flame up from the wick
      for (const auto& img : {glow, flame}) {
        img->blend = eng::BlendMode::Add;
        img->alpha = burns(n) ? 0.9 : 0;
      }
      glows_.push_back(glow);
      flames_.push_back(flame);
    }
    flicker();
  }

  // Every 110 ms each burning candle takes a new brightness; a candle that is out is held dark,
  // so a change shows within one step.
  void flicker() {
    // Ends the chain of steps once the scene is no longer running; without it each step would go
    // on scheduling the next.
    if (!running()) return;
    auto& random = eng::engine().random();
    const eng::TweenOptions step{.time = kFlickerTweenMs, .delay = kFlickerDelayMs};
    for (size_t i = 0; i < size_t(kCandles); ++i) {
      if (!lit_[i]) {
        glows_[i]->alpha = flames_[i]->alpha = 0;
        continue;
      }
      // One draw drives both pictures so they flicker together. If r is 0.7, the glow goes to
      // alpha 0.7 while the flame stays fully opaque and shrinks to 0.7 of its height.
      const double r = flickerAlpha(random, kCandleFlicker);
      tween(glows_[i], {{Prop::Alpha, r}}, step);
      tween(flames_[i], {{Prop::Alpha, 1}, {Prop::YScale, r}}, step);
    }
    auto next = step;
    next.onComplete = [this] { flicker(); };
    // This tween serves as a timer: turning the first glow to 0 changes nothing visible, but its
    // completion starts the next step. It is started even when candle 1 is out or no candle burns,
    // so a newly lit candle is picked up by the loop.
    tween(glows_[0], {{Prop::Rotation, 0}}, next);
  }

  // A burning candle goes out with either an empty hand or the lit torch; an unlit one needs the
  // torch. Any other selected item gets text 0, and an empty hand on an unlit candle gets its own
  // text. Both refusals return before any state changes or a move begins.
  void touch(int n, const Hotspot&) {
    const bool selected = !currentInv.empty();
    if (selected && currentInv != invName(item::kLitTorch)) {
      popText(0);
      return;
    }
    if (!burns(n) && !selected) {
      popText(text::kCandleOut);
      return;
    }
    // Worked out once, before setPart, so the sound, the saved part and lit_ all follow the same
    // decision.
    const bool light = !burns(n);
    playSFX(light ? sfx::kLightCandle : sfx::kDouseCandle);
    setPart(n, light);
    lit_[size_t(n - 1)] = light;
    beginMove();
    // Comes last so that the solution is tested with this touch already recorded.
    check();
  }

  std::array<bool, kCandles> lit_{};
  std::vector<std::shared_ptr<eng::Image>> glows_, flames_;
};

// ----- the mausoleum's doors -----

constexpr double kLeftDoorX = 329, kLeftDoorY = 376, kRightDoorX = 529, kRightDoorY = 389;

// Serves two visits: the shut doors seen from outside, and the opening shown after the candles are
// solved. Once the flag is set, mausoleumDoor() walks inside instead of coming here.
class MausoleumDoor : public WorldScene {
 public:
  MausoleumDoor() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kMausoleumDoor;
    s.background = Background::fixed("images/wh_closeup_mausoleumdoor_bg.jpg");
    s.exits = {changeExit(scene::kCandleRing)};
    s.layers = {Layer::Own};
    s.hotspots = {wholePicture(Claim::WhenActing, showText(text::kMausoleumShut))};
    return s;
  }

  // Both doors share one masked group, so they can slide apart behind the opening's edges.
  void buildOwn(eng::Group& group) override {
    auto doors = maskedGroup(group, "images/wh_closeup_mausoleumdoor_doormask.jpg");
    right_ = eng::newImage(doors.get(), "images/wh_closeup_mausoleumdoor_rightdoor.png", kRightDoorX, kRightDoorY);
    left_ = eng::newImage(doors.get(), "images/wh_closeup_mausoleumdoor_leftdoor.png", kLeftDoorX, kLeftDoorY);
  }

  // Built from the solved candle ring: the doors part, then the way leads back to the ring,
  // which shows them open. Opened from outside before that, the doors stay shut.
  void arrive() override {
    if (!gameData[slot::kCandleRingSolved].truthy()) return;
    incrementTimeByRandomAmount();  // saved with the next save
    // The hold lasts until done is called, through the whole sequence: 1000 ms of waiting, 3000 ms
    // of sliding and 500 ms of rest, about 4.5 seconds.
    holdWhile([this](std::function<void()> done) {
      later(1000, [this, done = std::move(done)] {
        playSFX(sfx::kStoneSlides);
        auto stopShake = growingShake(*this, groupPtr(), kShakeStart);
        const eng::TweenOptions part{.time = 3000, .easing = eng::ease::inOutQuad};
        // The left door travels 229 to the left, from 329 to 100, and the right one 211 to the
        // right, from 529 to 740. Moving corners as well makes them appear to swing while they
        // slide.
        tween(left_, {{Prop::X, 100}, {Prop::CornerY1, -35}, {Prop::CornerY4, -35}}, part);
        tween(right_, {{Prop::X, 740}}, part);
        // Only the last tween carries the completion, so the ending runs once. It shares the other
        // tweens' duration, so the doors have arrived when the shaking stops.
        auto last = part;
        last.onComplete = [this, stopShake, done] {
          stopShake();
          later(500, [this, done] {
            // The hold is released before leaving for the ring.
            done();
            leaveTo(scene::kCandleRing, "fade");
          });
        };
        tween(right_, {{Prop::CornerX2, 20}}, last);
      });
    });
  }

  std::shared_ptr<eng::Image> left_, right_;
};

// ----- outside and inside the mausoleum -----

// Open, the doors walk inside; shut, they show themselves close up.
Action mausoleumDoor() {
  return doorOrCloseUp(slot::kCandleRingSolved, walkExit(scene::kMausoleumInterior, sfx::kFootstepsStone),
                       scene::kMausoleumDoor);
}

SceneSpec mausoleumExterior() {
  SceneSpec s;
  s.name = scene::kMausoleumExterior;
  s.background = Background::fixed("images/wh_mausoleum_exterior_bg.jpg");
  s.overlays = {
      {"images/wh_mausoleum_exterior_dooropen.jpg", 386, 384, isSet(slot::kCandleRingSolved)},
      {"images/wh_mausoleum_exterior_gascan.jpg", 818, 441, isNotSet(slot::kGasCanTaken)},
  };
  s.clouds = Clouds::town(160, 0.2, cloudMask(s.name));
  s.hotspots = {
      {.w = 600, .h = 500, .x = 300, .y = 280, .claim = Claim::Never, .action = mausoleumDoor()},
      {.w = 150, .h = 150, .x = 820, .y = 440, .claim = Claim::Never, .action = onlyWhile(isNotSet(slot::kGasCanTaken), zoom(scene::kGasCan))},
      bottomStrip(walkOn(scene::kCandleRing)),
  };
  s.mapLocation = 170;
  return s;
}

// Resting positions in the floor, and the distance both pictures climb: the sarcophagus from 583
// to 433, the key from 605 to 455. Subtracting kRise moves up, since y grows downwards.
constexpr double kSarcophagusX = 600, kSarcophagusY = 583, kKeyX = 565, kKeyY = 605, kRise = 150;

class MausoleumInterior : public WorldScene {
 public:
  MausoleumInterior() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kMausoleumInterior;
    s.background = Background::fixed("images/wh_mausoleum_interior_bg.jpg");
    s.overlays = {{"images/wh_mausoleum_interior_triangle.png", 750, 257, isSet(slot::kMedallionPlaced)}};
    s.lights = Lights{{{-120, 470, 1}, {75, 453, 0.5}, {72, 385, 0.3}, {164, 364, 0.2}, {180, 370, 0.2}}};
    // The order puts the sarcophagus over the placed medallion's overlay and the lights over both.
    s.layers = {Layer::Overlays, Layer::Own, Layer::Lights};
    s.hotspots = {
        {.w = 280, .h = 200, .x = 740, .y = 235, .claim = Claim::Never, .action = onlyWhile(isNotSet(slot::kMedallionPlaced), zoom(scene::kNotch))},
        {.w = 500, .h = 200, .x = 600, .y = 435, .claim = Claim::Never,
         .action = onlyWhile(allOf({isSet(slot::kMedallionPlaced), isSet(slot::kSarcophagusRaised), isNotSet(slot::kOrnateKeyTaken)}),
                   zoom(scene::kSarcophagus))},
        bottomStrip(walkOn(scene::kMausoleumExterior)),
    };
    s.mapLocation = 169;
    return s;
  }

  // Draws the finished state for later visits and the lowered one before the rise. These heights
  // must match the end points in arrive(), or the pictures would jump between visits.
  void buildOwn(eng::Group& group) override {
    auto masked = maskedGroup(group, "images/wh_mausoleum_interior_sarcophagusmask.jpg");
    const double raised = gameData[slot::kSarcophagusRaised].truthy() ? kRise : 0;
    sarcophagus_ = eng::newImage(masked.get(), "images/wh_mausoleum_interior_sarcophagus.png", kSarcophagusX,
                                 kSarcophagusY - raised);
    key_ = eng::newImage(masked.get(), "images/wh_mausoleum_interior_key.jpg", kKeyX, kKeyY - raised);
    // The key picture is hidden rather than left out, because arrive() tweens key_ and needs it to
    // exist.
    if (gameData[slot::kOrnateKeyTaken].truthy()) key_->alpha = 0;
  }

  // The first visit after the medallion is placed: the sarcophagus rises out of the floor.
  void arrive() override {
    revealOnEntry(slot::kMedallionPlaced, slot::kSarcophagusRaised, [this](std::function<void()> done) {
      playSFX(sfx::kStoneSlides);
      auto stopShake = growingShake(*this, groupPtr(), kShakeStart);
      const eng::TweenOptions rise{.time = 3000, .easing = eng::ease::inOutQuad};
      // Sarcophagus and key use the same distance, time and easing, so the key stays put on the
      // lid as they climb. The key's tween carries the completion for both.
      tween(sarcophagus_, {{Prop::Y, kSarcophagusY - kRise}}, rise);
      auto last = rise;
      last.onComplete = [stopShake, done = std::move(done)] {
        stopShake();
        done();
      };
      tween(key_, {{Prop::Y, kKeyY - kRise}}, last);
    });
  }

  std::shared_ptr<eng::Image> sarcophagus_, key_;
};

// Accepts the pirate medallion; touching the notch with nothing selected only shows a text.
class Notch : public WorldScene {
 public:
  Notch() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kNotch;
    s.background = Background::fixed("images/wh_closeup_mausoleumnotch_bg1.jpg");
    s.exits = {changeExit(scene::kMausoleumInterior)};
    s.overlays = {{"images/wh_closeup_mausoleumnotch_bg2.jpg", kCentreX, kCentreY, isSet(slot::kMedallionPlaced)}};
    s.hotspots = {wholePicture(
        Claim::WhenActing,
        useItem({.nothingSelected = [](WorldScene&, const Hotspot&) { popText(text::kEmptyNotch); },
                 .steps = {{item::kPirateMedallion, [](WorldScene& s, const Hotspot&) { static_cast<Notch&>(s).place(); }}}}))};
    return s;
  }

  // The slot and the clock are changed before saving, so the save already includes the placed
  // medallion. Leaving then builds the interior with that slot set, which is what starts the rise
  // there.
  void place() {
    updateInventory(invName(item::kPirateMedallion), 0);
    gameData[slot::kMedallionPlaced] = true;
    incrementTimeByRandomAmount();
    saveGameData();
    solveHint(hint::kPlaceTheMedallion);
    // The overlay was built while the slot was still unset, so it is shown directly instead of
    // waiting for a rebuild.
    overlay(0).alpha = 1;
    playSFX(sfx::kPlaceMedallion);
    holdInput(500, [this] { leaveTo(scene::kMausoleumInterior, "fade"); });
  }
};

}  // namespace

// Registers factories, not finished scenes: the specs are made when a factory runs, so each new
// scene reads the slots as they stand then. The two item close-ups use the same taken slots that
// hide the can outside and the key inside, so taking either also clears it from the wider view.
void registerMausoleumScenes() {
  scenes().add(scene::kCandleRing, [] { return std::make_unique<WorldScene>(candleRing()); });
  scenes().add(scene::kCandleRingCloseUp, [] { return std::make_unique<CandleRingCloseUp>(); });
  scenes().add(scene::kMausoleumDoor, [] { return std::make_unique<MausoleumDoor>(); });
  scenes().add(scene::kMausoleumExterior, [] { return std::make_unique<WorldScene>(mausoleumExterior()); });
  scenes().add(scene::kMausoleumInterior, [] { return std::make_unique<MausoleumInterior>(); });
  scenes().add(scene::kNotch, [] { return std::make_unique<Notch>(); });
  scenes().add(scene::kGasCan, [] {
    return std::make_unique<WorldScene>(itemCloseUp({.name = scene::kGasCan,
                                                     .background = "images/wh_closeup_gascan_bg.jpg",
                                                     .takenPicture = "images/wh_closeup_gascan_gascan.jpg",
                                                     .takenSlot = slot::kGasCanTaken,
                                                     .itemRow = item::kGasolineCan,
                                                     .textRow = text::kGasCanTaken}));
  });
  scenes().add(scene::kSarcophagus, [] {
    return std::make_unique<WorldScene>(itemCloseUp({.name = scene::kSarcophagus,
                                                     .background = "images/wh_closeup_piratekey_bg.jpg",
                                                     .takenPicture = "images/wh_closeup_piratekey_key.jpg",
                                                     .takenSlot = slot::kOrnateKeyTaken,
                                                     .itemRow = item::kOrnateKey,
                                                     .textRow = text::kOrnateKeyTaken}));
  });
}

}  // namespace wh::north::cemetery
