// The art gallery: the door's hours, the street's ways, and the owner's talks by his stage.
#include <gtest/gtest.h>

#include "world/town/tests/town_fixture.h"

namespace wh::test {
namespace {

// Plays the gallery through taps in the Shops fixture and checks the scene reached, the banner's
// text row, the sounds and the stored slots. The tests put state straight into gameData: slot 2 is
// the clock, 172 the owner's stage and 328 the open mailbox. They set it before arriving where a
// place reads it as it is built, while the long owner test carries its state from one talk to the
// next.
constexpr eng::Point kLeft{0, 240}, kDoor{470, 165}, kRight{940, 240};
constexpr eng::Point kRoom{150, 200}, kOwner{515, 340}, kPainting{800, 180};

using ArtGallery = Shops;

TEST_F(ArtGallery, TheDoorOpensUntilEightWhateverTheOwnerStage) {
  // Stage 1 appears with an open and a closed door, so the hour alone must decide; 7:59 and 8:00
  // pin the boundary.
  struct Case {
    const char* clock;
    int stage;
    bool opens;
  } cases[] = {{"5:00", 1, true}, {"7:59", 5, true}, {"8:00", 1, false}, {"9:30", 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clock);
    gameData[2] = c.clock;
    gameData[172] = c.stage;
    arriveAt("wh_artgallery_exterior");
    // Starts add up over the cases, so the count before the tap is the base for the comparison.
    const int doors = starts("wh_sfx_policedoor3");
    tap(kDoor);
    EXPECT_EQ(scene(), c.opens ? "wh_artgallery_interior" : "wh_artgallery_exterior");
    EXPECT_EQ(starts("wh_sfx_policedoor3"), doors + (c.opens ? 1 : 0));
    if (!c.opens) {
      EXPECT_EQ(banner(), 416);
    }
  }
}

TEST_F(ArtGallery, TheStreetLeadsToItsNeighboursAndShowsTheOpenMailbox) {
  for (bool open : {false, true}) {
    gameData[328] = open;
    arriveAt("wh_artgallery_interior");  // the street is built anew on each arrival
    arriveAt("wh_artgallery_exterior");
    EXPECT_EQ(place().overlay(0).alpha, open ? 1 : 0);
    EXPECT_EQ(place().background().path, "images/wh_artgallery_exterior_bg_5.jpg");
    EXPECT_EQ(userSettings[setting::kMapLocation], 20);
  }
  // The loop ended with the mailbox open. Clearing the slot and running a frame must not change
  // the overlay already built.
  gameData[328] = false;
  headless_.frame();
  EXPECT_EQ(place().overlay(0).alpha, 1) << "only as the street is built";

  struct Way {
    eng::Point where;
    const char* to;
  } ways[] = {{kLeft, "wh_tailor_exterior"}, {kRight, "wh_postoffice_exterior"}, {kBottom, "wh_library_exterior"}};
  // Expects 1, 2, 3: one footstep sound per tap, and none from arriving.
  int steps = 0;
  for (const auto& w : ways) {
    arriveAt("wh_artgallery_exterior");
    tap(w.where);
    EXPECT_EQ(scene(), w.to);
    EXPECT_EQ(starts("wh_sfx_footsteps_stone"), ++steps);
  }
}

TEST_F(ArtGallery, TheOwnerGreetsTalksAboutThePaintingAndThanksForTheLead) {
  arriveAt("wh_artgallery_interior");
  EXPECT_EQ(userSettings[setting::kMapLocation], 29);
  tap(kRoom);
  EXPECT_EQ(banner(), 351);

  // The greeting, one line: it ends at the first press.
  tap(kOwner);
  ASSERT_EQ(scene(), "wh_closeup_artgalleryowner1");
  EXPECT_EQ(hudstate, 4);
  EXPECT_EQ(banner(), 39);
  pressContinue();
  EXPECT_EQ(current<kit::Talk>().pressedButton().alpha, 1) << "pressed during the fade";
  settle();
  EXPECT_EQ(gameData[172], 2);
  ASSERT_EQ(scene(), "wh_artgallery_interior");
  EXPECT_EQ(hudstate, 5);
  tap(kOwner);
  EXPECT_EQ(banner(), 39);

  // The painting: the stage is stored before the talk opens.
  const std::string before = gameData[2].text();
  tap(kPainting);
  ASSERT_EQ(scene(), "wh_closeup_artgalleryowner2");
  // Checked while the talk is still open, in memory and in the file, so a game closed during it
  // keeps the stage.
  EXPECT_EQ(gameData[172], 3);
  EXPECT_NE(gameData[2].text(), before);
  EXPECT_EQ(fileLine("gamedata.txt", 172), "3");
  // The talk's first line is already up, so four presses bring rows 43 to 46 and the fifth, below,
  // ends it.
  for (int row = 43; row <= 46; ++row) {
    pressContinue();
    headless_.advance(2100);
    EXPECT_EQ(banner(), row);
  }
  pressContinue();
  settle();
  ASSERT_EQ(scene(), "wh_artgallery_interior");
  // The end of the talk must not move the stage on by itself.
  EXPECT_EQ(gameData[172], 3);
  tap(kOwner);
  EXPECT_EQ(banner(), 47);
  tap(kPainting);
  EXPECT_EQ(banner(), 40);

  // The painting seen at the police station: the third talk, then its line only.
  gameData[172] = 4;
  tap(kOwner);
  ASSERT_EQ(scene(), "wh_closeup_artgalleryowner3");
  EXPECT_EQ(banner(), 41);
  hearToTheEnd();
  EXPECT_EQ(gameData[172], 5);
  ASSERT_EQ(scene(), "wh_artgallery_interior");
  tap(kOwner);
  EXPECT_EQ(scene(), "wh_artgallery_interior");
  EXPECT_EQ(banner(), 41);

  tap(kBottom);
  EXPECT_EQ(scene(), "wh_artgallery_exterior");
  EXPECT_EQ(starts("wh_sfx_policedoor2"), 1);
}

TEST_F(ArtGallery, ThePaintingBeforeTheGreetingSkipsIt) {
  arriveAt("wh_artgallery_interior");
  tap(kPainting);
  ASSERT_EQ(scene(), "wh_closeup_artgalleryowner2");
  hearToTheEnd();
  tap(kOwner);
  // The painting's talk has already taken the stage to 3, past the one at which the owner greets.
  EXPECT_EQ(banner(), 47) << "the greeting is never offered";
  EXPECT_EQ(scene(), "wh_artgallery_interior");
}

TEST_F(ArtGallery, ThePaintingLeavesLaterStagesAlone) {
  // Storing 3 here, as the first tap on the painting does, would throw the owner back from 4 or 5.
  for (int stage : {4, 5}) {
    gameData[172] = stage;
    arriveAt("wh_artgallery_interior");
    tap(kPainting);
    EXPECT_EQ(banner(), 40);
    EXPECT_EQ(gameData[172], stage);
    EXPECT_EQ(scene(), "wh_artgallery_interior");
  }
}

}  // namespace
}  // namespace wh::test
