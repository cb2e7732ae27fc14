// The seashell shop as a player meets it: the front's hour gate, the owner's answer by stage, item
// and hour, the two trades with their talks, the overlays that show them, and the talks a trade
// still owes after the game was closed during them.
#include <gtest/gtest.h>

#include "world/coast/seashell.h"
#include "world/coast/tests/coast_fixture.h"
#include "world/kit/condition.h"

namespace wh::test {
namespace {

using namespace coast::seashell;

// Plays the shop by the owner's stage, the two trade flags and the clock. A trade takes the item
// and sets its flag at the touch, but the stage follows only when the talk has been heard. Between
// the two, flag and stage disagree, and the owner reads this as a talk still owed and opens it
// again. The ticket and the flashlight then wait in close-ups of their own, and taking each moves
// the stage once more.
constexpr eng::Point kDoor{860, 240}, kOwner{650, 240}, kShelves{150, 500}, kBeach{10, 165};
// An item neither trade takes, used wherever the tests need something else in hand.
constexpr int kCracker = 25;

class Seashell : public CoastPlace {
 protected:
  Seashell()
      : CoastPlace(TownSetup{.neighbours = {scene::kCandyShop, scene::kDiner}, .talkSettlesFirst = true}) {}
  int stageNow() const { return gameData[slot::kSeashellOwnerStage].integer(); }
  // Writes together everything the owner's answer depends on, so that no value from an earlier
  // round slips into the next. The default clock lies before closing time.
  void state(int stage, bool sandDollarGiven, bool lobsterGiven, const char* clock = "7:00") {
    gameData[slot::kSeashellOwnerStage] = stage;
    gameData[slot::kSandDollarGiven] = sandDollarGiven;
    gameData[slot::kBlueLobsterGiven] = lobsterGiven;
    gameData[slot::kClock] = clock;
    saveGameData();
  }
};

TEST_F(Seashell, TheDoorOpensOnlyBeforeNine) {
  // 8:59 and 9:00 stand on either side of the limit. The last case must be a closed one: it leaves
  // the player outside, where the touch on the beach below starts.
  struct Case {
    const char* clock;
    bool opens;
  } cases[] = {{"5:00", true}, {"8:59", true}, {"9:00", false}, {"10:00", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clock);
    gameData[slot::kClock] = c.clock;
    continueIn(scene::kExterior);
    EXPECT_EQ(userSettings[setting::kMapLocation], 121);
    tapDesign(kDoor.x, kDoor.y);
    // Read before settling, while the refusal is still fresh from the touch.
    if (!c.opens) {
      EXPECT_EQ(banner(), text::kClosed);
    }
    settle();
    EXPECT_EQ(scene(), c.opens ? scene::kInterior : scene::kExterior);
  }
  tap(kBeach);
  EXPECT_EQ(scene(), scene::kDiner);
}

TEST_F(Seashell, TheCookShowsAtTheFrontOnceHeIsOutside) {
  for (bool outside : {false, true}) {
    gameData[slot::kCookOutside] = outside;
    continueIn(scene::kExterior);
    // The overlay exists either way, so both its visibility and its alpha decide whether the cook
    // can be seen.
    EXPECT_EQ(place().overlay(0).isVisible && place().overlay(0).alpha > 0, outside);
  }
}

TEST_F(Seashell, TheOwnerAnswersByStageItemAndHour) {
  struct Case {
    int stage;
    bool sandDollarGiven, lobsterGiven;
    int item;  // 0: nothing selected
    int text;  // shown at the touch, 0: none
    const char* opens;  // the scene it leads to, "" for none
  } cases[] = {
      {1, false, false, 0, 0, scene::kTalk1},
      {1, false, false, item::kSandDollar, 0, scene::kTalk3},
      {1, false, false, item::kBlueLobster, kNoEffect, ""},
      {1, false, false, kCracker, kNoEffect, ""},
      {2, false, false, 0, text::kBringSandDollar, ""},
      {2, false, false, item::kSandDollar, 0, scene::kTalk3},
      {2, false, false, item::kBlueLobster, kNoEffect, ""},
      {3, true, false, 0, 0, scene::kTicket},
      {3, true, false, kCracker, 0, scene::kTicket},
      {4, true, false, 0, text::kBringLobster, ""},
      {4, true, false, item::kSandDollar, kNoEffect, ""},
      {4, true, false, item::kBlueLobster, 0, scene::kTalk6},
      {4, true, false, kCracker, kNoEffect, ""},
      {5, true, true, 0, 0, scene::kFlashlight},
      {5, true, true, kCracker, 0, scene::kFlashlight},
      {6, true, true, 0, text::kThanks, ""},
      {6, true, true, kCracker, text::kThanks, ""},
      // A trade whose talk was cut short opens that talk first, whatever is held.
      {1, true, false, 0, 0, scene::kTalk3},
      {2, true, false, kCracker, 0, scene::kTalk3},
      {4, true, true, 0, 0, scene::kTalk6},
      {4, true, true, kCracker, 0, scene::kTalk6},
  };
  // The nine o'clock limit holds for the door alone: once inside, the same table must pass on both
  // sides of it.
  for (const char* clock : {"6:00", "9:30"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << clock << ", stage " << c.stage << ", item " << c.item
                                        << (c.sandDollarGiven ? ", sand dollar given" : "")
                                        << (c.lobsterGiven ? ", lobster given" : ""));
      // Refused items stay in the satchel, so it is emptied before the next case.
      inv.clear();
      state(c.stage, c.sandDollarGiven, c.lobsterGiven, clock);
      if (c.item) give(c.item);
      continueIn(scene::kInterior);
      if (c.item) select(c.item);
      tapDesign(kOwner.x, kOwner.y);
      EXPECT_NE(banner(), text::kShop) << "the shop's own text never comes with the owner's";
      expectText(c.text);
      settle();
      EXPECT_EQ(scene(), *c.opens ? c.opens : scene::kInterior);
      // Only a trade made by this very touch may take the item. A cracker held while an owed talk
      // opens again is kept, although the same scene appears.
      const bool traded = (c.item == item::kSandDollar && !c.sandDollarGiven && c.opens == scene::kTalk3) ||
                          (c.item == item::kBlueLobster && c.opens == scene::kTalk6);
      if (c.item) {
        EXPECT_EQ(holds(c.item), !traded);
      }
      EXPECT_EQ(stageNow(), c.stage) << "the stage moves only at a talk's end";
    }
  }
}

// The shelves do not refuse a selected item as the owner may: they give the shop's text and leave
// the item alone.
TEST_F(Seashell, TheShopAroundTheOwnerSpeaksWithAnyItem) {
  give(kCracker);
  continueIn(scene::kInterior);
  select(kCracker);
  tap(kShelves);
  EXPECT_EQ(banner(), text::kShop);
  EXPECT_TRUE(holds(kCracker));
}

TEST_F(Seashell, BothTradesAlongTheChainWithWhatTheShopShows) {
  struct Shown {
    bool sandDollar, ticket, flashlight, lobster;
  };
  // The overlays are told apart by their order: sand dollar, ticket, flashlight, lobster. What was
  // traded in stays on show, while the ticket and the flashlight vanish once taken.
  auto shows = [this](Shown s) {
    EXPECT_EQ(place().overlay(0).alpha > 0, s.sandDollar);
    EXPECT_EQ(place().overlay(1).alpha > 0, s.ticket);
    EXPECT_EQ(place().overlay(2).alpha > 0, s.flashlight);
    EXPECT_EQ(place().overlay(3).alpha > 0, s.lobster);
  };
  continueIn(scene::kInterior);
  shows({false, false, false, false});
  tap(kOwner);
  ASSERT_EQ(scene(), scene::kTalk1);
  hearToTheEnd();
  EXPECT_EQ(stageNow(), stage::kAwaitsSandDollar);
  EXPECT_EQ(scene(), scene::kInterior);

  give(item::kSandDollar);
  select(item::kSandDollar);
  // Touched without settling, to see the flag set and touches held back before the talk opens.
  tapDesign(kOwner.x, kOwner.y);
  EXPECT_TRUE(kit::isOn(slot::kSandDollarGiven));
  EXPECT_EQ(removedHints[hint::kSandDollar - 1], 0);
  EXPECT_GT(busy, 0);
  settle();
  ASSERT_EQ(scene(), scene::kTalk3);
  EXPECT_EQ(hudstate, 4);
  hearToTheEnd();
  EXPECT_EQ(stageNow(), stage::kTicketWaits);
  EXPECT_EQ(scene(), scene::kTicket);
  EXPECT_EQ(starts(sfx::kPlaceSandDollar), 1);
  // Left without the ticket: the owner opens its close-up again.
  back();
  ASSERT_EQ(scene(), scene::kInterior);
  shows({true, true, false, false});
  tap(kOwner);
  EXPECT_EQ(scene(), scene::kTicket);
  tap(kWholePicture, 3000);
  // Taking the ticket moves the stage, not the talk after it: it is kAwaitsLobster before kTalk4
  // and still so at its end.
  EXPECT_EQ(stageNow(), stage::kAwaitsLobster);
  ASSERT_EQ(scene(), scene::kTalk4);
  hearToTheEnd();
  EXPECT_EQ(scene(), scene::kInterior);
  EXPECT_EQ(stageNow(), stage::kAwaitsLobster);
  shows({true, false, false, false});

  give(item::kBlueLobster);
  use(item::kBlueLobster, kOwner);
  ASSERT_EQ(scene(), scene::kTalk6);
  hearToTheEnd();
  EXPECT_EQ(stageNow(), stage::kFlashlightWaits);
  ASSERT_EQ(scene(), scene::kFlashlight);
  // Leaving the flashlight behind loses nothing: it shows in the shop, and the owner opens its
  // close-up again.
  back();
  shows({true, false, true, true});
  tap(kOwner);
  ASSERT_EQ(scene(), scene::kFlashlight);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kUvFlashlight));
  EXPECT_EQ(banner(), text::kFlashlightTaken);
  EXPECT_EQ(stageNow(), stage::kDone);
  back();
  EXPECT_EQ(scene(), scene::kInterior);
  shows({true, false, false, true});
  tap(kOwner);
  EXPECT_EQ(banner(), text::kThanks);
}

TEST_F(Seashell, ATradeCutShortByAClosedGameOpensItsTalkAgain) {
  struct Case {
    int stage;
    int item;
    const char* talk;
    int storedAfter;
  } cases[] = {
      {stage::kFirstTalk, item::kSandDollar, scene::kTalk3, stage::kTicketWaits},
      {stage::kAwaitsLobster, item::kBlueLobster, scene::kTalk6, stage::kFlashlightWaits},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.talk);
    // The lobster's trade comes later in the chain, so its case starts with the sand dollar
    // already given. The first case starts without.
    state(c.stage, c.stage > stage::kAwaitsSandDollar, false);
    give(c.item);
    continueIn(scene::kInterior);
    use(c.item, kOwner);
    ASSERT_EQ(scene(), c.talk);
    // One press goes into the talk without ending it, so the flag is stored but the stage is not
    // yet moved.
    pressContinue();
    restart();
    continueIn(scene::kInterior);
    EXPECT_EQ(stageNow(), c.stage);
    // Nothing is selected now: the item was spent before the restart, and the owed talk must open
    // without it.
    tap(kOwner);
    ASSERT_EQ(scene(), c.talk);
    hearToTheEnd();
    EXPECT_EQ(stageNow(), c.storedAfter);
  }
}

TEST_F(Seashell, TheOwnersStageReadsBackOnlyFromOneToSix) {
  // 0 and 7 lie just outside the valid stages and -1 below zero. All three read back as 1, the
  // first talk, while 3 comes through unchanged.
  for (int stored : {0, 7, -1, 3}) {
    SCOPED_TRACE(stored);
    gameData[slot::kSeashellOwnerStage] = stored;
    saveGameData();
    restart();
    EXPECT_EQ(stageNow(), stored == 3 ? 3 : 1);
  }
}

}  // namespace
}  // namespace wh::test
