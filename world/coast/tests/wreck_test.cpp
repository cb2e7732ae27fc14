// The shipwreck as a player meets it: boarding at nine, the parrot's guard, anger and flight, the
// flag on the pulleys, the wheel's hoist that drops the chest, and the chest's two finds; restarts
// during the hoist and the flight.
#include <gtest/gtest.h>

#include "world/coast/tests/coast_fixture.h"
#include "world/kit/condition.h"
#include "world/coast/wreck.h"

namespace wh::test {
namespace {

using namespace coast::wreck;

// The chest's spot spans x 400 to 800 and y 190 to 540, over parts of the wheel's (x 350 to 550)
// and the pulleys' (x 600 to 900). So 500 hits chest and wheel, 700 hits chest and pulleys, and
// 370 hits the wheel alone. kWheel, at 450, lies under the chest too and reaches the wheel just
// while the chest lets touches through.
constexpr eng::Point kWreck{600, 300}, kMastTop{400, 120}, kKeyRingSpot{120, 200}, kParrotSpot{270, 260},
    kWheel{450, 260}, kWheelOnly{370, 120}, kChestOverWheel{500, 300}, kChestOverPulleys{700, 300}, kHandle{420, 450},
    kPaper{800, 150};  // in the chest, away from the handle
constexpr const char* kChestPicture = "images/wh_shipwreck_interior_chest.png";
constexpr const char* kRope = "images/wh_shipwreck_interior_rope.png";
constexpr const char* kWheelPicture = "images/wh_shipwreck_interior_wheel.png";
constexpr const char* kPerched = "images/wh_shipwreck_interior_parrot.png";
constexpr const char* kOpenChest = "images/wh_shipwreck_interior_chestopen.jpg";
constexpr const char* kFlagSheet = "images/wh_imagesheet_pirateflag.png";

class Wreck : public CoastPlace {
 protected:
  // The strand and the parrot's spot lead to these two scenes, which registerWreckScenes does not
  // add.
  Wreck() : CoastPlace(TownSetup{.neighbours = {scene::kRockBase, scene::kParrot}}) {}
  // Turns slots on and saves once at the end. It cannot turn a slot off, so a test that repeats
  // its steps has to clear them itself.
  void setAll(std::initializer_list<int> slots) {
    for (int s : slots) gameData[s] = true;
    saveGameData();
  }
};

// The 9:30 row shows that boarding late does not turn the clock back, and the row without the flag
// that an early hour alone is not enough.
TEST_F(Wreck, BoardingMovesTheClockToNineOnlyOnceTheRepairedFlagIsTakenAndBeforeNine) {
  struct Case {
    const char* clock;
    bool flagTaken;
    const char* after;
  } cases[] = {
      {"8:40", true, "9:00"},
      {"8:40", false, "8:40"},
      {"9:00", true, "9:00"},
      {"9:30", true, "9:30"},
  };
  // Each round writes both the clock and the flag, so no case inherits the hour that the last
  // boarding left behind.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.clock) + (c.flagTaken ? " with the flag" : " without"));
    gameData[slot::kClock] = c.clock;
    gameData[slot::kRepairedFlagTaken] = c.flagTaken;
    saveGameData();
    continueIn(scene::kExterior);
    EXPECT_EQ(userSettings[setting::kMapLocation], 83);
    tap(kWreck, 4000);
    EXPECT_EQ(scene(), scene::kHold);
    EXPECT_EQ(gameData[slot::kClock].text(), c.after);
    EXPECT_TRUE(playing(sfx::kWater)) << "the shore's loops go on in the hold";
    EXPECT_TRUE(playing(sfx::kWaves));
  }
}

TEST_F(Wreck, TheMastTopSpeaksOnlyOnceTheFlagIsUpAndTheStrandLeadsToTheRocks) {
  continueIn(scene::kExterior);
  EXPECT_TRUE(sprites(kFlagSheet).empty());
  tap(kMastTop);
  EXPECT_EQ(scene(), scene::kHold) << "the touch reaches the wreck";
  // The shore looks at the second slot alone. The first is set with it because turnWheel does not
  // hoist before the flag hangs.
  setAll({slot::kFlagOnPulleys, slot::kFlagHoisted});
  continueIn(scene::kExterior);
  ASSERT_EQ(sprites(kFlagSheet).size(), 1u);
  EXPECT_EQ(sprites(kFlagSheet)[0]->xScale, -1);
  tap(kMastTop);
  EXPECT_EQ(scene(), scene::kExterior);
  EXPECT_EQ(banner(), text::kFlagOnMast);
  tap(kBottom);
  EXPECT_EQ(scene(), scene::kRockBase);
  EXPECT_FALSE(playing(sfx::kWater));
}

TEST_F(Wreck, TheParrotGuardsTheKeyRingUntilFedThenFliesOff) {
  continueIn(scene::kHold);
  EXPECT_EQ(userSettings[setting::kMapLocation], 82);
  // The first try opens the key ring, whose touch sends the player back to see the anger.
  tap(kKeyRingSpot);
  ASSERT_EQ(scene(), scene::kKeyRing);
  tap(kWholePicture, 500);
  // The close-up saves this slot and leaves without giving the key; the anger itself waits for the
  // hold's arrive.
  EXPECT_TRUE(kit::isOn(slot::kParrotGuardShown));
  EXPECT_FALSE(holds(item::kCandyShopKey));
  settle(1000);
  EXPECT_EQ(scene(), scene::kHold);
  EXPECT_TRUE(kit::isOn(slot::kParrotAngerShown));
  EXPECT_GT(busy, 0);
  // The anger lasts 1000 ms from the arrival, so this wait outlasts it and must find the input
  // free again.
  settle(1500);
  EXPECT_EQ(starts(sfx::kParrotAngry), 1);
  EXPECT_EQ(busy, 0);
  // Later tries show the anger again without the close-up.
  tap(kKeyRingSpot, 100);
  EXPECT_GT(busy, 0);
  settle(1200);
  EXPECT_EQ(scene(), scene::kHold);
  EXPECT_EQ(starts(sfx::kParrotAngry), 2);
  EXPECT_EQ(busy, 0);
  tap(kParrotSpot);
  EXPECT_EQ(scene(), scene::kParrot);

  // Fed in its close-up, it flies off at the next build; a game closed during the flight finds
  // it gone.
  setAll({slot::kParrotFed});
  continueIn(scene::kHold);
  EXPECT_TRUE(kit::isOn(slot::kParrotFlightShown));
  EXPECT_EQ(starts(sfx::kParrotFlies), 1);
  EXPECT_GT(busy, 0);
  // The flight's slot is already on while its 2200 ms are still running, so the rebuilt hold hides
  // the perched parrot and the sound's count stays at one.
  restart();
  continueIn(scene::kHold);
  EXPECT_EQ(busy, 0);
  EXPECT_FALSE(picture(kPerched)->isVisible);
  EXPECT_EQ(starts(sfx::kParrotFlies), 1);
  tap(kParrotSpot);
  EXPECT_EQ(scene(), scene::kHold) << "no parrot to open";
  tap(kKeyRingSpot);
  ASSERT_EQ(scene(), scene::kKeyRing);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kCandyShopKey));
  EXPECT_EQ(banner(), text::kKeyTaken);
  back();
  tap(kKeyRingSpot);
  EXPECT_EQ(scene(), scene::kHold) << "nothing left on the hook";
}

// The scene is opened once and the slots carry over from case to case, so the repaired flag has to
// come last: once it hangs, the picture stops taking items.
TEST_F(Wreck, ThePulleysTakeOnlyTheRepairedFlag) {
  struct Case {
    int item;  // 0: nothing selected
    int text;
    bool hung;
  } cases[] = {
      {0, text::kPulleys, false},
      {item::kTatteredFlag, text::kFlagTattered, false},
      {25, 1, false},
      {item::kRepairedFlag, 0, true},
  };
  continueIn(scene::kPulleys);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    if (c.item) {
      give(c.item);
      use(c.item, kWholePicture);
    } else {
      tap(kWholePicture);
    }
    EXPECT_EQ(kit::isOn(slot::kFlagOnPulleys), c.hung);
    if (c.item) {
      EXPECT_EQ(holds(c.item), !c.hung);
    }
    // Hanging the flag pops no text, so that case has no banner of its own to compare.
    if (!c.hung) {
      EXPECT_EQ(banner(), c.text);
    }
  }
  EXPECT_EQ(starts(sfx::kPlaceFlag), 1);
  EXPECT_EQ(place().overlay(0).alpha, 1);
}

TEST_F(Wreck, TheWheelJigglesUntilTheFlagHangsThenHoistsItAndDropsTheChest) {
  continueIn(scene::kHold);
  // Before the hoist the chest's area is the wheel's and the pulleys'.
  tap(kChestOverWheel, 100);
  // With nothing hoisted chestSpot returns false and the touch falls through to the wheel, which
  // has no flag to raise and jiggles for 1200 ms.
  EXPECT_GT(busy, 0);
  EXPECT_EQ(starts(sfx::kJiggle), 1);
  settle(1300);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(picture(kWheelPicture)->rotation, 0);
  tap(kChestOverPulleys);
  EXPECT_EQ(scene(), scene::kPulleys);

  setAll({slot::kFlagOnPulleys});
  gameData[slot::kClock] = "7:00";
  continueIn(scene::kHold);
  const double t0 = now();
  tapDesign(kWheel.x, kWheel.y);
  EXPECT_TRUE(kit::isOn(slot::kFlagHoisted));
  // The clock moves by a random amount, so the test can ask just that it moved.
  EXPECT_NE(gameData[slot::kClock].text(), "7:00");
  EXPECT_EQ(removedHints[hint::kHoistFlag - 1], 0);
  EXPECT_EQ(starts(sfx::kRaiseFlag), 1);
  // The marks fit turns of 500 ms with 100 ms between them. The seventh turn is set up at 500 + 5
  // x 600 = 3500 ms, the chest lets go 1000 ms later at 4500, and its longest tween, 2500 ms, ends
  // at 7000. Each pair of checks stands just before and just after one of those moments.
  until(t0, 4450);
  EXPECT_EQ(picture(kChestPicture)->y, -580) << "the chest waits for the last turn";
  EXPECT_EQ(picture(kWheelPicture)->rotation, -210);
  EXPECT_EQ(picture(kRope)->x, 1202);
  until(t0, 4600);
  EXPECT_GT(picture(kChestPicture)->y, -580);
  until(t0, 6950);
  EXPECT_GT(busy, 0);
  until(t0, 7050);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(picture(kChestPicture)->y, -43);
  EXPECT_FALSE(picture(kChestPicture)->corners.any());
  // The wheel, where the chest does not cover it, has done its work.
  tap(kWheelOnly, 100);
  EXPECT_FALSE(kit::isOn(slot::kWreckChestOpened));
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(starts(sfx::kRaiseFlag), 1);
}

TEST_F(Wreck, ClosedDuringTheHoistTheFlagIsUpAndTheChestDownAtTheNextVisit) {
  setAll({slot::kFlagOnPulleys});
  continueIn(scene::kHold);
  tap(kWheel, 2000);
  // At 2000 ms the flag is still on its way and the chest has not moved, yet the slot saved at the
  // touch decides what the next build shows.
  ASSERT_GT(busy, 0);
  restart();
  continueIn(scene::kHold);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(picture(kChestPicture)->y, -43);
  EXPECT_EQ(picture(kRope)->x, 1202);
  EXPECT_EQ(picture(kRope)->rotation, 0);
  EXPECT_FALSE(picture("images/wh_shipwreck_interior_flag.png")->isVisible) << "the flag is up the mast";
}

TEST_F(Wreck, TheChestOpensThenGivesThePaperAndTheHandleInEitherOrder) {
  for (bool paperFirst : {true, false}) {
    SCOPED_TRACE(paperFirst ? "paper first" : "handle first");
    // The second round would otherwise start from the emptied chest of the first; setAll's save
    // below also writes these cleared slots.
    for (int s : {slot::kWreckChestOpened, slot::kOldPaperTaken, slot::kBrassHandleTaken}) gameData[s] = false;
    setAll({slot::kFlagOnPulleys, slot::kFlagHoisted});
    inv.clear();
    continueIn(scene::kHold);
    EXPECT_FALSE(picture(kOpenChest)->isVisible);
    tap(kChestOverWheel);
    EXPECT_TRUE(kit::isOn(slot::kWreckChestOpened));
    EXPECT_TRUE(picture(kOpenChest)->isVisible);
    EXPECT_EQ(scene(), scene::kHold) << "the chest only opens; the wheel below does nothing";
    tap(kChestOverWheel);
    ASSERT_EQ(scene(), scene::kChest);
    const eng::Point first = paperFirst ? kPaper : kHandle;
    tap(first);
    EXPECT_EQ(holds(item::kOldPaper), paperFirst);
    EXPECT_EQ(holds(item::kBrassHandle), !paperFirst);
    EXPECT_EQ(banner(), paperFirst ? text::kPaperTaken : text::kHandleTaken);
    // Leaving with one find still lets the player come back for the other.
    back();
    tap(kChestOverPulleys);
    ASSERT_EQ(scene(), scene::kChest);
    tap(paperFirst ? kHandle : kPaper);
    EXPECT_TRUE(holds(item::kOldPaper));
    EXPECT_TRUE(holds(item::kBrassHandle));
    tap(kHandle);
    EXPECT_EQ(banner(), paperFirst ? text::kHandleTaken : text::kPaperTaken) << "later touches do nothing";
    back();
    tap(kChestOverWheel);
    EXPECT_EQ(scene(), scene::kHold) << "an empty chest opens nothing";
    // chestSpot still claims the touch on the empty chest, so the wheel under it is not asked to
    // turn and no input hold begins.
    EXPECT_EQ(busy, 0);
  }
}

}  // namespace
}  // namespace wh::test
