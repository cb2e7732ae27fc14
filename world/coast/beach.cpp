// The beach fork: the way from the diner splits towards the lifeguard stand and the maritime
// museum, with a sign between them. The waves go on at the fork's own level; only the way down
// to the stand fades them out, and the stand starts them again louder.
#include "world/coast/beach.h"

#include "world/kit/world_scene.h"

namespace wh::coast::beach {

namespace {
using namespace kit;

SceneSpec fork() {
  SceneSpec s;
  s.name = scene::kFork;
  s.background = Background::byHour();
  s.clouds = Clouds::town(60, 0.2, cloudMask(s.name));
  s.hotspots = {
      {.w = 800, .h = 600, .x = 880, .y = 240, .claim = Claim::Never, .action = walk(scene::kMuseum, sfx::kSand)},
      {.w = 800, .h = 750, .x = 80, .y = 165, .claim = Claim::Never,
       .action = walk(scene::kStand, sfx::kSand, {{sfx::kWaves}})},
      // Over the inner edges of both ways: a tap on the sign reads it and goes nowhere.
      {.w = 220, .h = 350, .x = 480, .y = 300, .claim = Claim::WhenActing, .action = zoom(scene::kSign)},
      bottomStrip(walk(scene::kDiner, sfx::kSand)),
  };
  s.ambience = {{sfx::kWaves, waves::kFork}};
  s.mapLocation = 119;
  return s;
}

}  // namespace

void registerBeachScenes() {
  scenes().add(scene::kFork, [] { return std::make_unique<WorldScene>(fork()); });
  scenes().add(scene::kSign, [] {
    return std::make_unique<WorldScene>(
        textCloseUp(scene::kSign, "images/wh_closeup_beachforksign_bg.jpg", text::kSign));
  });
  registerStandScenes();
  registerStandCloseUps();
}

}  // namespace wh::coast::beach
