// The secret island as a player meets it: the approach, the landing's arrival, the walk round the
// island, the vine puzzle and the chest's lid, the caves with the ornate door, and the ending that
// starts a new game; restarts in each timed step.
#include <gtest/gtest.h>

#include "world/coast/boat.h"
#include "world/coast/island.h"
#include "world/coast/tests/coast_fixture.h"
#include "world/kit/condition.h"

namespace wh::test {
namespace {

using namespace coast::island;
namespace boat = coast::boat;

// Points are told apart by the scene they are tapped in, not by place: kOnward and kRockSpot lie
// ten units apart, and one leads on from kIsland2 while the other opens the rock from kIsland4.
constexpr eng::Point kInland{480, 220}, kChest{820, 240}, kOnward{450, 240}, kLeftWay{240, 240}, kCaveMouth{740, 240},
    kRockSpot{440, 240}, kDeeper{400, 270}, kWayOn{380, 360}, kVines{840, 280}, kDoor{580, 250};
// Indexed left, middle, right, the order of the height slots, so pull(2) changes kVineRight.
constexpr eng::Point kColumn[3] = {{170, 320}, {485, 320}, {805, 320}};
constexpr const char* kVine = "images/wh_closeup_vinepuzzle_vine.png";
constexpr const char* kChain = "images/wh_secretislandcave2_chain.png";
constexpr const char* kCaveDoorPicture = "images/wh_secretislandcave3_door.png";
constexpr const char* kLandingBoat = "images/wh_maritimemuseum_exterior_boat.png";

// Adds the vine puzzle's steps to the coast fixture. The puzzle's state is three numbers in
// gameData, so a test can set an arrangement directly and need not pull its way to it.
class Island : public CoastPlace {
 protected:
  // Saves as well as sets, so the arrangement is also in the stored game that a restart goes back
  // to.
  void heights(int a, int b, int c) {
    gameData[slot::kVineLeft] = a;
    gameData[slot::kVineMiddle] = b;
    gameData[slot::kVineRight] = c;
    saveGameData();
  }
  // Reads the heights in memory. Tests that care whether a pull was also stored check the file
  // with fileLine.
  std::vector<int> heights() const {
    return {gameData[slot::kVineLeft].integer(), gameData[slot::kVineMiddle].integer(),
            gameData[slot::kVineRight].integer()};
  }
  // Goes in through the cave, as a player does, so it reaches the puzzle only while the vines
  // there still respond. With a solving arrangement stored and the rock seen, the wait ends before
  // the lid is marked raised.
  void openPuzzle() {
    continueIn(scene::kCave2);
    tap(kVines, 1500);
  }
  // A pull on a vine, then the wait until the next one is taken.
  void pull(int vine) { tap(kColumn[vine], 350); }
  bool holdsKey() const { return std::find(inv.begin(), inv.end(), invName(item::kOrnateKey)) != inv.end(); }
};

// The pending flag has to outlive the approach and a restart, because the landing uses it to
// decide whether the boat arrives, and clears it on entry.
TEST_F(Island, TheFirstJourneyPassesTheApproachAndTheBoatArrivesAtTheLanding) {
  gameData[slot::kBoatArrivalPending] = true;
  saveGameData();
  arriveAt(scene::kApproach);
  EXPECT_TRUE(kit::isOn(slot::kBoatArrivalPending)) << "the approach leaves the arrival to the landing";
  EXPECT_GT(busy, 0);
  // Closed during the approach, the game continues in it and lands all the same.
  restart();
  // The approach starts afresh after the restart: it still shows at 1500 and has given way to the
  // landing by 2500, without a tap.
  continueIn(scene::kApproach);
  run(1500);
  EXPECT_EQ(scene(), scene::kApproach);
  run(1000);
  EXPECT_EQ(scene(), scene::kIsland1);
  EXPECT_FALSE(kit::isOn(slot::kBoatArrivalPending));
  run(1100);
  EXPECT_GT(busy, 0) << "the boat rises from below";
  ASSERT_NE(picture(kLandingBoat), nullptr);
  // Y grows downwards, so a value above 320 means the boat is still below its resting place.
  EXPECT_GT(picture(kLandingBoat)->y, 320);
  run(2000);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(picture(kLandingBoat)->y, 320);
  EXPECT_TRUE(playing(sfx::kWaves));
  EXPECT_EQ(userSettings[setting::kMapLocation], 104);
  // The way back is the boat's console.
  tap(kBottom);
  EXPECT_EQ(scene(), boat::scene::kConsole);
  EXPECT_FALSE(playing(sfx::kWaves));
  back();
  EXPECT_EQ(scene(), scene::kIsland1);
  EXPECT_EQ(busy, 0) << "no second arrival";
}

TEST_F(Island, TheWalkRoundTheIslandAndItsCloseUps) {
  continueIn(scene::kIsland1);
  tap(kInland);
  ASSERT_EQ(scene(), scene::kIsland2);
  tap(kChest);
  ASSERT_EQ(scene(), scene::kChestClosed);
  tap(kWholePicture);
  EXPECT_EQ(banner(), text::kChestShut);
  back();
  tap(kOnward);
  ASSERT_EQ(scene(), scene::kIsland3);
  // Entering kIsland4 is what sets this flag, not opening the rock's close-up, so it must still be
  // off one scene earlier. The vine puzzle depends on it.
  EXPECT_FALSE(kit::isOn(slot::kIslandRockVisited));
  tap(kLeftWay);
  ASSERT_EQ(scene(), scene::kIsland4);
  EXPECT_TRUE(kit::isOn(slot::kIslandRockVisited));
  EXPECT_EQ(fileLine("gamedata.txt", slot::kIslandRockVisited), "true");
  tap(kRockSpot);
  ASSERT_EQ(scene(), scene::kRock);
  tapDesign(480, 320);
  EXPECT_EQ(banner(), 0) << "the rock shows no text";
  // Opening the rock also gives a journal page, and the long wait lets that finish before the list
  // is compared.
  settle(6000);
  EXPECT_EQ(unlockedJournalPages, std::vector<std::string>{"page8"});
  back();
  tap(kBottom);
  ASSERT_EQ(scene(), scene::kIsland3);
  tap(kCaveMouth);
  ASSERT_EQ(scene(), scene::kCave1);
  // Five walks so far: to kIsland2, kIsland3, kIsland4, back to kIsland3 and into kCave1. The
  // chest and rock close-ups, and the ways out of them, add nothing to the count.
  EXPECT_EQ(starts(sfx::kDirtPath), 5);
  tap(kDeeper);
  ASSERT_EQ(scene(), scene::kCave2);
  tap(kWayOn);
  ASSERT_EQ(scene(), scene::kCave3);
  EXPECT_EQ(starts(sfx::kCave), 2);
  for (const char* back : {scene::kCave2, scene::kCave1, scene::kIsland3}) {
    tap(kBottom);
    EXPECT_EQ(scene(), back);
  }
  // Looks for these seven places in any order and allows others in the list. 104 is the one the
  // landing also makes the current map location.
  for (int at : {122, 123, 132, 141, 131, 113, 104})
    EXPECT_NE(std::find(unlockedMapLocations.begin(), unlockedMapLocations.end(), at), unlockedMapLocations.end()) << at;
}

TEST_F(Island, TheVinesCycleAndCountOnlyOnceTheRockWasSeen) {
  EXPECT_EQ(heights(), (std::vector<int>{2, 3, 1})) << "a new game's vines are not the solution";
  // One pull short of the solution 1, 1, 3: the right vine goes from 2 to 3.
  heights(1, 1, 2);
  openPuzzle();
  ASSERT_EQ(scene(), scene::kVinePuzzle);
  EXPECT_EQ(busy, 0);
  pull(2);
  EXPECT_EQ(heights(), (std::vector<int>{1, 1, 3}));
  EXPECT_EQ(fileLine("gamedata.txt", slot::kVineRight), "3");
  EXPECT_EQ(busy, 0);
  EXPECT_FALSE(kit::isOn(slot::kChestLidRaised)) << "before the rock, no arrangement solves";
  // Heights step up by one and wrap after 3, so three pulls take the middle vine through 2 and 3
  // back to 1. That completes the arrangement a second time, again without effect before the rock.
  pull(1);
  pull(1);
  pull(1);
  EXPECT_EQ(heights(), (std::vector<int>{1, 1, 3})) << "1, 2, 3, 1";
  EXPECT_FALSE(kit::isOn(slot::kChestLidRaised));
  // Input returns before a vine has stopped moving, so positions are read only after this wait.
  // Height 1 rests at -90 and height 3 at 330.
  settle(2000);
  const auto vines = pictures(kVine);
  ASSERT_EQ(vines.size(), 3u);
  EXPECT_EQ(vines[0]->y, -90);
  EXPECT_EQ(vines[2]->y, 330);
  back();

  // Seen the rock, the stored arrangement solves at the next opening.
  gameData[slot::kIslandRockVisited] = true;
  saveGameData();
  openPuzzle();
  ASSERT_EQ(scene(), scene::kVinePuzzle);
  EXPECT_GT(busy, 0);
  run(1200);
  EXPECT_TRUE(kit::isOn(slot::kChestLidRaised));
  // Hints are numbered from 1 but stored from index 0. A 0 marks one as removed, a 1 as still
  // available.
  EXPECT_EQ(removedHints[hint::kVines - 1], 0);
  EXPECT_GT(busy, 0);
  run(1800);
  ASSERT_EQ(scene(), scene::kIsland2);
  // The lid lifts, and the player is back in the cave.
  EXPECT_TRUE(kit::isOn(slot::kLidLiftShown));
  EXPECT_GT(busy, 0);
  run(4600);
  EXPECT_EQ(scene(), scene::kCave2);
  EXPECT_EQ(busy, 0);
  tap(kVines);
  EXPECT_EQ(scene(), scene::kCave2) << "solved: the vines open nothing";
}

// Here the rock is seen beforehand, so the arrangement is checked on the pull itself rather than
// on opening the puzzle.
TEST_F(Island, ATapSolvesWhenItCompletesTheArrangement) {
  gameData[slot::kIslandRockVisited] = true;
  heights(1, 1, 2);
  openPuzzle();
  tapDesign(kColumn[2].x, kColumn[2].y);
  // Checked before any time runs: the tap itself takes the hold on input.
  EXPECT_EQ(busy, 1);
  run(350);
  EXPECT_TRUE(kit::isOn(slot::kChestLidRaised));
  // Were this pull taken, the left vine would go from 1 to 2 and undo the solution while the scene
  // is about to change.
  tap(kColumn[0], 100);
  EXPECT_EQ(heights(), (std::vector<int>{1, 1, 3})) << "solved: taps move nothing";
  run(2000);
  EXPECT_EQ(scene(), scene::kIsland2);
}

TEST_F(Island, LeavingMidSwingStopsTheVines) {
  openPuzzle();
  tap(kColumn[0], 400);
  // Takes shared ownership of the picture, so its position can still be read after the puzzle
  // scene has been left.
  const auto vine = pictures(kVine)[0]->shared_from_this();
  EXPECT_EQ(busy, 0) << "the next tap is taken 300 ms after one";
  tapElement(Hud::Element::Back);
  run(20);
  const double y = vine->y;
  EXPECT_NE(y, -90) << "it was still swinging";
  run(500);
  EXPECT_EQ(vine->y, y) << "the swing ended with the way out";
  settle();
  EXPECT_EQ(scene(), scene::kCave2);
  EXPECT_EQ(busy, 0);
}

// The outer chains are placed by their own vine's height: a left vine at 1, 2 or 3 puts the left
// chain at y 129, 156 or 185, and a right vine at 1 or 3 puts the right chain at 118 or 170. The
// cave is entered again for every case, so the chains are placed from the new heights.
TEST_F(Island, TheChainsInTheCaveFollowTheVines) {
  struct Case {
    int a, b, c;
    eng::Point left, right;
  } cases[] = {{1, 1, 1, {822, 129}, {909, 118}}, {2, 3, 1, {827, 156}, {909, 118}}, {3, 2, 3, {831, 185}, {919, 170}}};
  for (const auto& c : cases) {
    heights(c.a, c.b, c.c);
    continueIn(scene::kCave2);
    const auto chains = pictures(kChain);
    ASSERT_EQ(chains.size(), 3u);
    EXPECT_EQ(chains[0]->x, c.left.x);
    EXPECT_EQ(chains[0]->y, c.left.y);
    EXPECT_EQ(chains[2]->x, c.right.x);
    EXPECT_EQ(chains[2]->y, c.right.y);
  }
}

TEST_F(Island, TheLidLiftSurvivesARestartAndTheChestGivesTheTorchOnce) {
  // Raised but not yet shown is the state that makes kIsland2 play the lift on entry.
  gameData[slot::kChestLidRaised] = true;
  saveGameData();
  continueIn(scene::kIsland2);
  // Marked as shown when the lift starts, not when it ends. That is why the restart 1000 later, in
  // the middle of it, does not bring it back.
  EXPECT_TRUE(kit::isOn(slot::kLidLiftShown));
  run(1000);
  restart();
  continueIn(scene::kIsland2);
  EXPECT_EQ(busy, 0) << "the lift is not played again";
  tap(kChest);
  // The same spot opened kChestClosed before the lid was raised; the flag chooses the scene.
  ASSERT_EQ(scene(), scene::kChest);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kUnlitTorch));
  EXPECT_EQ(banner(), text::kTorchTaken);
  back();
  tap(kChest);
  EXPECT_EQ(scene(), scene::kIsland2) << "the chest is empty";
}

TEST_F(Island, TheOrnateDoorTakesOnlyItsKeyAndHoldsInputWhileItTurns) {
  updateInventory(item::kOrnateKey);
  // Item 5 serves as a wrong item. Using it must give one of the banners 1 to 3 and leave the door
  // locked.
  updateInventory(5);
  settle();
  continueIn(scene::kCave3);
  tap(kDoor);
  ASSERT_EQ(scene(), scene::kCaveDoor);
  tap(kWholePicture);
  EXPECT_EQ(banner(), text::kDoorLocked);
  use(5, kWholePicture);
  EXPECT_GE(banner(), 1);
  EXPECT_LE(banner(), 3);
  EXPECT_FALSE(kit::isOn(slot::kCaveDoorUnlocked));
  select(item::kOrnateKey);
  tapDesign(480, 320);
  EXPECT_EQ(busy, 1) << "held from the tap";
  // The key is spent and the door unlocked at the tap, before the turning is seen. A game closed
  // in between therefore never has the key gone and the door still locked.
  EXPECT_FALSE(holdsKey());
  EXPECT_TRUE(kit::isOn(slot::kCaveDoorUnlocked));
  EXPECT_EQ(removedHints[hint::kTreasureChamber - 1], 0);
  run(100);
  tapElement(Hud::Element::Back);
  run(100);
  EXPECT_EQ(scene(), scene::kCaveDoor) << "the back button waits for the key";
  run(1400);
  EXPECT_EQ(scene(), scene::kCave3);
  // The door rises; closed meanwhile, the game finds it open.
  EXPECT_TRUE(kit::isOn(slot::kCaveDoorOpeningShown));
  EXPECT_GT(busy, 0);
  run(2000);
  EXPECT_LT(picture(kCaveDoorPicture)->y, 250) << "rising";
  restart();
  continueIn(scene::kCave3);
  EXPECT_EQ(busy, 0);
  // Once the opening has been shown, the door is hidden on entry instead of being placed at the
  // end of its rise.
  EXPECT_EQ(picture(kCaveDoorPicture)->alpha, 0);
  tap(kDoor);
  EXPECT_EQ(scene(), scene::kCave4);
  tap(kBottom);
  EXPECT_EQ(scene(), scene::kCave3);
  continueIn(scene::kCave2);
  EXPECT_EQ(picture("images/wh_secretislandcave2_dooropen.jpg")->alpha, 1);
}

TEST_F(Island, AGameClosedWhileTheKeyTurnsFindsTheDoorUnlocked) {
  updateInventory(item::kOrnateKey);
  settle();
  continueIn(scene::kCave3);
  tap(kDoor);
  select(item::kOrnateKey);
  tapDesign(480, 320);
  // Still inside the turn, which leaves kCaveDoor by itself within 1600 of the tap. The opening
  // has not been marked as shown yet, so the next visit to kCave3 plays it.
  run(700);
  EXPECT_EQ(scene(), scene::kCaveDoor) << "the key still turns";
  restart();
  EXPECT_FALSE(holdsKey());
  continueIn(scene::kCave3);
  EXPECT_GT(busy, 0) << "the door rises on the next visit";
  run(4100);
  EXPECT_EQ(busy, 0);
  tap(kDoor);
  EXPECT_EQ(scene(), scene::kCave4);
}

TEST_F(Island, TheDoorRisesOnceAndInputReturns) {
  gameData[slot::kCaveDoorUnlocked] = true;
  continueIn(scene::kCave3);
  EXPECT_GT(busy, 0);
  run(4100);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(picture(kCaveDoorPicture)->y, 150);
  // The scene's group must be back at its origin once the door is up, or everything in it would
  // stay displaced.
  EXPECT_EQ(group().x, 0);
  EXPECT_EQ(group().y, 0);
}

TEST_F(Island, TheEndingTellsItsLinesAndStartsANewGame) {
  // A game well under way: items, a selection, journal pages, a hint countdown.
  for (int row : {30, 36, 45}) updateInventory(row);
  settle();
  hud_->takeNote("page8");
  settle(6000);
  gameData[slot::kCaveDoorUnlocked] = true;
  gameData[slot::kCaveDoorOpeningShown] = true;
  // Hint, countdown, current hint and selection are all moved off their starting values here, so
  // the checks after the ending can tell a real reset from values that never changed.
  removedHints[0] = 0;
  saveGameData();
  hintTimeRemaining = 120000;
  hud_->decrementHint();
  currentHint = 5;
  continueIn(scene::kCave4);
  select(36);
  tap(kWholePicture, 100);
  ASSERT_EQ(scene(), scene::kFinale);
  EXPECT_EQ(hudstate, 4);
  run(2000);
  EXPECT_EQ(banner(), text::kFirstEndingLine);
  // A press while the button still fades in does nothing.
  run(1550);
  // The button's height is given without the screen's vertical shift, so the shift is added for a
  // direct tap.
  tapDesign(kit::kButtonX, kit::kButtonY + yShift);
  run(50);
  EXPECT_EQ(talk().line(), 1);
  for (int press = 1; press <= 10; ++press) {
    pressContinue();
    EXPECT_EQ(talk().line(), press + 1);
    for (int p = 1; p <= 8; ++p)
      EXPECT_EQ(talk().picture(size_t(p)).alpha > 0, p <= press - 2) << "press " << press << ", picture " << p;
    run(2100);
    EXPECT_EQ(banner(), text::kFirstEndingLine + press);
  }
  EXPECT_EQ(banner(), text::kLastEndingLine);
  // The eleventh press has no line left to show, so it ends the story and resets the game.
  pressContinue();
  settle(3000);
  EXPECT_EQ(scene(), scene::kOtherGames);
  EXPECT_TRUE(isOtherGames2);
  EXPECT_EQ(hudstate, 2);

  // Nothing of the finished game is left.
  const Slots fresh = defaultGameData();
  // Slots count from 1 up to and including kCount.
  for (int i = 1; i <= wh::slot::kCount; ++i) EXPECT_EQ(gameData[i], fresh[i]) << "slot " << i;
  EXPECT_EQ(inv, (std::vector<std::string>{invName(1), invName(87), invName(49)}));
  EXPECT_EQ(hud_->icons().size(), 3u);
  EXPECT_EQ(currentInv, "");
  EXPECT_EQ(currentInventoryPop, "");
  EXPECT_TRUE(unlockedJournalPages.empty());
  // More time passes before the hint clock is read, so a countdown that was still running would
  // show.
  settle(3000);
  EXPECT_EQ(hintTimeRemaining, 0);
  EXPECT_FALSE(hintIsDecrementing);
  EXPECT_EQ(fileLine("hinttimeremaining.txt", 1), "0");
  EXPECT_EQ(currentHint, 1);
  EXPECT_EQ(std::count(removedHints.begin(), removedHints.end(), 1), long(removedHints.size()));
  EXPECT_EQ(userSettings[setting::kStorySeen], false);
  EXPECT_EQ(fileLine("gamedata.txt", slot::kCaveDoorUnlocked), "false");
  // A new game holds three items, so the file's fourth line must be empty, with nothing left from
  // the longer old list.
  EXPECT_EQ(fileLine("inventory.txt", 4), "");

  // A restart there offers a new game, not the other-games screen's way to the credits.
  restart();
  EXPECT_FALSE(isOtherGames2);
  EXPECT_EQ(userSettings[setting::kStorySeen], false);
  EXPECT_EQ(userSettings[setting::kContinueScene], "wh_library_exterior");
}

TEST_F(Island, AGameClosedDuringTheEndingContinuesInTheTreasureChamber) {
  continueIn(scene::kCave4);
  tap(kWholePicture);
  ASSERT_EQ(scene(), scene::kFinale);
  pressContinue();
  pressContinue();
  restart();
  // The place to continue stays the chamber while the finale runs, so the ending is begun again
  // from there and not resumed at a line.
  EXPECT_EQ(userSettings[setting::kContinueScene], scene::kCave4);
  continueIn(scene::kCave4);
  tap(kBottom);
  EXPECT_EQ(scene(), scene::kCave3) << "the chamber's way back";
}

}  // namespace
}  // namespace wh::test
