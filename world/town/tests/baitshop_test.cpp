// The bait shop: the door's hours, the water on the way, the owner by his stage and the strips
// puzzle with its clue at the police station.
#include <gtest/gtest.h>

#include "world/town/tests/town_fixture.h"

namespace wh::test {
namespace {

// Checks the shop from the street inwards by setting numbered gameData slots and the clock in slot
// 2, arriving in a scene, tapping, and reading back scene, banner, sounds and slots. Slot 217
// holds the owner's stage, slots 111 to 115 the strip positions, 110 the solved mark and 341 the
// clue. The slots and clock are set before the arrival or tap that depends on them. Timed steps
// are bracketed by two waits, one ending just before the event and one just after.
constexpr eng::Point kShopDoor{220, 240}, kStairsUp{900, 165};
constexpr eng::Point kBoard{515, 340}, kOwner{800, 180};
constexpr double kStripY[] = {100, 210, 320, 430, 540};
constexpr const char* kWater = "wh_sfx_water1";

class BaitShop : public Shops {
 protected:
  // Strips are numbered from 1, as in the slots (strip k is slot 110 + k), while the array of
  // heights starts at 0, hence k - 1.
  void tapStrip(int k) { tap({480, kStripY[k - 1]}); }
  void setStrips(std::vector<int> positions) {
    for (size_t i = 0; i < positions.size(); ++i) gameData[111 + int(i)] = positions[i];
  }
  // The x of strip k's group in the scene shown.
  double stripX(int k) {
    // The board is the picture group above the background: its k-th child is strip k.
    const auto& kids = place().group().children();
    // The cast is to a reference, so a child of another type throws and fails the test instead of
    // giving a wrong x.
    auto& board = dynamic_cast<eng::Group&>(*kids.at(1));
    return board.child(size_t(k - 1))->x;
  }
};

TEST_F(BaitShop, ANewGameStartsTheStripsOutOfLineAndTheOwnerAtHisFirstTalk) {
  const Slots fresh = defaultGameData();
  EXPECT_EQ(fresh[20], false);
  EXPECT_EQ(fresh[110], false);
  EXPECT_EQ(fresh[217], 1);
  bool allZero = true;
  // The cells of each strip: positions run from 0 to 7 on the first four and from 0 to 5 on the
  // fifth.
  const int cells[] = {8, 8, 8, 8, 6};
  for (int k = 1; k <= 5; ++k) {
    const int p = fresh[110 + k].integer();
    EXPECT_GE(p, 0);
    EXPECT_LT(p, cells[k - 1]);
    allZero = allZero && p == 0;
  }
  // All five at 0 is the solved state, so a new game must have at least one strip elsewhere.
  EXPECT_FALSE(allZero);
}

TEST_F(BaitShop, TheShopOpensUntilNineAndTheWaterFollowsOnlyToTheCrane) {
  // The boundary itself: at 9:00 the door is already shut, while 8:59 below still lets the player
  // in.
  gameData[2] = "9:00";
  arriveAt("wh_baitshop_exterior");
  EXPECT_EQ(userSettings[setting::kMapLocation], 37);
  EXPECT_TRUE(playing(kWater));
  // Kept for comparison after the stairs: the same channel shows that the loop was carried over to
  // the crane.
  const int water = loopChannel(kWater);
  tap(kShopDoor);
  EXPECT_EQ(banner(), 418);
  EXPECT_EQ(scene(), "wh_baitshop_exterior");

  tap(kStairsUp);
  EXPECT_EQ(scene(), "wh_crane");
  EXPECT_EQ(loopChannel(kWater), water) << "the crane carries the same water on";
  EXPECT_EQ(starts("wh_sfx_stairs_wooden_up"), 1);

  gameData[2] = "8:59";
  arriveAt("wh_baitshop_exterior");
  // Still one start, since the water has been playing from the first arrival, through the crane
  // and back.
  EXPECT_EQ(starts(kWater), 1);
  tap(kShopDoor);
  EXPECT_EQ(scene(), "wh_baitshop_interior");
  EXPECT_EQ(starts("wh_sfx_policedoor3"), 1);
  EXPECT_FALSE(playing(kWater));
  EXPECT_EQ(userSettings[setting::kMapLocation], 46);

  // The clock passes nine while the player is inside, to show that the hour bars the way in but
  // not the way out.
  gameData[2] = "9:30";
  tap(kBottom);
  EXPECT_EQ(scene(), "wh_baitshop_exterior") << "leaving the shop is always possible";
  EXPECT_TRUE(playing(kWater));
  tap(kBottom);
  EXPECT_EQ(scene(), "wh_postoffice_exterior");
  EXPECT_FALSE(playing(kWater));
}

TEST_F(BaitShop, TheSignSwingsUntilTheStreetIsLeft) {
  arriveAt("wh_baitshop_exterior");
  auto& street = place();
  const auto& kids = street.group().children();
  // The sign hangs from its top edge above the clouds, below the hotspots.
  eng::DisplayObject* sign = nullptr;
  // Keeps the last plain image that is not the background, which is the topmost one; groups and
  // other kinds are passed over.
  for (const auto& k : kids)
    if (k->kind() == eng::Kind::Image && k.get() != &street.background()) sign = k.get();
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->anchorY, 0);
  EXPECT_EQ(sign->y, 220);
  double most = 0;
  // Ten seconds at sixty frames a second; the largest angle is gathered on each frame because one
  // sample could fall on the upright moment.
  for (int i = 0; i < 600; ++i) {
    headless_.frame();
    most = std::max(most, std::abs(sign->rotation));
  }
  EXPECT_GT(most, 0);
  EXPECT_LE(most, 10 * 1.5) << "an elastic settle overshoots a little at most";
  // Cleaning up must stop the swing: the angle read just after it has to be unchanged five seconds
  // later.
  street.cleanUp();
  const double r = sign->rotation;
  headless_.advance(5000);
  EXPECT_EQ(sign->rotation, r);
}

TEST_F(BaitShop, TheFirstStripTapBringsTheSecondTalkAndTheFirstIsNeverOffered) {
  arriveAt("wh_baitshop_interior");
  tap(kBoard);
  ASSERT_EQ(scene(), "wh_closeup_baitshoppuzzle");
  const double x = stripX(1);
  tapStrip(1);
  ASSERT_EQ(scene(), "wh_closeup_baitshopowner2");
  EXPECT_EQ(hudstate, 4);
  // The stage jumps from 1 to 3. Stage 2 comes from the first talk, which this path has passed by.
  EXPECT_EQ(gameData[217], 3);
  // A move would have made this 4: the tap that starts the talk is used up by it.
  EXPECT_EQ(gameData[111], 3) << "the strip did not move";
  hearToTheEnd();
  ASSERT_EQ(scene(), "wh_closeup_baitshoppuzzle");
  EXPECT_EQ(hudstate, 5);
  EXPECT_EQ(stripX(1), x);
  EXPECT_EQ(starts("sfx_click"), 0);

  back();
  ASSERT_EQ(scene(), "wh_baitshop_interior");
  tap(kOwner);
  EXPECT_EQ(banner(), 96);
  EXPECT_EQ(scene(), "wh_baitshop_interior");
}

TEST_F(BaitShop, TheOwnersFirstTalkThenHisWait) {
  arriveAt("wh_baitshop_interior");
  tap(kOwner);
  ASSERT_EQ(scene(), "wh_closeup_baitshopowner1");
  EXPECT_EQ(banner(), 90);
  hearToTheEnd();
  EXPECT_EQ(gameData[217], 2);
  ASSERT_EQ(scene(), "wh_baitshop_interior");
  tap(kOwner);
  EXPECT_EQ(banner(), 90);
}

TEST_F(BaitShop, StripsMoveOneCellRightAndWrapAfterTheirLast) {
  gameData[217] = 3;
  // Strips 1 and 5 stand on their last cells, so one tap takes 7 to 0 on the eight-cell strip and
  // 5 to 0 on the six-cell one.
  setStrips({7, 0, 0, 0, 5});
  arriveAt("wh_baitshop_interior");
  tap(kBoard);
  ASSERT_EQ(scene(), "wh_closeup_baitshoppuzzle");
  // A strip's x is 479 plus 110 for each cell, so position 7 stands at 1249 and position 1 at 589.
  EXPECT_EQ(stripX(1), 479 + 110 * 7);
  tapStrip(1);
  EXPECT_EQ(gameData[111], 0);
  EXPECT_EQ(stripX(1), 479);
  tapStrip(5);
  EXPECT_EQ(gameData[115], 0);
  EXPECT_EQ(stripX(5), 479);
  tapStrip(5);
  EXPECT_EQ(gameData[115], 1);
  EXPECT_EQ(stripX(5), 589);
  // The move is in the save file at once, without leaving the close-up.
  EXPECT_EQ(fileLine("gamedata.txt", 115), "1");
  EXPECT_EQ(starts("sfx_click"), 3);
  EXPECT_EQ(busy, 0);

  // All at 0 without the clue: no solution, and the strips move on.
  tapStrip(5);
  tapStrip(5);
  tapStrip(5);
  tapStrip(5);
  EXPECT_EQ(gameData[115], 5);
  tapStrip(5);
  EXPECT_EQ(gameData[115], 0);
  // Longer than the 500 ms that separate a solution from the owner's talk, so a wrongly accepted
  // state would show here.
  run(1000);
  EXPECT_FALSE(gameData[110].truthy());
  EXPECT_EQ(scene(), "wh_closeup_baitshoppuzzle");
  tapStrip(2);
  EXPECT_EQ(gameData[112], 1);

  // The interior shows the board as it was left.
  back();
  ASSERT_EQ(scene(), "wh_baitshop_interior");
  EXPECT_EQ(stripX(2), 589);
  EXPECT_EQ(stripX(1), 479);
}

TEST_F(BaitShop, WithTheClueTheLastMoveSolvesAndTheOwnerHandsOverTheBait) {
  gameData[217] = 3;
  gameData[341] = true;
  // One tap from the solution: strip 4 wraps from 7 to 0 and all five stand at 0.
  setStrips({0, 0, 0, 7, 0});
  arriveAt("wh_baitshop_interior");
  tap(kBoard);
  ASSERT_EQ(scene(), "wh_closeup_baitshoppuzzle");
  const std::string clock = gameData[2].text();
  tapDesign(480, kStripY[3]);
  EXPECT_TRUE(gameData[110].truthy());
  EXPECT_NE(gameData[2].text(), clock);
  EXPECT_EQ(removedHints[8], 0);
  EXPECT_EQ(busy, 1);
  // The talk comes 500 ms after the solving move: not yet at 450, there at 550.
  run(450);
  EXPECT_EQ(scene(), "wh_closeup_baitshoppuzzle");
  run(100);
  ASSERT_EQ(scene(), "wh_closeup_baitshopowner3");
  EXPECT_EQ(hudstate, 4);
  EXPECT_EQ(banner(), 97);
  hearToTheEnd();
  ASSERT_EQ(scene(), "wh_closeup_bait");
  EXPECT_EQ(hudstate, 5);
  EXPECT_TRUE(isCloseUp);
  EXPECT_EQ(place().overlay(0).alpha, 0);

  tap(kWholePicture);
  EXPECT_TRUE(gameData[20].truthy());
  EXPECT_TRUE(holds(8));
  EXPECT_EQ(banner(), 99);
  EXPECT_EQ(place().overlay(0).alpha, 1);
  EXPECT_EQ(starts("sfx_takeitem"), 1);
  // A second tap on the picture must not take the bait again, so the sound count stays at 1.
  tap(kWholePicture);
  EXPECT_EQ(starts("sfx_takeitem"), 1);

  back();
  ASSERT_EQ(scene(), "wh_baitshop_interior");
  EXPECT_EQ(place().overlay(1).alpha, 0) << "the bait has gone";
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(stripX(k), 479);
  // Once solved and emptied, the board no longer opens its close-up.
  tap(kBoard);
  EXPECT_EQ(scene(), "wh_baitshop_interior");
  tap(kOwner);
  EXPECT_EQ(banner(), 109);
}

TEST_F(BaitShop, AStateSetBeforeTheClueSolvesOnTheNextVisit) {
  gameData[217] = 3;
  setStrips({0, 0, 0, 0, 0});
  arriveAt("wh_baitshop_interior");
  tap(kBoard);
  // Well past the 1100 and 500 ms of the delayed solution, so without the clue no check is left
  // pending.
  run(2000);
  EXPECT_FALSE(gameData[110].truthy());
  EXPECT_EQ(busy, 0);
  back();

  gameData[341] = true;
  tapDesign(kBoard.x, kBoard.y);
  ASSERT_EQ(scene(), "wh_closeup_baitshoppuzzle");
  // The close-up is built at the tap: the solution comes 1100 ms later, the talk 500 ms after it.
  run(1050);
  EXPECT_FALSE(gameData[110].truthy());
  EXPECT_GT(busy, 0);
  run(100);
  EXPECT_TRUE(gameData[110].truthy());
  run(400);
  EXPECT_EQ(scene(), "wh_closeup_baitshoppuzzle");
  run(100);
  EXPECT_EQ(scene(), "wh_closeup_baitshopowner3");

  // Before the bait is taken, the owner and the shop lead to it.
  hearToTheEnd();
  back();
  ASSERT_EQ(scene(), "wh_baitshop_interior");
  EXPECT_EQ(place().overlay(1).alpha, 1);
  // The puzzle is solved but slot 20 is still unset, so the owner leads straight to the bait
  // without repeating his talk.
  tap(kOwner);
  EXPECT_EQ(scene(), "wh_closeup_bait");
}

}  // namespace
}  // namespace wh::test
