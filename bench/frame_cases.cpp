// One frame of a scene: its game logic (tweens, timers, frame listeners, touch and pointer
// dispatch: a finger dragged over the scene and the mouse moving, every frame) against an
// engine's empty frame; and the frame drawn by the GL renderer against drawing the scene's
// background picture alone.
#include <stdexcept>

#include "bench/cases.h"
#include "bench/harness.h"
#include "bench/measure.h"
#include "bench/table.h"
#include "shell/stager.h"

namespace wh::bench {

namespace {

// Beside the locations, the other screens whose frames do the most: the tower clock's close-up
// (two cloud layers), the story (masked pictures), the main menu (six lights, hover) and the
// title (glint sweep, prompt pulse).
constexpr std::array<const char*, 4> kOtherBusyScreens = {"wh_closeup_clock", "wh_story", "mainmenu", "title"};

constexpr double kDragX = 480, kDragY = 300;  // the design point the finger drags over
// Frames differ (a flicker step starts seven tweens, a cloud wraps round): the budget holds for
// all but the rarest, which on a busy machine are the ones the system took the processor from.
constexpr double kLogicQuantile = 0.99;

void logicPerFrame(benchmark::State& state, const std::string& name) {
  eng::Engine empty;  // made first, so that the game's engine is the current one
  HeadlessGame game;
  GameRig& rig = game.rig();
  rig.boot();
  rig.goTo(name);
  // Only the moves of a finger that came down elsewhere: a touch beginning here would act.
  const eng::Point p = rig.stager().currentView->localToContent({kDragX, kDragY});
  paired(
      state,
      [&] {
        rig.engine().queueTouch({eng::Phase::Moved, p.x, p.y, p.x, p.y, 1});
        rig.engine().queueMouseMove({p.x, p.y});
        return seconds([&] { rig.engine().step(); });
      },
      [&] { return seconds([&] { empty.step(); }); }, kLogicQuantile);
  if (rig.scene() != name) throw std::runtime_error("the drag left " + name + " for " + rig.scene());
}

void drawnFrame(benchmark::State& state, const std::string& name) {
  WindowGame w;
  GameRig& rig = w.rig();
  rig.boot();
  rig.goTo(name);
  for (int i = 0; i < 5; ++i) w.frame();  // every picture loaded
  StageSwap swap(w.engine(), rig.game().rootGroup(), backgroundAlone(rig));
  paired(
      state,
      [&] {
        w.engine().step();
        return seconds([&] { w.draw(); });
      },
      [&] { return drawStandIn(w, swap); });
}

}  // namespace

void registerFrameCases() {
  std::vector<std::string> screens(kBusiestLocations.begin(), kBusiestLocations.end());
  screens.insert(screens.end(), kOtherBusyScreens.begin(), kOtherBusyScreens.end());
  for (const auto& scene : screens) {
    const std::string name = "logic_per_frame/" + scene;
    addCase(name, [scene](benchmark::State& s) { logicPerFrame(s, scene); },
            {row(name, "game logic per frame (99th percentile), " + scene, "an empty engine frame", Unit::Seconds,
                 Budget::underMs(0.5))})
        ->Iterations(3000);
  }
  for (const char* scene : kBusiestLocations) {
    const std::string name = std::string("drawn_frame/") + scene;
    addCase(name, [scene = std::string(scene)](benchmark::State& s) { drawnFrame(s, scene); },
            {row(name, std::string("frame drawn by GL, ") + scene, "its background picture drawn alone", Unit::Seconds,
                 Budget::none())})
        ->Iterations(300);
  }
}

}  // namespace wh::bench
