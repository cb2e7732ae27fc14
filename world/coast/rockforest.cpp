// The rock forest's paths: the foot of the rock with the rope once the hook holds, the climb
// through rock forest 1 and 2 with the waves fading, and rock forest 3 with the harpoon's hook
// and the six o'clock gate.
#include "world/coast/rockforest.h"

#include <memory>
#include <string>

#include "shell/globals.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"

namespace wh::coast::rockforest {

namespace {
using namespace kit;

const eng::ImageSheet kFlagSheet{.path = "images/wh_imagesheet_pirateflag.png",
                                 .frameWidth = 126,
                                 .frameHeight = 90,
                                 .numFrames = 120,
                                 .sheetWidth = 2048,
                                 .sheetHeight = 736};

// The foot of the rock, with the wreck's flag far off once it is hoisted.
class Base : public WorldScene {
 public:
  Base() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kBase;
    s.background = Background::byHour();
    s.overlays = {{.picture = "images/wh_rockforest_base_hook.jpg", .x = 666, .y = 381, .shows = isSet(slot::kHookOnRung)}};
    s.clouds = Clouds::town(160, 0.2, cloudMask(s.name));
    s.layers = {Layer::Own, Layer::Overlays, Layer::Clouds};
    s.hotspots = {
        {.w = 300, .h = 600, .x = 100, .y = 240, .claim = Claim::Never, .action = walk(scene::kWreck, sfx::kSand)},
        {.w = 700, .h = 600, .x = 600, .y = 240, .claim = Claim::Never,
         .action = eitherWay(isSet(slot::kHookOnRung), walkExit(scene::kForest1, sfx::kRopeUp),
                             closeUpExit(scene::kAnchor))},
        // The stand plays the waves afresh.
        bottomStrip(walk(scene::kStand, sfx::kSand, {{sfx::kWaves}})),
    };
    s.ambience = {{sfx::kWaves, waves::kBase}};
    s.mapLocation = 92;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    if (!gameData[slot::kFlagHoisted].truthy()) return;
    auto flag = buildSprite(*eng::newGroup(&group),
                            {.sheet = kFlagSheet, .time = 4200, .bounce = true, .x = 81, .y = 438});
    flag->xScale = -0.2;
    flag->yScale = 0.2;
    flag->rotation = -20;
    flag->alpha = 0.8;
    playUntilCleanUp(flag);
  }
};

SceneSpec forest1() {
  SceneSpec s;
  s.name = scene::kForest1;
  s.background = Background::byHour();
  s.clouds = Clouds::town(160, 0.2, cloudMask(s.name));
  s.hotspots = {
      {.w = 1000, .h = 600, .x = 480, .y = 240, .claim = Claim::Always, .action = walk(scene::kForest2, sfx::kDirt)},
      bottomStrip(walk(scene::kBase, sfx::kRopeDown)),
  };
  s.ambience = {{sfx::kWaves, waves::kForest1}};
  s.mapLocation = 91;
  return s;
}

SceneSpec forest2() {
  SceneSpec s;
  s.name = scene::kForest2;
  s.background = Background::byHour();
  s.clouds = Clouds::town(60, 0.2, cloudMask(s.name));
  s.hotspots = {
      // Rock forest 3 lies beyond the sound of the waves.
      {.w = 1000, .h = 600, .x = 480, .y = 240, .claim = Claim::Always,
       .action = walk(scene::kForest3, sfx::kDirt, {{sfx::kWaves}})},
      bottomStrip(walk(scene::kForest1, sfx::kDirt)),
  };
  s.ambience = {{sfx::kWaves, waves::kForest2}};
  s.mapLocation = 100;
  return s;
}

class Forest3 : public WorldScene {
 public:
  Forest3() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kForest3;
    s.background = Background::fixed("images/wh_rockforest_3_bg.jpg");
    s.overlays = {{.picture = "images/wh_rockforest_3_harpoon.jpg", .x = 855, .y = 318,
                   .shows = isNotSet(slot::kHarpoonHookTaken)}};
    s.hotspots = {
        {.w = 1000, .h = 600, .x = 480, .y = 240, .claim = Claim::WhenActing, .action = walkToForest4()},
        // Once the hook is taken its place still takes the touch, so the path does not walk on.
        {.w = 200, .h = 260, .x = 855, .y = 318, .claim = Claim::Always,
         .action = onlyWhile(isNotSet(slot::kHarpoonHookTaken), zoom(scene::kHarpoonHook))},
        bottomStrip(walk(scene::kForest2, sfx::kDirt)),
    };
    s.mapLocation = 109;
    return s;
  }

  // Also on the way back from the hook's close-up: the hook may be the third part.
  void arrive() override { harpoonBringsSix(); }
};

SceneSpec harpoonHook() {
  return itemCloseUp({.name = scene::kHarpoonHook,
                      .background = "images/wh_closeup_whalingharpoon1_bg.jpg",
                      .takenPicture = "images/wh_closeup_whalingharpoon1_harpoon.jpg",
                      .takenSlot = slot::kHarpoonHookTaken,
                      .itemRow = item::kHarpoonHook,
                      .textRow = text::kHarpoonPartTaken});
}

}  // namespace

const char* crabCloseUp(int n) {
  static const char* const kCrabs[] = {"wh_closeup_crab1", "wh_closeup_crab2", "wh_closeup_crab3", "wh_closeup_crab4"};
  return kCrabs[n - 1];
}

Action walkToForest4() {
  return eitherWay(isSet(slot::kRockForestLit), walkExit(scene::kForest4Uv, sfx::kDirt), walkExit(scene::kForest4, sfx::kDirt));
}

void registerRockForestScenes() {
  scenes().add(scene::kBase, [] { return std::make_unique<Base>(); });
  scenes().add(scene::kForest1, [] { return std::make_unique<WorldScene>(forest1()); });
  scenes().add(scene::kForest2, [] { return std::make_unique<WorldScene>(forest2()); });
  scenes().add(scene::kForest3, [] { return std::make_unique<Forest3>(); });
  scenes().add(scene::kHarpoonHook, [] { return std::make_unique<WorldScene>(harpoonHook()); });
  registerHeights();
  registerRockCloseUps();
}

}  // namespace wh::coast::rockforest
