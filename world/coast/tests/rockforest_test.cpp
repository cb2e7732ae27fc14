// The rock forest as a player meets it: the anchor's throw and the rope, the climb with the waves
// fading, the harpoon's hook and the six o'clock gate, the UV flashlight and the place it lights,
// the crabs and the geocache, the frisbee's throw at the kite, and the parrot fed in the wreck;
// restarts during the throws.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/clock.h"

#include "world/coast/rockforest.h"
#include "world/coast/tests/coast_fixture.h"
#include "world/kit/condition.h"
#include "world/coast/wreck.h"

namespace wh::test {
namespace {

using namespace coast::rockforest;

// Plays the climb from the foot of the rock to the top, with the anchor, the kite, the crabs and
// the parrot beside it. A test sets flags, clock and satchel, enters a scene with continueIn,
// touches points of the picture, then reads scene, banner, sounds and sprites. What a close-up
// changes is kept in flags and satchel, so the place it returns to must show it. The throws write
// their result at the touch and animate afterwards, so those tests step time with run to look
// inside the animation and use settle to let the rest play out.
constexpr eng::Point kToWreck{100, 240}, kRockFace{600, 240}, kPath{480, 240}, kHookPlace{855, 318};
constexpr eng::Point kSign{180, 250}, kWaterLeft{120, 435}, kWaterRight{900, 480}, kGeocache{820, 250};
constexpr eng::Point kKiteInTree{320, 70}, kKiteOnGround{560, 320};
// In the order of the crabs' numbers: kCrabs[n - 1] must open crabCloseUp(n), so the points cannot
// be reordered freely.
constexpr eng::Point kCrabs[] = {{320, 380}, {290, 490}, {880, 390}, {570, 435}};
constexpr const char* kRope = "images/wh_rockforest_base_hook.jpg";
// This picture lies on the ground until the folded paper is taken, and the next one replaces it.
// The tests count both to see that the swap is complete.
constexpr const char* kKiteWithPaper = "images/wh_rockforest_5_kiteonground1.jpg";
constexpr const char* kKiteWithout = "images/wh_rockforest_5_kiteonground2.jpg";

class RockForest : public CoastPlace {
 protected:
  RockForest() : CoastPlace(TownSetup{.neighbours = {}, .talkSettlesFirst = true}) {}
  void setAll(std::initializer_list<int> slots, bool value = true) {
    for (int s : slots) gameData[s] = value;
    saveGameData();
  }
};

// Entering kForest3 is the whole trigger, no touch is made. All three parts must be taken and the
// time must be before six: 5:40 and 5:00 both become 6:00, any one part missing leaves 5:40 alone,
// and 6:05 or 8:10 is not pulled back.
TEST_F(RockForest, RockForestThreeRingsInSixOnceTheHarpoonIsWholeBeforeSix) {
  struct Case {
    bool middle, hook, base;
    const char* clock;
    const char* after;
  } cases[] = {
      {true, true, true, "5:40", "6:00"},
      {true, true, true, "5:00", "6:00"},
      {false, true, true, "5:40", "5:40"},
      {true, false, true, "5:40", "5:40"},
      {true, true, false, "5:40", "5:40"},
      {true, true, true, "6:05", "6:05"},
      {true, true, true, "8:10", "8:10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.clock << (c.middle ? " middle" : "") << (c.hook ? " hook" : "")
                                      << (c.base ? " base" : ""));
    // Every round writes all three flags and the clock again, because the round before may have
    // moved the clock to 6:00 already.
    gameData[slot::kHarpoonMiddleTaken] = c.middle;
    gameData[slot::kHarpoonHookTaken] = c.hook;
    gameData[slot::kHarpoonBaseTaken] = c.base;
    gameData[slot::kClock] = c.clock;
    saveGameData();
    continueIn(scene::kForest3);
    EXPECT_EQ(gameData[slot::kClock].text(), c.after);
    // The map location is set on entry whether or not the clock rings.
    EXPECT_EQ(userSettings[setting::kMapLocation], 109);
  }
}

// The same gate reached by play: two parts are already there, the hook is taken in its close-up,
// and the return to the forest is the entry that rings six.
TEST_F(RockForest, TakingTheHookLastRingsInSixOnTheWayBack) {
  setAll({slot::kHarpoonMiddleTaken, slot::kHarpoonBaseTaken});
  gameData[slot::kClock] = "5:50";
  continueIn(scene::kForest3);
  EXPECT_EQ(seen("images/wh_rockforest_3_harpoon.jpg"), 1);
  tap(kHookPlace);
  ASSERT_EQ(scene(), scene::kHarpoonHook);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kHarpoonHook));
  EXPECT_EQ(banner(), text::kHarpoonPartTaken);
  EXPECT_NE(gameData[slot::kClock].text(), "5:50");
  back();
  ASSERT_EQ(scene(), scene::kForest3);
  // Only the hour is compared. Taking the hook has already moved the clock from 5:50 by an amount
  // this test leaves open.
  EXPECT_EQ(checkTime(), 6);
  EXPECT_EQ(seen("images/wh_rockforest_3_harpoon.jpg"), 0);
  // The hook's place still takes the touch: nothing opens and the path does not walk on.
  tap(kHookPlace);
  EXPECT_EQ(scene(), scene::kForest3);
}

TEST_F(RockForest, TheRockFaceOpensTheAnchorUntilTheRopeHangs) {
  give(item::kUvFlashlight);
  // Zero means nothing selected. A selected item must not keep the rock face from opening the
  // anchor, and it is not used up there, so one give serves both rounds.
  for (int selected : {0, item::kUvFlashlight}) {
    SCOPED_TRACE(selected);
    continueIn(scene::kBase);
    EXPECT_EQ(seen(kRope), 0);
    if (selected) select(selected);
    tap(kRockFace);
    EXPECT_EQ(scene(), scene::kAnchor);
  }
  // With the hook on its rung the same touch climbs to kForest1 instead of opening the close-up.
  setAll({slot::kHookOnRung});
  continueIn(scene::kBase);
  EXPECT_EQ(seen(kRope), 1);
  tap(kRockFace);
  EXPECT_EQ(scene(), scene::kForest1);
  EXPECT_EQ(starts(sfx::kRopeUp), 1);
}

TEST_F(RockForest, TheWreckFlagShowsFromTheBaseOnceHoisted) {
  // The second true enters the base again with the flag already up: there must still be one
  // sprite, not two.
  for (bool hoisted : {false, true, true}) {
    gameData[slot::kFlagHoisted] = hoisted;
    continueIn(scene::kBase);
    const auto flags = sprites("images/wh_imagesheet_pirateflag.png");
    ASSERT_EQ(flags.size(), hoisted ? 1u : 0u);
    if (hoisted) {
      EXPECT_TRUE(flags[0]->isPlaying());
      // The negative horizontal scale mirrors the flag and draws it at a fifth of its width.
      EXPECT_DOUBLE_EQ(flags[0]->xScale, -0.2);
    }
  }
}

TEST_F(RockForest, TheWavesFadeAlongTheClimbAndTheRopeLeadsDown) {
  setAll({slot::kHookOnRung});
  continueIn(scene::kBase);
  EXPECT_EQ(userSettings[setting::kMapLocation], 92);
  // Kept for the comparison in kForest2: the scenes change the volume of one running loop, and a
  // loop started anew could land on another channel.
  const int channel = loopChannel(sfx::kWaves);
  EXPECT_DOUBLE_EQ(loopVolume(sfx::kWaves), waves::kBase);
  tap(kRockFace);
  EXPECT_EQ(userSettings[setting::kMapLocation], 91);
  EXPECT_DOUBLE_EQ(loopVolume(sfx::kWaves), waves::kForest1);
  tap(kPath);
  ASSERT_EQ(scene(), scene::kForest2);
  EXPECT_EQ(userSettings[setting::kMapLocation], 100);
  EXPECT_DOUBLE_EQ(loopVolume(sfx::kWaves), waves::kForest2);
  EXPECT_EQ(loopChannel(sfx::kWaves), channel) << "one loop all the way up";
  tap(kPath);
  ASSERT_EQ(scene(), scene::kForest3);
  // The loop ends at kForest3, and the way down has to bring it back at the volume of kForest2.
  EXPECT_FALSE(playing(sfx::kWaves));
  tap(kBottom);
  ASSERT_EQ(scene(), scene::kForest2);
  EXPECT_DOUBLE_EQ(loopVolume(sfx::kWaves), waves::kForest2);
  tap(kBottom);
  tap(kBottom);
  EXPECT_EQ(scene(), scene::kBase);
  EXPECT_EQ(starts(sfx::kRopeDown), 1);
  // The four steps between kForest1, kForest2 and kForest3, two up and two down. The rope's own
  // sounds replace the dirt between the base and kForest1.
  EXPECT_EQ(starts(sfx::kDirt), 4);
  tap(kToWreck);
  EXPECT_EQ(scene(), scene::kWreck);
  tap(kBottom);
  EXPECT_EQ(scene(), scene::kBase);
  tap(kBottom);
  EXPECT_EQ(scene(), scene::kStand);
}

TEST_F(RockForest, ThePathLeadsToTheLitPlaceOnceTheFlashlightHasBeenUsed) {
  for (bool lit : {false, true}) {
    SCOPED_TRACE(lit);
    gameData[slot::kRockForestLit] = lit;
    saveGameData();
    // The flag chooses the variant in both directions: going up from kForest3 and coming back down
    // from the top.
    const char* place = lit ? scene::kForest4Uv : scene::kForest4;
    continueIn(scene::kForest3);
    tap(kPath);
    EXPECT_EQ(scene(), place);
    EXPECT_EQ(userSettings[setting::kMapLocation], 118);
    EXPECT_TRUE(playing(sfx::kWater));
    tap(kPath);
    ASSERT_EQ(scene(), scene::kTop);
    EXPECT_FALSE(playing(sfx::kWater));
    EXPECT_EQ(userSettings[setting::kMapLocation], 127);
    tap(kBottom);
    EXPECT_EQ(scene(), place);
    tap(kBottom);
    EXPECT_EQ(scene(), scene::kForest3);
  }
}

// Four touches spend the flashlight and light the place alike. They differ only in the clock,
// which stands still for the path.
TEST_F(RockForest, TheFlashlightLightsThePlaceFromTheSignTheWaterOrThePath) {
  struct Case {
    const char* what;
    eng::Point at;
    bool clockMoves;
  } cases[] = {
      {"the sign", kSign, true},
      {"the water on the left", kWaterLeft, true},
      {"the water on the right", kWaterRight, true},
      {"the path", {600, 150}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round lights the place, so the flag, the clock and the flashlight are put back before
    // the next one.
    gameData[slot::kRockForestLit] = false;
    gameData[slot::kClock] = "7:10";
    // Set to 1 first, so that the 0 read below can only come from using the flashlight. Hints are
    // numbered from 1 and the array from 0, hence the - 1.
    removedHints[hint::kUvLight - 1] = 1;
    saveGameData();
    inv.clear();
    give(item::kUvFlashlight);
    continueIn(scene::kForest4);
    use(item::kUvFlashlight, c.at);
    EXPECT_EQ(scene(), scene::kForest4Uv);
    EXPECT_FALSE(holds(item::kUvFlashlight));
    EXPECT_TRUE(kit::isOn(slot::kRockForestLit));
    EXPECT_EQ(removedHints[hint::kUvLight - 1], 0);
    EXPECT_EQ(gameData[slot::kClock].text() != "7:10", c.clockMoves);
  }
}

// Another item is refused at the sign, the water and the path alike, but the way back walks
// whatever is selected. The frisbee is given once, because no case may use it up.
TEST_F(RockForest, ThePlainPlaceAnswersWithoutTheFlashlight) {
  struct Case {
    const char* what;
    eng::Point at;
    int item;  // 0: nothing selected
    int text;
    const char* leadsTo;
  } cases[] = {
      {"the sign", kSign, 0, 0, scene::kWildlifeSign},
      {"the water on the left", kWaterLeft, 0, text::kWater, scene::kForest4},
      {"the water on the right", kWaterRight, 0, text::kWater, scene::kForest4},
      // The right-hand water's upper-left corner is moved in: above its slant lies the path.
      {"beside the right-hand water's slant", {420, 400}, 0, 0, scene::kTop},
      {"the sign, another item", kSign, item::kFrisbee, kNoEffect, scene::kForest4},
      {"the water, another item", kWaterLeft, item::kFrisbee, kNoEffect, scene::kForest4},
      {"the path, another item", kPath, item::kFrisbee, kNoEffect, scene::kForest4},
      {"the way back, any item", kBottom, item::kFrisbee, 0, scene::kForest3},
  };
  give(item::kFrisbee);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    continueIn(scene::kForest4);
    if (c.item) select(c.item);
    // The text is read right after the touch and the scene only after settling, when a walk or a
    // close-up has had time to finish.
    tapDesign(c.at.x, c.at.y);
    expectText(c.text);
    settle();
    EXPECT_EQ(scene(), c.leadsTo);
    EXPECT_TRUE(holds(item::kFrisbee));
  }
  continueIn(scene::kWildlifeSign);
  // The second touch comes without leaving the close-up, and the sign's text must still stand.
  for (int visit = 0; visit < 2; ++visit) {
    tap(kWholePicture);
    EXPECT_EQ(banner(), text::kWildlifeSign);
  }
}

TEST_F(RockForest, TheLitPlaceShowsItsCrabsAndTheGeocacheUntilTheBoxIsTaken) {
  setAll({slot::kRockForestLit});
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    continueIn(scene::kForest4Uv);
    tap(kCrabs[n - 1]);
    ASSERT_EQ(scene(), crabCloseUp(n));
    tap(kWholePicture);
    EXPECT_EQ(banner(), text::kCrab);
    back();
    EXPECT_EQ(scene(), scene::kForest4Uv);
  }
  tap(kSign);
  EXPECT_EQ(scene(), scene::kWildlifeSign);
  back();
  tap(kGeocache);
  ASSERT_EQ(scene(), scene::kGeocache);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kMetalBox));
  EXPECT_EQ(banner(), text::kMetalBoxTaken);
  EXPECT_EQ(seen("images/wh_closeup_geocache_ammobox.jpg"), 1);
  // Puts another text on the banner as a marker. If the second tap showed anything, the marker
  // would be replaced and the next check would fail.
  popText(1);
  tap(kWholePicture);
  EXPECT_EQ(banner(), 1) << "a second tap shows nothing";
  EXPECT_EQ(std::count(inv.begin(), inv.end(), invName(item::kMetalBox)), 1);
  back();
  // With the box taken, the hotspot stays and swallows the touch, so the player is not walked to
  // the top by accident.
  tap(kGeocache);
  EXPECT_EQ(scene(), scene::kForest4Uv) << "nothing opens, and the path beneath does not walk on";
}

TEST_F(RockForest, TheFrisbeeBringsTheKiteDown) {
  give(item::kWhalingHarpoon);
  give(item::kFrisbee);
  continueIn(scene::kTop);
  tap(kKiteInTree);
  EXPECT_EQ(banner(), text::kKiteInTree);
  // A wrong item gets its own answer here instead of the general refusal, and stays in the
  // satchel.
  use(item::kWhalingHarpoon, kKiteInTree);
  EXPECT_EQ(banner(), text::kKiteOutOfReach);
  EXPECT_TRUE(holds(item::kWhalingHarpoon));
  tap(kKiteOnGround);
  EXPECT_EQ(scene(), scene::kTop) << "nothing lies on the ground yet";

  select(item::kFrisbee);
  // Touched without settling, since the checks below look at the throw while it runs.
  tapDesign(kKiteInTree.x, kKiteInTree.y);
  // The item, the flag and the hint change at the touch, before the frisbee has flown. A game
  // closed in mid-throw therefore keeps the result.
  EXPECT_FALSE(holds(item::kFrisbee));
  EXPECT_TRUE(kit::isOn(slot::kKiteDown));
  EXPECT_EQ(removedHints[hint::kKite - 1], 0);
  EXPECT_EQ(starts(sfx::kThrowFrisbee), 1);
  auto& top = place();
  auto* frisbee = sprites("images/wh_imagesheet_frisbee.png").front();
  EXPECT_TRUE(frisbee->isPlaying());
  // Stops 100 ms before the frisbee passes behind the rock, and the next run ends 100 ms after it.
  // The kite must leave the tree between the two.
  run(kFrisbeeBehindRockMs - 100);
  EXPECT_EQ(top.overlay(0).alpha, 1) << "the kite is still in the tree";
  run(200);
  EXPECT_EQ(top.overlay(0).alpha, 0);
  // The mask sits on a group two levels above the sprite, so it cuts the frisbee off at the rock
  // without moving or turning with it.
  EXPECT_TRUE(frisbee->parent()->parent()->mask.has_value()) << "behind the rock's edge";
  tapDesign(kBottom.x, kBottom.y);
  // These 3000 ms must end before the throw does, or the busy check below would read 0.
  run(3000);
  EXPECT_EQ(scene(), scene::kTop) << "every touch is ignored during the throw";
  EXPECT_GT(busy, 0);
  // So far kFrisbeeBehindRockMs + 3100 ms have run. This brings the total to kFrisbeeThrowMs + 50,
  // just past the end.
  run(kFrisbeeThrowMs - kFrisbeeBehindRockMs - 100 - 3000 + 50);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(seen(kKiteWithPaper), 1);
  EXPECT_TRUE(frisbee->isPlaying()) << "it spins where it fell";

  // The empty tree no longer answers, while the place on the ground, dead before the throw, now
  // opens the kite.
  tap(kKiteInTree);
  EXPECT_EQ(scene(), scene::kTop);
  tap(kKiteOnGround);
  ASSERT_EQ(scene(), scene::kKite);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kFoldedPaper));
  EXPECT_EQ(banner(), text::kKitePaperTaken);
  back();
  ASSERT_EQ(scene(), scene::kTop);
  EXPECT_EQ(seen(kKiteWithPaper), 0);
  EXPECT_EQ(seen(kKiteWithout), 1);
  tap(kKiteOnGround);
  EXPECT_EQ(scene(), scene::kTop);
  tap(kBottom);
  ASSERT_EQ(scene(), scene::kForest4);
  // The forest below has a kite picture of its own, which must follow the change at the top.
  EXPECT_EQ(seen("images/wh_rockforest_4_kite2.jpg"), 1);
}

// Both throws are broken off after 1000 ms. The item must be gone and its result in place, with no
// animation left to play.
TEST_F(RockForest, AGameClosedDuringAThrowFindsItsResult) {
  struct Case {
    const char* what;
    const char* closeUp;
    int item;
    eng::Point at;
    const char* then;
    const char* result;
  } cases[] = {
      {"the frisbee", scene::kTop, item::kFrisbee, kKiteInTree, scene::kTop, kKiteWithPaper},
      {"the grappling hook", scene::kAnchor, item::kGrapplingHook, kWholePicture, scene::kBase, kRope},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    give(c.item);
    continueIn(c.closeUp);
    select(c.item);
    tapDesign(c.at.x, c.at.y);
    run(1000);
    restart();
    EXPECT_FALSE(holds(c.item));
    // The grappling hook's result is looked for at the base and not in the anchor's close-up,
    // because that is where the rope hangs.
    continueIn(c.then);
    EXPECT_EQ(busy, 0);
    EXPECT_EQ(seen(c.result), 1);
  }
}

TEST_F(RockForest, TheHookThrownOntoTheRungLeadsBackToTheFootOfTheRock) {
  continueIn(scene::kAnchor);
  auto& anchor = place();
  // Held by reference so that its x can be watched during the throw, from -400 at rest to 380 on
  // the rung.
  const auto& lower = *picture("images/wh_closeup_grapplinganchor_hook2.png");
  EXPECT_EQ(lower.x, -400);
  tap(kWholePicture);
  EXPECT_EQ(banner(), text::kAnchor);
  give(item::kCracker);
  use(item::kCracker, kWholePicture);
  expectText(kNoEffect);
  EXPECT_FALSE(kit::isOn(slot::kHookOnRung));

  give(item::kGrapplingHook);
  select(item::kGrapplingHook);
  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_FALSE(holds(item::kGrapplingHook)) << "the hook leaves the satchel at once";
  EXPECT_TRUE(kit::isOn(slot::kHookOnRung));
  EXPECT_EQ(removedHints[hint::kAnchor - 1], 0);
  EXPECT_EQ(starts(sfx::kThrowHook), 1);
  // 100 ms before the end the hook has already reached its place, but touches are still held back.
  run(kHookThrowMs - 100);
  EXPECT_EQ(scene(), scene::kAnchor);
  EXPECT_GT(busy, 0);
  EXPECT_NEAR(lower.x, 380, 1e-9);
  (void)anchor;
  settle();
  ASSERT_EQ(scene(), scene::kBase) << "no tap needed";
  EXPECT_EQ(seen(kRope), 1);
  arriveAt(scene::kAnchor);
  // The scene has been built again since the throw, so the picture is looked up anew. It must now
  // stand at its final angle from the start.
  EXPECT_EQ(picture("images/wh_closeup_grapplinganchor_hook2.png")->rotation, -5);
  use(item::kCracker, kWholePicture);
  EXPECT_TRUE(holds(item::kCracker)) << "once the hook holds, touches do nothing";
}

TEST_F(RockForest, TheParrotTakesOnlyTheCrackerAndLetsTheKeyRingGo) {
  namespace wreck = coast::wreck;
  give(item::kBoxOfCrackers);
  give(item::kCracker);
  continueIn(scene::kParrot);
  tap(kWholePicture);
  EXPECT_EQ(banner(), text::kParrotSuspicious);
  // The whole box is not the cracker: it is refused, kept, and does not count as feeding.
  use(item::kBoxOfCrackers, kWholePicture);
  expectText(kNoEffect);
  EXPECT_TRUE(holds(item::kBoxOfCrackers));
  EXPECT_FALSE(kit::isOn(slot::kParrotFed));

  select(item::kCracker);
  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_FALSE(holds(item::kCracker));
  // Feeding also marks the guard and the anger as shown. That is why the hold, entered next, plays
  // the parrot's flight once and its anger not at all.
  for (int s : {slot::kParrotFed, slot::kParrotGuardShown, slot::kParrotAngerShown}) EXPECT_TRUE(kit::isOn(s));
  EXPECT_EQ(starts(sfx::kParrotHappy), 1);
  EXPECT_GT(busy, 0);
  settle();
  ASSERT_EQ(scene(), scene::kWreckHold) << "back to the hold by itself";
  // Gives the hold time to play the flight, and would also let an angry sound be heard if one were
  // still due.
  run(3000);
  EXPECT_EQ(starts(wreck::sfx::kParrotFlies), 1);
  EXPECT_EQ(starts(wreck::sfx::kParrotAngry), 0) << "never angry once fed";
  tap({120, 200});
  ASSERT_EQ(scene(), wreck::scene::kKeyRing);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kCandyShopKey)) << "the key at the first tap";
}

}  // namespace
}  // namespace wh::test
