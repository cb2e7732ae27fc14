#pragma once
// A heads-up display over a scene manager on a given screen, with stand-in scenes and pop-ups.
#include <memory>
#include <string>

#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/screen.h"
#include "shell/stager.h"
#include "shell/startup.h"
#include "shell_fixture.h"

namespace wh::test {

// A scene or pop-up that only counts its cleanUp() calls.
class Counted : public Scene {
 public:
  static inline int cleanUps = 0;
  void cleanUp() override { ++cleanUps; }

 protected:
  void build(eng::Group& g) override { eng::newRect(&g, 0, 0, 10, 10); }
};

// A location whose floor counts the taps that reach it.
class Room : public Scene {
 public:
  static inline int taps = 0;

 protected:
  void build(eng::Group& g) override {
    auto floor = eng::newRect(&g, 480, 320, 960, 640);
    floor->alpha = 0;
    floor->isHitTestable = true;
    floor->onTouch = [](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::Began) ++taps;
      return true;
    };
  }
};

struct ScreenSize {
  const char* name;
  double w, h, left, top, right, bottom;
};
inline constexpr ScreenSize kDesktop{"desktop", 1136, 726, 0, 0, 0, 0};
inline constexpr ScreenSize kTablet{"tablet with insets", 2048, 1536, 30, 40, 20, 50};

// What a game booted headless in a test starts with: the screen, the real text tables, the
// documents folder and the audio.
inline GameEnvironment testEnvironment(const ScreenSize& screen, const std::filesystem::path& documents,
                                       eng::Audio* audio) {
  GameEnvironment env;
  env.width = screen.w;
  env.height = screen.h;
  env.leftInset = screen.left;
  env.topInset = screen.top;
  env.rightInset = screen.right;
  env.bottomInset = screen.bottom;
  env.preferredLanguage = "en";
  env.dataDir = WH_DATA_DIR;
  env.documentsDir = documents.string();
  env.audio = audio;
  return env;
}

class HudFixture : public ShellFixture {
 protected:
  void build(const ScreenSize& s) {
    // Every picture 40 x 40 at 1x, so buttons can be hit.
    eng::engine().assets().setProvider([](std::string_view) { return eng::Size{40 * retinaMultiplier, 40 * retinaMultiplier}; });
    measureScreen(s.w, s.h, s.left, s.top, s.right, s.bottom, true);
    for (const char* n : {"wh_townsquare1", "wh_townsquare2", "wh_closeup_clock", "wh_closeup_cook1", "mainmenu",
                          "map", "hints", "credits2", "journal_page1", "wh_library_exterior"})
      scenes().add(n, [] { return std::make_unique<Counted>(); });
    for (const char* n : {"inventorypop_5", "inventorypop_7", "inventorypop_23"})
      popUps().add(n, [] { return std::make_unique<Counted>(); });
    hud_.reset();
    stager_ = std::make_unique<Stager>(s.w, s.h);
    yShift = stager_->yShift();
    hud_ = std::make_unique<Hud>(*stager_);
    auto& stage = eng::engine().stage();
    stage.insert(stager_->stagerView);
    stage.insert(hud_->localGroup);
    gametext.assign(477, GameTextRow{0, "A short message."});
    gametext[0] = {1, "That item seems to have no effect."};
    gametext[1] = {1, "That won’t work here."};
    gametext[2] = {1, "Maybe try something else."};
    gametext[4] = {1, "The time is currently $$$$$ p.m."};
    Counted::cleanUps = 0;
  }
  void TearDown() override {
    hud_.reset();
    stager_.reset();
  }
  void settle(double ms = 2000) { headless_.advance(ms); }
  double now() const { return eng::engine().now(); }
  // Runs frames until `ms` have passed since the moment `t0`.
  void until(double t0, double ms) {
    while (now() < t0 + ms - 1e-6) headless_.frame();
  }
  void go(const std::string& scene, const std::string& effect = "") {
    stager_->changeScene(scene, effect);
    settle();
  }
  // Taps the centre of a display element in device pixels.
  void tapElement(Hud::Element e) {
    const eng::DisplayObject* o = hud_->element(e);
    const eng::Point c = o->localToContent({o->left() + o->width / 2, o->top() + o->height / 2});
    headless_.tap(c.x, c.y);
  }
  double m() const { return retinaMultiplier; }

  std::unique_ptr<Stager> stager_;
  std::unique_ptr<Hud> hud_;
};

}  // namespace wh::test
