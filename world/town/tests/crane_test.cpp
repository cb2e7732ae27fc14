// The crane: the rusty gears oiled and turned, the safe hoisted on the next arrival, opened,
// and emptied of the sealed plastic bag.
#include <gtest/gtest.h>

#include "world/town/tests/town_fixture.h"

namespace wh::test {
namespace {

// Follows the crane through its saved marks: slot 100 for oiled gears, 101 for turned, 102 for the
// hoisted safe and 218 for the opened one. Each step sets its mark, and the next arrival or tap
// reads it to choose a close-up, a banner or an animation. The last test follows the water loop
// across neighbouring places. Sounds and held input are checked just before and just after they
// are due.
constexpr eng::Point kParlourWay{722, 240}, kGears{370, 280}, kSafe{120, 300};
constexpr const char* kWater = "wh_sfx_water1";

using Crane = Shops;

TEST_F(Crane, TheGearsJiggleUntilOiledThenTurnAndTheSafeRisesOnArrival) {
  arriveAt("wh_crane");
  EXPECT_EQ(userSettings[setting::kMapLocation], 47);
  // Until the safe is hoisted, a tap on it gives a line and no close-up.
  tap(kSafe);
  EXPECT_EQ(banner(), 102);

  tap(kGears);
  ASSERT_EQ(scene(), "wh_closeup_rustygears");
  // Twice, since the jiggle changes nothing and must be repeatable: input is held at the tap and
  // free again within 1650 ms.
  for (int i = 1; i <= 2; ++i) {
    tapDesign(kWholePicture.x, kWholePicture.y);
    EXPECT_EQ(banner(), 100);
    EXPECT_EQ(starts("wh_sfx_jigglegears"), i);
    EXPECT_EQ(busy, 1);
    run(1650);
    EXPECT_EQ(busy, 0);
  }
  updateInventory(22);
  settle();
  select(22);
  tap(kWholePicture);
  EXPECT_EQ(banner(), 1) << "a wrong item";
  EXPECT_TRUE(holds(22));

  updateInventory(42);
  settle();
  // Item 42 is the one the garage's jar gives. Using it consumes it, while the wrong item above
  // stays in the satchel.
  select(42);
  const std::string clock = gameData[2].text();
  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_FALSE(holds(42));
  EXPECT_TRUE(gameData[100].truthy());
  EXPECT_NE(gameData[2].text(), clock);
  EXPECT_EQ(starts("wh_sfx_pouroil"), 1);
  // Input is held for the pouring and freed between 4350 and 4450 ms.
  run(4350);
  EXPECT_EQ(busy, 1);
  run(100);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(scene(), "wh_closeup_rustygears") << "the gears have not moved";
  EXPECT_FALSE(gameData[101].truthy());

  // Left by the back button, the gears area opens the close-up again; one tap turns them.
  back();
  ASSERT_EQ(scene(), "wh_crane");
  tap(kSafe);
  EXPECT_EQ(banner(), 102) << "oiled is not hoisted";
  tap(kGears);
  ASSERT_EQ(scene(), "wh_closeup_rustygears");
  const std::string oiled = gameData[2].text();
  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_TRUE(gameData[101].truthy());
  EXPECT_EQ(starts("wh_sfx_turncranegears"), 1);
  run(2050);
  EXPECT_EQ(scene(), "wh_closeup_rustygears");
  while (scene() != "wh_crane" && now() < 10000000) headless_.frame();
  const double built = now();  // the crane is built as the change begins
  // Marked as the crane is built, before the hoist has played, so a later arrival does not play it
  // again.
  EXPECT_TRUE(gameData[102].truthy());
  EXPECT_EQ(gameData[2].text(), oiled) << "turning and hoisting leave the clock alone";

  // Measured from the building of the scene: the safe starts to rise at about 1000 ms and input is
  // free at about 6000 ms.
  until(built, 950);
  EXPECT_EQ(starts("wh_sfx_raisesafe"), 0);
  until(built, 1050);
  EXPECT_EQ(starts("wh_sfx_raisesafe"), 1);
  until(built, 5950);
  EXPECT_GT(busy, 0);
  until(built, 6050);
  EXPECT_EQ(busy, 0);
  until(built, 7100);

  tap(kGears);
  EXPECT_EQ(scene(), "wh_crane") << "the gears are done with";
}

TEST_F(Crane, AHoistedSafeOpensAndGivesTheBagOnce) {
  // The state of a game continued after the hoist: all three marks are set, so the arrival has
  // nothing to play.
  gameData[100] = gameData[101] = gameData[102] = true;
  arriveAt("wh_crane");
  EXPECT_EQ(starts("wh_sfx_raisesafe"), 0) << "no second hoist";
  EXPECT_EQ(busy, 0);

  tap(kSafe);
  ASSERT_EQ(scene(), "wh_closeup_safe1");
  const std::string clock = gameData[2].text();
  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_TRUE(gameData[218].truthy());
  EXPECT_NE(gameData[2].text(), clock);
  EXPECT_EQ(starts("wh_sfx_turnpiratemuseumwheel"), 1);
  // The wheel turns first, and the safe opens about 2000 ms after the tap.
  run(1950);
  EXPECT_EQ(starts("wh_sfx_opensafe"), 0);
  run(100);
  EXPECT_EQ(starts("wh_sfx_opensafe"), 1);
  settle();
  ASSERT_EQ(scene(), "wh_crane");

  // With slot 218 set, the same spot now leads to the open safe instead of the closed one.
  tap(kSafe);
  ASSERT_EQ(scene(), "wh_closeup_safe2");
  // This overlay is the emptied safe, hidden until the bag is taken.
  EXPECT_EQ(place().overlay(0).alpha, 0);
  tap(kWholePicture);
  EXPECT_TRUE(holds(44));
  EXPECT_EQ(banner(), 101);
  EXPECT_EQ(place().overlay(0).alpha, 1);
  tap(kWholePicture);
  EXPECT_EQ(starts("sfx_takeitem"), 1);
  back();
  ASSERT_EQ(scene(), "wh_crane");
  tap(kSafe);
  EXPECT_EQ(scene(), "wh_crane") << "the safe is empty";
}

TEST_F(Crane, TheWaterPlaysOnFromTheBaitShopThroughTheCraneToTheParlour) {
  arriveAt("wh_baitshop_exterior");
  const int water = loopChannel(kWater);
  // Channel 0 means the loop is not playing; without this check the later comparisons could pass
  // in silence.
  ASSERT_NE(water, 0);
  tap({900, 165});
  ASSERT_EQ(scene(), "wh_crane");
  EXPECT_EQ(loopChannel(kWater), water);
  tap(kGears);
  ASSERT_EQ(scene(), "wh_closeup_rustygears");
  EXPECT_EQ(loopChannel(kWater), water);
  back();
  tap(kBottom);
  ASSERT_EQ(scene(), "wh_baitshop_exterior");
  EXPECT_EQ(starts("wh_sfx_stairs_wooden_down"), 1);
  EXPECT_EQ(loopChannel(kWater), water);
  tap({900, 165});
  tap(kParlourWay);
  EXPECT_EQ(scene(), "wh_tattooparlor_exterior");
  EXPECT_EQ(loopChannel(kWater), water);
  // The channel could be the same after a restart, so the count also has to show one start over
  // the whole walk.
  EXPECT_EQ(starts(kWater), 1);
  EXPECT_EQ(starts("wh_sfx_footsteps_creakywood"), 1);
}

}  // namespace
}  // namespace wh::test
