// The tunnels under the town as a player meets them: the passages and their forks, the shaft under
// the holding cell, the skeleton dressed in every order, and the doors that slide open once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "world/coast/tests/coast_fixture.h"
#include "world/kit/condition.h"
#include "world/coast/tunnels.h"

namespace wh::test {
namespace {

using namespace coast::tunnels;

// Walks the passages from the beach to the museum, climbs the shaft, dresses the skeleton and
// opens the doors behind which the basement lies. Each garment has its own flag, and the last one
// also sets kSkeletonDressed, which makes the entrance slide its doors on arrival.
// kTunnelDoorsOpened is saved before they move, so the opening plays once even if the game is
// closed during it. Two of the points lie where a hotspot overlaps the doorway, to check which of
// the two answers.
constexpr eng::Point kAhead{400, 240}, kSide{280, 240}, kLadder{210, 240}, kShaftWall{640, 240},
    kDoorway{480, 240}, kLeftSide{200, 365}, kLeftSideOnDoorway{320, 300}, kSkeletonSpot{780, 365},
    kSkeletonOnDoorway{670, 300};
constexpr const char* kLeftDoor = "images/wh_tunnel_piratemuseumentrance_leftdoor.png";
constexpr const char* kRightDoor = "images/wh_tunnel_piratemuseumentrance_rightdoor.png";

class Tunnels : public CoastPlace {
 protected:
  Tunnels() : CoastPlace(TownSetup{.neighbours = {"wh_lifeguardstand_exterior"}}) {}
  // Clears the doors' flag along with the garments, or the next round would find the doors already
  // gone. The clock is left as it is, so tests compare it with a value read beforehand.
  void undress() {
    for (const auto& g : kGarments) gameData[g.slot] = false;
    gameData[slot::kSkeletonDressed] = false;
    gameData[slot::kTunnelDoorsOpened] = false;
    saveGameData();
  }
};

TEST_F(Tunnels, ThePassagesLeadFromTheBeachToTheShaftAndTheMuseum) {
  // One unbroken walk: each step starts where the one before ended, since the game is entered only
  // once. At kTunnel3 the left side leads to the shaft and the right to the museum, and both
  // branches come back to it.
  struct Step {
    const char* from;
    eng::Point at;
    const char* to;
    int mapLocation;  // of `to`
  } steps[] = {
      {scene::kTunnel1, kAhead, scene::kTunnel2, 3},
      {scene::kTunnel2, kAhead, scene::kTunnel3, 4},
      {scene::kTunnel3, kSide, scene::kTunnel4, 13},
      {scene::kTunnel4, kAhead, scene::kUnderCell, 14},
      {scene::kUnderCell, kBottom, scene::kTunnel4, 13},
      {scene::kTunnel4, kBottom, scene::kTunnel3, 4},
      {scene::kTunnel3, {600, 240}, scene::kTunnel5, 5},
      {scene::kTunnel5, kAhead, scene::kTunnel6, 6},
      {scene::kTunnel6, kDoorway, scene::kMuseumEntrance, 7},
      {scene::kMuseumEntrance, kBottom, scene::kTunnel6, 6},
      {scene::kTunnel6, kBottom, scene::kTunnel5, 5},
      {scene::kTunnel5, kBottom, scene::kTunnel3, 4},
      {scene::kTunnel3, kBottom, scene::kTunnel2, 3},
      {scene::kTunnel2, kBottom, scene::kTunnel1, 102},
      {scene::kTunnel1, kBottom, scene::kLifeguardStand, 101},
  };
  continueIn(scene::kTunnel1);
  EXPECT_EQ(userSettings[setting::kMapLocation], 102);
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.from) + " -> " + s.to);
    ASSERT_EQ(scene(), s.from);
    // The sound's count grows over the whole walk, so each step compares with the count just
    // before its own touch.
    const int footsteps = starts(sfx::kCave);
    tap(s.at);
    EXPECT_EQ(scene(), s.to);
    EXPECT_EQ(starts(sfx::kCave), footsteps + 1);
    EXPECT_EQ(userSettings[setting::kMapLocation], s.mapLocation);
  }
}

TEST_F(Tunnels, TheShaftClimbsToTheCellAndItsWallOnlySpeaks) {
  continueIn(scene::kUnderCell);
  // Wall and ladder share one picture: the wall must only give its text, and the ladder alone
  // climbs.
  tap(kShaftWall);
  EXPECT_EQ(scene(), scene::kUnderCell);
  EXPECT_EQ(banner(), text::kShaft);
  tap(kLadder);
  EXPECT_EQ(scene(), scene::kHoldingCell);
  EXPECT_EQ(starts(sfx::kRungs), 1);
}

TEST_F(Tunnels, TheSkeletonTakesItsFourPiecesInEveryOrderAndMovesTheClockOnce) {
  // Must start in ascending order: next_permutation stops after the last arrangement, so a sorted
  // start is what covers all 24.
  std::array<int, 4> order = {0, 1, 2, 3};
  do {
    SCOPED_TRACE(::testing::Message() << order[0] << order[1] << order[2] << order[3]);
    undress();
    continueIn(scene::kMuseumEntrance);
    tap(kSkeletonSpot);
    ASSERT_EQ(scene(), scene::kSkeleton);
    for (size_t k = 0; k < order.size(); ++k) {
      const Garment& g = kGarments[order[k]];
      give(g.itemRow);
      const std::string clock = gameData[slot::kClock].text();
      const int placed = starts(sfx::kPlace);
      select(g.itemRow);
      tapDesign(kWholePicture.x, kWholePicture.y);
      // Settles only briefly, so that after the fourth piece the scene is still busy and can be
      // checked before it leaves.
      settle(200);
      EXPECT_TRUE(kit::isOn(g.slot));
      EXPECT_FALSE(holds(g.itemRow));
      EXPECT_EQ(starts(sfx::kPlace), placed + 1);
      EXPECT_EQ(picture(std::string("images/wh_closeup_skeleton_") + g.name + ".png")->alpha, 1);
      // The first three pieces must neither mark the skeleton as dressed nor move the clock: only
      // the fourth does both, whichever garment it is.
      const bool last = k + 1 == order.size();
      EXPECT_EQ(kit::isOn(slot::kSkeletonDressed), last);
      EXPECT_EQ(gameData[slot::kClock].text() != clock, last);
      EXPECT_EQ(banner(), 0) << "a piece put on shows no text";
      if (last) {
        EXPECT_GT(busy, 0);
        EXPECT_EQ(removedHints[hint::kDressSkeleton - 1], 0);
      }
    }
    // No touch is made here: the close-up returns to the entrance by itself once the skeleton is
    // dressed.
    run(1000);
    settle();
    EXPECT_EQ(scene(), scene::kMuseumEntrance);
    EXPECT_TRUE(kit::isOn(slot::kTunnelDoorsOpened));
    // Lets the doors finish sliding, so that the next order does not begin while touches are still
    // held back.
    run(5000);
    EXPECT_EQ(busy, 0);
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(Tunnels, TheSkeletonSpeaksWithNothingAndRefusesOtherItems) {
  continueIn(scene::kSkeleton);
  tap(kWholePicture);
  EXPECT_EQ(banner(), text::kSkeleton);
  give(25);
  // An item that is no garment stays in the satchel and leaves the close-up open.
  use(25, kWholePicture);
  EXPECT_TRUE(holds(25));
  EXPECT_EQ(scene(), scene::kSkeleton);
  EXPECT_FALSE(kit::isOn(slot::kSkeletonDressed));
}

TEST_F(Tunnels, TheDoorsSlideOpenOnceWithAShakeAndLeadIntoTheBasement) {
  // Sets the flags directly, as if the skeleton had been dressed earlier, so the opening can be
  // timed from the arrival.
  for (const auto& g : kGarments) gameData[g.slot] = true;
  gameData[slot::kSkeletonDressed] = true;
  saveGameData();
  // Arrived 2000 ms ago: the doors began to slide 1000 ms after the build.
  continueIn(scene::kMuseumEntrance);
  EXPECT_TRUE(kit::isOn(slot::kTunnelDoorsOpened)) << "saved before the doors move";
  EXPECT_EQ(starts(sfx::kDoorsSlide), 1);
  // Now 2000 ms into the slide, with both doors moving apart. The 1100 ms that follow bring it to
  // 3100, when they must rest at 130 and 850.
  run(1000);
  EXPECT_GT(busy, 0);
  EXPECT_LT(picture(kLeftDoor)->x, 384);
  EXPECT_GT(picture(kRightDoor)->x, 541);
  run(1100);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(picture(kLeftDoor)->x, 130);
  EXPECT_EQ(picture(kRightDoor)->x, 850);
  // The shake moves the whole group, which has to end exactly where it began, or the picture would
  // stay shifted.
  EXPECT_EQ(group().x, 0);
  EXPECT_EQ(group().y, 0);
  // The skeleton's close-up no longer opens: the touch reaches the doorway, which walks.
  tap(kSkeletonOnDoorway);
  EXPECT_EQ(scene(), scene::kMuseumBasement);
  EXPECT_EQ(starts(sfx::kStone), 1);
  tap(kBottom);
  EXPECT_EQ(scene(), scene::kMuseumEntrance);
  // On the second visit the doors are there but transparent, and nothing slides.
  EXPECT_EQ(picture(kLeftDoor)->alpha, 0);
  EXPECT_EQ(picture(kRightDoor)->alpha, 0);
  EXPECT_EQ(busy, 0) << "no second opening";
  tap(kBottom);
  // The passage before the entrance changes its background too once the doors are open.
  EXPECT_EQ(place().background().path, "images/wh_tunnel_6_bg2.jpg");
}

TEST_F(Tunnels, ClosedDuringTheOpeningTheDoorsAreGoneAtTheNextVisit) {
  for (const auto& g : kGarments) gameData[g.slot] = true;
  gameData[slot::kSkeletonDressed] = true;
  saveGameData();
  continueIn(scene::kMuseumEntrance);
  ASSERT_GT(busy, 0) << "the doors are sliding";
  // Counted before the restart, so that the last check shows no further slide, whatever was played
  // before.
  const int slides = starts(sfx::kDoorsSlide);
  restart();
  continueIn(scene::kMuseumEntrance);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(picture(kLeftDoor)->alpha, 0);
  EXPECT_EQ(picture(kRightDoor)->alpha, 0);
  // Longer than the 1000 ms the doors wait before sliding, so a second opening would have been
  // heard by now.
  run(4000);
  EXPECT_EQ(starts(sfx::kDoorsSlide), slides);
}

// One touch can reach several hotspots. Over the closed doors both texts are given and the later
// one stays on the banner, while over the open doorway the walk wins.
TEST_F(Tunnels, TouchesAtTheEntranceReachEveryHotspotUnderThem) {
  struct Case {
    const char* what;
    bool doorsOpen;
    eng::Point at;
    int text;
    const char* scene;
  } cases[] = {
      {"the closed doors", false, kDoorway, text::kDoorsClosed, scene::kMuseumEntrance},
      {"the left side alone", false, kLeftSide, text::kLeftSide, scene::kMuseumEntrance},
      {"the left side over the closed doors: the doors' text comes last", false, kLeftSideOnDoorway,
       text::kDoorsClosed, scene::kMuseumEntrance},
      {"the left side over the open doorway walks", true, kLeftSideOnDoorway, 0,
       scene::kMuseumBasement},
      {"the skeleton opens its close-up", false, kSkeletonSpot, 0, scene::kSkeleton},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from closed doors and a bare skeleton, and the open one then sets all its
    // flags itself.
    undress();
    if (c.doorsOpen) {
      for (const auto& g : kGarments) gameData[g.slot] = true;
      gameData[slot::kSkeletonDressed] = gameData[slot::kTunnelDoorsOpened] = true;
      saveGameData();
    }
    continueIn(scene::kMuseumEntrance);
    tapDesign(c.at.x, c.at.y);
    // A walk clears the banner as it leaves.
    if (c.scene == scene::kMuseumEntrance) {
      EXPECT_EQ(banner(), c.text);
    }
    settle();
    EXPECT_EQ(scene(), c.scene);
  }
}

}  // namespace
}  // namespace wh::test
