// The tattoo parlour played as a player would: the greeting at the doorway, the inks, feeding the
// squid, the ink bottle and the room it returns to, the customer from nine, the viewfinder, and
// restarts in the middle of the chain.
#include <gtest/gtest.h>

#include "world/town/tattoo.h"
#include "world/town/tests/town_fixture.h"

namespace wh::test {
namespace {

using namespace town::tattoo;
namespace tattoo = town::tattoo;

// The tap points are built from named coordinates, so a change to those names moves the taps along
// with them.
constexpr eng::Point kDoor{kDoorX, kDoorY}, kViewfinderSpot{kViewfinderX, kViewfinderY};
constexpr eng::Point kArtist{kArtistX, kArtistY}, kDoorway{kDoorwayX, kDoorwayY};
constexpr eng::Point kTank{kSquidTankX, kSquidTankY}, kHorn{kFishHornX, kFishHornY}, kShelf{kInkShelfX, kInkShelfY};

// Shares the parlour tests' start and adds a check of the journal. The tests enter a scene, tap or
// use items by row, then read the scene name, banner row, slots and sound counts.
class Tattoo : public TownPlace {
 protected:
  Tattoo() : TownPlace({"wh_crane", "wh_fishingshack_exterior"}) {}
  // True once the page is in unlockedJournalPages. It says nothing of how often the page was
  // added.
  bool noted(const char* page) const {
    return std::find(unlockedJournalPages.begin(), unlockedJournalPages.end(), page) != unlockedJournalPages.end();
  }
};

TEST_F(Tattoo, ANewGameStartsTheChainAtItsFirstStage) {
  const Slots fresh = defaultGameData();
  // The slots are written as plain numbers and read from fresh defaults, not from the running
  // game, so renumbering a slot constant cannot hide a changed starting value.
  for (int s : {199, 290, 291, 292, 293, 439}) EXPECT_EQ(fresh[s], false) << "slot " << s;
  EXPECT_EQ(fresh[289], 1);
}

// The clock is not set at first, so the door is refused at the new game's own hour. The later
// visit sets 6:00, the first minute at which the door must open.
TEST_F(Tattoo, TheBoardwalkDoorOpensAtSixAndOnlyItLeavesTheWaterBehind) {
  continueIn(town::scene::kTattooParlorExterior);
  EXPECT_EQ(userSettings[setting::kMapLocation], kExteriorMapLocation);
  ASSERT_TRUE(playing(sfx::kWater));
  tap(kDoor);
  EXPECT_EQ(banner(), text::kParlourClosed);
  EXPECT_EQ(scene(), town::scene::kTattooParlorExterior);
  EXPECT_TRUE(playing(sfx::kWater));

  tap(kViewfinderSpot);
  ASSERT_EQ(scene(), scene::kViewfinder);
  EXPECT_EQ(starts(sfx::kBoardwalk), 1);
  EXPECT_TRUE(playing(sfx::kWater)) << "the viewfinder keeps the water";
  back();
  tap(kBottom);
  EXPECT_EQ(scene(), town::scene::kCrane);
  EXPECT_TRUE(playing(sfx::kWater));

  // The walk above ended at the crane, so the street is entered afresh with the new hour before
  // the door is tried again.
  gameData[2] = "6:00";
  continueIn(town::scene::kTattooParlorExterior);
  tap(kDoor);
  ASSERT_EQ(scene(), scene::kFrontRoom);
  EXPECT_EQ(starts(sfx::kDoorIn), 1);
  EXPECT_FALSE(playing(sfx::kWater));
  tap(kBottom);
  EXPECT_EQ(scene(), town::scene::kTattooParlorExterior);
  EXPECT_EQ(starts(sfx::kDoorOut), 1);
}

TEST_F(Tattoo, TheChainFromTheGreetingToTheInkByTheFishHorn) {
  give(item::kOrangeRoughy);
  // Row 1 serves as the wrong item throughout; using it where another item is wanted shows banner
  // row 1.
  give(1);
  continueIn(scene::kFrontRoom);
  // Hints are numbered from 1 and the array from 0, hence the minus one. A marked hint holds 0.
  EXPECT_EQ(removedHints[hint::kVisitTheParlour - 1], 0) << "marked on every visit";

  // The artist stops the player at the doorway until the greeting.
  tap(kDoorway);
  ASSERT_EQ(scene(), scene::kArtist1);
  EXPECT_EQ(hudstate, 4);
  hearToTheEnd();
  EXPECT_TRUE(gameData[slot::kTattooGreetingHeard].truthy());
  ASSERT_EQ(scene(), scene::kFrontRoom);
  tap(kArtist);
  EXPECT_EQ(banner(), text::kGreeting);
  tap(kDoorway);
  ASSERT_EQ(scene(), scene::kBackRoom);
  EXPECT_EQ(starts(sfx::kIndoors), 1);

  // The squid tank only speaks; the ink shelf leads to the talk about the inks, whatever is held.
  tap(kTank);
  ASSERT_EQ(scene(), scene::kSquidTank);
  // Holding an item makes no difference here: the tank's own text appears, not the wrong-item row
  // 1.
  use(1, kWholePicture);
  EXPECT_EQ(banner(), text::kSquidTank);
  back();
  // Entering the front room has already set this to 0. Putting 1 back makes the later check prove
  // that the talk about the inks marks the hint too, since the player does not pass through the
  // front room in between.
  removedHints[hint::kVisitTheParlour - 1] = 1;
  tap(kShelf);
  ASSERT_EQ(scene(), scene::kInkShelf);
  use(1, kWholePicture);
  ASSERT_EQ(scene(), scene::kArtist2);
  hearToTheEnd();
  EXPECT_EQ(gameData[slot::kTattooStage], stage::kInksExplained);
  EXPECT_EQ(removedHints[hint::kVisitTheParlour - 1], 0);
  ASSERT_EQ(scene(), scene::kBackRoom);
  tap(kShelf);
  EXPECT_EQ(scene(), scene::kBackRoom) << "the shelf has said its piece";

  // The fish horn tells apart no item, a wrong one and the roughy.
  tap(kHorn);
  ASSERT_EQ(scene(), scene::kFishHorn);
  tap(kWholePicture);
  EXPECT_EQ(banner(), text::kFishHorn);
  use(1, kWholePicture);
  EXPECT_EQ(banner(), 1);
  // A copy of the text, so that the comparison after the feeding is with the clock as it stood
  // before.
  const std::string clock = gameData[2].text();
  select(item::kOrangeRoughy);
  tapDesign(kWholePicture.x, kWholePicture.y);
  // Later moments are counted from the hand-over. The item, slot, hint and sound must all have
  // changed at once, while the talk is still more than two seconds away.
  const double t0 = now();
  EXPECT_FALSE(holds(item::kOrangeRoughy));
  EXPECT_TRUE(gameData[slot::kSquidFed].truthy());
  EXPECT_EQ(removedHints[hint::kFeedTheSquid - 1], 0);
  EXPECT_EQ(gameData[2].text(), clock) << "feeding adds no minutes";
  EXPECT_EQ(starts(sfx::kFeedSquid), 1);
  EXPECT_EQ(busy, 1);
  until(t0, 2200);
  EXPECT_EQ(scene(), scene::kFishHorn);
  tapElement(Hud::Element::Back);
  // One frame is enough for the press to be handled, yet leaves the test short of the 2350 ms
  // mark. The talk must open between 2200 and 2350 ms.
  headless_.frame();
  EXPECT_EQ(scene(), scene::kFishHorn) << "not even the back button while the fish falls";
  until(t0, 2350);
  ASSERT_EQ(scene(), scene::kArtist3);
  EXPECT_EQ(hudstate, 4);
  settle();
  hearToTheEnd();
  EXPECT_EQ(gameData[slot::kTattooStage], stage::kInkWaiting);
  ASSERT_EQ(scene(), scene::kInkBottle);
  EXPECT_EQ(hudstate, 5);

  // The ink, then the last talk back to the back room.
  select(1);
  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_TRUE(holds(item::kSquidInk));
  EXPECT_EQ(banner(), text::kInkTaken);
  EXPECT_EQ(place().overlay(0).alpha, 1);
  EXPECT_EQ(busy, 1);
  // The two advances add up: at 1450 ms the bottle still stands, at 1550 ms the talk has opened.
  headless_.advance(1450);
  EXPECT_EQ(scene(), scene::kInkBottle);
  headless_.advance(100);
  ASSERT_EQ(scene(), scene::kArtist4);
  settle();
  pressContinue();
  headless_.advance(400);
  EXPECT_EQ(talk().picture(1).alpha, 1) << "the customer comes in with the second line";
  hearToTheEnd();
  EXPECT_EQ(gameData[slot::kTattooStage], stage::kInkTaken);
  // This chain reached the bottle from the back room, so the last talk ends there. The next test
  // reaches the same bottle from the front room and must end in that room.
  EXPECT_EQ(scene(), scene::kBackRoom);
  tap(kHorn);
  EXPECT_EQ(scene(), scene::kBackRoom) << "the squid has been fed";
}

// The slots describe a game left after the squid was fed and its talk heard, but before the ink
// was taken.
TEST_F(Tattoo, TheInkBottleLeftAloneIsOpenedByTheArtistAndReturnsToTheFrontRoom) {
  gameData[slot::kTattooGreetingHeard] = true;
  gameData[slot::kInksTalkHeard] = true;
  gameData[slot::kSquidFed] = true;
  gameData[slot::kTattooStage] = stage::kInkWaiting;
  continueIn(scene::kFrontRoom);
  tap(kArtist);
  ASSERT_EQ(scene(), scene::kInkBottle);
  tap(kWholePicture);
  settle();
  ASSERT_EQ(scene(), scene::kArtist4);
  hearToTheEnd();
  EXPECT_EQ(scene(), scene::kFrontRoom);
  tap(kArtist);
  // The clock was never set here, so it is still far from nine and the customer is not due.
  EXPECT_EQ(banner(), text::kCustomerLater);
}

TEST_F(Tattoo, TheArtistAnswersByStageAndHour) {
  // Each case gives either a scene to open or a banner row; a row of 0 is not checked. Stage 3
  // appears twice and differs only in inkTaken, which decides between the bottle and the talk. At
  // stage 4, 8:58 is too early and 9:00 is just enough.
  struct Case {
    int stage;
    bool greeted, inkTaken, tattooSeen;
    const char* clock;
    const char* opens;
    int row;
  } cases[] = {
      {1, false, false, false, "6:00", scene::kArtist1, 0},
      {1, true, false, false, "6:00", nullptr, text::kGreeting},
      {2, true, false, false, "6:00", nullptr, text::kAskAboutInks},
      {3, true, false, false, "6:00", scene::kInkBottle, 0},
      // The ink taken but its talk never heard to the end (the game closed during it): the talk.
      {3, true, true, false, "6:00", scene::kArtist4, 0},
      {4, true, true, false, "8:58", nullptr, text::kCustomerLater},
      {4, true, true, false, "9:00", scene::kCustomer, 0},
      {4, true, true, true, "9:30", nullptr, text::kNothingMore},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stage << " " << c.clock);
    gameData[slot::kTattooStage] = c.stage;
    gameData[slot::kTattooGreetingHeard] = c.greeted;
    gameData[slot::kSquidInkTaken] = c.inkTaken;
    gameData[slot::kChestTattooSeen] = c.tattooSeen;
    gameData[2] = c.clock;
    // Without this, a banner left by an earlier case could satisfy the check on the row.
    hud_->clearText();
    continueIn(scene::kFrontRoom);
    tap(kArtist);
    EXPECT_EQ(scene(), c.opens ? c.opens : scene::kFrontRoom);
    if (!c.opens) {
      EXPECT_EQ(banner(), c.row);
    }
  }
}

TEST_F(Tattoo, TheCustomerShowsTheChestTattooOnce) {
  gameData[slot::kTattooGreetingHeard] = true;
  gameData[slot::kSquidInkTaken] = true;
  gameData[slot::kTattooStage] = stage::kInkTaken;
  gameData[2] = "9:10";
  continueIn(scene::kFrontRoom);
  tap(kArtist);
  ASSERT_EQ(scene(), scene::kCustomer);
  EXPECT_EQ(hudstate, 4);
  pressContinue();
  headless_.frame();
  // The page is noted as the close-up is built, before any tap.
  EXPECT_TRUE(noted(kChestTattooPage));
  EXPECT_TRUE(gameData[slot::kChestTattooSeen].truthy());
  // Seeing the tattoo moves the clock on from 9:10; the test does not fix by how much.
  EXPECT_NE(gameData[2], "9:10");
  settle(6000);
  ASSERT_EQ(scene(), scene::kChestTattoo);
  use(1, kWholePicture);
  EXPECT_EQ(banner(), text::kChestTattoo);
  back();
  ASSERT_EQ(scene(), scene::kFrontRoom);
  // The seen slot now turns the artist's answer from the customer to the closing line, although
  // stage and hour would still allow the visit.
  tap(kArtist);
  EXPECT_EQ(banner(), text::kNothingMore);
}

TEST_F(Tattoo, TheTokenShowsTheViewOnce) {
  // The hour picks the pictures: at 7:20 both the viewfinder and its view use backgrounds ending
  // in 7.
  gameData[2] = "7:20";
  give(item::kViewfinderToken);
  give(1);
  continueIn(town::scene::kTattooParlorExterior);
  tap(kViewfinderSpot);
  ASSERT_EQ(scene(), scene::kViewfinder);
  EXPECT_EQ(place().background().path, "images/wh_closeup_viewfinder_bg_7.jpg");
  tap(kWholePicture);
  EXPECT_EQ(banner(), text::kViewfinderNeedsToken);
  use(1, kWholePicture);
  EXPECT_EQ(banner(), 1);

  select(item::kViewfinderToken);
  tapDesign(kWholePicture.x, kWholePicture.y);
  // The token leaves and its slot is set at the tap, but the view waits. The flip has sounded by
  // 520 ms, the insertion by 1750 ms, and the view opens between 3150 and 3250 ms.
  const double t0 = now();
  EXPECT_FALSE(holds(item::kViewfinderToken));
  EXPECT_TRUE(gameData[slot::kViewfinderTokenIn].truthy());
  EXPECT_EQ(busy, 1);
  until(t0, 520);
  EXPECT_EQ(starts(sfx::kCoinFlip), 1);
  until(t0, 1750);
  EXPECT_EQ(starts(sfx::kInsertCoin), 1);
  until(t0, 3150);
  EXPECT_EQ(scene(), scene::kViewfinder);
  until(t0, 3250);
  ASSERT_EQ(scene(), scene::kView);
  settle(6000);
  EXPECT_TRUE(noted(kViewPage));
  EXPECT_EQ(place().background().path, "images/wh_closeup_viewfinderview_bg_7.jpg");
  back();
  ASSERT_EQ(scene(), town::scene::kTattooParlorExterior);

  tap(kViewfinderSpot);
  // A second token is given by hand to show that a used viewfinder neither takes it nor shows a
  // text; banner 0 means none.
  give(item::kViewfinderToken);
  use(item::kViewfinderToken, kWholePicture);
  EXPECT_EQ(banner(), 0);
  tap(kWholePicture);
  EXPECT_EQ(banner(), 0);
  EXPECT_TRUE(holds(item::kViewfinderToken)) << "taps do nothing once the token is in";
}

// The game closed after the token went in but before the view was shown: the token is gone, so
// a tap shows the view again until its page is noted; after that taps do nothing.
TEST_F(Tattoo, ARestartBeforeTheViewShowsItOnTheNextTap) {
  give(item::kViewfinderToken);
  continueIn(town::scene::kTattooParlorExterior);
  tap(kViewfinderSpot);
  ASSERT_EQ(scene(), scene::kViewfinder);
  select(item::kViewfinderToken);
  tapDesign(kWholePicture.x, kWholePicture.y);
  // 1000 ms is well short of the roughly 3200 ms the view needs, so the slot is set while the page
  // is not yet noted. That pair of values is what the next tap must recognise.
  run(1000);  // closed while the token drops
  ASSERT_TRUE(gameData[slot::kViewfinderTokenIn].truthy());
  restart();
  continueIn(town::scene::kTattooParlorExterior);
  ASSERT_TRUE(gameData[slot::kViewfinderTokenIn].truthy());
  EXPECT_FALSE(noted(kViewPage));
  tap(kViewfinderSpot);
  ASSERT_EQ(scene(), scene::kViewfinder);
  tap(kWholePicture, 6000);
  ASSERT_EQ(scene(), scene::kView);
  EXPECT_TRUE(noted(kViewPage));
  back();
  tap(kViewfinderSpot);
  ASSERT_EQ(scene(), scene::kViewfinder);
  // The page is noted by now, so the same tap that showed the view a moment ago leaves the
  // viewfinder standing.
  tap(kWholePicture);
  EXPECT_EQ(scene(), scene::kViewfinder);
}

// The game closed during the talk after the feeding or after the ink: the artist tells it again.
TEST_F(Tattoo, ARestartDuringAHandOverTalkTellsItAgain) {
  // Each case pairs a finished deed with the stage from before its talk ended. The stored stage is
  // the one the talk must reach once heard, so a fed squid at kInksExplained leads through
  // kArtist3 to kInkWaiting.
  struct Case {
    int doneSlot;
    int stage;
    const char* talk;
    int storedStage;
  } cases[] = {{slot::kSquidFed, stage::kInksExplained, scene::kArtist3, stage::kInkWaiting},
               {slot::kSquidInkTaken, stage::kInkWaiting, scene::kArtist4, stage::kInkTaken}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.talk);
    restart();
    // Clears the first case's slots and stage, which would otherwise carry into the second.
    resetGame();
    gameData[slot::kTattooGreetingHeard] = true;
    // Set for both cases because the ink can only follow the feeding. In the first case doneSlot
    // is this same slot, and writing it twice changes nothing.
    gameData[slot::kSquidFed] = true;
    gameData[c.doneSlot] = true;
    gameData[slot::kTattooStage] = c.stage;
    // Saved before the restart, so that the artist has to find the interrupted talk from stored
    // slots alone.
    saveGameData();
    restart();
    continueIn(scene::kFrontRoom);
    tap(kArtist);
    ASSERT_EQ(scene(), c.talk);
    hearToTheEnd();
    EXPECT_EQ(gameData[slot::kTattooStage], c.storedStage);
  }
}

}  // namespace
}  // namespace wh::test
