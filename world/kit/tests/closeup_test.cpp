// The clue and puzzle close-ups, played through the scene manager and the heads-up display.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "world/kit/puzzle.h"
#include "world/kit/tests/world_fixture.h"

namespace wh::test {
namespace {

using namespace kit;

constexpr const char* kLocation = "wh_townsquare1";  // a stand-in location of the fixture
// From the building of a puzzle to its own first check; the tests look 20 ms before and after this
// moment.
constexpr double kCheckAfterBuildMs = 1100;
constexpr double kJournalEntryMs = 4600;

// Each test begins in kLocation with the heads-up display in its game state and all opening motion
// settled.
class CloseUps : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    start();
    go(kLocation);
    hud_->changeHUDtoGame();
    settle();
  }
  void tapPicture() { tapDesign(480, 320); }
  // The count runs on through the whole test, so a test that plays several entries compares it
  // with an earlier reading.
  int notes() const { return starts("sfx_journalentry"); }
  // Slot n's line of the saved progress file.
  std::string saved(int n) const {
    std::istringstream lines(file("gamedata.txt"));
    std::string line;
    // Each pass reads one line over the one before, so n passes end on the line of slot n.
    for (int i = 1; i <= n && std::getline(lines, line); ++i) {}
    return line;
  }
  int timesNoted(const std::string& page) const {
    return int(std::count(unlockedJournalPages.begin(), unlockedJournalPages.end(), page));
  }
};

// ----- clues -----

TEST_F(CloseUps, ClueCloseUpsNoteTheirPageByTheirRules) {
  // Each case taps its clue three times: on the first visit, again once the animation is over, and
  // after the close-up has been built anew.
  struct Case {
    const char* what;
    ClueCloseUp clue;
    bool notedBefore;      // the page was noted elsewhere already
    bool firstTapNotes;    // the first tap plays the new-entry animation
    int laterTapText;      // the banner after a later tap
  } cases[] = {
      {"a clue with a text shows it on every tap",
       {"wh_closeup_tidechart", "images/wh_closeup_tidechart_bg.jpg", "page10", 356}, false, true, 356},
      {"a clue without a text does nothing on later taps",
       {"wh_closeup_windmilltoy", "images/wh_closeup_windmilltoy_bg.jpg", "page2"}, false, true, 0},
      {"a clue whose page is noted already plays nothing",
       {"wh_closeup_windmilltoy", "images/wh_closeup_windmilltoy_bg.jpg", "page2"}, true, false, 0},
      {"a clue with a seen flag notes a page noted before again, once",
       {"wh_closeup_windmillbasementpillar", "images/wh_closeup_windmillbasementpillar_bg.jpg", "page1", 0, 3},
       true, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    unlockedJournalPages.clear();
    if (c.notedBefore) unlockedJournalPages.push_back(c.clue.page);
    // Slot 0 means that the clue has no seen flag; a real flag is cleared so that the case starts
    // as a first visit.
    if (c.clue.seenSlot != 0) gameData[c.clue.seenSlot] = false;
    scenes().add(c.clue.name, [clue = c.clue] { return std::make_unique<WorldScene>(clueCloseUp(clue)); });
    go(c.clue.name);
    const int before = notes();

    tapPicture();
    EXPECT_EQ(notes() - before, c.firstTapNotes ? 1 : 0);
    EXPECT_EQ(busy, c.firstTapNotes ? 1 : 0) << "the animation holds input";
    EXPECT_EQ(timesNoted(c.clue.page), 1);
    // The position counts from 1 and points at the page noted last: with one page in the list it
    // is 1.
    EXPECT_EQ(userSettings[setting::kJournalPagePosition], int(unlockedJournalPages.size()));
    // A clue without a text has row 0, which is also what banner() gives when nothing is shown.
    EXPECT_EQ(banner(), c.clue.textRow);
    if (c.clue.seenSlot != 0) {
      EXPECT_TRUE(gameData[c.clue.seenSlot].truthy());
      EXPECT_EQ(saved(c.clue.seenSlot), "true");
    }

    // 4600 ms for the entry and 1500 ms more for the banner; a tap before that would meet held
    // input.
    headless_.advance(kJournalEntryMs + 1500);  // the animation and the banner are over
    ASSERT_EQ(busy, 0);
    ASSERT_EQ(banner(), 0);
    tapPicture();
    EXPECT_EQ(notes() - before, c.firstTapNotes ? 1 : 0) << "a later tap plays no animation";
    EXPECT_EQ(busy, 0);
    EXPECT_EQ(banner(), c.laterTapText);
    EXPECT_EQ(timesNoted(c.clue.page), 1);

    // Built again, a clue with a seen flag stays silent.
    go(kLocation);
    go(c.clue.name);
    tapPicture();
    // A clue without a flag is silent here too, because its page is already in the list.
    EXPECT_EQ(notes() - before, c.firstTapNotes ? 1 : 0);
    go(kLocation);
  }
}

// ----- puzzles -----

// Three switches (slots 330 to 332) that open with 1, 0, 1 once the clue (slot 333) is found;
// solving sets slot 334. A move flips a switch; the knob slides for 300 ms, then the check runs.
constexpr int kFirstSwitch = 330, kClue = 333, kSolved = 334, kHint = 12, kUsedItem = 22;
constexpr const char* kPuzzle = "wh_closeup_testswitches";
constexpr double kMoveMs = 300;
// Knob, hotspot and tapSwitch() share these positions, so a tap on switch 2 lands at x 480.
constexpr double kSwitchX[] = {200, 480, 760};

Action flip(int part) {
  return puzzleMove([part](PuzzleCloseUp& p, const Hotspot&) {
    p.beginMove();
    playSFX("wh_sfx_pushbutton");
    p.setPart(part, p.part(part).integer() == 1 ? 0 : 1);
    // Parts count from 1 and overlays from 0, so switch 3 moves overlay 2.
    auto knob = p.overlay(size_t(part - 1)).shared_from_this();
    // setPart() has already run, so this reads the new value: a switch turned to 1 slides to 250,
    // one turned to 0 slides to 390. The check runs only when the slide ends, which is why input
    // stays held for kMoveMs.
    p.tween(knob, {{eng::Prop::Y, p.part(part).integer() == 1 ? 250.0 : 390.0}},
            {.time = kMoveMs, .onComplete = [&p] { p.check(); }});
  });
}

struct SwitchesOptions {
  Solve solve;
  bool gated = true;
  bool checksAfterBuild = true;
};

std::unique_ptr<PuzzleCloseUp> switches(const SwitchesOptions& o) {
  SceneSpec s;
  s.name = kPuzzle;
  s.background = Background::fixed("images/wh_closeup_testswitches_bg.jpg");
  for (int i = 1; i <= 3; ++i) {
    // The same two heights as in flip(), so a close-up opened again shows the switches as they
    // were left.
    const double y = gameData[kFirstSwitch + i - 1] == 1 ? 250 : 390;
    s.overlays.push_back({"images/wh_closeup_testswitches_knob.png", kSwitchX[i - 1], y});
    s.hotspots.push_back({.w = 160, .h = 300, .x = kSwitchX[i - 1], .y = 320, .claim = Claim::Never, .action = flip(i)});
  }
  // An empty Condition as the gate holds nothing back, so the ungated puzzle can be solved while
  // the clue slot is false.
  Puzzle p{.firstSlot = kFirstSwitch,
           .parts = 3,
           .solved = slotsHold(kFirstSwitch, {1, 0, 1}),
           .gate = o.gated ? isSet(kClue) : Condition{},
           .checksAfterBuild = o.checksAfterBuild,
           .solve = o.solve};
  return std::make_unique<PuzzleCloseUp>(std::move(s), std::move(p));
}

// advancesClock keeps its default here, and expectSolved() relies on that when it looks for a
// changed clock.
Solve goesBack() {
  return {.flag = kSolved, .hint = kHint, .usesUp = {kUsedItem}, .returnTo = kLocation,
          .returnSound = "wh_sfx_opensunkenchest"};
}

// Each test starts with the item that a solve uses up already in the inventory.
class Puzzles : public CloseUps {
 protected:
  void SetUp() override {
    CloseUps::SetUp();
    updateInventory(kUsedItem);
    settle();
  }
  void offer(SwitchesOptions o) {
    scenes().add(kPuzzle, [o] { return switches(o); });
  }
  void state(int a, int b, int c, bool clue) {
    gameData[kFirstSwitch] = a;
    gameData[kFirstSwitch + 1] = b;
    gameData[kFirstSwitch + 2] = c;
    gameData[kClue] = clue;
    // Cleared as well, because a puzzle once solved refuses further moves and a test may solve it
    // more than once.
    gameData[kSolved] = false;
  }
  // Opens the close-up and returns the moment it was built.
  double open() {
    stager_->changeScene(kPuzzle, "zoomAndFade", 480, 320);
    return now();
  }
  void tapSwitch(int part) { tapDesign(kSwitchX[part - 1], 320); }
  bool holdsItem() const { return std::find(inv.begin(), inv.end(), invName(kUsedItem)) != inv.end(); }
  // What a solve leaves: the flag, the hint, the item gone, the clock on.
  void expectSolved(bool solved, const char* clockBefore) {
    EXPECT_EQ(gameData[kSolved].truthy(), solved);
    // A removed hint has entry 0 and one still on offer has 1, so a test must set the entry to 1
    // before each solve it wants to observe.
    EXPECT_EQ(removedHints[kHint - 1], solved ? 0 : 1);
    EXPECT_EQ(holdsItem(), !solved);
    // Slot 2 holds the clock as text. Only a change is tested, since the step is one or two
    // minutes: 6:10 may become 6:11 or 6:12.
    EXPECT_EQ(gameData[2] != clockBefore, solved);
  }
};

TEST_F(Puzzles, TheCheckAfterBuildingSolvesAStateSetBeforeTheClue) {
  // A solve needs both the clue and the right switches; the second and third case each lack one of
  // them.
  struct Case {
    const char* what;
    bool clue;
    int a, b, c;
    bool solves;
  } cases[] = {
      {"clue found, state right", true, 1, 0, 1, true},
      {"clue not found", false, 1, 0, 1, false},
      {"state wrong", true, 1, 1, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    offer({goesBack()});
    state(c.a, c.b, c.c, c.clue);
    gameData[2] = "6:10";
    // The solving case uses the item up, so it is given back only when it is missing.
    if (!holdsItem()) updateInventory(kUsedItem);
    removedHints[kHint - 1] = 1;
    settle();

    const double t0 = open();
    until(t0, kCheckAfterBuildMs - 20);
    EXPECT_EQ(busy, 1) << "input is held until the check";
    expectSolved(false, "6:10");
    until(t0, kCheckAfterBuildMs + 20);
    expectSolved(c.solves, "6:10");
    // After a solve input stays held for the way back; without one the check releases it.
    EXPECT_EQ(busy, c.solves ? 1 : 0);
    EXPECT_EQ(scene(), kPuzzle);
    if (c.solves) {
      // The check at 1100 ms plus the wait of 500 ms puts the change at 1600 ms, so the scene is
      // read at 1580 and at 1620 ms.
      until(t0, kCheckAfterBuildMs + 480);
      EXPECT_EQ(scene(), kPuzzle) << "the way back waits 500 ms";
      EXPECT_EQ(busy, 1);
      until(t0, kCheckAfterBuildMs + 520);
      EXPECT_EQ(scene(), kLocation);
      // Exactly one start over the whole loop up to here, since only the first case solves.
      EXPECT_EQ(starts("wh_sfx_opensunkenchest"), 1);
      settle();
      EXPECT_EQ(busy, 0);
    }
    go(kLocation);
  }
}

TEST_F(Puzzles, MovesSaveHoldInputAndCountOnlyWithTheClue) {
  offer({goesBack()});
  state(0, 0, 0, false);
  gameData[2] = "7:00";
  open();
  settle();
  ASSERT_EQ(busy, 0);

  tapSwitch(1);
  EXPECT_EQ(busy, 1) << "the knob is moving";
  EXPECT_EQ(gameData[kFirstSwitch], 1);
  EXPECT_EQ(saved(kFirstSwitch), "1") << "saved at once";
  tapSwitch(3);
  EXPECT_EQ(gameData[kFirstSwitch + 2], 0) << "no move while the last one runs";
  headless_.advance(kMoveMs + 20);
  EXPECT_EQ(busy, 0);

  // The solution without the clue counts for nothing now...
  tapSwitch(3);
  // The switches now read 1, 0, 1, and the check at the end of this slide finds the gate closed.
  headless_.advance(kMoveMs + 20);
  EXPECT_EQ(busy, 0);
  expectSolved(false, "7:00");

  // ...and solves on the next visit once the clue is found.
  gameData[kClue] = true;
  // Leaving and opening again builds the close-up anew, and its check after building then finds
  // the right state with the clue.
  go(kLocation);
  open();
  settle();
  expectSolved(true, "7:00");
  settle();
  EXPECT_EQ(scene(), kLocation);

  // Solved by a move: the switch is thrown, and the close-up goes back.
  state(1, 1, 1, true);
  // state() resets only the slots. The clock, the item and the hint changed by the first solve are
  // put back by hand, so that expectSolved() can see them change again.
  gameData[2] = "7:00";
  updateInventory(kUsedItem);
  removedHints[kHint - 1] = 1;
  go(kLocation);
  open();
  settle();
  // Switch 2 goes from 1 to 0, which turns 1, 1, 1 into the solution.
  tapSwitch(2);
  headless_.advance(kMoveMs + 20);
  expectSolved(true, "7:00");
  EXPECT_EQ(busy, 1);
  // The slide ended 20 ms before this, so 500 ms more carry the time just past the wait for the
  // way back.
  headless_.advance(500);
  EXPECT_EQ(scene(), kLocation);
}

TEST_F(Puzzles, APuzzleThatStaysOpenNotesItsPageAndRefusesMovesOnceSolved) {
  // The two false values switch off the gate and the check after building. No returnTo is given,
  // so the close-up stays open after the solve.
  offer({{.flag = kSolved, .advancesClock = false, .page = "page3"}, false, false});
  state(1, 1, 1, false);
  gameData[2] = "8:20";
  open();
  settle();
  EXPECT_EQ(busy, 0) << "no check after building";

  // This gives 1, 0, 1 with the clue slot still false, which is enough without a gate.
  tapSwitch(2);
  headless_.advance(kMoveMs + 20);
  EXPECT_TRUE(gameData[kSolved].truthy());
  EXPECT_EQ(gameData[2], "8:20");
  EXPECT_EQ(timesNoted("page3"), 1);
  EXPECT_EQ(notes(), 1);
  EXPECT_EQ(busy, 1) << "only the journal entry holds input now";
  headless_.advance(kJournalEntryMs);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(scene(), kPuzzle);

  const int pushes = starts("wh_sfx_pushbutton");
  // A move that ran would play the push sound and turn switch 1 to 0; neither may happen once the
  // puzzle is solved.
  tapSwitch(1);
  EXPECT_EQ(starts("wh_sfx_pushbutton"), pushes);
  EXPECT_EQ(gameData[kFirstSwitch], 1);
  EXPECT_EQ(busy, 0);
}

// A place that finds a solve missed (the game was closed before the close-up's check) records it
// as the close-up would, without the close-up's own step or its way back.
TEST_F(Puzzles, ASolveRecordedOutsideItsCloseUpLeavesWhatTheCloseUpsSolveLeaves) {
  state(1, 0, 1, true);
  gameData[2] = "6:10";
  bool ownStepRan = false;
  // The Solve carries a way back and a step of its own on purpose, so that the checks below can
  // show recordSolve() leaving both out.
  Solve s = goesBack();
  s.page = "page3";
  s.also = [&ownStepRan](PuzzleCloseUp&) { ownStepRan = true; };

  recordSolve(s);
  expectSolved(true, "6:10");
  EXPECT_EQ(saved(kSolved), "true") << "saved with the clock";
  // The file must hold the clock as it stands after the step, which shows that saving came last.
  EXPECT_EQ(saved(2), gameData[2].text());
  EXPECT_EQ(timesNoted("page3"), 1);
  EXPECT_EQ(notes(), 1);
  EXPECT_FALSE(ownStepRan);
  settle(kJournalEntryMs);
  EXPECT_EQ(scene(), kLocation) << "no way back is taken";
  EXPECT_EQ(starts("wh_sfx_opensunkenchest"), 0);
  EXPECT_EQ(busy, 0);
}

}  // namespace
}  // namespace wh::test
