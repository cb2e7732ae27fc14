#pragma once
// The harbour's places played as a player would: the town's fixture with the harbour's scenes
// registered, also after a restart, and lookups of the pictures a scene shows.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/display.h"
#include "world/harbour/harbour_scenes.h"
#include "world/town/tests/town_fixture.h"

namespace wh::test {

class HarbourPlace : public TownPlace {
 protected:
  explicit HarbourPlace(TownSetup setup) : TownPlace(std::move(setup)) {}
  void SetUp() override {
    TownPlace::SetUp();
    registerHarbourScenes();
  }
  void restart() {
    TownPlace::restart();
    registerHarbourScenes();
  }

  // Arrives in a scene, built anew also when it is the one shown.
  void enter(const std::string& name) {
    if (scene() == name) arriveAt("wh_townsquare2");
    arriveAt(name);
  }
  // Puts `line` in place of a slot's line in the saved progress, as an edited or damaged file
  // holds it.
  void putSavedSlot(int slot, const std::string& line) {
    std::string data = file("gamedata.txt");
    size_t at = 0;
    for (int k = 1; k < slot; ++k) at = data.find('\n', at) + 1;
    data.replace(at, data.find('\n', at) - at, line);
    put("gamedata.txt", data);
  }
  // A picture of the scene shown now, by its file name, wherever it lies in the scene's groups.
  eng::DisplayObject* picture(const std::string& path) { return find(group(), "images/" + path); }
  static eng::DisplayObject* find(eng::Group& g, const std::string& path) {
    for (const auto& c : g.children()) {
      if (c->kind() == eng::Kind::Image && static_cast<eng::Image&>(*c).path == path) return c.get();
      if (c->kind() == eng::Kind::Group)
        if (auto* found = find(static_cast<eng::Group&>(*c), path)) return found;
    }
    return nullptr;
  }
  double alphaOf(const std::string& path) {
    auto* o = picture(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->alpha : -1;
  }
};

}  // namespace wh::test
