#pragma once
// The town's places played as a player would: the town's scenes on the real scene manager and
// heads-up display, with stand-ins for the neighbours that other work builds, and restarts that
// bring everything back from the save files.
#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/tests/world_fixture.h"
#include "world/kit/world_scene.h"
#include "world/town/town_scenes.h"

namespace wh::test {

// What a test's game is booted with, besides the town's own scenes.
struct TownSetup {
  // Stand-ins for the scenes next door, only where the town has none of that name.
  std::vector<std::string> neighbours;
  // Stand-ins put in place of the town's own scenes, so that a test sees only the way out.
  std::vector<std::string> standIns;
  // Stand-ins for the satchel's pop-ups.
  std::vector<std::string> popUps;
  // Satchel rows with the names (and pop-up markers) the real tables give them.
  std::vector<std::pair<int, std::string>> itemNames;
  // The five o'clock bell has rung when the test begins.
  bool afterTheBell = false;
  // Presses a talk gets before it must be over.
  int talkPresses = 12;
  // A talk is heard out only once the transition into it has ended.
  bool talkSettlesFirst = false;
};

// The gravestone rubbing of a new game's satchel, with the special icon the shell has.
inline const std::pair<int, std::string> kGravestoneRubbing{86, "gravestone rubbing *23$*"};

class TownPlace : public WorldFixture {
 protected:
  explicit TownPlace(TownSetup setup) : setup_(std::move(setup)) {}
  explicit TownPlace(std::vector<std::string> neighbours) : TownPlace(TownSetup{.neighbours = std::move(neighbours)}) {}

  void SetUp() override {
    WorldFixture::SetUp();
    boot();
    if (setup_.afterTheBell) gameData[147] = true;
  }
  void boot() {
    for (const auto& [row, name] : setup_.itemNames) invnames[row] = name;
    start();
    registerTownScenes();
    for (const auto& n : setup_.neighbours)
      if (!scenes().has(n)) scenes().add(n, [] { return std::make_unique<Counted>(); });
    for (const auto& n : setup_.standIns) scenes().add(n, [] { return std::make_unique<Counted>(); });
    for (const auto& n : setup_.popUps) popUps().add(n, [] { return std::make_unique<Counted>(); });
  }
  // Closing the game and starting it again.
  void restart() {
    hud_.reset();
    stager_.reset();
    ShellFixture::boot();
    boot();
  }
  // The main menu's Continue into a scene, built anew also when it is the one shown.
  void continueIn(const std::string& scene) {
    if (this->scene() == scene) go("mainmenu");
    resumeIn(scene);
  }
  // The main menu's Continue into a scene, which stays as it is when it is the one shown.
  void resumeIn(const std::string& scene) {
    userSettings[setting::kContinueScene] = scene;
    hud_->changeHUDtoGame();
    stager_->changeScene(scene, "fadetocolor");
    settle();
  }
  // Arrives in a scene as the previous one would send the player there.
  void arriveAt(const std::string& name) {
    stager_->changeScene(name, "fade");
    settle();
  }
  void tap(eng::Point p, double settleMs = 2000) {
    tapDesign(p.x, p.y);
    settle(settleMs);
  }
  // The item selected, then the tap.
  void use(int itemRow, eng::Point p) {
    select(itemRow);
    tap(p);
  }
  void back() {
    tapElement(Hud::Element::Back);
    settle();
  }
  void give(int itemRow) {
    updateInventory(itemRow);
    settle();
  }
  // Presses through the rest of a talk.
  void hearToTheEnd() {
    if (setup_.talkSettlesFirst) settle();
    const std::string talk = scene();
    for (int i = 0; i < setup_.talkPresses && scene() == talk; ++i) pressContinue();
    settle();
  }
  // Runs frames for ms.
  void run(double ms) { until(now(), ms); }

  kit::WorldScene& place() { return current<kit::WorldScene>(); }
  kit::Talk& talk() { return current<kit::Talk>(); }
  template <class S>
  S& current() {
    return dynamic_cast<S&>(*stager_->currentScene());
  }
  eng::Group& group() { return stager_->currentScene()->group(); }
  bool holds(int row) const { return std::find(inv.begin(), inv.end(), invName(row)) != inv.end(); }

  bool playing(const char* loop) const { return loopChannel(loop) != 0; }
  // The volume a loop was last faded to, -1 when it never was.
  double lastFade(const char* loop) {
    const auto fades = eventsOn(loopChannel(loop), eng::AudioEvent::Kind::Fade);
    return fades.empty() ? -1 : fades.back().volume;
  }
  // The volume a loop was last faded to, else the one it plays at.
  double loopVolume(const char* loop) {
    const auto fades = eventsOn(loopChannel(loop), eng::AudioEvent::Kind::Fade);
    return fades.empty() ? audio_.volume(loopChannel(loop)) : fades.back().volume;
  }

  // Line k of a save file, from 1.
  std::string fileLine(const std::string& name, int k) {
    std::istringstream in(file(name));
    std::string line;
    for (int i = 0; i < k && std::getline(in, line); ++i) {
    }
    return line;
  }

  static constexpr eng::Point kBottom{480, 610}, kWholePicture{480, 320};

 private:
  TownSetup setup_;
};

// The town's shops, entered after the five o'clock bell.
class Shops : public TownPlace {
 protected:
  Shops()
      : TownPlace(TownSetup{
            .neighbours = {"wh_tailor_exterior", "wh_postoffice_exterior", "wh_tattooparlor_exterior"},
            .afterTheBell = true,
            .talkSettlesFirst = true,
        }) {}
};

}  // namespace wh::test
