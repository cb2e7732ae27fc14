// The tide pool on the shore below the windmill. Until 8 p.m. the tide is in and the pool lies
// under moving water; from eight its fifteen seaweed tiles can be turned upright, which also
// shows the sunken chest's setting, and the chest's three dials open it to the blue lobster.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/puzzle.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"
#include "world/north/windmill.h"

namespace wh::north::windmill {

using namespace kit;
using eng::Prop;

int dialShown(DialId dial, int stored) {
  switch (dial) {
    case DialId::Top: return stored == 360 ? 0 : stored;
    case DialId::Left: return stored == 340 ? -20 : stored;
    case DialId::Right: return stored == 380 ? 20 : stored;
  }
  return stored;
}

int dialAfterTap(int shown) {
  const int next = shown + kDialStep;
  return next == 360 ? 0 : next;
}

namespace {

constexpr int kLowWaterHour = 8;
bool lowWater() { return checkTime() >= kLowWaterHour; }
Condition atLowWater() {
  return [] { return lowWater(); };
}

int tileSlot(int n) { return slot::kSeaweedTile1 + n - 1; }
// A tile's quarter turns; the load has checked them, so only 0 to 3 are ever read.
int turnsOf(int n) { return std::clamp(gameData[tileSlot(n)].integer(), 0, kTileTurns - 1); }
std::string tilePicture(int n) { return "images/wh_closeup_seaweedpuzzle_p" + std::to_string(n) + ".jpg"; }
// Tile n (from 1) lies five to a row, rows top to bottom.
eng::Point tileCentre(int n) {
  const int column = (n - 1) % 5 + 1, row = (n - 1) / 5 + 1;
  return {-60.0 + 180 * column, -40.0 + 180 * row};
}

Condition allUpright() {
  return [] {
    for (int n = 1; n <= kTiles; ++n)
      if (turnsOf(n) != 0) return false;
    return true;
  };
}

// What the seaweed's solve records, in its close-up or in the pool.
Solve seaweedSolve() { return {.flag = slot::kSeaweedSolved, .hint = hint::kTurnTheSeaweed, .page = "page3"}; }

// ----- the pool -----

// The tiles as the pool shows them: a snapshot of them laid flat in the water in perspective.
constexpr double kMiniatureX = 331, kMiniatureY = 487, kMiniatureScale = 0.2;
constexpr eng::Corners kMiniatureCorners{.x1 = 0, .y1 = 0, .x2 = 185, .y2 = -210, .x3 = -35, .y3 = -260, .x4 = -230, .y4 = -50};
constexpr double kOpenChestX = 739, kOpenChestY = 242;

// Shut, the chest shows its dials; open, the lobster until it is taken. Only at low water.
Action chest() {
  return onlyWhile(atLowWater(), firstWay({{isNotSet(slot::kSunkenChestOpen), closeUpExit(scene::kChestDials)},
                                           {isNotSet(slot::kLobsterTaken), closeUpExit(scene::kChestOpen)}}));
}

class TidePool : public WorldScene {
 public:
  TidePool() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    const bool low = lowWater();
    SceneSpec s;
    s.name = scene::kTidePool;
    s.background = Background::fixed(low ? "images/wh_tidepool_bg.jpg" : "images/wh_tidepool_bg2.jpg");
    if (!low)
      s.sprites = {{.sheet = {.path = "images/wh_imagesheet_tidepoolwater.jpg", .frameWidth = 1022, .frameHeight = 510,
                              .numFrames = 8, .sheetWidth = 2048, .sheetHeight = 2048},
                    .time = 800,
                    .x = 496,
                    .y = 394}};
    s.overlays = {
        {.picture = "images/wh_tidepool_openchest1.jpg", .x = kOpenChestX, .y = kOpenChestY,
         .shows = allOf({isSet(slot::kSunkenChestOpen), isNotSet(slot::kLobsterTaken)})},
        {.picture = "images/wh_tidepool_openchest2.jpg", .x = kOpenChestX, .y = kOpenChestY,
         .shows = allOf({isSet(slot::kSunkenChestOpen), isSet(slot::kLobsterTaken)})},
    };
    s.layers = {Layer::Sprites, Layer::Own, Layer::Overlays};
    s.hotspots = {
        {.w = 300, .h = 160, .x = 330, .y = 460, .claim = Claim::WhenActing,
         .action = onlyWhile(allOf({atLowWater(), isNotSet(slot::kSeaweedSolved)}), zoom(scene::kSeaweed))},
        {.w = 360, .h = 250, .x = 720, .y = 260, .claim = Claim::WhenActing, .action = chest()},
        {.w = 1440, .h = 600, .x = 480, .y = 240, .claim = Claim::Never,
         .action = onlyWhile([] { return !lowWater(); }, showText(text::kTideIsIn))},
        {.w = 200, .h = 250, .x = 310, .y = 120, .claim = Claim::WhenActing, .action = showText(text::kPoolEdge),
         .rotation = -5},
        // The back strip stops the waves at any hour: the shore path starts them anew.
        bottomStrip(walk(scene::kApproach, sfx::kFootstepsSand, {{sfx::kWaves}})),
    };
    s.mapLocation = 136;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    auto miniature = eng::newSnapshot(&group, 900, 540);
    auto tiles = eng::newGroup(&miniature->group());
    tiles->x = -490;
    tiles->y = -330;
    for (int n = 1; n <= kTiles; ++n) {
      const eng::Point at = tileCentre(n);
      auto tile = eng::newImage(tiles.get(), tilePicture(n), at.x, at.y);
      tile->rotation = 90.0 * turnsOf(n);
    }
    miniature->x = kMiniatureX;
    miniature->y = kMiniatureY;
    miniature->xScale = miniature->yScale = kMiniatureScale;
    miniature->corners = kMiniatureCorners;
    miniature->alpha = lowWater() ? 1 : 0.2;
  }

  // The water moves and sounds only while the tide is in. The shore path's waves come along on
  // the walk here, so at low water they are stopped: the pool has no loop then.
  void arrive() override {
    recordMissedSeaweedSolve();
    if (lowWater()) {
      stopLoopingSFX(sfx::kWaves);
      return;
    }
    ownLoop(sfx::kPoolWater, 0.2);
    ownLoop(sfx::kWaves, 0.3);
  }

  // The close-up saves each tile at its tap and checks the tiles only when the turn has ended; a
  // game closed during the last tile's turn kept every tile upright and the seaweed unsolved, and
  // the close-up runs no check when it is built. Such a game continues here: the solve it missed
  // is recorded 1100 ms after the build, with input held.
  void recordMissedSeaweedSolve() {
    const Condition missed = allOf({allUpright(), isNotSet(slot::kSeaweedSolved)});
    if (!holds(missed)) return;
    checkPuzzleAfterBuild(always(), missed, [](std::function<void()> done) {
      recordSolve(seaweedSolve());
      done();
    });
  }
};

// ----- the seaweed tiles -----

class Seaweed : public PuzzleCloseUp {
 public:
  Seaweed() : PuzzleCloseUp(table(), puzzle()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kSeaweed;
    s.background = Background::fixed("images/wh_closeup_seaweedpuzzle_bg.jpg");
    s.layers = {Layer::Own};
    for (int n = 1; n <= kTiles; ++n) {
      const eng::Point at = tileCentre(n);
      s.hotspots.push_back({.w = 180, .h = 180, .x = at.x, .y = at.y, .claim = Claim::Never,
                            .action = puzzleMove([n](PuzzleCloseUp& tiles, const Hotspot&) {
                              static_cast<Seaweed&>(tiles).turn(n);
                            })});
    }
    return s;
  }

  static Puzzle puzzle() {
    return {.firstSlot = slot::kSeaweedTile1,
            .parts = kTiles,
            .solved = allUpright(),
            .checksAfterBuild = false,
            .solve = seaweedSolve()};
  }

  struct Tile {
    std::shared_ptr<eng::Group> group;
    std::shared_ptr<eng::Image> shine, nextShine;
  };

  void buildOwn(eng::Group& group) override {
    layer_ = eng::newGroup(&group);
    for (int n = 1; n <= kTiles; ++n) {
      Tile& t = tiles_[size_t(n - 1)];
      const eng::Point at = tileCentre(n);
      t.group = eng::newGroup(layer_.get());
      t.group->x = at.x;
      t.group->y = at.y;
      t.group->rotation = 90.0 * turnsOf(n);
      eng::newImage(t.group.get(), tilePicture(n));
      t.shine = eng::newImage(t.group.get(), "images/wh_closeup_seaweedpuzzle_overlay.png");
      t.nextShine = eng::newImage(t.group.get(), "images/wh_closeup_seaweedpuzzle_overlay.png");
      t.shine->rotation = -t.group->rotation;  // upright on screen
      t.nextShine->rotation = t.shine->rotation - 90;
      t.nextShine->isVisible = false;
    }
  }

  // A quarter turn clockwise; a tile coming upright turns on to 360 and counts as 0. The light
  // on it hands over to a second one that ends upright on screen.
  void turn(int n) {
    beginMove();
    playSFX(sfx::kSeaweedTurns);
    Tile& t = tiles_[size_t(n - 1)];
    if (t.group->rotation == 360) t.group->rotation = 0;
    const int next = nextTurn(turnsOf(n));
    setPart(n, next);
    t.shine->rotation = 0;
    t.shine->alpha = 1;
    t.shine->isVisible = true;
    t.nextShine->rotation = -(t.group->rotation + 90);
    t.nextShine->alpha = 0;
    t.nextShine->isVisible = true;
    t.group->toFront();
    const eng::TweenOptions quarter{.time = 300, .easing = eng::ease::outQuad};
    tween(t.shine, {{Prop::Alpha, 0}}, quarter);
    tween(t.nextShine, {{Prop::Alpha, 1}}, quarter);
    auto last = quarter;
    last.onComplete = [this] { check(); };
    tween(t.group, {{Prop::Rotation, next == 0 ? 360.0 : 90.0 * next}}, last);
  }

  std::shared_ptr<eng::Group> layer_;
  std::array<Tile, kTiles> tiles_;
};

// ----- the sunken chest's dials -----

struct DialPlace {
  DialId id;
  int slot;
  eng::Point dial, button, area;
};
const DialPlace kDials[] = {
    {DialId::Top, slot::kDialTop, {480, 298}, {478, 338}, {480, 320}},
    {DialId::Left, slot::kDialLeft, {228, 388}, {238, 430}, {240, 410}},
    {DialId::Right, slot::kDialRight, {732, 388}, {718, 430}, {720, 410}},
};

// The dials show the chest's setting (as they are shown once their turns have ended).
Condition dialsOpen() {
  return [] {
    for (size_t i = 0; i < std::size(kDials); ++i)
      if (dialShown(kDials[i].id, gameData[kDials[i].slot].integer()) != kDialsOpen[i]) return false;
    return true;
  };
}

class ChestDials : public PuzzleCloseUp {
 public:
  ChestDials() : PuzzleCloseUp(table(), puzzle()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kChestDials;
    s.background = Background::fixed("images/wh_closeup_sunkenchest1_bg.jpg");
    s.layers = {Layer::Own};
    for (size_t i = 0; i < std::size(kDials); ++i)
      s.hotspots.push_back({.w = 200, .h = 200, .x = kDials[i].area.x, .y = kDials[i].area.y, .claim = Claim::Never,
                            .action = puzzleMove([i](PuzzleCloseUp& chest, const Hotspot&) {
                              static_cast<ChestDials&>(chest).turn(i);
                            })});
    return s;
  }

  // The check after building is the dials' own: it first brings the shown angles into range.
  static Puzzle puzzle() {
    return {.firstSlot = slot::kDialTop,
            .parts = 3,
            .solved = dialsOpen(),
            .gate = isSet(slot::kSeaweedSolved),
            .checksAfterBuild = false,
            .solve = {.flag = slot::kSunkenChestOpen,
                      .hint = hint::kOpenTheSunkenChest,
                      .returnTo = scene::kTidePool,
                      .returnSound = sfx::kChestOpens}};
  }

  void buildOwn(eng::Group& group) override {
    auto masked = maskedGroup(group, "images/wh_closeup_sunkenchest1_dialmask.jpg");
    for (size_t i = 0; i < std::size(kDials); ++i) {
      dials_[i] = eng::newImage(masked.get(), "images/wh_closeup_sunkenchest1_dial.png", kDials[i].dial.x, kDials[i].dial.y);
      dials_[i]->rotation = gameData[kDials[i].slot].number();
    }
    eng::newImage(&group, "images/wh_closeup_sunkenchest1_overlay.png", kCentreX, kCentreY);
    for (size_t i = 0; i < std::size(kDials); ++i)
      buttons_[i] = eng::newImage(&group, "images/wh_closeup_sunkenchest1_button.png", kDials[i].button.x, kDials[i].button.y);
  }

  void arrive() override {
    holdInput(1100, [this] {
      beginMove();
      checkDials();
    });
  }

  void turn(size_t i) {
    beginMove();
    playSFX(sfx::kPushButton);
    auto& button = buttons_[i];
    button->alpha = 0;
    tween(button, {{Prop::Alpha, 1}}, {.time = 200, .delay = 300});
    const int shown = int(std::lround(dials_[i]->rotation));
    setPart(int(i) + 1, dialAfterTap(shown));
    tween(dials_[i], {{Prop::Rotation, double(shown + kDialStep)}},
          {.time = 500, .easing = eng::ease::inOutQuad, .onComplete = [this] { checkDials(); }});
  }

  // Each dial is shown within its own range again, then the setting counts once the seaweed is
  // solved.
  void checkDials() {
    for (size_t i = 0; i < std::size(kDials); ++i)
      dials_[i]->rotation = dialShown(kDials[i].id, int(std::lround(dials_[i]->rotation)));
    check();
  }

  std::array<std::shared_ptr<eng::Image>, 3> dials_, buttons_;
};

}  // namespace

void registerTidePoolScenes() {
  scenes().add(scene::kTidePool, [] { return std::make_unique<TidePool>(); });
  scenes().add(scene::kSeaweed, [] { return std::make_unique<Seaweed>(); });
  scenes().add(scene::kChestDials, [] { return std::make_unique<ChestDials>(); });
  scenes().add(scene::kChestOpen, [] {
    return std::make_unique<WorldScene>(itemCloseUp({.name = scene::kChestOpen,
                                                     .background = "images/wh_closeup_sunkenchest2_bg.jpg",
                                                     .takenPicture = "images/wh_closeup_sunkenchest2_lobster.jpg",
                                                     .takenSlot = slot::kLobsterTaken,
                                                     .itemRow = item::kBlueLobster,
                                                     .textRow = text::kLobsterTaken}));
  });
}

}  // namespace wh::north::windmill
