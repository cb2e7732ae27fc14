// The movie theatre's front played as a player would: the clerk's rule over stage, item and hour,
// the hand-overs and their talks (also after a restart in the middle), the lobby's inner doors,
// the counter's overlays and miniatures, the clerk's item close-ups and the pictures of the talks.
#include "world/harbour/theatre.h"

#include <gtest/gtest.h>

#include "shell/hud.h"
#include "shell/scene_traits.h"
#include "world/harbour/tests/harbour_fixture.h"

namespace wh::test {
namespace {

namespace th = harbour::theatre;
using th::At;
using Step = th::ClerkAnswer::Step;

// The theatre's positions come as At, the tap helpers take an eng::Point. The two are converted
// here and nowhere else in these tests.
eng::Point p(At a) { return {a.x, a.y}; }

// The fixture of the played tests. The hallway and the full auditorium are set up as neighbours
// because the inner doors and the sixth talk lead there, and the tests check the arrival.
class Theatre : public HarbourPlace {
 protected:
  Theatre()
      : HarbourPlace(TownSetup{.neighbours = {th::scene::kHallway1, th::scene::kFullAuditorium}, .afterTheBell = true}) {}
  void SetUp() override {
    HarbourPlace::SetUp();
    // Slot 2 holds the clock as text. It is set after the base set-up, so nothing done there can
    // replace it. 5:30 lies before eight, when the clerk still answers, and tests compare with
    // this text to see whether an action took time.
    gameData[2] = "5:30";
  }
  void stage(int s) { gameData[slot::kCinemaClerkStage] = s; }
  int stage() const { return gameData[slot::kCinemaClerkStage].integer(); }
  std::string clock() const { return gameData[2].text(); }
  // Lets the default time of tap() pass, which is long enough for a hand-over's wait to end and
  // its talk to open. Tests that look inside that wait call tapDesign and settle for themselves.
  void touchClerk() { tap(p(th::concessions::kClerk)); }
};

// ----- the clerk's rule, whole -----

TEST(TheatreRules, TheClerkAnswersByStageItemAndHour) {
  // An item of 0 means that nothing is selected. kOther stands for a held item that is neither the
  // letter nor the rings: at stage 1, 0 opens the talk but kOther gives WrongItem.
  constexpr int kLetter = item::kLoveLetter, kRings = item::kOnionRings2, kOther = -1;
  struct Case {
    int hour, stage, item;
    bool chocolates;
    th::ClerkAnswer answer;
  } cases[] = {
      // From 8 p.m. nothing, whatever the stage and the item.
      {8, 1, 0, false, {}},
      {8, 2, kLetter, false, {}},
      {9, 4, kRings, false, {}},
      {10, 7, 0, false, {}},
      // Stage 1 and 2: the first talk, the letter text, the hand-over, a wrong item.
      {5, 1, 0, false, {.step = Step::Talk, .scene = th::scene::kClerk1}},
      {7, 2, 0, false, {.step = Step::Text, .text = 180}},
      {5, 1, kLetter, false, {.step = Step::GiveLetter}},
      {7, 2, kLetter, false, {.step = Step::GiveLetter}},
      {5, 1, kOther, false, {.step = Step::WrongItem}},
      {5, 2, kRings, false, {.step = Step::WrongItem}},
      // Stage 3: the popcorn, the item plays no part.
      {6, 3, 0, false, {.step = Step::Change, .scene = th::scene::kPopcorn}},
      {6, 3, kLetter, false, {.step = Step::Change, .scene = th::scene::kPopcorn}},
      // Stage 4: the onion rings.
      {6, 4, 0, false, {.step = Step::Text, .text = 183}},
      {6, 4, kRings, false, {.step = Step::GiveOnionRings}},
      {6, 4, kLetter, false, {.step = Step::WrongItem}},
      // Stage 5: the chocolates until taken, then text 183 whatever is held.
      {7, 5, kOther, false, {.step = Step::Change, .scene = th::scene::kChocolates}},
      {7, 5, 0, true, {.step = Step::Text, .text = 183}},
      {7, 5, kRings, true, {.step = Step::Text, .text = 183}},
      // Stage 6 to 10.
      {7, 6, kOther, true, {.step = Step::Talk, .scene = th::scene::kClerk4}},
      {7, 7, 0, true, {.step = Step::Change, .scene = th::scene::kTicket}},
      {7, 8, kLetter, true, {.step = Step::Talk, .scene = th::scene::kClerk5}},
      {7, 9, 0, true, {.step = Step::Text, .text = 409}},
      {5, 10, kOther, true, {.step = Step::Text, .text = 409}},
  };
  for (const auto& c : cases) {
    // owedTalk is left at its default, so the table tests stage, item and hour alone. The whole
    // answer is compared: a right step with a stray text or scene fails too.
    const th::ClerkState s{.hour = c.hour, .stage = c.stage, .item = c.item, .chocolatesTaken = c.chocolates};
    EXPECT_EQ(th::clerkAnswer(s), c.answer) << "hour " << c.hour << " stage " << c.stage << " item " << c.item;
  }
  // A talk owed after a hand-over comes ahead of the items, but not after the clerk has left.
  const th::ClerkState owed{.hour = 7, .stage = 2, .item = kOther, .owedTalk = th::scene::kClerk2};
  // Without the owed talk, stage 2 with this item would give WrongItem, as the rings do in the
  // table. OwedTalk therefore shows which rule is asked first.
  EXPECT_EQ(th::clerkAnswer(owed), (th::ClerkAnswer{.step = Step::OwedTalk, .scene = th::scene::kClerk2}));
  th::ClerkState late = owed;
  // Only the hour differs from the state above, 7 against 8, so the empty answer can come from
  // nothing but the hour.
  late.hour = 8;
  EXPECT_EQ(th::clerkAnswer(late), th::ClerkAnswer{});
}

// ----- the ways -----

TEST_F(Theatre, TheStreetsAndTheLobbyLeadToEachOther) {
  arriveAt(th::scene::kArcadeStreet);
  tap({870, 240});
  ASSERT_EQ(scene(), th::scene::kStreet);
  EXPECT_EQ(userSettings[setting::kMapLocation], th::map::kStreet);
  EXPECT_NE(picture("wh_movietheatre_exterior_bg_5.jpg"), nullptr);
  tap(p(th::street::kTheatre));
  ASSERT_EQ(scene(), th::scene::kEntrance);
  tap(p(th::entrance::kDoors));
  ASSERT_EQ(scene(), th::scene::kLobby);
  // The front door sounds once on the way in and once on the way out. The counts add up over the
  // test, hence 1 here and 2 back at the entrance.
  EXPECT_EQ(starts(th::sfx::kFrontDoor), 1);
  tap(p(th::lobby::kToCounter));
  ASSERT_EQ(scene(), th::scene::kConcessions);
  EXPECT_EQ(userSettings[setting::kMapLocation], th::map::kConcessions);
  tap(kBottom);
  EXPECT_EQ(scene(), th::scene::kLobby);
  tap(kBottom);
  EXPECT_EQ(scene(), th::scene::kEntrance);
  EXPECT_EQ(starts(th::sfx::kFrontDoor), 2);
  tap(kBottom);
  EXPECT_EQ(scene(), th::scene::kStreet);
  tap(kBottom);
  EXPECT_EQ(scene(), th::scene::kArcadeStreet);
}

TEST_F(Theatre, TheInnerDoorsWaitForTheTicket) {
  // A banner of 0 means that the row leaves the banner unchecked. Stages 1 and 2 lead to the lobby
  // talk, later stages without the ticket give text 179, and the ticket opens the way even at
  // 9:10, when the clerk no longer answers.
  struct Case {
    const char* clock;
    int stage;
    bool ticket;
    const char* leadsTo;
    int banner;
  } cases[] = {
      {"5:10", 1, false, th::scene::kClerk1a, 0},
      {"7:10", 2, false, th::scene::kClerk1a, 0},
      {"7:10", 3, false, th::scene::kLobby, 179},
      {"9:10", 9, false, th::scene::kLobby, 179},
      {"7:10", 8, true, th::scene::kHallway1, 0},
      {"9:10", 10, true, th::scene::kHallway1, 0},
  };
  for (const auto& c : cases) {
    gameData[2] = c.clock;
    stage(c.stage);
    gameData[slot::kFestivalTicketTaken] = c.ticket;
    enter(th::scene::kLobby);
    tap(p(th::lobby::kInnerDoors));
    EXPECT_EQ(scene(), c.leadsTo) << c.clock << " stage " << c.stage;
    if (c.banner) {
      EXPECT_EQ(banner(), c.banner);
    }
    // Both rows that open this talk must end at 2: stage 1 moves up to it and stage 2 stays. A
    // talk that added one would turn the second into 3.
    if (scene() == std::string(th::scene::kClerk1a)) {
      EXPECT_EQ(hudstate, 4);
      hearToTheEnd();
      EXPECT_EQ(scene(), th::scene::kLobby);
      EXPECT_EQ(stage(), 2) << "the lobby talk stores 2, also again";
    }
  }
  // Six touches, but only the two rows with the ticket go through, so neither the talk nor the
  // refusal may play the door sound.
  EXPECT_EQ(starts(th::sfx::kInnerDoors), 2);
}

// ----- the counter -----

TEST_F(Theatre, TheCounterShowsWhatTheStageAndSlotsLeaveThere) {
  // The last three numbers are the alphas expected of the overlays, 1 for shown and 0 for hidden.
  struct Case {
    const char* clock;
    int stage;
    bool taken;  // the item of that stage
    const char* background;
    double ticket, popcorn, chocolates;
  } cases[] = {
      {"5:10", 1, false, "wh_movietheatre_concessions_bg.jpg", 0, 0, 0},
      {"6:10", 3, false, "wh_movietheatre_concessions_bg.jpg", 0, 1, 0},
      {"6:10", 3, true, "wh_movietheatre_concessions_bg.jpg", 0, 0, 0},
      {"7:10", 5, false, "wh_movietheatre_concessions_bg.jpg", 0, 0, 1},
      {"7:10", 7, false, "wh_movietheatre_concessions_bg1.jpg", 1, 0, 0},
      {"7:10", 7, true, "wh_movietheatre_concessions_bg1.jpg", 0, 0, 0},
      // After 8 the overlays still follow the stage over the evening picture.
      {"8:00", 3, false, "wh_movietheatre_concessions_bg2.jpg", 0, 1, 0},
      {"9:10", 5, false, "wh_movietheatre_concessions_bg2.jpg", 0, 0, 1},
      {"9:10", 7, false, "wh_movietheatre_concessions_bg2.jpg", 1, 0, 0},
  };
  for (const auto& c : cases) {
    gameData[2] = c.clock;
    stage(c.stage);
    // One flag fills all three slots, so the stage has to pick the overlay. At stage 3 with
    // nothing taken, the ticket and the chocolates are untaken too, yet only the popcorn may show.
    gameData[slot::kPopcornTaken] = c.taken;
    gameData[slot::kChocolatesTaken] = c.taken;
    gameData[slot::kFestivalTicketTaken] = c.taken;
    enter(th::scene::kConcessions);
    EXPECT_NE(picture(c.background), nullptr) << c.clock << " stage " << c.stage;
    EXPECT_EQ(alphaOf("wh_movietheatre_concessions_ticket.jpg"), c.ticket) << c.clock << " stage " << c.stage;
    EXPECT_EQ(alphaOf("wh_movietheatre_concessions_popcorn.jpg"), c.popcorn) << c.clock << " stage " << c.stage;
    EXPECT_EQ(alphaOf("wh_movietheatre_concessions_chocolates.jpg"), c.chocolates) << c.clock << " stage " << c.stage;
  }
}

// The counter follows the rule: the scene, the text, and whether the item stays.
TEST_F(Theatre, TheClerkAtTheCounter) {
  give(49);
  give(item::kLoveLetter);
  // A banner above 0 is the exact text, -1 stands for any of the wrong-item texts 1 to 3, and 0
  // means no text, checked only where the player stays at the counter.
  struct Case {
    const char* clock;
    int stage;
    int item;
    const char* scene;
    int banner;
  } cases[] = {
      {"5:10", 1, 0, th::scene::kClerk1, 0},
      {"5:10", 2, 0, th::scene::kConcessions, 180},
      {"5:10", 1, 49, th::scene::kConcessions, -1},  // a wrong item
      {"6:10", 3, 49, th::scene::kPopcorn, 0},
      {"6:10", 4, 0, th::scene::kConcessions, 183},
      {"6:10", 4, item::kLoveLetter, th::scene::kConcessions, -1},
      {"7:10", 6, 49, th::scene::kClerk4, 0},
      {"7:10", 7, 0, th::scene::kTicket, 0},
      {"7:10", 8, 0, th::scene::kClerk5, 0},
      {"7:10", 9, 49, th::scene::kConcessions, 409},
      {"8:00", 1, item::kLoveLetter, th::scene::kConcessions, 0},
      {"9:30", 6, 0, th::scene::kConcessions, 0},
  };
  for (const auto& c : cases) {
    gameData[2] = c.clock;
    stage(c.stage);
    enter(th::scene::kConcessions);
    // Rows with item 0 need a selection that does not outlast the row before. Item 49 is selected
    // at stage 3, and the next row, at stage 4, expects text 183, the answer to an empty hand.
    if (c.item) select(c.item);
    touchClerk();
    EXPECT_EQ(scene(), c.scene) << c.clock << " stage " << c.stage;
    if (c.banner > 0) {
      EXPECT_EQ(banner(), c.banner) << c.clock << " stage " << c.stage;
    }
    if (c.banner < 0) {
      EXPECT_TRUE(banner() >= 1 && banner() <= 3) << "a wrong item at stage " << c.stage;
    }
    if (c.banner == 0 && scene() == std::string(th::scene::kConcessions)) {
      EXPECT_EQ(banner(), 0);
    }
    if (sceneTraits(scene()).conversation) {
      EXPECT_EQ(hudstate, 4);
    }
    // No row is a valid hand-over, so both items must survive the whole table, even the letter
    // offered at stage 4 or at eight o'clock. A row that hands something over would break this
    // check and belongs in a test of its own.
    EXPECT_TRUE(holds(49));
    EXPECT_TRUE(holds(item::kLoveLetter));
    // Talks and close-ups are opened here but not finished, and opening alone must leave the stage
    // as it was.
    EXPECT_EQ(stage(), c.stage);
  }
}

TEST_F(Theatre, TheLoveLetterSkipsTheFirstTalkAndBringsThePopcorn) {
  give(item::kLoveLetter);
  enter(th::scene::kConcessions);
  select(item::kLoveLetter);
  // Tapped without touchClerk so that the next checks fall 100 ms later, inside the wait: the item
  // is gone and the slot is set, but the talk is not yet open.
  tapDesign(th::concessions::kClerk.x, th::concessions::kClerk.y);
  settle(100);
  EXPECT_FALSE(holds(item::kLoveLetter));
  EXPECT_TRUE(gameData[slot::kLoveLetterGiven].truthy());
  // Hints are numbered from 1 and the array from 0, hence the minus one.
  EXPECT_EQ(removedHints[size_t(hint::kLoveLetter - 1)], 0);
  EXPECT_NE(clock(), "5:30");
  EXPECT_EQ(busy, 1) << "held for the wait before the talk";
  EXPECT_EQ(scene(), th::scene::kConcessions);
  settle(2000);
  ASSERT_EQ(scene(), th::scene::kClerk2);
  EXPECT_EQ(hudstate, 4);
  EXPECT_EQ(stage(), 1) << "the stage moves only at the talk's end";
  hearToTheEnd();
  ASSERT_EQ(scene(), th::scene::kPopcorn);
  EXPECT_EQ(stage(), 3);
  // Read after the talk, because the hand-over itself has already moved the clock. Only the taking
  // of the popcorn is measured.
  const std::string before = clock();
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kPopcorn));
  EXPECT_EQ(stage(), 4) << "stored with the popcorn taken";
  EXPECT_TRUE(gameData[slot::kPopcornTaken].truthy());
  EXPECT_EQ(banner(), 173);
  EXPECT_EQ(clock(), before) << "the popcorn takes no time";
  EXPECT_EQ(alphaOf("wh_closeup_popcorn_popcorn.jpg"), 1);
  tap(kWholePicture);
  EXPECT_EQ(std::count(inv.begin(), inv.end(), invName(item::kPopcorn)), 1) << "given once";
  back();
  EXPECT_EQ(scene(), th::scene::kConcessions);
  EXPECT_EQ(alphaOf("wh_movietheatre_concessions_popcorn.jpg"), 0);
}

// A hand-over recorded and the game closed before its talk ends: the clerk opens the talk again,
// whatever is selected, and the chain goes on.
TEST_F(Theatre, AHandOverCutShortOpensItsTalkAgain) {
  // recordSlot is the slot that remembers the hand-over, and storedAfter the stage at the talk's
  // end. Stages 1 and 2 both go to 3, since the letter may be given before or after the first
  // talk.
  struct Case {
    int stage;
    int item;
    int recordSlot;
    const char* talk;
    int storedAfter;
    const char* then;
  } cases[] = {
      {1, item::kLoveLetter, slot::kLoveLetterGiven, th::scene::kClerk2, 3, th::scene::kPopcorn},
      {2, item::kLoveLetter, slot::kLoveLetterGiven, th::scene::kClerk2, 3, th::scene::kPopcorn},
      {4, item::kOnionRings2, slot::kOnionRingsGiven, th::scene::kClerk3, 5, th::scene::kChocolates},
  };
  for (const auto& c : cases) {
    stage(c.stage);
    // A record left set would make the talk owed at once, and the first touch would then not test
    // the hand-over.
    gameData[c.recordSlot] = false;
    give(c.item);
    give(49);
    enter(th::scene::kConcessions);
    select(c.item);
    touchClerk();
    ASSERT_EQ(scene(), c.talk);
    // The talk is open but not heard out, so the record is set while the stage is still the old
    // one. That pair makes the talk owed. Nothing is saved by hand before this, so the checks
    // below also show that the hand-over was stored.
    restart();
    EXPECT_TRUE(gameData[c.recordSlot].truthy());
    EXPECT_EQ(stage(), c.stage);
    EXPECT_FALSE(holds(c.item));
    resumeIn(th::scene::kConcessions);
    // Item 49 would be a wrong item at each of these stages. The talk must open all the same, and
    // the item must stay with the player.
    select(49);
    touchClerk();
    ASSERT_EQ(scene(), c.talk) << "stage " << c.stage;
    EXPECT_TRUE(holds(49));
    hearToTheEnd();
    EXPECT_EQ(stage(), c.storedAfter);
    EXPECT_EQ(scene(), c.then);
    gameData[c.recordSlot] = false;
  }
}

TEST_F(Theatre, TheOnionRingsBringTheChocolatesAndTheStageWaitsForTheDiner) {
  stage(4);
  give(item::kOnionRings2);
  enter(th::scene::kConcessions);
  select(item::kOnionRings2);
  touchClerk();
  ASSERT_EQ(scene(), th::scene::kClerk3);
  EXPECT_TRUE(gameData[slot::kOnionRingsGiven].truthy());
  EXPECT_FALSE(holds(item::kOnionRings2));
  EXPECT_NE(clock(), "5:30");
  hearToTheEnd();
  ASSERT_EQ(scene(), th::scene::kChocolates);
  EXPECT_EQ(stage(), 5);
  const std::string before = clock();
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kChocolates));
  EXPECT_EQ(banner(), 175);
  EXPECT_EQ(stage(), 5);
  EXPECT_EQ(clock(), before);
  back();
  // Stage 5 with the chocolates taken: the clerk has only text 183 left, and this touch must not
  // reopen the close-up.
  touchClerk();
  EXPECT_EQ(banner(), 183) << "until the diner stores 6";
  EXPECT_EQ(scene(), th::scene::kConcessions);
}

TEST_F(Theatre, TheFourthTalkShowsItsSecondPictureBeforeItsFirstLine) {
  stage(6);
  enter(th::scene::kConcessions);
  // The talk is built as the zoom into it begins, a frame or two after the tap.
  const double built = now();
  tapDesign(th::concessions::kClerk.x, th::concessions::kClerk.y);
  ASSERT_EQ(scene(), th::scene::kClerk4);
  // Times count from just before the tap. The second picture, index 1, is still all but hidden at
  // 1480 ms and full at 1850 ms with no press in between. The small tolerance leaves room for a
  // fade that has just begun.
  until(built, 1480);
  EXPECT_LT(talk().picture(1).alpha, 0.05);
  until(built, 1850);
  EXPECT_DOUBLE_EQ(talk().picture(1).alpha, 1);
  hearToTheEnd();
  EXPECT_EQ(stage(), 7);
  ASSERT_EQ(scene(), th::scene::kTicket);
}

// The ticket stores the stage and its slot at once; a game closed in the wait before the fifth
// talk finds that talk due at the counter.
TEST_F(Theatre, TheTicketThenTheFifthTalkAlsoAfterARestart) {
  for (bool restartInTheWait : {false, true}) {
    stage(7);
    // The second round starts with the ticket already taken in the first, so the slot and the item
    // are both cleared. Otherwise the ticket could not be taken anew.
    gameData[slot::kFestivalTicketTaken] = false;
    inv.erase(std::remove(inv.begin(), inv.end(), invName(item::kFestivalTicket)), inv.end());
    enter(th::scene::kConcessions);
    touchClerk();
    ASSERT_EQ(scene(), th::scene::kTicket);
    // The 100 ms after this tap end inside the wait before the fifth talk, where stage, slot and
    // item must already be stored.
    tapDesign(480, 320);
    settle(100);
    EXPECT_EQ(stage(), 8);
    EXPECT_TRUE(gameData[slot::kFestivalTicketTaken].truthy());
    EXPECT_TRUE(holds(item::kFestivalTicket));
    EXPECT_EQ(removedHints[size_t(hint::kFestivalTicket - 1)], 0);
    EXPECT_EQ(busy, 1);
    if (restartInTheWait) {
      restart();
      resumeIn(th::scene::kConcessions);
      EXPECT_EQ(busy, 0);
      // The timed step is lost with the restart, but stage 8 was stored, and at that stage the
      // clerk's rule opens the same talk.
      touchClerk();
    } else {
      tapElement(Hud::Element::Back);  // the back button does nothing while the wait holds input
      settle(300);
      EXPECT_EQ(scene(), th::scene::kTicket);
      // With the 100 and 300 ms above this makes 1900 ms since the ticket was tapped, enough for
      // the wait to end and the talk to open by itself.
      settle(1500);
    }
    ASSERT_EQ(scene(), th::scene::kClerk5);
    EXPECT_EQ(hudstate, 4);
    // Its second picture shows only from the first press on.
    settle(2000);
    EXPECT_EQ(talk().picture(1).alpha, 0);
    pressContinue();
    settle(400);
    EXPECT_DOUBLE_EQ(talk().picture(1).alpha, 1);
    hearToTheEnd();
    EXPECT_EQ(stage(), 9);
    EXPECT_EQ(scene(), th::scene::kConcessions);
    EXPECT_EQ(hudstate, 5);
    touchClerk();
    EXPECT_EQ(banner(), 409);
  }
}

TEST_F(Theatre, TheSixthTalkStoresTenFromAnyStage) {
  // The talk must store 10 outright. Counting up by one would pass from 9 but give 2 from stage 1
  // and 5 from stage 4.
  for (int s : {1, 4, 9}) {
    stage(s);
    arriveAt(th::scene::kClerk6);
    hearToTheEnd();
    EXPECT_EQ(stage(), 10);
    EXPECT_EQ(scene(), th::scene::kFullAuditorium);
  }
}

TEST_F(Theatre, AStageReadBackOutOfItsRangeTakesTheNewGameStage) {
  // 0 and 11 lie just outside the stages 1 to 10; the others are a fraction, a truth value and a
  // word, none of them a whole number.
  for (const char* line : {"0", "11", "2.5", "true", "popcorn"}) {
    // Starts from 3, a valid stage other than the expected 1, so a 1 can only come from reading
    // the bad line back.
    stage(3);
    saveGameData();
    // The line is replaced after the save, which would otherwise write the 3 over it, and before
    // the restart, which reads the file.
    putSavedSlot(slot::kCinemaClerkStage, line);
    restart();
    EXPECT_EQ(stage(), 1) << line;
  }
}

}  // namespace
}  // namespace wh::test
