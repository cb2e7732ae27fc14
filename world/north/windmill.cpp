// The windmill's five places: the shore path below it with its breaking wave, the front with the
// police car once the police are on their way, the basement with the controls and the pillar,
// the main floor with the panel that slides away once the controls are solved, the cabinet and
// the trunk, and the top floor with the wall, the toy and the wooden leg; their clue views and
// pick-ups. Walking out of the basement with the engine diagram strikes ten.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"
#include "world/north/windmill.h"

namespace wh::north::windmill {

using namespace kit;
using eng::Prop;

namespace {

constexpr const char* kJournalCodePage = "page1";

// ----- the shore path -----

class Approach : public WorldScene {
 public:
  Approach() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kApproach;
    s.background = Background::byHour();
    s.clouds = Clouds::town(100, 0.2, cloudMask(s.name));
    s.layers = {Layer::Own, Layer::Clouds};
    // No walk from here stops the waves: the tide pool and the front play them too.
    s.hotspots = {
        {.w = 600, .h = 600, .x = 200, .y = 240, .claim = Claim::Always, .action = walk(scene::kTidePool, sfx::kFootstepsSand)},
        {.w = 600, .h = 600, .x = 800, .y = 240, .claim = Claim::Never, .action = walk(scene::kExterior, sfx::kStoneStairsUp)},
        bottomStrip(walk(scene::kMuseumApproach, sfx::kFootstepsSand)),
    };
    s.ambience = {{sfx::kWaves, 0.3}};
    s.loopsBeforeArrival = true;
    s.mapLocation = 137;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    auto water = maskedGroup(group, "images/wh_windmill_approach_watermask.jpg");
    wave_ = eng::newImage(water.get(), "images/wh_windmill_approach_wave.png", kWaveX, 80);
    wave_->xScale = wave_->yScale = 1.5;
    wave_->alpha = 0;
  }

  void arrive() override { breakWave(); }

  // One wave every 4800 ms: it rises, runs up the sand and draws back; the draw-back's end
  // starts the next while the scene stands.
  void breakWave() {
    if (!running()) return;
    tween(wave_, {{Prop::Alpha, 0}}, {.time = 800});
    tween(wave_, {{Prop::Alpha, 0.9}}, {.time = 600, .delay = 1000});
    tween(wave_, {{Prop::X, 800}}, {.time = 1000, .delay = 800, .easing = eng::ease::outQuad});
    tween(wave_, {{Prop::Alpha, 0.3}}, {.time = 2000, .delay = 1800});
    tween(wave_, {{Prop::X, kWaveX}},
          {.time = 3000, .delay = 1800, .easing = eng::ease::inQuad, .onComplete = [this] { breakWave(); }});
  }

  static constexpr double kWaveX = 480;
  std::shared_ptr<eng::Image> wave_;
};

// ----- the front -----

SceneSpec exterior() {
  SceneSpec s;
  s.name = scene::kExterior;
  s.background = Background::byHour();
  s.overlays = {{.picture = "images/wh_windmill_exterior_copcar.jpg", .x = 854, .y = 296,
                 .shows = isSet(slot::kDiaryFabricTaken)}};
  // The police car's beacon once the police are on their way.
  s.beacon = PoliceBeacon{.beacon = {.x = 854, .y = 320, .scale = 0.2, .x0 = 0, .distance = 150},
                          .shows = isSet(slot::kDiaryFabricTaken)};
  s.clouds = Clouds::town(160, 0.2, cloudMask(s.name));
  s.layers = {Layer::Overlays, Layer::Beacon, Layer::Clouds};
  s.hotspots = {
      {.w = 600, .h = 600, .x = 1000, .y = 240, .claim = Claim::Always,
       .action = walk(scene::kMansionApproach, sfx::kStoneStairsUp)},
      {.w = 600, .h = 600, .x = 400, .y = 240, .claim = Claim::Never,
       .action = walk(scene::kBasement, sfx::kFootstepsSand, {{sfx::kWaves}})},
      // The shore path starts the waves anew at its own level.
      bottomStrip(walk(scene::kApproach, sfx::kFootstepsSand, {{sfx::kWaves}})),
  };
  s.ambience = {{sfx::kWaves, 0.2}};
  s.loopsBeforeArrival = true;
  s.mapLocation = 146;
  return s;
}

// The front strikes six once the whole harpoon is found.
class Exterior : public WorldScene {
 public:
  Exterior() : WorldScene(exterior()) {}

 private:
  void arrive() override { harpoonBringsSix(); }
};

// ----- the basement -----

// Walking out with the engine diagram before ten strikes ten as the player leaves.
Action walkOutOfBasement() {
  const Exit out = walkExit(scene::kExterior, sfx::kFootstepsSand);
  return {[out](WorldScene& basement, const Hotspot& spot) {
            if (gameData[slot::kDiagramTaken].truthy() && checkTime() < 10) setTimeTo10();
            return basement.take(out, spot.x, spot.y);
          },
          {out}};
}

SceneSpec basement() {
  SceneSpec s;
  s.name = scene::kBasement;
  s.background = Background::fixed("images/wh_windmill_basement_bg.jpg");
  const Action upstairs = walk(scene::kMainFloor, sfx::kWoodenStairsUp);
  s.hotspots = {
      {.w = 300, .h = 250, .x = 230, .y = 400, .claim = Claim::Always,
       .action = onlyWhile(isNotSet(slot::kControlsSolved), zoom(scene::kControls))},
      {.w = 150, .h = 300, .x = 680, .y = 340, .claim = Claim::Never, .action = zoom(scene::kPillar)},
      {.w = 200, .h = 350, .x = 855, .y = 365, .claim = Claim::Never, .action = upstairs},
      {.w = 700, .h = 200, .x = 630, .y = 90, .claim = Claim::Never, .action = upstairs},
      bottomStrip(walkOutOfBasement()),
  };
  s.mapLocation = 145;
  return s;
}

// ----- the main floor -----

// Closed, the cabinet is a clue; open, it holds the harpoon's middle section until it is taken.
Action cabinet() {
  return firstWay({{isNotSet(slot::kControlsSolved), closeUpExit(scene::kCabinetClosed)},
                   {isNotSet(slot::kHarpoonMiddleTaken), closeUpExit(scene::kCabinet)}});
}

// Shut, the trunk shows its notches; open, the engine diagram until it is taken.
Action trunk() {
  return firstWay({{isNotSet(slot::kTrunkOpen), closeUpExit(scene::kTrunk)},
                   {isNotSet(slot::kDiagramTaken), closeUpExit(scene::kTrunkOpen)}});
}

Condition blockIn(int notchSlot) {
  return [notchSlot] { return !gameData[slot::kTrunkOpen].truthy() && gameData[notchSlot].number() > 0; };
}

constexpr double kPanelX = 165, kPanelY = 268, kPanelDownY = 490;

class MainFloor : public WorldScene {
 public:
  MainFloor() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kMainFloor;
    s.background = Background::fixed("images/wh_windmill_mainfloor_bg.jpg");
    s.overlays = {
        {.picture = "images/wh_windmill_mainfloor_block.png", .x = 722, .y = 416, .shows = blockIn(slot::kTrunkLeftNotch)},
        {.picture = "images/wh_windmill_mainfloor_block.png", .x = 760, .y = 420, .shows = blockIn(slot::kTrunkRightNotch)},
        {.picture = "images/wh_windmill_mainfloor_opentrunk.jpg", .x = 773, .y = 436, .shows = isSet(slot::kTrunkOpen)},
        {.picture = "images/wh_windmill_mainfloor_harpoon.jpg", .x = 162, .y = 338,
         .shows = allOf({isSet(slot::kControlsSolved), isSet(slot::kPanelOpeningShown), isNotSet(slot::kHarpoonMiddleTaken)})},
    };
    s.layers = {Layer::Overlays, Layer::Own};
    const Action upstairs = walk(scene::kTopFloor, sfx::kWoodenStairsUp);
    s.hotspots = {
        {.w = 280, .h = 500, .x = 150, .y = 290, .claim = Claim::Never, .action = cabinet()},
        {.w = 300, .h = 250, .x = 450, .y = 415, .claim = Claim::Never, .action = upstairs},
        {.w = 320, .h = 250, .x = 770, .y = 415, .claim = Claim::Never, .action = trunk()},
        {.w = 640, .h = 400, .x = 620, .y = 90, .claim = Claim::Never, .action = upstairs},
        bottomStrip(walk(scene::kBasement, sfx::kWoodenStairsDown)),
    };
    // After the panel's opening the player is back where the controls were solved.
    s.exits = {changeExit(scene::kBasement)};
    s.mapLocation = 154;
    return s;
  }

  static constexpr size_t kHarpoonOverlay = 3;

  void buildOwn(eng::Group& group) override {
    auto window = maskedGroup(group, "images/wh_windmill_mainfloor_panelmask.jpg");
    panel_ = eng::newImage(window.get(), "images/wh_windmill_mainfloor_panel.png", kPanelX, kPanelY);
    if (revealPlayed(slot::kControlsSolved, slot::kPanelOpeningShown)) panel_->isVisible = false;
  }

  // The first visit after the controls are solved: the panel slides down out of its frame under a
  // shake, uncovering the harpoon's middle section, and the player is taken back down.
  void arrive() override {
    revealOnEntry(slot::kControlsSolved, slot::kPanelOpeningShown, [this](std::function<void()> done) {
      playSFX(sfx::kPanelSlides);
      auto stopShake = growingShake(*this, groupPtr(), 0.1);
      overlay(kHarpoonOverlay).alpha = 1;
      const eng::TweenOptions slide{.time = 3000, .easing = eng::ease::inOutQuad};
      tween(panel_, {{Prop::CornerY1, 20}}, slide);
      auto last = slide;
      last.onComplete = [this, stopShake, done = std::move(done)] {
        stopShake();
        later(500, [this, done] {
          done();
          leaveTo(scene::kBasement, "fade");
        });
      };
      tween(panel_, {{Prop::Y, kPanelDownY}}, last);
    });
  }

  std::shared_ptr<eng::Image> panel_;
};

// ----- the top floor -----

SceneSpec topFloor() {
  SceneSpec s;
  s.name = scene::kTopFloor;
  s.background = Background::fixed("images/wh_windmill_topfloor_bg.jpg");
  s.overlays = {{.picture = "images/wh_windmill_topfloor_leg.jpg", .x = 728, .y = 430, .shows = isNotSet(slot::kWoodenLegTaken)}};
  s.hotspots = {
      {.w = 280, .h = 200, .x = 170, .y = 90, .claim = Claim::Never, .action = zoom(scene::kTopFloorWall)},
      {.w = 280, .h = 200, .x = 470, .y = 90, .claim = Claim::Never, .action = zoom(scene::kToy)},
      {.w = 250, .h = 280, .x = 740, .y = 400, .claim = Claim::Never,
       .action = onlyWhile(isNotSet(slot::kWoodenLegTaken), zoom(scene::kWoodenLeg))},
      bottomStrip(walk(scene::kMainFloor, sfx::kWoodenStairsDown)),
  };
  s.mapLocation = 163;
  return s;
}

// ----- the close-ups -----

std::string backgroundOf(const char* closeUp) { return std::string("images/") + closeUp + "_bg.jpg"; }

// One of the clue views whose first look notes the code's journal page again.
SceneSpec codeClue(const char* name, int seenSlot) {
  return clueCloseUp({.name = name, .background = backgroundOf(name), .page = kJournalCodePage, .seenSlot = seenSlot});
}

SceneSpec pickUp(const char* name, const char* taken, int takenSlot, int itemRow, int textRow, bool advancesClock = true) {
  return itemCloseUp({.name = name,
                      .background = backgroundOf(name),
                      .takenPicture = taken,
                      .takenSlot = takenSlot,
                      .itemRow = itemRow,
                      .textRow = textRow,
                      .advancesClock = advancesClock});
}

template <class F>
void addTable(const char* name, F table) {
  scenes().add(name, [table] { return std::make_unique<WorldScene>(table()); });
}

}  // namespace

void registerWindmillScenes() {
  scenes().add(scene::kApproach, [] { return std::make_unique<Approach>(); });
  scenes().add(scene::kExterior, [] { return std::make_unique<Exterior>(); });
  addTable(scene::kBasement, basement);
  scenes().add(scene::kMainFloor, [] { return std::make_unique<MainFloor>(); });
  addTable(scene::kTopFloor, topFloor);
  addTable(scene::kPillar, [] { return codeClue(scene::kPillar, slot::kPillarClueSeen); });
  addTable(scene::kCabinetClosed, [] { return codeClue(scene::kCabinetClosed, slot::kCabinetClueSeen); });
  addTable(scene::kTopFloorWall, [] { return codeClue(scene::kTopFloorWall, slot::kTopFloorWallClueSeen); });
  addTable(scene::kToy, [] { return clueCloseUp({.name = scene::kToy, .background = backgroundOf(scene::kToy), .page = "page2"}); });
  // The middle section moves no minute on the clock.
  addTable(scene::kCabinet, [] {
    return pickUp(scene::kCabinet, "images/wh_closeup_windmillcabinet_harpoon.jpg", slot::kHarpoonMiddleTaken,
                  item::kHarpoonMiddleSection, text::kHarpoonMiddleTaken, false);
  });
  addTable(scene::kTrunkOpen, [] {
    return pickUp(scene::kTrunkOpen, "images/wh_closeup_windmilltrunk2_blueprint.jpg", slot::kDiagramTaken,
                  item::kEngineDiagram, text::kDiagramTaken);
  });
  addTable(scene::kWoodenLeg, [] {
    return pickUp(scene::kWoodenLeg, "images/wh_closeup_woodenleg_leg.jpg", slot::kWoodenLegTaken, item::kWoodenLeg,
                  text::kLegTaken);
  });
}

}  // namespace wh::north::windmill
