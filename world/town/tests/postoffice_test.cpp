// The post office played as a player would: the street and its mailbox, the postal clerk's chain
// at the counter (and a restart in the middle of its last talk), the back room with its desk and
// poster, the box wall and the mailbox dial.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "world/town/tests/town_fixture.h"

namespace wh::test {
namespace {

// Hotspot centres in the design space.
constexpr eng::Point kStairs{50, 240}, kDoor{900, 165}, kMailbox{600, 380};
constexpr eng::Point kClerk{580, 330}, kBackRoomDoor{220, 290};
constexpr eng::Point kDesk{275, 375}, kWallPoster{330, 140}, kBoxArea{900, 330};
constexpr eng::Point kDeskClock{480, 180}, kDeskStamps{700, 380}, kDeskCorner{100, 560};

// A walk over the wall of three rows of seven that visits each of the 21 boxes once. Every step
// goes to a box directly beside, above or below the last, for example 9 up to 2, left to 1, down
// to 8.
constexpr int kBoxOrder[] = {9, 2, 1, 8, 15, 16, 17, 10, 3, 4, 5, 6, 7, 14, 21, 20, 19, 18, 11, 12, 13};
// Ring angles in degrees for its five positions, in the order presses bring them up. kInnerAngles
// gives the arrow's angle at the same positions, so both tables must keep the same length and
// order.
constexpr double kOuterAngles[] = {0, -180, -135, -225, -45};
constexpr double kInnerAngles[] = {0, 225, 90, 180, -135};
// Offsets of buttons 1 to 8 from the dial's centre at 480, 320 while the ring stands at angle 0,
// clockwise from the top. y grows downwards, so button 1 at -231 is the uppermost.
constexpr eng::Point kButtonAt[] = {{0, -231}, {160, -161}, {230, -1},  {160, 159},
                                    {0, 229},  {-160, 159}, {-230, -1}, {-160, -161}};

// Boxes are numbered from 1 along rows of seven, 130 apart across and 170 down. The divisions are
// on whole numbers: box 9 is column 2, row 2, which gives 220, 301, and box 15 is column 1, row 3,
// which gives 90, 471.
eng::Point boxCentre(int n) { return {-40.0 + 130 * ((n - 1) % 7 + 1), -39.0 + 170 * ((n - 1) / 7 + 1)}; }

class PostOffice : public TownPlace {
 protected:
  // The items that open their pop-ups, the neighbours and the pop-ups that other work builds.
  PostOffice()
      : TownPlace(TownSetup{
            .standIns = {"wh_artgallery_exterior", "wh_baitshop_exterior"},
            .popUps = {"inventorypop_4", "inventorypop_12", "inventorypop_25"},
            .itemNames = {{23, "box of crackers *4*"}, {71, "sheet of stamps *12*"}, {88, "mailbox poster *25*"}},
        }) {}
  // Box n from 1 to 21 lives in slots 151 to 171, with 1 for open and 0 for closed. Slot 150, just
  // below them, is the solved flag, so n must not be 0.
  int boxSlot(int n) const { return gameData[150 + n].integer(); }
  int openBoxes() const {
    int open = 0;
    for (int n = 1; n <= 21; ++n) open += boxSlot(n);
    return open;
  }
};

// ----- the street -----

TEST_F(PostOffice, TheMailboxTakesEveryTapAndNeverOpensTheDoor) {
  struct Case {
    bool solved, hatTaken;
    double full, empty;
    const char* opens;
  } cases[] = {{false, false, 0, 0, "wh_closeup_mailbox1"},
               {true, false, 1, 0, "wh_closeup_mailbox2"},
               {true, true, 0, 1, "wh_postoffice_exterior"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opens);
    gameData[328] = c.solved;
    gameData[264] = c.hatTaken;
    // Going indoors first makes the next line a real arrival, so the street reads the flags just
    // set. In the third case the tap ends in the street itself, which shows that an emptied
    // mailbox does not let the touch through to the door.
    arriveAt("wh_postoffice_interior");
    arriveAt("wh_postoffice_exterior");
    EXPECT_EQ(place().overlay(0).alpha, c.full);
    EXPECT_EQ(place().overlay(1).alpha, c.empty);
    EXPECT_EQ(userSettings[setting::kMapLocation], 30);
    tap(kMailbox);
    EXPECT_EQ(scene(), c.opens);
  }
  tap(kDoor);
  EXPECT_EQ(scene(), "wh_postoffice_interior");
  EXPECT_EQ(starts("wh_sfx_policedoor3"), 1);
  tap(kBottom);
  EXPECT_EQ(scene(), "wh_postoffice_exterior");
  EXPECT_EQ(starts("wh_sfx_policedoor2"), 1);
  tap(kStairs);
  EXPECT_EQ(scene(), "wh_baitshop_exterior");
  EXPECT_EQ(starts("wh_sfx_stairs_wooden_down"), 1);
  arriveAt("wh_postoffice_exterior");
  tap(kBottom);
  EXPECT_EQ(scene(), "wh_artgallery_exterior");
  EXPECT_TRUE(current_loops_playing.empty()) << "the post office plays no loop";
}

// ----- the counter -----

TEST_F(PostOffice, TheClerksChainFromTheFirstTalkToTheBackRoom) {
  // Slot 331 carries the clerk's stage through this test: 1 before the first talk, 2 while the
  // package is on offer, 3 once it is taken and 4 after the last talk. The back room opens at 4.
  arriveAt("wh_postoffice_interior");
  EXPECT_EQ(place().overlay(1).alpha, 0) << "no package before the first talk";
  tap(kBackRoomDoor);
  EXPECT_EQ(banner(), 271);

  tap(kClerk);
  ASSERT_EQ(scene(), "wh_closeup_postalclerk1");
  EXPECT_EQ(hudstate, 4);
  hearToTheEnd();
  EXPECT_EQ(gameData[331], 2);
  ASSERT_EQ(scene(), "wh_closeup_package");
  EXPECT_EQ(hudstate, 5);
  EXPECT_TRUE(isCloseUp) << "the back button shows";

  // Leaving without the package keeps stage 2, and the counter shows it and opens it again.
  back();
  ASSERT_EQ(scene(), "wh_postoffice_interior");
  EXPECT_EQ(place().overlay(1).alpha, 1);
  tap(kClerk);
  ASSERT_EQ(scene(), "wh_closeup_package");

  // Without settling, the checks below see what is done at the touch itself. The slots, the item
  // and the banner are all in place while the change to the next talk is still to come, between
  // 450 and 550 ms later.
  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_TRUE(gameData[332].truthy());
  EXPECT_EQ(gameData[331], 3);
  EXPECT_TRUE(holds(73));
  EXPECT_EQ(banner(), 262);
  EXPECT_EQ(place().overlay(0).alpha, 1);
  EXPECT_NE(gameData[2], "5:00");
  headless_.advance(450);
  EXPECT_EQ(scene(), "wh_closeup_package");
  headless_.advance(100);
  ASSERT_EQ(scene(), "wh_closeup_postalclerk2");
  EXPECT_EQ(hudstate, 4);
  EXPECT_NE(banner(), 262) << "the change cleared the message";
  settle();
  pressContinue();
  pressContinue();
  auto* talk = dynamic_cast<kit::Talk*>(stager_->currentScene());
  ASSERT_NE(talk, nullptr);
  // The second picture needs time to come up fully, so its alpha is read after 1350 ms. The talk
  // is still open here, and the press that follows ends it.
  headless_.advance(1350);
  EXPECT_EQ(talk->picture(1).alpha, 1) << "the last line shows over the second picture";
  pressContinue();
  settle();
  ASSERT_EQ(scene(), "wh_postoffice_interior");
  EXPECT_EQ(gameData[331], 3);
  EXPECT_EQ(place().overlay(1).alpha, 0) << "the package has gone from the counter";

  // Until the package is delivered, every tap asks after it, whatever is selected.
  give(74);
  select(74);
  tap(kClerk);
  EXPECT_EQ(banner(), 263);
  EXPECT_TRUE(holds(74));
  tap(kBackRoomDoor);
  EXPECT_EQ(banner(), 271) << "stage 3 cannot enter, not even with the note";

  // Slot 333 marks the package as delivered. The clerk now stops asking after it and answers with
  // banner 183, and from here on the selected item counts: 73 is refused, 74 is accepted.
  gameData[333] = true;
  hud_->deselectItem();
  tap(kClerk);
  EXPECT_EQ(banner(), 183);
  select(73);
  tap(kClerk);
  EXPECT_EQ(banner(), 1) << "a wrong item";
  select(74);
  tapDesign(kClerk.x, kClerk.y);
  EXPECT_FALSE(holds(74));
  EXPECT_TRUE(gameData[334].truthy());
  EXPECT_EQ(removedHints[13], 0);
  // The note is gone and slot 334 set already, but the talk opens only after the delay. Input is
  // held in between so that no other tap can get in before it.
  EXPECT_EQ(busy, 1);
  headless_.advance(550);
  ASSERT_EQ(scene(), "wh_closeup_postalclerk3");
  EXPECT_EQ(hudstate, 4);
  settle();
  hearToTheEnd();
  EXPECT_EQ(gameData[331], 4);
  ASSERT_EQ(scene(), "wh_postoffice_interior");
  EXPECT_EQ(hudstate, 5);
  tap(kClerk);
  EXPECT_EQ(banner(), 270);
  tap(kBackRoomDoor);
  EXPECT_EQ(scene(), "wh_postoffice_backroom");
  EXPECT_EQ(starts("wh_sfx_footsteps_interior"), 1);
}

// The game closed during the clerk's last talk, after the note was taken and saved: without the
// talk the stage would stay at 3 and the back room shut for good, so the clerk owes it.
TEST_F(PostOffice, ARestartDuringTheLastTalkOpensItAgain) {
  gameData[331] = 3;
  gameData[332] = true;
  gameData[333] = true;
  arriveAt("wh_postoffice_interior");
  give(74);
  select(74);
  tap(kClerk);
  ASSERT_EQ(scene(), "wh_closeup_postalclerk3");
  settle();
  // One press leaves the talk unfinished, so stage 4 is not reached before the restart.
  pressContinue();

  restart();
  arriveAt("wh_postoffice_interior");
  EXPECT_EQ(gameData[331], 3);
  EXPECT_FALSE(holds(74));
  // Nothing is selected and the note is gone, so the talk cannot be opened by handing it over
  // again. The clerk has to open it on a plain tap.
  tap(kClerk);
  ASSERT_EQ(scene(), "wh_closeup_postalclerk3");
  EXPECT_EQ(hudstate, 4);
  hearToTheEnd();
  EXPECT_EQ(gameData[331], 4);
  tap(kBackRoomDoor);
  EXPECT_EQ(scene(), "wh_postoffice_backroom");
}

// ----- the back room -----

TEST_F(PostOffice, TheBackRoomShowsAndOffersByTheFlags) {
  gameData[331] = 4;
  // At 7:30 the minute hand stands at 30 * 6 = 180 degrees and the hour hand at 7 * 30 + 30 / 2 =
  // 225, so the hour hand creeps on between the hours.
  gameData[2] = "7:30";
  arriveAt("wh_postoffice_backroom");
  EXPECT_EQ(userSettings[setting::kMapLocation], 48);
  const auto& h = place().hands();
  EXPECT_EQ(h.minute->rotation, 180);
  EXPECT_EQ(h.hour->rotation, 225);
  EXPECT_EQ(h.hour->path, "images/wh_closeup_postofficedesk_hourhand.png");
  EXPECT_EQ(h.hour->xScale, 0.1);
  EXPECT_EQ(place().overlay(0).alpha, 1) << "the poster";
  EXPECT_EQ(place().overlay(3).alpha, 1) << "the stamps";
  EXPECT_GT(group().children().size(), 0u);

  tap(kWallPoster);
  ASSERT_EQ(scene(), "wh_closeup_mailboxposter");
  tap(kWholePicture);
  EXPECT_TRUE(holds(89));
  EXPECT_EQ(banner(), 427);
  back();
  ASSERT_EQ(scene(), "wh_postoffice_backroom");
  EXPECT_EQ(place().overlay(0).alpha, 0);
  tap(kWallPoster);
  EXPECT_EQ(scene(), "wh_postoffice_backroom") << "the poster's place does nothing once it is taken";
  arriveAt("wh_postoffice_interior");
  EXPECT_EQ(place().overlay(0).alpha, 0) << "nor does the counter show it";

  struct Case {
    bool solved, crackersTaken;
    double full, empty;
    const char* opens;
  } cases[] = {{false, false, 0, 0, "wh_closeup_postofficeboxes"},
               {true, false, 1, 0, "wh_closeup_postofficebox2"},
               {true, true, 0, 1, "wh_postoffice_backroom"}};
  // The box area has three states. Unsolved, it opens the wall; solved, it opens the box with the
  // crackers; once those are taken, it shows the empty box and the tap leads nowhere.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opens);
    gameData[150] = c.solved;
    gameData[92] = c.crackersTaken;
    arriveAt("wh_postoffice_backroom");
    EXPECT_EQ(place().overlay(1).alpha, c.full);
    EXPECT_EQ(place().overlay(2).alpha, c.empty);
    tap(kBoxArea);
    EXPECT_EQ(scene(), c.opens);
  }
}

TEST_F(PostOffice, TheDeskHandsOverTheStampsAndKeepsTheTimeOfArrival) {
  gameData[331] = 4;
  // At 6:20 the hands stand at 20 * 6 = 120 and 6 * 30 + 20 / 2 = 190 degrees. The time is set
  // before arrival because the hands are placed then and do not follow the clock afterwards.
  gameData[2] = "6:20";
  arriveAt("wh_postoffice_backroom");
  tap(kDesk);
  ASSERT_EQ(scene(), "wh_closeup_postofficedesk");
  const auto& h = place().hands();
  EXPECT_EQ(h.minute->rotation, 120);
  EXPECT_EQ(h.hour->rotation, 190);
  // The hands turn about a point well away from their middle, at about 0.84 and 0.89 of their
  // height. An anchor of 0.5 would swing them round their own centres.
  EXPECT_DOUBLE_EQ(h.hour->anchorY, 38.0 / 45);
  EXPECT_DOUBLE_EQ(h.minute->anchorY, 33.0 / 37);

  tap(kDeskCorner);
  EXPECT_EQ(banner(), 257);
  tap(kDeskStamps);
  EXPECT_TRUE(gameData[329].truthy());
  EXPECT_TRUE(holds(72));
  EXPECT_EQ(banner(), 256);
  EXPECT_EQ(place().overlay(0).alpha, 0);
  EXPECT_EQ(starts("sfx_takeitem"), 1);
  tap(kDeskStamps);
  EXPECT_EQ(banner(), 257) << "once taken the touch passes on to the desk";
  tap(kDeskClock);
  EXPECT_EQ(banner(), 5);
  EXPECT_NE(hud_->bannerText().find(gameData[2].text()), std::string::npos);
  EXPECT_NE(gameData[2], "6:20") << "the clock moved on";
  EXPECT_EQ(h.minute->rotation, 120) << "the hands keep the time of arrival";
  back();
  ASSERT_EQ(scene(), "wh_postoffice_backroom");
  EXPECT_EQ(place().overlay(3).alpha, 0);
}

// ----- the box wall -----

class BoxWall : public PostOffice {
 protected:
  // The base class must boot the game before slot 331 is written. Stage 4 opens the back room, and
  // with slot 150 clear the box area leads to the wall. If the assertion fails here, the test body
  // does not run.
  void SetUp() override {
    PostOffice::SetUp();
    gameData[331] = 4;
    arriveAt("wh_postoffice_backroom");
    tap(kBoxArea);
    ASSERT_EQ(scene(), "wh_closeup_postofficeboxes");
  }
  // No settling follows the tap, so a test can read the slot, the picture and the input hold just
  // as the touch left them.
  void tapBox(int n) {
    const eng::Point p = boxCentre(n);
    tapDesign(p.x, p.y);
  }
  // The closed and open pictures of box n.
  double closedAlpha(int n) { return asGroup(wall().child(size_t(n - 1))).child(0)->alpha; }
  // The wall is child 1 of the scene group. Box n is its child n - 1, and child 0 of that box is
  // the closed picture, so an alpha of 0 there means the box is shown open.
  eng::Group& wall() { return asGroup(group().child(1)); }
  static eng::Group& asGroup(const eng::ObjectPtr& o) { return dynamic_cast<eng::Group&>(*o); }
};

TEST_F(BoxWall, OpeningAndClosingEachBoxInTurnSolvesTheWall) {
  give(72);
  for (size_t i = 0; i < 21; ++i) {
    const int n = kBoxOrder[i];
    tapBox(n);
    EXPECT_EQ(boxSlot(n), 1);
    EXPECT_EQ(closedAlpha(n), 0);
    // The opening of the last box solves the wall, so there is no closing tap for it. That makes
    // 20 * 2 + 1 = 41 sounds.
    if (i + 1 == 21) break;
    EXPECT_EQ(busy, 0);
    tapBox(n);
    EXPECT_EQ(boxSlot(n), 0);
    EXPECT_EQ(closedAlpha(n), 1);
  }
  EXPECT_EQ(starts("wh_sfx_openpostofficebox"), 41);
  EXPECT_TRUE(gameData[150].truthy());
  EXPECT_FALSE(holds(72)) << "the stamps are used up";
  EXPECT_EQ(removedHints[14], 0);
  EXPECT_EQ(busy, 1);
  headless_.advance(450);
  EXPECT_EQ(scene(), "wh_closeup_postofficeboxes");
  headless_.advance(100);
  ASSERT_EQ(scene(), "wh_closeup_postofficebox1");

  // The crackers drop into their box, and the box close-up takes over as the box lands.
  headless_.advance(1000);
  EXPECT_EQ(starts("wh_sfx_dropcrackers"), 1);
  EXPECT_GT(busy, 0);
  tapElement(Hud::Element::Back);
  // The back button was tapped while input was held. The drop runs on undisturbed, and the change
  // to the full box comes between 2200 and 2600 ms after the 550 ms that opened this scene.
  headless_.advance(1200);
  EXPECT_EQ(scene(), "wh_closeup_postofficebox1");
  headless_.advance(400);
  EXPECT_EQ(scene(), "wh_closeup_postofficebox2") << "the back button did nothing meanwhile";
  settle();
  tap(kWholePicture);
  EXPECT_TRUE(gameData[92].truthy());
  EXPECT_TRUE(holds(24));
  EXPECT_EQ(banner(), 28);
  back();
  ASSERT_EQ(scene(), "wh_postoffice_backroom");
  tap(kBoxArea);
  EXPECT_EQ(scene(), "wh_postoffice_backroom") << "nothing is left to offer";
}

// The back button's picture lies over part of the lowest left box: a touch where both lie opens
// the box (leaving would close every box and lose the order), and the button still leaves where
// no box lies under it.
TEST_F(BoxWall, TheBoxUnderTheBackButtonTakesItsTouch) {
  settle(1000);  // the button fully shown
  const eng::DisplayObject* button = hud_->element(Hud::Element::Back);
  // The button and the box live in different groups, so the corners of both are turned into
  // content coordinates first. Without that the two rectangles could not be compared.
  const eng::Point b0 = button->localToContent({button->left(), button->top()});
  const eng::Point b1 = button->localToContent({button->left() + button->width, button->top() + button->height});
  const eng::Point c = boxCentre(15);
  const eng::Point x0 = group().localToContent({c.x - 55, c.y - 75}), x1 = group().localToContent({c.x + 55, c.y + 75});
  // The overlap of the two rectangles runs from the larger of their left and top edges to the
  // smaller of their right and bottom edges. The assertions below fail if it is empty, since its
  // middle would then lie on neither.
  const eng::Point lo{std::max(b0.x, x0.x), std::max(b0.y, x0.y)}, hi{std::min(b1.x, x1.x), std::min(b1.y, x1.y)};
  ASSERT_LT(lo.x, hi.x) << "the button overlaps the box";
  ASSERT_LT(lo.y, hi.y);
  // These are the first four boxes of the order, so box 15 comes next and the touch below is a
  // regular move of the puzzle.
  for (int n : {9, 2, 1, 8}) {
    tapBox(n);
    run(600);
  }
  // The point is already in content coordinates, so it goes to the headless tap directly.
  // tapDesign expects design space and would convert it a second time.
  headless_.tap((lo.x + hi.x) / 2, (lo.y + hi.y) / 2);
  run(600);
  EXPECT_EQ(scene(), "wh_closeup_postofficeboxes");
  EXPECT_EQ(closedAlpha(15), 0);
  back();
  EXPECT_EQ(scene(), "wh_postoffice_backroom");
}

TEST_F(BoxWall, AWrongOpeningEmptiesTheRecordAndEveryBoxStaysAsItIs) {
  tapBox(9);
  tapBox(2);
  tapBox(5);  // out of order
  for (int n : {9, 2, 5}) {
    EXPECT_EQ(boxSlot(n), 1);
    EXPECT_EQ(closedAlpha(n), 0);
  }
  // The record starts again: 9 and 2 are open, so they must be closed and opened at their turn.
  for (int n : {9, 2}) tapBox(n);
  for (size_t i = 0; i < 21; ++i) {
    // Boxes 9 and 2 were closed just before, but 5 is still open from the wrong try. At its turn
    // the first tap closes it, which does not disturb the record, and the extra tap gives the
    // opening that counts.
    tapBox(kBoxOrder[i]);
    if (kBoxOrder[i] == 5) {
      EXPECT_FALSE(gameData[150].truthy()) << "box 5 was open: that tap closed it";
      tapBox(5);
    }
  }
  EXPECT_TRUE(gameData[150].truthy());
  EXPECT_EQ(removedHints[14], 0);
  headless_.advance(600);
  EXPECT_EQ(scene(), "wh_closeup_postofficebox1") << "solved without the stamps: nothing was removed";
}

TEST_F(BoxWall, AReopenedBoxBreaksTheRecord) {
  for (int n : {9, 2}) tapBox(n);
  tapBox(9);
  // The record holds 9 and 2 and expects 1 next, so opening 9 again is out of turn and empties it.
  // Closing 9 on the line before did no harm.
  tapBox(9);  // closed and opened again
  for (size_t i = 1; i < 21; ++i) tapBox(kBoxOrder[i]);  // 2 closes here, the rest open
  EXPECT_FALSE(gameData[150].truthy());
}

TEST_F(BoxWall, APopUpOverTheWallClosesEveryOpenBox) {
  give(72);
  tapBox(9);
  tapBox(2);
  const int sounds = starts("wh_sfx_openpostofficebox");
  select(72);  // the sheet of stamps opens its pop-up
  settle();
  EXPECT_EQ(currentInventoryPop, "inventorypop_12");
  EXPECT_EQ(openBoxes(), 0);
  EXPECT_EQ(closedAlpha(9), 1);
  EXPECT_EQ(closedAlpha(2), 1);
  // Two boxes close together but the sound plays once. The cleared slots are also written to the
  // save file, where they show as a run of zeros, one to a line.
  EXPECT_EQ(starts("wh_sfx_openpostofficebox"), sounds + 1);
  EXPECT_NE(file("gamedata.txt").find("\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n"),
            std::string::npos);

  // With every box closed a pop-up changes nothing, and a record of boxes opened and closed
  // again survives it.
  hud_->deselectItem();
  stager_->hideInventoryPop();
  settle();
  // Opened and closed again, box 9 stays in the record while no box is open. The loop below can
  // therefore start from index 1, and it would fall short if the pop-up had emptied the record.
  tapBox(9);
  tapBox(9);
  const int before = starts("wh_sfx_openpostofficebox");
  select(72);
  settle();
  EXPECT_EQ(starts("wh_sfx_openpostofficebox"), before);
  hud_->deselectItem();
  stager_->hideInventoryPop();
  settle();
  for (size_t i = 1; i < 21; ++i) {
    tapBox(kBoxOrder[i]);
    if (i < 20) tapBox(kBoxOrder[i]);
  }
  EXPECT_TRUE(gameData[150].truthy()) << "the opening of box 9 still counted";
}

TEST_F(BoxWall, TheWayBackClosesTheBoxesOtherWaysOutKeepThem) {
  tapBox(9);
  tapBox(4);
  tapElement(Hud::Element::Menu);
  settle();
  ASSERT_EQ(scene(), "mainmenu");
  EXPECT_EQ(openBoxes(), 2) << "the menu keeps them open";
  stager_->changeScene("wh_closeup_postofficeboxes", "fade");
  settle();
  EXPECT_EQ(closedAlpha(9), 0) << "shown open";
  // Open but not in the record: box 9 must be closed and opened again to count.
  tapBox(2);
  EXPECT_EQ(boxSlot(2), 1);
  const int sounds = starts("wh_sfx_openpostofficebox");
  back();
  ASSERT_EQ(scene(), "wh_postoffice_backroom");
  EXPECT_EQ(openBoxes(), 0);
  // Boxes 9, 4 and 2 are all open at this point, and the way back closes the three of them with a
  // single sound.
  EXPECT_EQ(starts("wh_sfx_openpostofficebox"), sounds + 1);

  // With none open, the way back plays nothing and saves nothing.
  tap(kBoxArea);
  ASSERT_EQ(scene(), "wh_closeup_postofficeboxes");
  const std::string saved = file("gamedata.txt");
  back();
  EXPECT_EQ(starts("wh_sfx_openpostofficebox"), sounds + 1);
  EXPECT_EQ(file("gamedata.txt"), saved);
}

// ----- the mailbox dial -----

class Dial : public PostOffice {
 protected:
  void open() {
    arriveAt("wh_postoffice_exterior");
    tap(kMailbox);
    ASSERT_EQ(scene(), "wh_closeup_mailbox1");
    // The dial stands in its first position whenever the close-up opens, so the test's own count
    // has to start again with it.
    step_ = 1;
  }
  // Presses button b where the ring has carried it.
  void press(int b) {
    // The button's offset is turned by the ring's present angle to find it on screen. In position
    // 2 the angle is -180, so button 8 moves from -160, -161 to 160, 161 and is tapped at 640,
    // 481.
    const double a = kOuterAngles[step_ - 1] * std::numbers::pi / 180;
    const eng::Point o = kButtonAt[b - 1];
    tapDesign(480 + o.x * std::cos(a) - o.y * std::sin(a), 320 + o.x * std::sin(a) + o.y * std::cos(a));
    headless_.advance(1100);
    // Positions run from 1 to 5 and then back to 1, as 5 % 5 + 1 is 1. This count must move with
    // each press that turns the ring, or later taps would miss their buttons.
    step_ = step_ % 5 + 1;
  }
  void pressAll(std::initializer_list<int> buttons) {
    for (int b : buttons) press(b);
  }
  // Arrow, ring and poster are found by their place in the scene group, and so is the shade behind
  // the poster at child 10. A picture added in between would shift these numbers.
  double arrow() { return group().child(3)->rotation; }
  double ring() { return group().child(1)->rotation; }
  eng::DisplayObject& poster() { return *group().child(11); }
  int step_ = 1;
};

TEST_F(Dial, BeforeTheNoteNoOrderOpensTheMailbox) {
  open();
  // This is the right order, entered twice. All ten presses sound and turn the dial, so the
  // buttons work; without slot 334 the order just does not count.
  pressAll({1, 8, 2, 4, 6, 1, 8, 2, 4, 6});
  EXPECT_FALSE(gameData[328].truthy());
  EXPECT_EQ(scene(), "wh_closeup_mailbox1");
  EXPECT_EQ(starts("wh_sfx_pushbutton"), 10);
  EXPECT_EQ(starts("wh_sfx_mailboxspinner"), 10);
}

TEST_F(Dial, AfterTheNoteTheOrderOpensItFromAnyPosition) {
  gameData[334] = true;
  open();
  // The rings turn through their five positions and wrap round to the first.
  const int presses[] = {3, 3, 7, 5, 6};
  for (int i = 0; i < 5; ++i) {
    press(presses[i]);
    EXPECT_EQ(arrow(), kInnerAngles[(i + 1) % 5]);
    EXPECT_EQ(ring(), kOuterAngles[(i + 1) % 5]);
  }
  EXPECT_EQ(arrow(), 0) << "from -135 back to 0";
  // One more press takes the ring off its first position, so the order that follows starts from
  // somewhere else. What counts is which buttons are pressed, not where they stand.
  press(5);
  // The second 1 comes where 8 is expected and empties the record without starting a new one. If
  // it counted as a fresh start, the 8, 2, 4, 6 after it would open the mailbox.
  pressAll({1, 1, 8, 2, 4, 6});
  EXPECT_FALSE(gameData[328].truthy()) << "the second 1 emptied the record";
  pressAll({1, 8, 2, 4});
  const std::string clock = gameData[2].text();
  press(6);
  EXPECT_TRUE(gameData[328].truthy());
  EXPECT_NE(gameData[2].text(), clock);
  EXPECT_EQ(removedHints[32], 0);
  settle();
  EXPECT_EQ(starts("wh_sfx_openmailbox"), 1);
  ASSERT_EQ(scene(), "wh_postoffice_exterior");
  EXPECT_EQ(place().overlay(0).alpha, 1) << "the mailbox stands open with the hat";
  tap(kMailbox);
  ASSERT_EQ(scene(), "wh_closeup_mailbox2");
  tap(kWholePicture);
  EXPECT_TRUE(gameData[264].truthy());
  EXPECT_TRUE(holds(51));
  EXPECT_EQ(banner(), 141);
}

TEST_F(Dial, ThePosterIsPinnedOnceAndCanBeBroughtToTheMiddle) {
  open();
  tap({900, 320});
  EXPECT_EQ(starts("wh_sfx_paper1"), 0) << "no poster yet: its area ignores taps";
  back();

  give(89);
  select(89);
  settle();
  hud_->deselectItem();
  stager_->hideInventoryPop();
  settle();
  gameData[330] = true;
  arriveAt("wh_postoffice_exterior");
  tapDesign(kMailbox.x, kMailbox.y);
  headless_.advance(1000);  // the zoom has ended
  ASSERT_EQ(scene(), "wh_closeup_mailbox1");
  // The flag is set and the poster taken from the inventory while the pinning is still playing, so
  // both are already settled before input is given back.
  EXPECT_TRUE(gameData[443].truthy());
  EXPECT_FALSE(holds(89)) << "the poster left the satchel";
  EXPECT_EQ(busy, 1);
  headless_.advance(3400);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(starts("wh_sfx_open_foldedpaper"), 1);
  EXPECT_EQ(starts("wh_sfx_paper1"), 1);
  EXPECT_EQ(poster().x, 1270);
  EXPECT_EQ(poster().rotation, 5);

  // Shown large, it covers the dial: a tap on a button only puts it back.
  tap({900, 320});
  EXPECT_EQ(poster().x, 480);
  EXPECT_EQ(poster().rotation, 0);
  EXPECT_EQ(group().child(10)->alpha, 0.8);
  // The press does not reach the dial, yet step_ still moves on in the test. That does no harm
  // here because no further button is pressed.
  press(1);
  EXPECT_EQ(starts("wh_sfx_pushbutton"), 0);
  EXPECT_EQ(poster().x, 1270);
  EXPECT_EQ(group().child(10)->alpha, 0);

  // Later visits show it pinned at once and pin nothing again.
  back();
  // The number of items is noted before the second visit, since a repeated pinning would show as a
  // change in it as well as in the sound count.
  const size_t items = inv.size();
  tap(kMailbox);
  EXPECT_EQ(poster().alpha, 1);
  EXPECT_EQ(poster().x, 1270);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(inv.size(), items);
  EXPECT_EQ(starts("wh_sfx_open_foldedpaper"), 1);
}

TEST(PostOfficeNewGame, TheSlotsStartAtTheValuesTheScenesTest) {
  const Slots fresh = defaultGameData();
  for (int s : {92, 150, 264, 328, 329, 330, 332, 333, 334, 443}) EXPECT_EQ(fresh[s], false) << "slot " << s;
  // The box slots are compared with the number 0, not false, because openBoxes adds them up as
  // whole numbers.
  for (int s = 151; s <= 171; ++s) EXPECT_EQ(fresh[s], 0) << "slot " << s;
  EXPECT_EQ(fresh[331], 1);
}

}  // namespace
}  // namespace wh::test
