// The walled garden's door: its sliders' check as a table, the exterior's knobs mirroring the
// sliders, and slider values read back from a save.
#include <gtest/gtest.h>

#include <array>

#include "world/north/cemetery.h"
#include "world/north/tests/north_fixture.h"

namespace wh::test {
namespace {

namespace c = north::cemetery;
using Sliders = std::array<int, c::kSliders>;

class Garden : public NorthPlace {
 protected:
  // The eight sliders lie in consecutive slots, so slider n is at kGardenSlider1 + n - 1. Call
  // this before entering a garden scene, whose knobs are placed from these values.
  void setSliders(const Sliders& values) {
    for (int i = 0; i < c::kSliders; ++i) gameData[slot::kGardenSlider1 + i] = values[size_t(i)];
  }
};

// No slider is moved here: the door also checks the pattern it finds when the close-up is built,
// so setting the slots and walking in is enough.
TEST_F(Garden, TheDoorSolvesOnlyToTheRubbingsPatternOnceTheRubbingIsComplete) {
  struct Case {
    const char* what;
    Sliders sliders;
    bool rubbingComplete;
    bool solves;
  } cases[] = {
      {"the pattern with the rubbing complete", {0, 0, 1, 0, 0, 1, 1, 1}, true, true},
      {"the pattern before the rubbing", {0, 0, 1, 0, 0, 1, 1, 1}, false, false},
      {"the new-game sliders", {1, 1, 1, 1, 0, 0, 0, 0}, true, false},
      {"one slider off", {0, 0, 1, 0, 0, 1, 1, 0}, true, false},
      {"every slider on", {1, 1, 1, 1, 1, 1, 1, 1}, true, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // A solving case takes the rubbing away and a failing one leaves it, so it is given back only
    // when missing.
    if (!holds(item::kGravestoneRubbing)) give(item::kGravestoneRubbing);
    setSliders(k.sliders);
    gameData[slot::kRubbingFragmentLaid] = k.rubbingComplete;
    gameData[slot::kGardenDoorSolved] = false;
    gameData[slot::kGardenDoorShown] = true;  // no sinking when the exterior comes next
    arriveAt(c::scene::kGardenExterior);
    // Stops 1050 ms after the tap, while input is still held for the check; 100 ms later the flag
    // must show the result.
    tap({110, 240}, 1050);
    ASSERT_EQ(scene(), c::scene::kGardenDoor);
    EXPECT_EQ(busy, 1) << "input held for the check after building";
    run(100);
    EXPECT_EQ(gameData[slot::kGardenDoorSolved].truthy(), k.solves);
    settle(3000);
    EXPECT_EQ(scene(), k.solves ? c::scene::kGardenExterior : c::scene::kGardenDoor);
    EXPECT_EQ(holds(item::kGravestoneRubbing), !k.solves) << "the rubbing goes with the solve";
  }
}

TEST_F(Garden, AMoveFlipsItsSliderSavesItAndTheExteriorsKnobsFollow) {
  // A knob stands at base + value * step on each axis. After the two moves slider 3 is 0 and sits
  // at (174, 299), while slider 5 is 1 and sits at (227 + 20, 255 + 1) = (247, 256).
  constexpr double kBaseX[] = {180, 174, 174, 174, 227, 227, 227, 227};
  constexpr double kStepX[] = {26, 32, 32, 32, 20, 24, 24, 24};
  constexpr double kBaseY[] = {252, 275, 299, 326, 255, 278, 300, 323};
  constexpr double kStepY[] = {1, 2, 1, -2, 1, 1, 1, -1};
  arriveAt(c::scene::kGardenExterior);
  tap({110, 240});
  ASSERT_EQ(scene(), c::scene::kGardenDoor);
  // Waits out the check that holds input after the door is built; a tap during it would not move
  // the slider.
  settle(1200);
  tapDesign(311, 451);  // slider 3, from 1 to 0
  EXPECT_EQ(busy, 1);
  run(320);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(gameData[slot::kGardenSlider1 + 2], 0);
  EXPECT_EQ(fileLine("gamedata.txt", slot::kGardenSlider1 + 2), "0");
  tapDesign(641, 231);  // slider 5, from 0 to 1
  run(320);
  // The new-game pattern 1, 1, 1, 1, 0, 0, 0, 0 with the third and fifth values flipped.
  const Sliders expected = {1, 1, 0, 1, 1, 0, 0, 0};
  const auto closeUpKnobs = pictures("images/wh_closeup_walledgardendoor_knob.png");
  ASSERT_EQ(closeUpKnobs.size(), 8u);
  EXPECT_EQ(closeUpKnobs[2]->x, 204);
  EXPECT_EQ(closeUpKnobs[4]->x, 727);
  back();
  ASSERT_EQ(scene(), c::scene::kGardenExterior);
  const auto knobs = pictures("images/wh_walledgarden_exterior_knob.png");
  ASSERT_EQ(knobs.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(knobs[i]->x, kBaseX[i] + expected[i] * kStepX[i]);
    EXPECT_EQ(knobs[i]->y, kBaseY[i] + expected[i] * kStepY[i]);
  }
}

// Sliders read back as anything but 0 or 1 start again from the new-game pattern, slot by slot.
TEST_F(Garden, SliderValuesOutsideZeroAndOneFallBackAtLoad) {
  gameData[slot::kGardenSlider1] = 0;
  gameData[slot::kGardenSlider1 + 1] = 2;
  gameData[slot::kGardenSlider1 + 4] = -1;
  gameData[slot::kGardenSlider1 + 5] = "left";
  gameData[slot::kGardenSlider1 + 6] = true;
  gameData[slot::kGardenSlider1 + 7] = 1;
  saveGameData();
  restartGame();
  // Slots 1 and 8 hold valid values and keep them; 3 and 4 were never changed. The 2 falls back to
  // 1, and -1, "left" and true fall back to 0, the new-game value of their slots: true is not read
  // as 1.
  const Sliders loaded = {0, 1, 1, 1, 0, 0, 0, 1};
  for (int i = 0; i < c::kSliders; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(gameData[slot::kGardenSlider1 + i], loaded[size_t(i)]);
  }
}

TEST_F(Garden, TheSafeTakesOnlyTheStoneMechanismAndLeadsToTheDiaryOnce) {
  give(item::kGrapplingHook);
  arriveAt(c::scene::kGarden);
  tap({380, 280});
  ASSERT_EQ(scene(), c::scene::kStoneSafe);
  select(item::kGrapplingHook);
  tap(kWholePicture);
  // A wrong item only brings up the first no-effect text and must leave the safe locked.
  EXPECT_EQ(banner(), 1);
  EXPECT_FALSE(gameData[slot::kStoneSafeUnlocked].truthy());
  give(item::kStoneMechanism);
  select(item::kStoneMechanism);
  const double start = now();
  tapDesign(kWholePicture.x, kWholePicture.y);
  // The unlocking is recorded at the tap itself, well before the 4500 ms sequence ends.
  EXPECT_TRUE(gameData[slot::kStoneSafeUnlocked].truthy());
  while (scene() == c::scene::kStoneSafe && now() - start < 8000) {
    // Checked on every frame, so even a short gap in the hold, in which a player could tap, fails
    // the test.
    EXPECT_EQ(busy, 1);
    run(17);
  }
  EXPECT_NEAR(now() - start, 4500, 50) << "held from the tap to the way back";
  settle();
  ASSERT_EQ(scene(), c::scene::kGarden);
  EXPECT_EQ(place().overlay(0).alpha, 1) << "the safe stands open";
  tap({380, 280});
  ASSERT_EQ(scene(), c::scene::kStoneSafeInside);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kPirateDiary));
  back();
  // With the diary taken the open safe no longer leads inside, so the tap leaves the player in the
  // garden.
  tap({380, 280});
  EXPECT_EQ(scene(), c::scene::kGarden);
}

}  // namespace
}  // namespace wh::test
