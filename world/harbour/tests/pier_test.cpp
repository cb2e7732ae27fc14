// The old fisherman's pier played as a player would: his answers by stage and item (as a rule
// and on the pier, owed talks first), the bait and lure hand-overs with a restart before each
// thanking talk, the junk pile's talks and the sand dollar, the lure talk's change of picture,
// the catch with its black screen and a restart during it, the roughy and the pole's nibble.
#include "world/harbour/shack.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "world/harbour/tests/harbour_fixture.h"

namespace wh::test {
namespace {

namespace sh = harbour::shack;
using sh::At;
using Kind = sh::FishermanAnswer::Kind;
using Sel = sh::Selected;

eng::Point p(At a) { return {a.x, a.y}; }

// SetUp() puts the clock slot at 6:30, so a test can tell that a hand-over moved the time by
// comparing clock() with that text.
class Pier : public HarbourPlace {
 protected:
  Pier() : HarbourPlace(TownSetup{.afterTheBell = true, .talkSettlesFirst = true}) {}
  void SetUp() override {
    HarbourPlace::SetUp();
    gameData[2] = "6:30";
  }
  // The default wait is long enough for a talk or close-up to come up. Tests that look at the
  // moment between a hand-over and its talk pass a shorter one, such as 200 or 450 ms.
  void touchFisherman(double settleMs = 2000) { tap(p(sh::pier::kFisherman), settleMs); }
  // Builds the pier anew, so the pile is judged by the slots as they are now, then taps twice:
  // once to open the close-up and once on the pile in it. A failed ASSERT returns from this helper
  // alone, and the calling test runs on.
  void touchJunk() {
    enter(sh::scene::kPier);
    tap(p(sh::pier::kJunkPile));
    ASSERT_EQ(scene(), sh::scene::kJunkPile);
    tap(kWholePicture);
  }
  void atStage(int stage) { gameData[slot::kFishermanStage] = stage; }
  std::string clock() const { return gameData[2].text(); }
};

// ----- the rule -----

TEST(FishermanRules, HeAnswersByStageAndTheItemBrought) {
  // Expected answers name just the fields they need. The comparison covers the whole answer, so a
  // text row that also carried a scene would fail.
  const sh::FishermanAnswer wrong{.kind = Kind::WrongItem};
  const sh::FishermanAnswer bait{.kind = Kind::GiveBait}, lure{.kind = Kind::GiveLure};
  auto talk = [](const char* scene, const char* effect) {
    return sh::FishermanAnswer{.kind = Kind::Talk, .scene = scene, .effect = effect};
  };
  auto text = [](int row) { return sh::FishermanAnswer{.kind = Kind::Text, .text = row}; };
  const sh::FishermanAnswer roughy{.kind = Kind::CloseUp, .scene = sh::scene::kRoughy};
  // `heard` matters at stage 2: with nothing selected, false gives the bait talk and true gives
  // row 75. `taken` matters at stage 5, where the selection no longer counts: false opens the
  // roughy's close-up, true gives row 216. The bait is accepted at stages 1 and 2 whether or not
  // its talk was heard.
  struct Case {
    int stage, tattoo;
    bool heard, taken;
    Sel selected;
    sh::FishermanAnswer answer;
  } cases[] = {
      {1, 1, false, false, Sel::Nothing, talk(sh::scene::kFirstTalk, "zoomAndFade")},
      {1, 2, true, false, Sel::Bait, bait},
      {1, 1, false, false, Sel::Lure, wrong},
      {1, 1, false, false, Sel::Other, wrong},
      {2, 1, false, false, Sel::Nothing, talk(sh::scene::kBaitTalk, "zoomAndFade")},
      {2, 1, true, false, Sel::Nothing, text(75)},
      {2, 1, true, false, Sel::Bait, bait},
      {2, 2, false, false, Sel::Bait, bait},
      {2, 2, true, false, Sel::Lure, wrong},
      {2, 1, true, false, Sel::Other, wrong},
      // At stage 3 nothing is taken until the tattoo artist has spoken of squid ink.
      {3, 1, true, false, Sel::Nothing, text(209)},
      {3, 1, true, false, Sel::Lure, text(209)},
      {3, 1, true, false, Sel::Other, text(209)},
      {3, 2, true, false, Sel::Nothing, talk(sh::scene::kLureTalk, "fade")},
      {3, 2, true, false, Sel::Lure, lure},
      {3, 2, true, false, Sel::Bait, wrong},
      {3, 2, true, false, Sel::Other, wrong},
      {4, 2, true, false, Sel::Nothing, text(214)},
      {4, 2, true, false, Sel::Lure, lure},
      {4, 2, true, false, Sel::Other, wrong},
      {5, 2, true, false, Sel::Nothing, roughy},
      {5, 3, true, false, Sel::Other, roughy},
      {5, 4, true, true, Sel::Nothing, text(216)},
      {5, 4, true, true, Sel::Lure, text(216)},
  };
  for (const auto& c : cases) {
    const sh::FishermanState s{.stage = c.stage, .tattooStage = c.tattoo, .baitTalkHeard = c.heard,
                               .roughyTaken = c.taken, .selected = c.selected};
    EXPECT_EQ(sh::fishermanAnswer(s), c.answer) << "stage " << c.stage << " tattoo " << c.tattoo << " selected "
                                                << int(c.selected);
  }
}

// On the pier, the rule after the talks a hand-over still owes: the thanks for the bait at stage
// 2, the catch for the lure at 3 or 4, whatever is selected.
TEST_F(Pier, TheFishermanOnThePierOwedTalksFirst) {
  // All three items are held throughout, though the flags below may say that bait or lure was
  // given. The answers must therefore follow the flags and not the inventory. Item 49 is one he
  // has no use for.
  give(item::kCanOfFishBait);
  give(item::kLure);
  give(49);
  // An `item` of 0 selects nothing, and a `banner` of 0 leaves the banner unchecked. In the row
  // with stage 3, tattoo stage 1 and no lure given, the selected lure is refused with row 209 and
  // the pier stays shown.
  struct Case {
    int stage, tattoo;
    bool baitGiven, lureGiven;
    int item;
    const char* scene;
    int banner;
  } cases[] = {
      {2, 1, true, false, 0, sh::scene::kThanksTalk, 0},
      {2, 1, true, false, 49, sh::scene::kThanksTalk, 0},
      {2, 1, true, false, item::kLure, sh::scene::kThanksTalk, 0},
      {3, 1, true, true, 0, sh::scene::kCatchTalk, 0},
      {3, 2, true, true, item::kCanOfFishBait, sh::scene::kCatchTalk, 0},
      {4, 2, true, true, 49, sh::scene::kCatchTalk, 0},
      {3, 1, true, false, item::kLure, sh::scene::kPier, 209},
      {4, 2, true, false, 0, sh::scene::kPier, 214},
      {5, 3, true, true, 49, sh::scene::kRoughy, 0},
      {1, 1, false, false, 0, sh::scene::kFirstTalk, 0},
      {2, 1, false, false, 0, sh::scene::kBaitTalk, 0},
  };
  for (const auto& c : cases) {
    atStage(c.stage);
    gameData[slot::kTattooStage] = c.tattoo;
    gameData[slot::kBaitGiven] = c.baitGiven;
    gameData[slot::kLureGiven] = c.lureGiven;
    // The slots are set before this, because the previous case may have ended in a talk or
    // close-up and the pier has to be built from the new values.
    enter(sh::scene::kPier);
    if (c.item) select(c.item);
    touchFisherman();
    EXPECT_EQ(scene(), c.scene) << "stage " << c.stage << " item " << c.item;
    if (c.banner) {
      EXPECT_EQ(banner(), c.banner) << "stage " << c.stage;
    }
    // Neither an owed talk nor a plain answer may take an item, so all three must still be there
    // after each case.
    for (int row : {int(item::kCanOfFishBait), int(item::kLure), 49}) EXPECT_TRUE(holds(row)) << row;
  }
}

// ----- the bait -----

TEST_F(Pier, BaitAtStageOneSkipsTheFirstTalkAndItsThanksOweOverARestart) {
  give(item::kCanOfFishBait);
  give(item::kLure);
  enter(sh::scene::kPier);
  select(item::kCanOfFishBait);
  // 200 ms is less than the delay before the thanking talk, so the checks below see the hand-over
  // alone.
  touchFisherman(200);
  EXPECT_FALSE(holds(item::kCanOfFishBait));
  EXPECT_TRUE(gameData[slot::kBaitGiven].truthy());
  // The stage goes from 1 to 2 here although neither of his earlier talks was heard. Stage 2
  // together with the bait-given flag is what marks the thanks as owed, so both have to be in
  // place before the game can be closed.
  EXPECT_EQ(gameData[slot::kFishermanStage], 2) << "written with the hand-over";
  EXPECT_EQ(fileLine("gamedata.txt", slot::kFishermanStage), "2");
  EXPECT_NE(clock(), "6:30");
  EXPECT_EQ(busy, 1);
  EXPECT_EQ(scene(), sh::scene::kPier);
  // Restarts inside the delay, before the thanks were shown. The input hold belongs to the running
  // game and must be gone afterwards, or nothing could be tapped.
  restart();
  EXPECT_EQ(busy, 0);
  continueIn(sh::scene::kPier);
  // The lure would be a wrong item at stage 2. The owed thanks come first, and the lure stays in
  // the inventory.
  select(item::kLure);
  touchFisherman();
  ASSERT_EQ(scene(), sh::scene::kThanksTalk);
  EXPECT_TRUE(holds(item::kLure));
  hearToTheEnd();
  EXPECT_EQ(scene(), sh::scene::kPier);
  // Hearing the talk out moves the stage from 2 to 3, which also settles the debt: the next touch
  // gets an ordinary line.
  EXPECT_EQ(gameData[slot::kFishermanStage], 3);
  touchFisherman();
  EXPECT_EQ(banner(), sh::text::kVisitTheParlour) << "owed no longer";
}

TEST_F(Pier, BaitAtStageTwoLeadsToTheThanks500msLater) {
  give(item::kCanOfFishBait);
  atStage(2);
  enter(sh::scene::kPier);
  select(item::kCanOfFishBait);
  // Brackets the delay: at 450 ms the pier is still shown, and 100 ms more, 550 in all, is past
  // the 500.
  touchFisherman(450);
  EXPECT_EQ(scene(), sh::scene::kPier);
  settle(100);
  EXPECT_EQ(scene(), sh::scene::kThanksTalk);
  settle();
  EXPECT_EQ(hudstate, 4) << "the talk's menu state";
  hearToTheEnd();
  EXPECT_EQ(gameData[slot::kFishermanStage], 3);
  EXPECT_EQ(hudstate, 5);
}

// ----- the junk pile -----

TEST_F(Pier, TheJunkPileTalksUntilTheBaitThenGivesTheSandDollarOnce) {
  // Touched before the fisherman: his junk pile talk, which also moves him on to stage 2.
  touchJunk();
  ASSERT_EQ(scene(), sh::scene::kJunkPileTalk);
  // The flag is set as soon as the talk is open, while the stage moves on when it has been heard
  // out. A game closed in between therefore has the flag set at stage 1.
  EXPECT_TRUE(gameData[slot::kJunkPileTalkHeard].truthy());
  hearToTheEnd();
  EXPECT_EQ(scene(), sh::scene::kPier);
  EXPECT_EQ(gameData[slot::kFishermanStage], 2);
  // Then his bait talk once, from the pile; then its line, from the pile and from him.
  touchJunk();
  ASSERT_EQ(scene(), sh::scene::kBaitTalk);
  hearToTheEnd();
  EXPECT_TRUE(gameData[slot::kFishermanBaitTalkHeard].truthy());
  // Unlike the junk pile's talk, the bait talk leaves the stage alone; the bait itself moves him
  // on.
  EXPECT_EQ(gameData[slot::kFishermanStage], 2);
  touchJunk();
  EXPECT_EQ(banner(), sh::text::kBringBait);
  EXPECT_EQ(scene(), sh::scene::kJunkPile);
  enter(sh::scene::kPier);
  touchFisherman();
  EXPECT_EQ(banner(), sh::text::kBringBait);
  // After the bait, the sand dollar once; then the pile stays shut.
  gameData[slot::kBaitGiven] = true;
  // Sets the state that follows the bait and its thanks directly, without playing the hand-over
  // again.
  atStage(3);
  EXPECT_EQ(alphaOf("wh_oldsalt_sanddollar.jpg"), 1);
  touchJunk();
  EXPECT_TRUE(holds(item::kSandDollar));
  EXPECT_EQ(banner(), sh::text::kSandDollarTaken);
  // The two overlays work in opposite ways: the pier's shows the sand dollar while it is there and
  // goes from 1 to 0, the close-up's appears once it has been taken.
  EXPECT_EQ(alphaOf("wh_closeup_junkpile_sanddollar.jpg"), 1);
  // Takes the sand dollar out of the inventory by hand, so that a second one given by the next tap
  // would show in holds().
  updateInventory(invName(item::kSandDollar), 0);
  settle();
  tap(kWholePicture);
  EXPECT_FALSE(holds(item::kSandDollar));
  enter(sh::scene::kPier);
  EXPECT_EQ(alphaOf("wh_oldsalt_sanddollar.jpg"), 0);
  // Once emptied, the pile no longer opens its close-up, so the tap leaves the pier shown.
  tap(p(sh::pier::kJunkPile));
  EXPECT_EQ(scene(), sh::scene::kPier);
}

TEST_F(Pier, TheJunkPileDoesNothingAtStageOneOnceItsTalkWasHeard) {
  // A game closed during the junk pile's talk: the fisherman's first talk is still there.
  gameData[slot::kJunkPileTalkHeard] = true;
  // The close-up still opens, but the tap in it brings neither a talk nor a banner. The stage
  // stays 1, which keeps the fisherman's first talk available.
  touchJunk();
  EXPECT_EQ(scene(), sh::scene::kJunkPile);
  EXPECT_EQ(banner(), 0);
  enter(sh::scene::kPier);
  touchFisherman();
  EXPECT_EQ(scene(), sh::scene::kFirstTalk);
}

// ----- the lure and the catch -----

TEST_F(Pier, TheLureTalkTurnsToTheSecondPicture200msAfterItsFourthLine) {
  atStage(3);
  // At stage 3 the lure talk needs tattoo stage 2; with 1 he would just give row 209.
  gameData[slot::kTattooStage] = 2;
  enter(sh::scene::kPier);
  touchFisherman();
  ASSERT_EQ(scene(), sh::scene::kLureTalk);
  EXPECT_EQ(talk().picture(1).alpha, 0);
  for (int press = 0; press < 3; ++press) {
    pressContinue();
    settle(100);
  }
  EXPECT_EQ(talk().line(), 4);
  // With the 100 ms from the loop this is 2050 ms after the third press, and the second picture is
  // still hidden. At 2500 ms it must be fully shown, so the change falls between the two.
  settle(1950);
  EXPECT_EQ(banner(), 213);
  EXPECT_EQ(talk().picture(1).alpha, 0);
  settle(450);
  EXPECT_EQ(talk().picture(1).alpha, 1);
  hearToTheEnd();
  EXPECT_EQ(gameData[slot::kFishermanStage], 4);
}

TEST_F(Pier, TheCatchWritesTheStageAtThePressAndOpensTheRoughyAfter3000ms) {
  give(item::kLure);
  atStage(4);
  enter(sh::scene::kPier);
  select(item::kLure);
  touchFisherman(200);
  EXPECT_FALSE(holds(item::kLure));
  EXPECT_TRUE(gameData[slot::kLureGiven].truthy());
  // Giving the lure leaves the stage as it was, here 4. The lure-given flag alone records that the
  // catch is owed, and the press in the talk writes stage 5.
  EXPECT_EQ(gameData[slot::kFishermanStage], 4);
  settle(1500);
  ASSERT_EQ(scene(), sh::scene::kCatchTalk);
  pressContinue();
  // Taken right after the press as the base for the 3000 ms, so the waits in between need not be
  // added up.
  const double pressed = now();
  EXPECT_EQ(gameData[slot::kFishermanStage], 5);
  EXPECT_EQ(fileLine("gamedata.txt", slot::kFishermanStage), "5");
  EXPECT_GE(busy, 1);
  settle(400);
  // 400 ms after the press the screen has not yet turned and the sound is silent. By 550 ms the
  // black picture covers the scene, both buttons are gone and the sound has started once.
  EXPECT_EQ(starts(sh::sfx::kCatchFish), 0);
  settle(150);
  EXPECT_EQ(talk().picture(1).alpha, 1) << "black";
  EXPECT_EQ(talk().button().alpha, 0);
  EXPECT_EQ(talk().pressedButton().alpha, 0);
  EXPECT_EQ(starts(sh::sfx::kCatchFish), 1);
  // Brackets the change of scene: still the talk at 2900 ms, the roughy by 3100.
  until(pressed, 2900);
  EXPECT_EQ(scene(), sh::scene::kCatchTalk);
  settle(200);
  EXPECT_EQ(scene(), sh::scene::kRoughy);
  EXPECT_EQ(hudstate, 5);
  settle();
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kOrangeRoughy));
  EXPECT_EQ(banner(), sh::text::kRoughyTaken);
  back();
  EXPECT_EQ(scene(), sh::scene::kPier);
  // The fish's overlay on the pier goes once the roughy is taken, and at stage 5 the fisherman
  // then answers with a line instead of the close-up.
  EXPECT_EQ(alphaOf("wh_oldsalt_fish.jpg"), 0);
  touchFisherman();
  EXPECT_EQ(banner(), sh::text::kKeepItFresh);
}

TEST_F(Pier, ALureGivenBeforeAGameClosedBringsTheCatchTalkBack) {
  give(item::kLure);
  give(49);
  atStage(3);
  gameData[slot::kTattooStage] = 2;
  enter(sh::scene::kPier);
  select(item::kLure);
  touchFisherman(200);
  EXPECT_EQ(busy, 1);
  restart();
  EXPECT_EQ(busy, 0);
  EXPECT_FALSE(holds(item::kLure));
  // The stage is still 3 after the restart, where the rule alone would offer the lure talk or
  // refuse item 49. The saved lure-given flag puts the catch before both.
  EXPECT_EQ(gameData[slot::kFishermanStage], 3);
  continueIn(sh::scene::kPier);
  select(49);
  touchFisherman();
  ASSERT_EQ(scene(), sh::scene::kCatchTalk) << "not talk 4, not a wrong item";
  EXPECT_TRUE(holds(49));
  pressContinue();
  settle(3200);
  EXPECT_EQ(scene(), sh::scene::kRoughy);
  EXPECT_EQ(gameData[slot::kFishermanStage], 5);
}

TEST_F(Pier, InOtherLanguagesTheCaptionLeavesWithTheButton) {
  userSettings[setting::kLanguage] = "de";
  // Setting the flag directly makes the catch owed, so the talk opens without a hand-over.
  gameData[slot::kLureGiven] = true;
  atStage(3);
  continueIn(sh::scene::kPier);
  touchFisherman();
  ASSERT_EQ(scene(), sh::scene::kCatchTalk);
  settle(3000);
  EXPECT_EQ(talk().caption().alpha, 1);
  pressContinue();
  // 600 ms is past the moment when the screen turns black and the button goes; the caption has to
  // be gone by then too.
  settle(600);
  EXPECT_EQ(talk().caption().alpha, 0);
}

TEST_F(Pier, AGameClosedDuringTheCatchFindsTheFishOnThePier) {
  gameData[slot::kLureGiven] = true;
  atStage(3);
  enter(sh::scene::kPier);
  touchFisherman();
  ASSERT_EQ(scene(), sh::scene::kCatchTalk);
  pressContinue();
  // Stops 1000 ms into the 3000, while the screen is black. Stage 5 was saved at the press, so the
  // restart resumes with the fish caught and not with the talk.
  settle(1000);
  restart();
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(gameData[slot::kFishermanStage], 5);
  continueIn(sh::scene::kPier);
  EXPECT_EQ(alphaOf("wh_oldsalt_fish.jpg"), 1);
  touchFisherman();
  EXPECT_EQ(scene(), sh::scene::kRoughy);
}

// ----- the pole -----

TEST_F(Pier, ThePoleNibblesWhileThePierIsShownAndStopsWithIt) {
  enter(sh::scene::kPier);
  auto* pole = picture("wh_oldsalt_fishingpole.png");
  ASSERT_NE(pole, nullptr);
  ASSERT_TRUE(pole->parent()->mask.has_value()) << "in a masked group";
  bool moved = false;
  // Polls every 50 ms for up to 2000 ms and stops at the first movement. Each look also checks
  // that the two left corners agree and stay within 20 either way.
  for (int i = 0; i < 40 && !moved; ++i) {
    settle(50);
    moved = pole->corners.y1 != 0;
    EXPECT_EQ(pole->corners.y1, pole->corners.y2) << "both left corners together";
    EXPECT_LE(std::abs(pole->corners.y1), 20);
  }
  EXPECT_TRUE(moved);
  // The third corner lies on the other side and stays put, so the pole bends at its left end
  // instead of moving as a whole.
  EXPECT_EQ(pole->corners.y3, 0);
  // Called directly, without leaving the pier, so `pole` still points to a living picture when its
  // tweens are looked up. The 2500 ms after it would reveal a pass started by a leftover timer.
  place().cleanUp();
  EXPECT_FALSE(eng::engine().hasTweens(*pole));
  settle(2500);
  EXPECT_FALSE(eng::engine().hasTweens(*pole)) << "no pass starts after cleanUp()";
}

}  // namespace
}  // namespace wh::test
