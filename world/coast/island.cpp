// The secret island: the landing where the boat lies, the chest on its chain, the fork before
// the cave mouth, the rock with its clue, their close-ups, and the vine puzzle whose vines raise
// the chest's lid.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/coast/boat.h"
#include "world/coast/island.h"
#include "world/kit/puzzle.h"
#include "world/kit/world_scene.h"

namespace wh::coast::island {

// Ties the island's places together through slots in gameData: tables say where a tap leads,
// buildOwn() sets pictures from the slots, and arrive() plays what is still due. Visiting the rock
// opens the vine puzzle's gate; solving the puzzle leads back to island 2, where ChestPlace lifts
// the lid once and goes on to cave 2. One-time flags are written and saved before their animation
// starts. vineHeight() is the common reading of the vines, used by the puzzle here and by the
// chains in the caves.
int vineHeight(int vine) {
  const Value& v = gameData[slot::kVineLeft + vine];
  const double h = v.isNumber() ? v.number() : 0;
  // An empty slot, or a value such as 0 or 2.5, gives the start height, so three empty slots read
  // as 2, 3, 1. Callers rely on getting 1 to 3, as some index an array with it.
  return h == 1 || h == 2 || h == 3 ? int(h) : kVineStart[vine];
}

namespace {
using namespace kit;
using eng::Prop;

Action trail(const char* to) { return walk(to, sfx::kDirtPath); }

// ----- island 1, the landing -----

class Landing : public WorldScene {
 public:
  Landing() : WorldScene(table()) {}
  eng::Image& boat() { return *boat_; }

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kIsland1;
    s.layers = {Layer::Own};
    s.hotspots = {
        {.w = 700, .h = 600, .x = 480, .y = 220, .claim = Claim::WhenActing, .action = trail(scene::kIsland2)},
        // The way back is the boat.
        bottomStrip(zoom(boat::scene::kConsole), Claim::Always),
    };
    s.mapLocation = 104;
    s.loopsBeforeArrival = true;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    water_ = eng::newImage(&group, "images/wh_secretisland1_water.png", kCentreX, 400);
    water_->alpha = 0.9;
    water_->wobble = 2;
    boat_ = eng::newImage(&group, "images/wh_maritimemuseum_exterior_boat.png", kCentreX, kCentreY);
    boat_->xScale = -1;
  }

  void arrive() override {
    ownLoop(sfx::kWaves, 0.3);
    swell();
    // Waves and swell start on every visit, the boat's landing only while it is pending. The flag
    // is cleared and saved first, so a game closed halfway does not play the landing again.
    if (!isOn(slot::kBoatArrivalPending)) return;
    gameData[slot::kBoatArrivalPending] = false;
    saveGameData();
    // The boat starts low and glides up to its place. Its 1000 ms wait and 2000 ms glide add up to
    // the 3000 ms for which input is held.
    boat_->y = 600;
    holdInput(3000, [] {});
    tween(boat_, {{Prop::Y, kCentreY}}, {.time = 2000, .delay = 1000, .easing = eng::ease::outQuad});
  }

  // The water rises and sinks for as long as the scene lives.
  void swell() {
    tween(water_, {{Prop::Y, kCentreY}, {Prop::Alpha, 1}}, {.time = 3000, .easing = eng::ease::inOutQuad});
    // Both tweens are started together; the delay keeps this one off the same properties until the
    // rise is over. One swell lasts 3000 + 5000 = 8000 ms, then starts the next.
    tween(water_, {{Prop::Y, 400}, {Prop::Alpha, 0.9}}, {.time = 5000, .delay = 3000, .easing = eng::ease::inOutQuad,
                                                         .onComplete = [this] {
                                                           if (running()) swell();
                                                         }});
  }

  std::shared_ptr<eng::Image> water_, boat_;
};

// ----- island 2, the chest -----

class ChestPlace : public WorldScene {
 public:
  ChestPlace() : WorldScene(table()) {}
  eng::Group& lid() { return *assembly_; }

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kIsland2;
    s.background = Background::fixed("images/wh_secretisland2_bg.jpg");
    s.layers = {Layer::Own};
    // The chest's ways depend on their order: the shut close-up before the lid is raised, then the
    // chest with the torch, and neither once the torch is taken. The torch is also untaken while
    // the lid is down, so swapping the two would show the open chest too early.
    s.hotspots = {
        {.w = 400, .h = 600, .x = 450, .y = 240, .claim = Claim::WhenActing, .action = trail(scene::kIsland3)},
        {.w = 340, .h = 600, .x = 820, .y = 240, .claim = Claim::WhenActing,
         .action = firstWay({{isNotSet(slot::kChestLidRaised), closeUpExit(scene::kChestClosed)},
                             {isNotSet(slot::kTorchTaken), closeUpExit(scene::kChest)}})},
        bottomStrip(trail(scene::kIsland1), Claim::Always),
    };
    s.mapLocation = 113;
    // After the lid lift, back to the cave.
    s.exits = {changeExit(scene::kCave2)};
    return s;
  }

  void buildOwn(eng::Group& group) override {
    assembly_ = eng::newGroup(&group);
    assembly_->x = 829;
    // The raised place needs both flags. When the vines are set but the lift has not been shown,
    // the group starts low, so that arrive() has something to lift.
    assembly_->y = isOn(slot::kChestLidRaised) && isOn(slot::kLidLiftShown) ? kRaisedY : -43;
    auto chain = eng::newImage(assembly_.get(), "images/wh_secretisland2_chain.png", 0, 0);
    chain->anchorY = 0;
    lid_ = eng::newImage(assembly_.get(), "images/wh_secretisland2_lid.png", -9, 283);
    lid_->anchorY = 0;
  }

  // The first visit after the vines were set lifts the lid, then the player is back in the cave.
  void arrive() override {
    if (!isOn(slot::kChestLidRaised) || isOn(slot::kLidLiftShown)) return;
    gameData[slot::kLidLiftShown] = true;
    saveGameData();
    // kSwing spans the longest motion, the lid settling at 1000 + 3000 ms; a shorter hold would
    // leave the scene in mid-swing.
    constexpr double kWait = 500, kSwing = 4000;
    holdInput(kWait + kSwing, [this] { leaveTo(scene::kCave2, "fade"); });
    later(kWait, [this] {
      playSFX(sfx::kLiftLid);
      tween(assembly_, {{Prop::Y, kRaisedY}}, {.time = 3000, .easing = eng::ease::inOutQuad});
      // Group and lid tip opposite ways, then spring back to 0. Each return waits out its 1000 ms
      // tip, so two tweens don't turn one object at once.
      tween(assembly_, {{Prop::Rotation, 3}}, {.time = 1000, .easing = eng::ease::inQuad});
      tween(assembly_, {{Prop::Rotation, 0}}, {.time = 2000, .delay = 1000, .easing = eng::ease::outElastic});
      tween(lid_, {{Prop::Rotation, -10}}, {.time = 1000, .easing = eng::ease::inQuad});
      tween(lid_, {{Prop::Rotation, 0}}, {.time = 3000, .delay = 1000, .easing = eng::ease::outElastic});
    });
  }

  static constexpr double kRaisedY = -120;
  std::shared_ptr<eng::Group> assembly_;
  std::shared_ptr<eng::Image> lid_;
};

// ----- islands 3 and 4 -----

SceneSpec fork() {
  SceneSpec s;
  s.name = scene::kIsland3;
  s.background = Background::fixed("images/wh_secretisland3_bg.jpg");
  s.hotspots = {
      {.w = 500, .h = 600, .x = 240, .y = 240, .claim = Claim::WhenActing, .action = trail(scene::kIsland4)},
      {.w = 400, .h = 600, .x = 740, .y = 240, .claim = Claim::WhenActing, .action = trail(scene::kCave1)},
      bottomStrip(trail(scene::kIsland2), Claim::Always),
  };
  s.mapLocation = 122;
  return s;
}

class Rock : public WorldScene {
 public:
  Rock() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kIsland4;
    s.background = Background::fixed("images/wh_secretisland4_bg.jpg");
    s.hotspots = {
        {.w = 660, .h = 600, .x = 440, .y = 240, .claim = Claim::WhenActing, .action = zoom(scene::kRock)},
        bottomStrip(trail(scene::kIsland3), Claim::Always),
    };
    s.mapLocation = 131;
    return s;
  }
  // Seeing the rock is the vine puzzle's clue.
  void arrive() override {
    // The flag is set by reaching this place, before the rock's close-up is opened. The vine
    // puzzle's gate reads the same slot.
    if (isOn(slot::kIslandRockVisited)) return;
    gameData[slot::kIslandRockVisited] = true;
    saveGameData();
  }
};

// ----- the vine puzzle -----

constexpr double kVineX[3] = {230, 515, 800};
constexpr double kColumnX[3] = {170, 485, 805};
// Height 1 is the highest place and 3 the lowest, as y grows downwards. The picture is 1200 tall
// and centred on y, so its lower end hangs at -90 + 600 = 510, then at 710 and 930.
double vineY(int height) { return height == 1 ? -90 : height == 2 ? 110 : 330; }

class VinePuzzle : public PuzzleCloseUp {
 public:
  VinePuzzle() : PuzzleCloseUp(table(), puzzle()) {}
  eng::Image& vine(int i) { return *vines_.at(size_t(i)); }

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kVinePuzzle;
    s.background = Background::fixed("images/wh_closeup_vinepuzzle_bg.jpg");
    s.layers = {Layer::Own};
    for (int i = 0; i < 3; ++i)
      s.hotspots.push_back({.w = 300, .h = kFullH, .x = kColumnX[i], .y = kCentreY, .claim = Claim::WhenActing,
                            .action = puzzleMove([i](PuzzleCloseUp& p, const Hotspot&) { static_cast<VinePuzzle&>(p).pull(i); })});
    return s;
  }
  // The parts are the three slots vineHeight() reads. The return to island 2 with the flag set is
  // what makes ChestPlace play the lid lift.
  static Puzzle puzzle() {
    return {.firstSlot = slot::kVineLeft,
            .parts = 3,
            .solved = [] {
              // From the start heights 2, 3, 1 the solution 1, 1, 3 takes five pulls: two on the
              // left (3, 1), one in the middle (1) and two on the right (2, 3).
              for (int i = 0; i < 3; ++i)
                if (vineHeight(i) != kVineSolution[i]) return false;
              return true;
            },
            .gate = isSet(slot::kIslandRockVisited),
            .solve = {.flag = slot::kChestLidRaised, .hint = hint::kVines, .returnTo = scene::kIsland2, .returnAfterMs = 1800}};
  }

  void buildOwn(eng::Group& group) override {
    for (int i = 0; i < 3; ++i) {
      auto v = eng::newImageRect(&group, "images/wh_closeup_vinepuzzle_vine.png", 300, 1200);
      v->x = kVineX[i];
      v->y = vineY(vineHeight(i));
      vines_.push_back(v);
    }
  }

  // A pull steps the vine's height 1, 2, 3, 1; the vine swings there from where it is, and the
  // next tap is taken 300 ms later. The kit's cleanUp() cancels the swings on every way out.
  void pull(int i) {
    beginMove();
    playSFX(sfx::kVine);
    // Height 3 gives 3 % 3 + 1 = 1, so the lowest vine goes back to the top.
    const int next = vineHeight(i) % 3 + 1;
    setPart(i + 1, next);
    // A pull during the last swing would leave two tweens on one vine's y, so the old one is
    // cancelled. An id of 0 means no swing was started yet.
    if (swings_[i]) eng::engine().cancelTween(swings_[i]);
    swings_[i] = tween(vines_[size_t(i)], {{Prop::Y, vineY(next)}}, {.time = 2000, .easing = eng::ease::outElastic});
    // The check need not wait for the 2000 ms swing, because solved compares stored heights, not
    // the pictures.
    later(300, [this] { check(); });
  }

  std::vector<std::shared_ptr<eng::Image>> vines_;
  eng::TweenId swings_[3] = {0, 0, 0};
};

}  // namespace

void registerIslandPlaces() {
  scenes().add(scene::kIsland1, [] { return std::make_unique<Landing>(); });
  scenes().add(scene::kIsland2, [] { return std::make_unique<ChestPlace>(); });
  scenes().add(scene::kIsland3, [] { return std::make_unique<WorldScene>(fork()); });
  scenes().add(scene::kIsland4, [] { return std::make_unique<Rock>(); });
  scenes().add(scene::kRock, [] {
    return std::make_unique<WorldScene>(
        clueCloseUp({.name = scene::kRock, .background = "images/wh_closeup_secretislandrock_bg.jpg", .page = "page8"}));
  });
  scenes().add(scene::kChestClosed, [] {
    return std::make_unique<WorldScene>(
        textCloseUp(scene::kChestClosed, "images/wh_closeup_secretislandchestclosed_bg.jpg", text::kChestShut));
  });
  scenes().add(scene::kChest, [] {
    return std::make_unique<WorldScene>(itemCloseUp({.name = scene::kChest,
                                                     .background = "images/wh_closeup_secretislandchest_bg.jpg",
                                                     .takenPicture = "images/wh_closeup_secretislandchest_torch.jpg",
                                                     .takenSlot = slot::kTorchTaken,
                                                     .itemRow = item::kUnlitTorch,
                                                     .textRow = text::kTorchTaken}));
  });
  scenes().add(scene::kVinePuzzle, [] { return std::make_unique<VinePuzzle>(); });
}

// Single entry for the whole island; the sea, the caves and the ending add their own scenes.
void registerIslandScenes() {
  registerSeaScenes();
  registerIslandPlaces();
  registerCaveScenes();
  registerFinale();
}

}  // namespace wh::coast::island
