#pragma once
// The north's places played as a player would: the town's fixture with the north's scenes
// added, again after every restart.
#include <string>
#include <vector>

#include "world/north/north_scenes.h"
#include "world/town/tests/town_fixture.h"

namespace wh::test {

class NorthPlace : public TownPlace {
 protected:
  explicit NorthPlace(TownSetup setup = {}) : TownPlace(std::move(setup)) {}

  void SetUp() override {
    TownPlace::SetUp();
    registerNorthScenes();
  }
  void restartGame() {
    restart();
    registerNorthScenes();
  }
  // The first picture of that name anywhere in the scene shown.
  eng::Image* picture(const std::string& path) { return find(group(), path); }
  // Every picture of that name in the scene shown, in drawing order.
  std::vector<eng::Image*> pictures(const std::string& path) {
    std::vector<eng::Image*> out;
    collect(group(), path, out);
    return out;
  }

 private:
  static eng::Image* find(eng::Group& g, const std::string& path) {
    for (const auto& child : g.children()) {
      if (auto* img = dynamic_cast<eng::Image*>(child.get()); img && img->path == path) return img;
      if (auto* sub = dynamic_cast<eng::Group*>(child.get()))
        if (auto* found = find(*sub, path)) return found;
    }
    return nullptr;
  }
  static void collect(eng::Group& g, const std::string& path, std::vector<eng::Image*>& out) {
    for (const auto& child : g.children()) {
      if (auto* img = dynamic_cast<eng::Image*>(child.get()); img && img->path == path) out.push_back(img);
      if (auto* sub = dynamic_cast<eng::Group*>(child.get())) collect(*sub, path, out);
    }
  }
};

}  // namespace wh::test
