#pragma once
// The town's shops played as a player would: the town's scenes on the real scene manager and
// heads-up display, with stand-ins for the neighbours that are not built yet.
#include <algorithm>
#include <sstream>
#include <string>

#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "world/kit/tests/world_fixture.h"
#include "world/kit/world_scene.h"
#include "world/town/town_scenes.h"

namespace wh::test {

class Shops : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    start();
    registerTownScenes();
    for (const char* n : {"wh_tailor_exterior", "wh_postoffice_exterior", "wh_tattooparlor_exterior"})
      if (!scenes().has(n)) scenes().add(n, [] { return std::make_unique<Counted>(); });
    gameData[147] = true;  // the five o'clock bell has rung
  }
  // Arrives in a scene as the previous one would send the player there.
  void arriveAt(const std::string& name) {
    stager_->changeScene(name, "fade");
    settle();
  }
  void tap(eng::Point p) {
    tapDesign(p.x, p.y);
    settle();
  }
  void back() {
    tapElement(Hud::Element::Back);
    settle();
  }
  kit::WorldScene& place() { return dynamic_cast<kit::WorldScene&>(*stager_->currentScene()); }
  template <class S>
  S& current() {
    return dynamic_cast<S&>(*stager_->currentScene());
  }
  bool holds(int row) const { return std::find(inv.begin(), inv.end(), invName(row)) != inv.end(); }
  bool playing(const char* loop) const { return loopChannel(loop) != 0; }
  // Presses through a whole talk.
  void hearToTheEnd() {
    settle();  // the talk's transition ends
    const std::string talk = scene();
    for (int i = 0; i < 12 && scene() == talk; ++i) pressContinue();
    settle();
  }
  // Line k of a save file, from 1.
  std::string fileLine(const std::string& name, int k) {
    std::istringstream in(file(name));
    std::string line;
    for (int i = 0; i < k && std::getline(in, line); ++i) {
    }
    return line;
  }
  // Runs frames for ms.
  void run(double ms) { until(now(), ms); }
};

}  // namespace wh::test
