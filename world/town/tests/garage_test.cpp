// The garage: the street and workshop, and the engine worked in the diagram's order.
#include <gtest/gtest.h>

#include "world/town/tests/town_fixture.h"

namespace wh::test {
namespace {

constexpr eng::Point kDoor{360, 240}, kEngine{550, 250}, kCorner{40, 480};
constexpr eng::Point kDisc{440, 160}, kRightSlider{845, 240}, kLeftSlider{160, 400}, kRightLever{780, 420},
    kLeftLever{190, 120}, kJar{335, 540};

class Garage : public Shops {
 protected:
  void openEngine() {
    arriveAt("wh_garage_interior");
    tap(kEngine);
    ASSERT_EQ(scene(), "wh_closeup_engine");
  }
  // A tap on a control, then the wait until its check has run (the left lever's is the longest).
  void work(eng::Point control) {
    tapDesign(control.x, control.y);
    run(2200);
  }
  void workExpected() {
    for (auto p : {kDisc, kLeftSlider, kRightLever, kDisc, kRightSlider, kLeftLever}) work(p);
  }
  std::vector<std::string> controls() const {
    return {gameData[201].text(), gameData[202].text(), gameData[203].text(), gameData[204].text()};
  }
  const std::vector<std::string> kOpening = {"left", "in", "in", "down"};
};

TEST_F(Garage, TheStreetAndTheWorkshopLeadToEachOther) {
  arriveAt("wh_garage_exterior");
  EXPECT_EQ(userSettings[setting::kMapLocation], 50);
  tap(kDoor);
  EXPECT_EQ(scene(), "wh_garage_interior");
  EXPECT_EQ(userSettings[setting::kMapLocation], 59);
  tap(kCorner);
  EXPECT_EQ(banner(), 86);
  tap({60, 600});  // where the corner and the bottom strip overlap, the strip walks out
  EXPECT_EQ(scene(), "wh_garage_exterior");
  EXPECT_EQ(starts("wh_sfx_openclosedoornobell"), 2);
  tap(kBottom);
  EXPECT_EQ(scene(), "wh_townsquare2");
  EXPECT_EQ(starts("wh_sfx_footsteps_stone"), 1);
}

TEST_F(Garage, EveryVisitStartsTheEngineAtRestAndTheWorkshopShowsItAsLeft) {
  const Slots fresh = defaultGameData();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(fresh[201 + i].text(), kOpening[size_t(i)]);
  gameData[201] = "right";
  gameData[204] = "up";
  openEngine();
  EXPECT_EQ(controls(), kOpening);
  EXPECT_EQ(fileLine("gamedata.txt", 201), "left");
  work(kDisc);
  work(kRightLever);
  work(kLeftSlider);
  EXPECT_EQ(controls(), (std::vector<std::string>{"middle", "in", "out", "up"}));
  back();
  ASSERT_EQ(scene(), "wh_garage_interior");
  struct Shown {
    size_t overlay;
    double alpha;
  } shown[] = {{0, 1}, {1, 0}, {2, 1}, {3, 1}, {4, 0}, {5, 1}, {6, 0}};
  for (const auto& s : shown) EXPECT_EQ(place().overlay(s.overlay).alpha, s.alpha) << "overlay " << s.overlay;
}

TEST_F(Garage, WithoutTheDiagramTheRightMovesSolveNothing) {
  updateInventory(33);
  openEngine();
  workExpected();
  EXPECT_EQ(controls(), (std::vector<std::string>{"right", "out", "out", "up"}));
  EXPECT_FALSE(gameData[200].truthy());
  EXPECT_TRUE(holds(33));
  EXPECT_EQ(busy, 0);
  tap(kJar);
  EXPECT_EQ(banner(), 85);
}

TEST_F(Garage, TheDiagramsOrderFillsTheJarWhichIsTakenOnce) {
  gameData[105] = true;
  updateInventory(33);
  openEngine();
  const std::string clock = gameData[2].text();
  for (auto p : {kDisc, kLeftSlider, kRightLever, kDisc, kRightSlider}) work(p);
  EXPECT_FALSE(gameData[200].truthy());

  // The left lever's pull ends 2100 ms after the tap; the oil follows 500 ms later.
  const double t0 = now();
  tapDesign(kLeftLever.x, kLeftLever.y);
  EXPECT_EQ(starts("wh_sfx_engine_leftlever"), 1);
  until(t0, 2050);
  EXPECT_FALSE(gameData[200].truthy());
  until(t0, 2150);
  EXPECT_TRUE(gameData[200].truthy());
  EXPECT_FALSE(holds(33));
  EXPECT_EQ(removedHints[50], 0);
  EXPECT_NE(gameData[2].text(), clock);
  EXPECT_EQ(starts("wh_sfx_engine_filljar"), 0);
  until(t0, 2650);
  EXPECT_EQ(starts("wh_sfx_engine_filljar"), 1);
  EXPECT_EQ(busy, 1);
  until(t0, 2100 + 500 + 2400 - 40);
  EXPECT_EQ(busy, 1) << "held until the stream has gone";
  until(t0, 2100 + 500 + 2400 + 50);
  EXPECT_EQ(busy, 0);

  const std::string filled = gameData[2].text();
  tap(kJar);
  EXPECT_TRUE(gameData[205].truthy());
  EXPECT_TRUE(holds(42));
  EXPECT_EQ(banner(), 84);
  EXPECT_NE(gameData[2].text(), filled);
  EXPECT_EQ(starts("sfx_takeitem"), 1);
  tap(kJar);
  EXPECT_EQ(starts("sfx_takeitem"), 1);

  back();
  ASSERT_EQ(scene(), "wh_garage_interior");
  EXPECT_EQ(place().overlay(5).alpha, 0);
  EXPECT_EQ(place().overlay(6).alpha, 0);
  tap(kEngine);
  EXPECT_EQ(scene(), "wh_garage_interior") << "the engine is done with";
}

TEST_F(Garage, AFullJarStandsThereOnTheNextVisit) {
  gameData[200] = true;
  arriveAt("wh_garage_interior");
  EXPECT_EQ(place().overlay(5).alpha, 0);
  EXPECT_EQ(place().overlay(6).alpha, 1);
  tap(kEngine);
  ASSERT_EQ(scene(), "wh_closeup_engine");
  tap(kJar);
  EXPECT_TRUE(holds(42));
}

// Once the jar is full the controls still move, but the moves solve nothing again: no minutes,
// no second filling, no held input, and the jar is still there to take.
TEST_F(Garage, AFilledEngineIsNotSolvedAgain) {
  gameData[105] = true;
  gameData[200] = true;
  updateInventory(33);
  openEngine();
  const std::string clock = gameData[2].text();
  workExpected();
  run(3000);
  EXPECT_EQ(gameData[2].text(), clock);
  EXPECT_EQ(starts("wh_sfx_engine_filljar"), 0);
  EXPECT_EQ(busy, 0);
  EXPECT_TRUE(holds(33));
  tap(kJar);
  EXPECT_TRUE(holds(42));
}

// The seventh tap: counted after six right names, it empties the attempt, and solves only when
// it brings the controls to the end state.
TEST_F(Garage, ASeventhTapSolvesOnlyWhenItBringsTheEndState) {
  struct Case {
    std::vector<eng::Point> before;  // moves the check throws away
    eng::Point seventh;
    bool solves;
  } cases[] = {
      {{kLeftSlider}, kLeftSlider, true},
      {{kLeftSlider}, kRightSlider, false},
      {{kLeftSlider, kRightSlider}, kLeftSlider, false},
  };
  gameData[105] = true;
  for (const auto& c : cases) {
    gameData[200] = false;
    openEngine();
    for (auto p : c.before) work(p);
    workExpected();
    EXPECT_FALSE(gameData[200].truthy());
    work(c.seventh);
    run(600);
    EXPECT_EQ(gameData[200].truthy(), c.solves);
    run(3000);
    back();
  }
}

TEST_F(Garage, TheDiscGoesRoundAndWrongNamesEmptyTheAttempt) {
  gameData[105] = true;
  openEngine();
  work(kDisc);
  work(kDisc);
  EXPECT_EQ(gameData[201], "right");
  tapDesign(kDisc.x, kDisc.y);
  EXPECT_EQ(starts("wh_sfx_engine_disc2"), 1) << "the long way back";
  run(450);
  EXPECT_GT(busy, 0);
  run(100);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(gameData[201], "left");
  // After the emptied attempts a fresh one counts from its own first tap.
  workExpected();
  EXPECT_TRUE(gameData[200].truthy());
}

}  // namespace
}  // namespace wh::test
