#pragma once
// The coast's places played as a player would, on the town's fixture: the town and the coast
// registered as the game registers them, stand-ins for the neighbours not built yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/coast/coast_scenes.h"
#include "world/town/tests/town_fixture.h"

namespace wh::test {

class CoastPlace : public TownPlace {
 protected:
  explicit CoastPlace(TownSetup setup) : TownPlace(std::move(setup)) {}
  CoastPlace() : TownPlace(TownSetup{.neighbours = {"wh_candyshop_exterior", "wh_maritimemuseum_exterior",
                                                      "wh_closeup_sally4", "othergames"},
                                     .talkSettlesFirst = true}) {}

  void SetUp() override {
    TownPlace::SetUp();
    registerCoastScenes();
  }
  // The first picture of that name in the scene shown now, depth first.
  eng::Image* picture(const std::string& path) {
    const auto all = pictures(path);
    return all.empty() ? nullptr : all.front();
  }
  // Every picture of that name in the scene shown now, in drawing order.
  std::vector<eng::Image*> pictures(const std::string& path) {
    std::vector<eng::Image*> out;
    collect(group(), path, out);
    return out;
  }
  // Every sprite drawn from that sheet in the scene shown now, in drawing order.
  std::vector<eng::Sprite*> sprites(const std::string& sheet) {
    std::vector<eng::Sprite*> out;
    collectSprites(group(), sheet, out);
    return out;
  }
  // The picture's alpha times its groups' (what the player sees of it).
  double seen(const std::string& path) {
    eng::Image* p = picture(path);
    if (!p) return -1;
    double a = p->alpha;
    for (const eng::Group* g = p->parent(); g && g != &group(); g = g->parent()) a *= g->alpha;
    return a;
  }
  void restart() {
    TownPlace::restart();
    registerCoastScenes();
  }
  // The banner after a tap shows this row; kNoEffect: one of the texts for an item that does not
  // fit, which take turns; 0: nothing in particular.
  static constexpr int kNoEffect = -1;
  void expectText(int row) {
    if (row == kNoEffect) {
      EXPECT_GE(banner(), 1);
      EXPECT_LE(banner(), 9);
    } else if (row) {
      EXPECT_EQ(banner(), row);
    }
  }

 private:
  static void collectSprites(eng::Group& g, const std::string& sheet, std::vector<eng::Sprite*>& out) {
    for (const auto& c : g.children()) {
      if (auto* sp = dynamic_cast<eng::Sprite*>(c.get()); sp && sp->sheet().path == sheet) out.push_back(sp);
      if (auto* sub = dynamic_cast<eng::Group*>(c.get())) collectSprites(*sub, sheet, out);
    }
  }
  static void collect(eng::Group& g, const std::string& path, std::vector<eng::Image*>& out) {
    for (const auto& c : g.children()) {
      if (auto* img = dynamic_cast<eng::Image*>(c.get()); img && img->path == path) out.push_back(img);
      if (auto* sub = dynamic_cast<eng::Group*>(c.get())) collect(*sub, path, out);
    }
  }
};

}  // namespace wh::test
