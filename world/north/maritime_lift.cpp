// Above and below the maritime museum's hall: the top floor with its flag display, the duplicator
// and the lift; the flag tiles' close-up, whose code (from the kite's paper) brings the lift up
// with a diving suit in it; the flooded basement the lift takes the player down to, with its
// doors and the stone chest that holds the cutting tool; and the lower floor, where the player
// surfaces in the pool, takes the suit off or dives again, and finds the harpoon base.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/puzzle.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"
#include "world/north/maritime.h"

namespace wh::north::maritime {

using namespace kit;
using eng::Prop;

int tileState(int n) {
  const Value& v = gameData[slot::kFlagTile1 + n - 1];
  if (!v.isNumber()) return 0;
  const double s = v.number();
  return s == 1 || s == 2 ? int(s) : 0;
}

bool flagsShowTheCode() {
  for (int n = 1; n <= kTiles; ++n)
    if (!(gameData[slot::kFlagTile1 + n - 1] == kFlagCode[size_t(n - 1)])) return false;
  return true;
}

namespace {

const eng::ImageSheet kTileSheet{.path = "images/wh_imagesheet_flagpuzzle.jpg",
                                 .frameWidth = 238,
                                 .frameHeight = 158,
                                 .numFrames = 27,
                                 .border = 1,
                                 .sheetWidth = 1440,
                                 .sheetHeight = 800};
// A tile showing its frame for tile n in its stored state; the sheet is never played.
std::shared_ptr<eng::Sprite> newTile(eng::Group& parent, int n, double x, double y) {
  auto tile = eng::newSprite(&parent, kTileSheet, {{.name = "normal", .start = 1, .count = kTileSheet.numFrames}});
  tile->x = x;
  tile->y = y;
  tile->setFrame(tileFrame(n, tileState(n)));
  return tile;
}
int tileColumn(int n) { return (n - 1) % 3; }
int tileRow(int n) { return (n - 1) / 3; }

// ----- the flag tiles -----

constexpr double kTileX = 220, kTileY = 110, kTileStepX = 260, kTileStepY = 180;

class FlagTiles : public PuzzleCloseUp {
 public:
  FlagTiles() : PuzzleCloseUp(table(), puzzle()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kFlagTiles;
    s.background = Background::fixed("images/wh_closeup_flagpuzzle_bg.jpg");
    s.layers = {Layer::Own};
    for (int n = 1; n <= kTiles; ++n)
      s.hotspots.push_back({.w = 240, .h = 160, .x = kTileX + kTileStepX * tileColumn(n),
                            .y = kTileY + kTileStepY * tileRow(n), .claim = Claim::Never,
                            .action = puzzleMove([n](PuzzleCloseUp& tiles, const Hotspot&) {
                              static_cast<FlagTiles&>(tiles).turn(n);
                            })});
    return s;
  }

  // The code counts only once the kite's paper is in hand; it is the paper that goes.
  static Puzzle puzzle() {
    return {.firstSlot = slot::kFlagTile1,
            .parts = kTiles,
            .solved = flagsShowTheCode,
            .gate = isSet(slot::kKitePaperTaken),
            .solve = {.flag = slot::kFlagTilesSolved, .usesUp = {item::kFoldedPaper}, .returnTo = scene::kTopFloor}};
  }

  void buildOwn(eng::Group& group) override {
    for (int n = 1; n <= kTiles; ++n)
      tiles_.push_back(newTile(group, n, kTileX + kTileStepX * tileColumn(n), kTileY + kTileStepY * tileRow(n)));
  }

  void turn(int n) {
    beginMove();
    const int state = nextTileState(tileState(n));
    setPart(n, state);
    playSFX(sfx::kFlagTile);
    tiles_[size_t(n - 1)]->setFrame(tileFrame(n, state));
    check();
  }

  std::vector<std::shared_ptr<eng::Sprite>> tiles_;
};

// ----- the top floor -----

// The lift waits upstairs with the suit in it from its arrival until the ride down.
bool liftWaits() { return isOn(slot::kFlagTilesSolved) && isOn(slot::kLiftArrived) && !isOn(slot::kLiftRidden); }
// Block 1 stands in the duplicator from its placing until it is taken out after the carving.
bool blockOneIn() {
  return isOn(slot::kDuplicatorCarved) ? !isOn(slot::kDuplicatorBlock1Out) : isOn(slot::kDuplicatorBlockIn);
}
bool blockTwoIn() { return isOn(slot::kDuplicatorCarved) && !isOn(slot::kDuplicatorBlock2Out); }

constexpr double kDoorX = 810, kDoorY = 330, kDoorOpenX = 962, kDoorOpenY = 336, kDoorOpenScale = 1.1;
constexpr double kFlagsX = 20, kFlagsY = 152, kFlagsScale = 0.38, kFlagsCanvas = 1440;
enum TopFloorOverlay { kLog, kCutter, kLeftBlock, kRightBlock, kLiftLight, kSuit };

class TopFloor : public WorldScene {
 public:
  TopFloor() : WorldScene(table()) {}
  eng::Image& door() { return *door_; }
  eng::Snapshot& flags() { return *flags_; }

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kTopFloor;
    s.background = Background::fixed("images/wh_maritimemuseum_topfloor_bg.jpg");
    // The duplicator as the room sees it, then the lift's light and the suit while it waits.
    s.overlays = {
        {.picture = "images/wh_maritimemuseum_topfloor_log.png", .x = 429, .y = 320, .shows = isNotSet(slot::kDuplicatorCarved)},
        {.picture = "images/wh_maritimemuseum_topfloor_rightcutter.png", .x = 463, .y = 214, .shows = isSet(slot::kDuplicatorToolIn)},
        {.picture = "images/wh_maritimemuseum_topfloor_leftblock.png", .x = 327, .y = 317, .shows = blockOneIn},
        {.picture = "images/wh_maritimemuseum_topfloor_rightblock.png", .x = 418, .y = 314, .shows = blockTwoIn},
        {.picture = "images/wh_maritimemuseum_topfloor_elevatorlight.png", .x = 807, .y = 109, .shows = liftWaits},
        {.picture = "images/wh_maritimemuseum_topfloor_divingsuit.png", .x = kDoorX, .y = kDoorY, .shows = liftWaits},
    };
    s.layers = {Layer::Overlays, Layer::Own};
    s.hotspots = {
        {.w = 300, .h = 220, .x = 140, .y = 220, .claim = Claim::WhenActing,
         .action = onlyWhile(isNotSet(slot::kFlagTilesSolved), zoom(scene::kFlagTiles))},
        // Until both blocks are out of it after the carving.
        {.w = 400, .h = 300, .x = 440, .y = 390, .claim = Claim::WhenActing,
         .action = onlyWhile([] { return !isOn(slot::kDuplicatorBlock1Out) || !isOn(slot::kDuplicatorBlock2Out); },
                             leave(changeExit(scene::kDuplicator)))},
        {.w = 280, .h = 460, .x = 820, .y = 300, .claim = Claim::WhenActing,
         .action = Action([](WorldScene& s, const Hotspot&) { return static_cast<TopFloor&>(s).lift(); },
                          {changeExit(scene::kBasement, "fadetocolor")}),
         .corners = {.y4 = -40}},
        bottomStrip(walk(scene::kMainFloor, sfx::kStairsDown)),
    };
    s.mapLocation = 167;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    door_ = eng::newImage(maskedGroup(group, "images/wh_maritimemuseum_topfloor_elevatormask.jpg").get(),
                          "images/wh_maritimemuseum_topfloor_elevatordoor.png", kDoorX, kDoorY);
    if (liftWaits()) {
      door_->x = kDoorOpenX;
      door_->y = kDoorOpenY;
      door_->xScale = door_->yScale = kDoorOpenScale;
    }
    // The flag display: the tiles as they are stored, drawn once into a picture skewed into the
    // wall's perspective.
    flags_ = eng::newSnapshot(maskedGroup(group, "images/wh_maritimemuseum_topfloor_flagmask.jpg").get(), kFlagsCanvas,
                              kFlagsCanvas);
    for (int n = 1; n <= kTiles; ++n) newTile(flags_->group(), n, kTileStepX * tileColumn(n), kTileStepY * tileRow(n));
    flags_->x = kFlagsX;
    flags_->y = kFlagsY;
    flags_->xScale = flags_->yScale = kFlagsScale;
    flags_->corners = {.y1 = -100, .y3 = -100, .y4 = 180};
    black_ = eng::newRect(&group, kCentreX, kCentreY, kFullW, kFullH);
    black_->tint = {0, 0, 0};
    black_->alpha = 0;
  }

  // The first visit after the flags are solved: the lift comes up with the suit in it.
  void arrive() override {
    revealOnEntry(slot::kFlagTilesSolved, slot::kLiftArrived, [this](std::function<void()> done) {
      playSFX(sfx::kLiftArrives);
      overlay(kSuit).alpha = 1;
      tween(overlay(kLiftLight).shared_from_this(), {{Prop::Alpha, 1}}, {.time = 100});
      tween(door_, {{Prop::X, kDoorOpenX}, {Prop::Y, kDoorOpenY}, {Prop::XScale, kDoorOpenScale}, {Prop::YScale, kDoorOpenScale}},
            {.time = 4000, .easing = eng::ease::inOutQuad, .onComplete = std::move(done)});
    });
  }

  // The lift takes the player down once; the ride is saved as it starts.
  bool lift() {
    if (!liftWaits()) {
      popText(text::kLiftShut);
      return true;
    }
    gameData[slot::kLiftRidden] = true;
    advanceClockAndSave();
    holdWhile([this](std::function<void()> done) {
      playSFX(sfx::kGetInSuit);
      later(2000, [this, done = std::move(done)] {
        playSFX(sfx::kLiftCloses);
        tween(door_, {{Prop::X, kDoorX}, {Prop::Y, kDoorY}, {Prop::XScale, 1}, {Prop::YScale, 1}},
              {.time = 3000, .easing = eng::ease::inOutQuad});
        tween(black_, {{Prop::Alpha, 1}}, {.time = 500, .delay = 3000});
        later(4000, [this, done] {
          done();
          leaveTo(scene::kBasement, "fadetocolor");
        });
      });
    });
    return true;
  }

  std::shared_ptr<eng::Image> door_;
  std::shared_ptr<eng::Snapshot> flags_;
  std::shared_ptr<eng::Shape> black_;
};

// ----- the basement -----

const Exit kSurfacing = walkExit(scene::kLowerFloor, sfx::kSubmerge);

constexpr double kBubblesY = 780, kBubblesRiseY = -100, kLidRiseY = -300, kDoorsApart = 1000;

class Basement : public WorldScene {
 public:
  Basement() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kBasement;
    s.background = Background::fixed("images/wh_maritimemuseum_basement_bg.jpg");
    s.layers = {Layer::Own};
    s.hotspots = {
        {.w = 300, .h = 200, .x = 480, .y = 500, .claim = Claim::WhenActing,
         .action = Action([](WorldScene& s, const Hotspot& spot) { return static_cast<Basement&>(s).chest(spot); },
                          {closeUpExit(scene::kStoneChest)})},
        // Up through the water: the player surfaces in the lower floor's pool, still in the suit.
        {.w = 600, .h = 500, .x = 500, .y = 100, .claim = Claim::WhenActing,
         .action = Action(
             [](WorldScene& s, const Hotspot&) {
               gameData[slot::kSurfacingInSuit] = true;
               saveGameData();
               return s.take(kSurfacing);
             },
             {kSurfacing})},
    };
    s.mapLocation = 148;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    background().wobble = 10;
    bubbles_ = eng::newImage(maskedGroup(group, "images/wh_maritimemuseum_basement_chestmask.jpg").get(),
                             "images/wh_closeup_stonechest_chestbubbles.jpg", kCentreX, kBubblesY);
    bubbles_->anchorY = 1;
    bubbles_->xScale = bubbles_->yScale = 0.8;
    bubbles_->blend = eng::BlendMode::Add;
    bubbles_->alpha = 0;
    lid_ = eng::newImage(&group, "images/wh_maritimemuseum_basement_lid.png", kCentreX, kCentreY);
    lid_->wobble = 10;
    lid_->alpha = isOn(slot::kStoneChestOpen) ? 0 : 1;
    auto water = eng::newImage(&group, "images/wh_closeup_stonechest_wateroverlay.jpg", kCentreX, kCentreY);
    water->alpha = 0.1;
    water->wobble = 60;
    // The lift's doors, closed until the first arrival parts them.
    for (double side : {1.0, -1.0}) {
      auto door = eng::newImage(&group, "images/wh_maritimemuseum_basement_door.png", kCentreX, kCentreY);
      door->xScale = side;
      door->alpha = isOn(slot::kBasementDoorsOpened) ? 0 : 1;
      doors_.push_back(door);
    }
  }

  void arrive() override {
    onFirstVisit(slot::kBasementDoorsOpened, [this](std::function<void()> done) {
      playSFX(sfx::kBasementDoors);
      const eng::TweenOptions part{.time = 3000, .easing = eng::ease::inOutQuad};
      tween(doors_[1], {{Prop::X, kCentreX - kDoorsApart}}, part);
      auto last = part;
      last.onComplete = std::move(done);
      tween(doors_[0], {{Prop::X, kCentreX + kDoorsApart}}, last);
    });
  }

  // Shut, the chest's lid lifts off in a burst of bubbles; open, it shows the tool close up.
  bool chest(const Hotspot& spot) {
    if (isOn(slot::kCuttingToolTaken)) return false;
    if (isOn(slot::kStoneChestOpen)) return openCloseUp(scene::kStoneChest, spot.x, spot.y);
    gameData[slot::kStoneChestOpen] = true;
    advanceClockAndSave();
    holdWhile([this](std::function<void()> done) {
      playSFX(sfx::kSubmerge);
      tween(lid_, {{Prop::Y, kLidRiseY}}, {.time = 2000, .easing = eng::ease::inQuad});
      tween(bubbles_, {{Prop::Alpha, 1}}, {.time = 200});
      tween(bubbles_, {{Prop::XScale, 1}, {Prop::YScale, 1}}, {.time = 2000, .easing = eng::ease::outElastic});
      // Created later, the stretch wins the vertical scale.
      tween(bubbles_, {{Prop::Y, kBubblesRiseY}, {Prop::YScale, 3.4}}, {.time = 3000, .onComplete = std::move(done)});
    });
    return true;
  }

  std::shared_ptr<eng::Image> bubbles_, lid_;
  std::vector<std::shared_ptr<eng::Image>> doors_;
};

// The stone chest's close-up under water: the cutting tool, once.
class StoneChest : public WorldScene {
 public:
  StoneChest()
      : WorldScene([] {
          SceneSpec s = itemCloseUp({.name = scene::kStoneChest,
                                     .background = "images/wh_closeup_stonechest_bg.jpg",
                                     .takenPicture = "images/wh_closeup_stonechest_lathepart.jpg",
                                     .takenSlot = slot::kCuttingToolTaken,
                                     .itemRow = item::kCuttingTool,
                                     .textRow = text::kCuttingToolTaken,
                                     .after = [](WorldScene&) { solveHint(hint::kCuttingTool); }});
          s.overlays[0].wobble = 20;
          s.layers = {Layer::Overlays, Layer::Own};
          return s;
        }()) {}

 private:
  void buildOwn(eng::Group& group) override {
    background().wobble = 20;
    auto water = eng::newImage(&group, "images/wh_closeup_stonechest_wateroverlay.jpg", kCentreX, kCentreY);
    water->alpha = 0.2;
    water->wobble = 60;
  }
};

// ----- the lower floor -----

// Up the stairs to the hall: at once, or once out of the suit.
const Exit kUpTheStairs = walkExit(scene::kMainFloor, sfx::kFootstepsStone);
const Exit kUpOutOfTheSuit = changeExit(scene::kMainFloor);

constexpr double kSuitX = 480, kSuitBelowY = 800, kSuitUpY = 650, kSuitSunkY = 1200;
constexpr double kSuitAlpha = 1, kSuitInWaterAlpha = 0.4;
constexpr double kSeatedSuitX = 250, kSeatedSuitY = 335;
constexpr double kWaterX = 605, kWaterY = 560;

// One falling drop with what it makes where it lands.
struct Drip {
  std::shared_ptr<eng::Image> drop, bounce, ring, splash;
  double bounceFadeMs;  // the droplet fades over the last part of its leap
};

class LowerFloor : public WorldScene {
 public:
  LowerFloor() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kLowerFloor;
    s.background = Background::fixed("images/wh_maritimemuseum_lowerfloor_bg.jpg");
    s.overlays = {{.picture = "images/wh_maritimemuseum_lowerfloor_harpoon.jpg", .x = 637, .y = 378,
                   .shows = isNotSet(slot::kHarpoonBaseTaken)}};
    s.layers = {Layer::Overlays, Layer::Own};
    auto act = [](bool (LowerFloor::*f)()) {
      return [f](WorldScene& s, const Hotspot&) { return (static_cast<LowerFloor&>(s).*f)(); };
    };
    s.hotspots = {
        {.w = 1000, .h = 200, .x = 580, .y = 560, .claim = Claim::Never,
         .action = Action(act(&LowerFloor::pool), {changeExit(scene::kBasement)})},
        {.w = 720, .h = 600, .x = 600, .y = 160, .claim = Claim::Never,
         .action = Action(act(&LowerFloor::wayUp),
                          {kUpTheStairs, kUpOutOfTheSuit})},
        // Once the base is taken, a touch there reaches the way up (or the pool) beneath.
        {.w = 300, .h = 200, .x = 620, .y = 370, .claim = Claim::WhenActing,
         .action = onlyWhile(isNotSet(slot::kHarpoonBaseTaken), zoom(scene::kHarpoonBase))},
        {.w = 200, .h = 250, .x = kSeatedSuitX, .y = kSeatedSuitY, .claim = Claim::WhenActing,
         .action = Action(act(&LowerFloor::suit), {changeExit(scene::kBasement)})},
    };
    s.mapLocation = 157;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    auto additive = [](const std::shared_ptr<eng::Image>& img, double anchorY) {
      img->blend = eng::BlendMode::Add;
      img->anchorY = anchorY;
      img->alpha = 0;
      return img;
    };
    for (double fade : {300.0, 200.0}) drips_.push_back({.bounceFadeMs = fade});
    for (auto& d : drips_) d.drop = additive(eng::newImage(&group, "images/drip.png"), 1);
    for (auto& d : drips_) d.bounce = additive(eng::newImage(&group, "images/drip.png"), 1);
    auto pool = maskedGroup(group, "images/wh_maritimemusem_lowerfloor_watermask.jpg");
    auto water = buildSprite(*pool, {.sheet = {.path = "images/wh_imagesheet_maritimemuseumlowerwater.jpg",
                                               .frameWidth = 1022,
                                               .frameHeight = 244,
                                               .numFrames = 16,
                                               .border = 1,
                                               .sheetWidth = 2048,
                                               .sheetHeight = 1968},
                                     .time = 1200,
                                     .x = kWaterX,
                                     .y = kWaterY});
    water->blend = eng::BlendMode::Add;
    playUntilCleanUp(water);
    for (auto& d : drips_) d.ring = additive(eng::newImage(pool.get(), "images/waterring.png"), 0.5);
    for (auto& d : drips_) d.splash = additive(eng::newImage(pool.get(), "images/dripsplash1.png"), 1);
    seated_ = eng::newImage(&group, "images/wh_maritimemuseum_lowerfloor_sittingsuit.png", kSeatedSuitX, kSeatedSuitY);
    seated_->alpha = isOn(slot::kSuitByPool) ? 1 : 0;
    // The suit's part under the water, then its part above it.
    for (const char* mask : {"images/wh_maritimemuseum_lowerfloor_suitmask2.jpg", "images/wh_maritimemuseum_lowerfloor_suitmask1.jpg"}) {
      auto suit = eng::newImage(maskedGroup(group, mask).get(), "images/wh_maritimemuseum_lowerfloor_suit.png", kSuitX,
                                kSuitBelowY);
      suit->alpha = 0;
      suits_.push_back(suit);
    }
  }

  void arrive() override {
    for (size_t k = 0; k < drips_.size(); ++k) drip(k);
    // Surfacing in the suit: it rises out of the pool on every build.
    if (!isOn(slot::kSurfacingInSuit)) return;
    holdWhile([this](std::function<void()> done) {
      later(1000, [this, done = std::move(done)] {
        showSuit(300);
        for (size_t i = 0; i < suits_.size(); ++i)
          tween(suits_[i], {{Prop::Y, kSuitUpY}},
                {.time = 4000, .easing = eng::ease::outElastic, .onComplete = i == 0 ? done : std::function<void()>{}});
      });
    });
  }

  void showSuit(double ms) {
    tween(suits_[0], {{Prop::Alpha, kSuitInWaterAlpha}}, {.time = ms});
    tween(suits_[1], {{Prop::Alpha, kSuitAlpha}}, {.time = ms});
  }

  // ----- the drips -----
  // A drop falls from above the picture to a random point of the floor or the pool, and lands
  // with a sound, a ring, a splash and a droplet that leaps back; then the next drop falls. Each
  // step is a tween of the scene, so nothing falls, lands or sounds once the player has left.
  void drip(size_t k) {
    if (!running()) return;
    auto& random = eng::engine().random();
    const double x = random.range(180, 880), y = random.range(480, 572), wait = random.range(1000, 3000);
    Drip& d = drips_[k];
    d.drop->x = x;
    d.drop->y = -100;
    d.drop->alpha = 1;
    tween(d.drop, {{Prop::Y, y}}, {.time = 1200, .delay = wait, .easing = eng::ease::inQuad, .onComplete = [this, k, x, y] {
                                     land(k, x, y);
                                     tween(drips_[k].drop, {{Prop::Alpha, 0}}, {.time = 50, .onComplete = [this, k] { drip(k); }});
                                   }});
  }

  void land(size_t k, double x, double y) {
    if (!running()) return;
    playSFX(sfx::kDrip);
    Drip& d = drips_[k];
    auto place = [](const std::shared_ptr<eng::Image>& img, double px, double py, double scale, double alpha) {
      img->x = px;
      img->y = py;
      img->xScale = img->yScale = scale;
      img->alpha = alpha;
    };
    place(d.ring, x, y + 12, 0.1, 1);
    tween(d.ring, {{Prop::XScale, 1}, {Prop::YScale, 1}}, {.time = 1200});
    tween(d.ring, {{Prop::Y, y + 5}}, {.time = 2000, .easing = eng::ease::outElastic});
    tween(d.ring, {{Prop::Alpha, 0}}, {.time = 1000, .delay = 100});
    place(d.splash, x, y + 8, 1, 0.5);
    tween(d.splash, {{Prop::XScale, 1.5}, {Prop::YScale, 0.1}}, {.time = 300});
    tween(d.splash, {{Prop::Alpha, 0}}, {.time = 300, .delay = 100});
    place(d.bounce, x, y + 8, 0.5, 0.6);
    const double leap = eng::engine().random().range(20, 24);
    tween(d.bounce, {{Prop::Y, y + 8 - leap}}, {.time = 300, .easing = eng::ease::outQuad});
    tween(d.bounce, {{Prop::Y, y + 8}}, {.time = 300, .delay = 300, .easing = eng::ease::inQuad});
    tween(d.bounce, {{Prop::Alpha, 0}}, {.time = d.bounceFadeMs, .delay = 600 - d.bounceFadeMs});
  }

  // ----- the pool, the stairs and the suit -----

  bool pool() {
    if (!isOn(slot::kLiftRidden)) {
      popText(text::kPoolTooDeep);
    } else if (isOn(slot::kCuttingToolTaken)) {
      popText(text::kNoNeedToDive);
    } else {
      dive();
    }
    return true;
  }

  bool suit() {
    if (!isOn(slot::kLiftRidden)) return false;
    if (isOn(slot::kCuttingToolTaken)) {
      popText(text::kNoNeedToDive);
    } else {
      playSFX(sfx::kSubmerge);
      dive();
    }
    return true;
  }

  bool wayUp() {
    if (!isOn(slot::kSurfacingInSuit)) return take(kUpTheStairs);
    takeSuitOff();
    return true;
  }

  // Back down into the water, in the suit, to the basement.
  void dive() {
    holdWhile([this](std::function<void()> done) {
      if (isOn(slot::kSuitByPool)) {
        gameData[slot::kSuitByPool] = false;
        saveGameData();
        tween(seated_, {{Prop::Alpha, 0}}, {.time = 300});
      }
      for (const auto& s : suits_) s->y = kSuitUpY;
      showSuit(300);
      for (size_t i = 0; i < suits_.size(); ++i)
        tween(suits_[i], {{Prop::Y, kSuitSunkY}},
              {.time = 3000, .easing = eng::ease::inQuad, .onComplete = i == 0 ? std::function<void()>([this, done] {
                done();
                leaveTo(scene::kBasement, "fade");
              })
                                                                              : std::function<void()>{}});
    });
  }

  // Out of the suit, which stays seated by the pool, and up the stairs to the hall.
  void takeSuitOff() {
    holdWhile([this](std::function<void()> done) {
      playSFX(sfx::kGetOutOfSuit);
      gameData[slot::kSurfacingInSuit] = false;
      gameData[slot::kSuitByPool] = true;
      saveGameData();
      for (const auto& s : suits_) tween(s, {{Prop::Alpha, 0}}, {.time = 300});
      tween(seated_, {{Prop::Alpha, 1}}, {.time = 300});
      later(500, [this, done = std::move(done)] {
        done();
        playSFX(sfx::kFootstepsStone);
        take(kUpOutOfTheSuit);
      });
    });
  }

  std::vector<Drip> drips_;
  std::vector<std::shared_ptr<eng::Image>> suits_;
  std::shared_ptr<eng::Image> seated_;
};

}  // namespace

void registerLiftScenes() {
  scenes().add(scene::kFlagTiles, [] { return std::make_unique<FlagTiles>(); });
  scenes().add(scene::kTopFloor, [] { return std::make_unique<TopFloor>(); });
  scenes().add(scene::kBasement, [] { return std::make_unique<Basement>(); });
  scenes().add(scene::kStoneChest, [] { return std::make_unique<StoneChest>(); });
  scenes().add(scene::kLowerFloor, [] { return std::make_unique<LowerFloor>(); });
  scenes().add(scene::kHarpoonBase, [] {
    return std::make_unique<WorldScene>(itemCloseUp({.name = scene::kHarpoonBase,
                                                     .background = "images/wh_closeup_whalingharpoon3_bg.jpg",
                                                     .takenPicture = "images/wh_closeup_whalingharpoon3_harpoon.jpg",
                                                     .takenSlot = slot::kHarpoonBaseTaken,
                                                     .itemRow = item::kHarpoonBase,
                                                     .textRow = text::kHarpoonPartTaken}));
  });
}

}  // namespace wh::north::maritime
