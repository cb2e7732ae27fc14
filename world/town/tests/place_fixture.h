#pragma once
// A town place played as a player would: the town's scenes on the real scene manager and
// heads-up display, with stand-ins for the neighbours that other work builds, and restarts that
// bring everything back from the save files.
#include <algorithm>
#include <string>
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

class TownPlace : public WorldFixture {
 protected:
  explicit TownPlace(std::vector<std::string> neighbours) : neighbours_(std::move(neighbours)) {}

  void SetUp() override {
    WorldFixture::SetUp();
    boot();
  }
  void boot() {
    start();
    registerTownScenes();
    for (const auto& n : neighbours_)
      if (!scenes().has(n)) scenes().add(n, [] { return std::make_unique<Counted>(); });
  }
  // Closing the game and starting it again.
  void restart() {
    hud_.reset();
    stager_.reset();
    ShellFixture::boot();
    boot();
  }
  // The main menu's Continue into a scene.
  void continueIn(const std::string& scene) {
    if (this->scene() == scene) go("mainmenu");
    userSettings[setting::kContinueScene] = scene;
    hud_->changeHUDtoGame();
    stager_->changeScene(scene, "fadetocolor");
    settle();
  }
  void tap(eng::Point p) {
    tapDesign(p.x, p.y);
    settle();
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
    const std::string talk = scene();
    for (int i = 0; i < 12 && scene() == talk; ++i) pressContinue();
    settle();
  }
  kit::WorldScene& place() { return dynamic_cast<kit::WorldScene&>(*stager_->currentScene()); }
  kit::Talk& talk() { return dynamic_cast<kit::Talk&>(*stager_->currentScene()); }
  bool holds(int row) const { return std::find(inv.begin(), inv.end(), invName(row)) != inv.end(); }
  bool playing(const char* loop) const { return loopChannel(loop) != 0; }

  static constexpr eng::Point kBottom{480, 610}, kWholePicture{480, 320};

 private:
  std::vector<std::string> neighbours_;
};

}  // namespace wh::test
