// The duplicator: block 1 and the cutting tool in either order start the one carving, whose
// phases follow the cutters' paths and whose lock goes back at its end; the blocks come out one
// by one afterwards; what the machine and the top floor show of it.
#include <gtest/gtest.h>

#include "world/north/maritime.h"
#include "world/north/tests/north_fixture.h"

namespace wh::test {
namespace {

namespace m = north::maritime;

constexpr eng::Point kMachine{480, 320}, kLeftHalf{220, 320}, kRightHalf{720, 320};
constexpr eng::Point kDuplicatorSpot{440, 390};

class Duplicator : public NorthPlace {
 protected:
  void openMachine() {
    arriveAt(m::scene::kTopFloor);
    tap(kDuplicatorSpot);
  }
  void put(int itemRow) {
    select(itemRow);
    tapDesign(kMachine.x, kMachine.y);
  }
  // Runs frames until the sound has started `count` times; returns the time since `t0`.
  double when(const char* sound, int count, double t0) {
    while (starts(sound) < count && now() - t0 < 20000) run(17);
    return now() - t0;
  }
  eng::Image& shown(const char* picture) { return *this->picture(picture); }
};

TEST_F(Duplicator, BlockAndToolInEitherOrderStartTheSameCarving) {
  struct Case {
    const char* what;
    int first, second;
    int textBetween;
  } cases[] = {
      {"the block first", item::kWoodenBlock1, item::kCuttingTool, m::text::kLatheBlockOnly},
      {"the tool first", item::kCuttingTool, item::kWoodenBlock1, m::text::kLatheToolOnly},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    for (int s = slot::kDuplicatorBlockIn; s <= slot::kDuplicatorBlock2Out; ++s) gameData[s] = false;
    removedHints[size_t(hint::kDuplicator - 1)] = 1;
    give(item::kWoodenBlock1);
    give(item::kCuttingTool);
    openMachine();
    ASSERT_EQ(scene(), m::scene::kDuplicator);
    tap(kMachine);
    EXPECT_EQ(banner(), m::text::kLatheEmpty);
    put(k.first);
    EXPECT_FALSE(holds(k.first));
    EXPECT_EQ(busy, 0);
    EXPECT_FALSE(gameData[slot::kDuplicatorCarved].truthy());
    hud_->releaseText();
    settle(1000);
    tap(kMachine);
    EXPECT_EQ(banner(), k.textBetween);
    const int runs = starts("wh_sfx_useduplicator"), turns = starts("wh_sfx_useduplicator2");
    put(k.second);
    const double t0 = now();
    EXPECT_FALSE(holds(k.second));
    EXPECT_TRUE(gameData[slot::kDuplicatorCarved].truthy()) << "saved as the carving starts";
    EXPECT_EQ(removedHints[size_t(hint::kDuplicator - 1)], 0);
    EXPECT_EQ(busy, 1);
    // The run starts 500 ms after the second placement; each phase starts when the cutters end
    // the one before (the log's first spin, taken over at 1000 ms, decides nothing).
    EXPECT_NEAR(when("wh_sfx_useduplicator", runs + 1, t0), 500, 20);
    EXPECT_NEAR(when("wh_sfx_useduplicator2", turns + 1, t0), 3500, 40);
    EXPECT_NEAR(when("wh_sfx_useduplicator", runs + 2, t0), 5800, 60);
    while (busy > 0 && now() - t0 < 20000) run(17);
    EXPECT_NEAR(now() - t0, 8600, 80);
    EXPECT_EQ(shown("images/wh_closeup_duplicator_log.png").alpha, 0);
    EXPECT_EQ(shown("images/wh_closeup_duplicator_log2.png").alpha, 0);
    EXPECT_EQ(shown("images/wh_closeup_duplicator_logshadow.png").alpha, 0);
    EXPECT_EQ(shown("images/wh_closeup_duplicator_rightblock.png").alpha, 1);
    EXPECT_EQ(shown("images/wh_closeup_duplicator_leftblock.png").alpha, 1);
    EXPECT_EQ(shown("images/wh_closeup_duplicator_leftcutter.png").parent()->x, 0) << "the cutters back at rest";
    EXPECT_EQ(shown("images/wh_closeup_duplicator_leftcutter.png").parent()->y, 0);
    EXPECT_EQ(pictures("images/wh_closeup_duplicator_rod.png").at(1)->x, 616);
    back();
  }
}

TEST_F(Duplicator, OtherItemsChangeNothingBeforeTheCarving) {
  give(item::kWoodenBlock2);
  give(item::kFoldedPaper);
  openMachine();
  for (int row : {item::kWoodenBlock2, item::kFoldedPaper}) {
    put(row);
    EXPECT_EQ(banner(), 0 + (row == item::kWoodenBlock2 ? 1 : 2)) << "the next no-effect text";
    EXPECT_TRUE(holds(row));
  }
  EXPECT_FALSE(gameData[slot::kDuplicatorBlockIn].truthy());
  EXPECT_FALSE(gameData[slot::kDuplicatorToolIn].truthy());
  // Before the carving the halves let the touch through to the machine.
  currentInv.clear();
  tap(kLeftHalf);
  EXPECT_EQ(banner(), m::text::kLatheEmpty);
}

TEST_F(Duplicator, TheBlocksComeOutOneByOneAndThenTheMachineIsDone) {
  for (int s : {slot::kDuplicatorBlockIn, slot::kDuplicatorToolIn, slot::kDuplicatorCarved}) gameData[s] = true;
  openMachine();
  tap(kLeftHalf);
  EXPECT_TRUE(holds(item::kWoodenBlock1));
  EXPECT_EQ(banner(), m::text::kWoodenBlockTaken);
  EXPECT_EQ(shown("images/wh_closeup_duplicator_leftblock.png").alpha, 0);
  back();
  // Coming back shows block 2 alone; the left half then does nothing, nor does the machine.
  tap(kDuplicatorSpot);
  ASSERT_EQ(scene(), m::scene::kDuplicator);
  EXPECT_EQ(shown("images/wh_closeup_duplicator_leftblock.png").alpha, 0);
  EXPECT_EQ(shown("images/wh_closeup_duplicator_rightblock.png").alpha, 1);
  hud_->releaseText();
  settle(1500);
  const int takes = starts("sfx_takeitem");
  tap(kLeftHalf);
  EXPECT_EQ(banner(), 0);
  EXPECT_EQ(starts("sfx_takeitem"), takes);
  tap(kRightHalf);
  EXPECT_TRUE(holds(item::kWoodenBlock2));
  EXPECT_EQ(std::count(inv.begin(), inv.end(), invName(item::kWoodenBlock1)), 1);
  back();
  EXPECT_EQ(place().overlay(2).alpha, 0) << "no block 1 in the room's view";
  EXPECT_EQ(place().overlay(3).alpha, 0) << "no block 2";
  EXPECT_EQ(place().overlay(0).alpha, 0) << "no log";
  tap(kDuplicatorSpot);
  EXPECT_EQ(scene(), m::scene::kTopFloor) << "the emptied machine is not opened again";
}

// A restart during the carving: the carving counts as done, and both blocks wait in the machine.
TEST_F(Duplicator, ARestartDuringTheCarvingLeavesBothBlocksToTake) {
  gameData[slot::kDuplicatorBlockIn] = true;
  give(item::kCuttingTool);
  userSettings[setting::kContinueScene] = m::scene::kTopFloor;
  openMachine();
  put(item::kCuttingTool);
  run(4000);
  EXPECT_EQ(busy, 1);
  restartGame();
  continueIn(m::scene::kTopFloor);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(place().overlay(2).alpha, 1);
  EXPECT_EQ(place().overlay(3).alpha, 1);
  tap(kDuplicatorSpot);
  tap(kRightHalf);
  tap(kLeftHalf);
  EXPECT_TRUE(holds(item::kWoodenBlock1));
  EXPECT_TRUE(holds(item::kWoodenBlock2));
  EXPECT_FALSE(holds(item::kCuttingTool));
}

}  // namespace
}  // namespace wh::test
