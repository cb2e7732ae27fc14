// The main road as far as it is built, played headless as fast as the virtual clock allows:
// the splash, the title, Start in the main menu, the whole story, the library as the bell
// strikes five, both squares, the tower clock, the mother's two talks and the museum ticket,
// and back to the library. The lollipop comes from the candy shop, which is not built yet: it
// is put in the satchel where the road would bring it. Each step checks that the game went
// where the road leads, so a run that strays fails instead of measuring something else.
// Measured: game seconds per wall second, from the start-up to the end of the road, against
// an empty engine stepping as many frames.
#include <functional>
#include <stdexcept>

#include "bench/cases.h"
#include "bench/harness.h"
#include "bench/measure.h"
#include "bench/table.h"
#include "frontend/main_menu.h"
#include "frontend/title.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "world/kit/talk.h"

namespace wh::bench {

namespace {

constexpr double kWaitLimitMs = 20000;  // no step of the road waits longer for its moment
constexpr int kLollipop = 58;
// Points of the design space the road taps.
constexpr eng::Point kLibraryToSquare{890, 220}, kSquareToSquare2{480, 200}, kClockFace{713, 70};
constexpr eng::Point kMother{420, 400}, kBottom{480, 610}, kWholePicture{480, 320};

class Road {
 public:
  explicit Road(GameRig& rig) : rig_(rig) {}

  void run() {
    rig_.boot();
    waitFor("title", [] { return true; });
    waitFor("title", [] { return busy == 0; });
    rig_.advance(1500);
    rig_.tapObject(current<Title>().background());
    waitFor("mainmenu", [] { return busy == 0; });
    const MainMenu& menu = current<MainMenu>();
    waitFor("mainmenu", [&] { return menu.picture(MainMenu::Button::First).y == menu.homeY(MainMenu::Button::First); });
    rig_.tapObject(menu.picture(MainMenu::Button::First));
    waitFor("wh_story", [] { return busy == 0; });
    hearToTheEnd();
    arrive("wh_library_exterior");
    rig_.advance(9000);  // the five strokes
    tap(kLibraryToSquare, "wh_townsquare1");
    tap(kClockFace, "wh_closeup_clock");
    tap(kWholePicture, "wh_closeup_clock");
    rig_.advance(4000);
    back("wh_townsquare1");
    tap(kSquareToSquare2, "wh_townsquare2");
    tap(kBottom, "wh_townsquare1");
    tap(kMother, "wh_closeup_mom1");
    hearToTheEnd();
    arrive("wh_townsquare1");
    updateInventory(kLollipop);
    rig_.advance(2000);
    rig_.hud().selectItem(invName(kLollipop), eng::TouchEvent{});
    rig_.tapDesign(kMother.x, kMother.y);  // the thanks follow after a moment
    waitFor("wh_closeup_mom2", [] { return true; });
    hearToTheEnd();
    arrive("wh_closeup_piratemuseumticket");
    tap(kWholePicture, "wh_closeup_piratemuseumticket");
    rig_.advance(5000);
    back("wh_townsquare1");
    tap(kBottom, "wh_library_exterior");
    rig_.advance(3000);
  }

 private:
  template <class S>
  S& current() {
    S* s = dynamic_cast<S*>(rig_.stager().currentScene());
    if (!s) throw std::runtime_error("the road expected another screen than " + rig_.scene());
    return *s;
  }
  // Frames until the scene is shown and the condition holds.
  void waitFor(const std::string& scene, const std::function<bool()>& ready) {
    const double limit = rig_.engine().now() + kWaitLimitMs;
    while (!(rig_.scene() == scene && busy == 0 && rig_.stager().currentScene() && ready())) {
      if (rig_.engine().now() > limit)
        throw std::runtime_error("the road waited in vain for " + scene + " in " + rig_.scene());
      rig_.frames(1);
    }
  }
  void arrive(const std::string& scene) {
    waitFor(scene, [] { return true; });
    rig_.advance(2000);
  }
  void tap(eng::Point p, const std::string& leadsTo) {
    rig_.tapDesign(p.x, p.y);
    arrive(leadsTo);
  }
  void back(const std::string& leadsTo) {
    const eng::DisplayObject* button = rig_.hud().element(Hud::Element::Back);
    if (!button) throw std::runtime_error("no back button");
    rig_.tapObject(*button);
    arrive(leadsTo);
  }
  // Presses the continue button whenever it is ready, until the talk has gone.
  void hearToTheEnd() {
    const std::string talk = rig_.scene();
    for (int press = 0; rig_.scene() == talk; ++press) {
      if (press > 12) throw std::runtime_error(talk + " does not end");
      auto& t = current<kit::Talk>();
      waitFor(talk, [&] { return t.button().alpha >= 1; });
      rig_.tapDesign(t.button().x, t.button().y);
      rig_.frames(1);
    }
  }

  GameRig& rig_;
};

void mainRoad(benchmark::State& state) {
  eng::Engine empty;  // made first, so that the game's engine is the current one
  HeadlessGame game;
  uint64_t frames = 0;
  paired(
      state,
      [&] {
        const double start = game.engine().now();
        const uint64_t firstFrame = game.engine().frameCount();
        const double wall = seconds([&] { Road(game.rig()).run(); });
        frames = game.engine().frameCount() - firstFrame;
        state.counters["game_seconds"] = (game.engine().now() - start) / 1000;
        return wall;
      },
      [&] {
        return seconds([&] {
          for (uint64_t i = 0; i < std::max<uint64_t>(frames, 1); ++i) empty.step();
        });
      });
  // The table wants the rate: game seconds per wall second for the road and for the empty frames.
  const double gameSeconds = state.counters["game_seconds"];
  state.counters["rate"] = gameSeconds / state.counters["value"];
  state.counters["rate_floor"] = double(frames) * eng::Engine::kFrameMs / 1000 / state.counters["floor"];
}

}  // namespace

void registerMainRoadCases() {
  const std::string name = "main_road/headless";
  addCase(
      name, mainRoad,
      {{name, "headless main road (splash to the museum ticket), game s per wall s",
        "an empty engine stepping as many frames", Unit::TimesRealTime, Budget::atLeast(200), "rate", "rate_floor"}})
      ->Iterations(5);
}

}  // namespace wh::bench
