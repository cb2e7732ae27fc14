// The windmill: the controls' check and the trunk's notches as tables, the code entered from a
// new game, the panel's opening (also cut short by a restart), the clue views, the 6 p.m. and
// 10 p.m. steps, the police car, values read back from a save, and the clues that give the code
// as the asset manifest draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "shell/clock.h"
#include "world/north/tests/north_fixture.h"
#include "world/north/windmill.h"

namespace wh::test {
namespace {

namespace w = north::windmill;
using Symbols = std::array<int, w::kButtons>;

// Indexed by button number less one: buttons 1 to 3 run down the left side and 4 to 6 down the
// right, so kButtonAt[2] at (228, 499) is button 3. The helpers below take the button number
// itself and subtract the one.
constexpr eng::Point kButtonAt[] = {{225, 134}, {168, 316}, {228, 499}, {731, 134}, {794, 316}, {741, 499}};
constexpr eng::Point kControlsSpot{230, 400}, kPillarSpot{680, 340};
constexpr eng::Point kCabinetSpot{150, 290}, kTrunkSpot{770, 415};
constexpr eng::Point kWallSpot{170, 90}, kToySpot{470, 90}, kLegSpot{740, 400};
constexpr eng::Point kLeftNotch{310, 305}, kRightNotch{650, 305};
constexpr eng::Point kFrontIn{400, 240};

// The scan is decided before the symbols, so even the right code answers GateClosed without it.
// The near misses show the code to be 2, 4, 3, 2, 1, 3: one row stops at 2 on the last button, and
// another gives 9, which is 3 plus a full round of six and still counts as wrong.
TEST(WindmillRules, TheControlsCountTheCodeOnlyOnceTheTicketIsScanned) {
  struct Case {
    const char* what;
    bool scanned;
    Symbols symbols;
    w::ControlsAnswer answer;
  } cases[] = {
      {"the code before the scan", false, w::kControlCode, w::ControlsAnswer::GateClosed},
      {"a new game's symbols before the scan", false, {1, 1, 1, 1, 1, 1}, w::ControlsAnswer::GateClosed},
      {"the code after the scan", true, w::kControlCode, w::ControlsAnswer::Solved},
      {"a new game's symbols", true, {1, 1, 1, 1, 1, 1}, w::ControlsAnswer::Wrong},
      {"the last button one short", true, {2, 4, 3, 2, 1, 2}, w::ControlsAnswer::Wrong},
      {"the code's values turned round once more", true, {2, 4, 3, 2, 1, 9}, w::ControlsAnswer::Wrong},
  };
  for (const auto& c : cases) EXPECT_EQ(w::checkControls(c.scanned, c.symbols), c.answer) << c.what;
  // Six presses bring a button back to its symbol; the sixth is followed by the first.
  for (int start = 1; start <= w::kSymbols; ++start) {
    int s = start;
    for (int press = 0; press < w::kSymbols; ++press) {
      s = w::nextSymbol(s);
      EXPECT_GE(s, 1);
      EXPECT_LE(s, w::kSymbols);
    }
    EXPECT_EQ(s, start);
  }
  EXPECT_EQ(w::nextSymbol(6), 1);
  // Buttons show 1 to kSymbols only, so a code value outside that range could never be set by
  // pressing.
  for (int v : w::kControlCode) EXPECT_TRUE(v >= 1 && v <= w::kSymbols) << "every code value can be shown";
}

// An empty notch takes a block and keeps its number; a filled one gives back the block it holds
// whatever is selected, and places nothing. With block 1 in the notch and block 2 selected, the
// notch goes to 0 and block 1 is handed back, so blocks are never swapped in one touch.
TEST(WindmillRules, ANotchTakesABlockOrGivesItsOwnBack) {
  // kOther must be the number of neither block, or its rows would test a placing. kNoEffect is the
  // rule's own answer for an item that doesn't fit; in the trunk scene below the same case shows
  // as banner 1.
  constexpr int kNothing = 0, kOther = 5, kNoEffect = -1;
  struct Case {
    int notch, selected;
    w::NotchMove move;
  } cases[] = {
      {0, kNothing, {0, 0, 0, w::text::kTheNotches}},
      {0, item::kWoodenBlock1, {1, item::kWoodenBlock1, 0, 0}},
      {0, item::kWoodenBlock2, {2, item::kWoodenBlock2, 0, 0}},
      {0, kOther, {0, 0, 0, kNoEffect}},
      {1, kNothing, {0, 0, item::kWoodenBlock1, w::text::kBlockTaken}},
      {1, item::kWoodenBlock2, {0, 0, item::kWoodenBlock1, w::text::kBlockTaken}},
      {2, kOther, {0, 0, item::kWoodenBlock2, w::text::kBlockTaken}},
      {2, item::kWoodenBlock1, {0, 0, item::kWoodenBlock2, w::text::kBlockTaken}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "notch " << c.notch << ", selected " << c.selected);
    const w::NotchMove m = w::notchMove(c.notch, c.selected);
    EXPECT_EQ(m.value, c.move.value);
    EXPECT_EQ(m.placed, c.move.placed);
    EXPECT_EQ(m.givenBack, c.move.givenBack);
    EXPECT_EQ(m.text, c.move.text);
  }
}

// Starts each test at 5:30, before both hours the windmill can strike, and adds readers for the
// controls: symbol() gives the stored value and shownSymbol() what is drawn, so a test can tell
// when the two part.
class Windmill : public NorthPlace {
 protected:
  void SetUp() override {
    NorthPlace::SetUp();
    gameData[slot::kClock] = "5:30";
  }
  // The six symbols lie in consecutive slots, so button 3 is read from kControlSymbol1 + 2.
  int symbol(int button) const { return gameData[slot::kControlSymbol1 + button - 1].integer(); }
  // The symbol picture shown in a button's window, 0 for none or more than one.
  int shownSymbol(int button) {
    // Each window holds one picture of every symbol, shown or hidden, so the nth picture of a
    // given name belongs to button n. A missing one makes at() throw.
    int shown = 0;
    for (int k = 1; k <= w::kSymbols; ++k) {
      const auto all = pictures("images/wh_closeup_windmillbasementcontrols_flake" + std::to_string(k) + ".png");
      // The first visible picture sets the result to its symbol. A second turns it to -1, and a
      // third leaves it there, because -1 is nonzero too; a doubled symbol therefore never equals
      // a stored one.
      if (all.at(size_t(button - 1))->isVisible) shown = shown ? -1 : k;
    }
    return shown;
  }
  // Presses a button until it shows `target`, one tap a press.
  int pressUntil(int button, int target) {
    // A button comes round in six presses, so a symbol it can show takes at most five. The limit
    // of ten ends the loop when presses are refused or the target cannot be shown, and the count
    // returned then fails the caller's comparison. A button already at the target takes 0.
    int presses = 0;
    while (symbol(button) != target && presses < 10) {
      tap(kButtonAt[button - 1], 50);
      ++presses;
    }
    return presses;
  }
  // Checks before each frame and gives up at the first one where input is free, so true means it
  // was held throughout. It moves the game's time on by itself: callers must count these
  // milliseconds in their later waits.
  bool busyFor(double ms) {
    const double t0 = now();
    while (now() < t0 + ms) {
      if (busy == 0) return false;
      headless_.frame();
    }
    return true;
  }
};

TEST_F(Windmill, EachWindowShowsItsButtonsSymbolThroughItsOwnMask) {
  // Set before the scene is entered, so that the window is built with six and one press is enough
  // to test the step back to one.
  gameData[slot::kControlSymbol3] = 6;
  arriveAt(w::scene::kBasement);
  tap(kControlsSpot);
  ASSERT_EQ(scene(), w::scene::kControls);
  for (int n = 1; n <= w::kButtons; ++n) {
    // The symbol 1 picture is there even when hidden, which makes it a way to reach every window:
    // its parent is the group that carries the mask.
    const auto* window = pictures("images/wh_closeup_windmillbasementcontrols_flake1.png").at(size_t(n - 1))->parent();
    ASSERT_TRUE(window->mask);
    EXPECT_EQ(window->mask->image, "images/wh_closeup_windmillbasementcontrols_mask" + std::to_string(n) + ".jpg");
    // The windows all sit at the same point, the middle of the close-up; only the mask decides
    // where each one's symbol can be seen.
    EXPECT_EQ(window->x, 480);
    EXPECT_EQ(window->y, 320);
    EXPECT_EQ(shownSymbol(n), symbol(n));
  }
  // Waits out the check that follows opening, since a press made during it is refused.
  settle(1200);
  tap(kButtonAt[2], 50);
  EXPECT_EQ(symbol(3), 1) << "six is followed by one";
  EXPECT_EQ(shownSymbol(3), 1);
  // Read from the file only 50 ms after the tap, without an explicit save, so the press itself
  // must have written it.
  EXPECT_EQ(fileLine("gamedata.txt", slot::kControlSymbol3), "1") << "saved at once";
  EXPECT_EQ(busy, 0) << "the springs go on while input is free";
}

// From a new game the code takes 1, 3, 2, 1, 0 and 2 presses; before the ticket is scanned it
// opens nothing, afterwards the controls solve about 1.1 s after they are opened.
TEST_F(Windmill, TheCodeFromANewGameOpensThePanelOnceTheTicketIsScanned) {
  arriveAt(w::scene::kBasement);
  tap(kControlsSpot, 500);
  ASSERT_EQ(scene(), w::scene::kControls);
  // The tap's 500 ms and these 500 ms end at about 1.0 s, just short of the check at about 1.1 s.
  // The 300 ms after that carry the test past it, and only then are presses taken.
  EXPECT_TRUE(busyFor(500)) << "input held for the check after building";
  settle(300);
  const int expected[] = {1, 3, 2, 1, 0, 2};
  // A new game shows 1 on every button, so the presses are the code's value less one: 2 takes one,
  // 4 takes three, and button 5, already at 1, takes none.
  for (int n = 1; n <= w::kButtons; ++n) EXPECT_EQ(pressUntil(n, w::kControlCode[size_t(n - 1)]), expected[n - 1]);
  settle();
  EXPECT_FALSE(gameData[slot::kControlsSolved].truthy()) << "the ticket is not scanned yet";
  EXPECT_EQ(scene(), w::scene::kControls);

  back();
  EXPECT_EQ(scene(), w::scene::kBasement);
  // The code is still set from the first visit, so no further press is needed: opening the
  // controls again runs the check on the stored symbols, now with the gate open.
  gameData[slot::kTicketScanned] = true;
  tap(kControlsSpot, 1000);
  EXPECT_EQ(busy, 1);
  tapDesign(kButtonAt[0].x, kButtonAt[0].y);  // refused during the check
  EXPECT_EQ(symbol(1), 2);
  // Brings the time to about 1.2 s, past the check but before the change of scene, so the solve
  // can be seen while input is still held.
  settle(200);
  EXPECT_TRUE(gameData[slot::kControlsSolved].truthy());
  EXPECT_EQ(removedHints[hint::kSetTheControls - 1], 0);
  EXPECT_EQ(busy, 1) << "held until the change";
  tapDesign(kButtonAt[0].x, kButtonAt[0].y);
  EXPECT_EQ(symbol(1), 2) << "a press before the change is ignored";
  settle(700);
  EXPECT_EQ(scene(), w::scene::kMainFloor);

  // The panel opening: input held from the build to the way back to the basement.
  EXPECT_TRUE(gameData[slot::kPanelOpeningShown].truthy());
  // The hold must cover the whole opening, since the scene goes back to the basement by itself
  // afterwards; a walk begun in between would cross that change.
  EXPECT_TRUE(busyFor(4000));
  EXPECT_EQ(starts(w::sfx::kPanelSlides), 1);
  settle(3000);
  EXPECT_EQ(scene(), w::scene::kBasement);
  EXPECT_EQ(busy, 0);
  tap(kControlsSpot);
  EXPECT_EQ(scene(), w::scene::kBasement) << "solved controls open no more";
  EXPECT_EQ(banner(), 0);
}

// A game closed during the panel's opening shows the panel gone and the harpoon part in place.
TEST_F(Windmill, APanelOpeningCutShortIsNotPlayedAgain) {
  // Solved controls with the opening not yet shown are what make the main floor play it on
  // arrival.
  gameData[slot::kControlsSolved] = true;
  arriveAt(w::scene::kMainFloor);
  run(1500);
  EXPECT_EQ(busy, 1);
  const int slides = starts(w::sfx::kPanelSlides);
  restartGame();
  // The restart came 1.5 s in, with input still held. That the opening is not repeated shows it is
  // recorded as shown while it plays; if that waited for its end, continuing here would play it
  // again.
  continueIn(w::scene::kMainFloor);
  EXPECT_EQ(busy, 0);
  EXPECT_FALSE(picture("images/wh_windmill_mainfloor_panel.png")->isVisible);
  EXPECT_EQ(picture("images/wh_windmill_mainfloor_harpoon.jpg")->alpha, 1);
  // Gives a late replay time to start: the slide count must stay at what it was before the
  // restart.
  run(5000);
  EXPECT_EQ(starts(w::sfx::kPanelSlides), slides);
  tap(kCabinetSpot);
  EXPECT_EQ(scene(), w::scene::kCabinet);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kHarpoonMiddleSection));
  EXPECT_EQ(banner(), w::text::kHarpoonMiddleTaken);
  EXPECT_EQ(gameData[slot::kClock].text(), "5:30") << "the middle section moves no minute";
  back();
  // Looked up again after the close-up, because the scene's tree owns its pictures and a pointer
  // kept from the earlier visit may no longer be valid.
  EXPECT_EQ(picture("images/wh_windmill_mainfloor_harpoon.jpg")->alpha, 0);
  tap(kCabinetSpot);
  EXPECT_EQ(scene(), w::scene::kMainFloor) << "the empty cabinet opens nothing";
}

TEST_F(Windmill, TheTrunkOpensWhenTheSecondNotchIsFilled) {
  arriveAt(w::scene::kMainFloor);
  // Both notches use the same picture name, so drawing order tells them apart: 0 is the left notch
  // and 1 the right.
  EXPECT_EQ(pictures("images/wh_windmill_mainfloor_block.png").at(0)->alpha, 1) << "block 1 in the left notch";
  EXPECT_EQ(pictures("images/wh_windmill_mainfloor_block.png").at(1)->alpha, 0);
  tap(kTrunkSpot);
  ASSERT_EQ(scene(), w::scene::kTrunk);
  EXPECT_EQ(busy, 0) << "the trunk checks nothing when built";
  EXPECT_TRUE(picture("images/wh_closeup_windmilltrunk1_block1.png")->isVisible);

  tap(kRightNotch);
  EXPECT_EQ(banner(), w::text::kTheNotches);
  tap(kLeftNotch);
  EXPECT_TRUE(holds(item::kWoodenBlock1));
  EXPECT_EQ(banner(), w::text::kBlockTaken);
  EXPECT_EQ(gameData[slot::kTrunkLeftNotch], 0);
  EXPECT_FALSE(picture("images/wh_closeup_windmilltrunk1_block1.png")->isVisible);

  use(item::kWoodenBlock1, kRightNotch);
  EXPECT_EQ(gameData[slot::kTrunkRightNotch], 1) << "either block fits either notch";
  EXPECT_EQ(gameData[slot::kTrunkLeftNotch], 0);
  EXPECT_FALSE(gameData[slot::kTrunkOpen].truthy());
  // The picture belongs to the block, not to the notch: block 1's moves to x 647 when it is put in
  // the right notch at 650.
  EXPECT_EQ(picture("images/wh_closeup_windmilltrunk1_block1.png")->x, 647);

  // A filled notch gives its block back; the selected item stays, deselected.
  give(item::kWoodenBlock2);
  use(item::kWoodenBlock2, kRightNotch);
  EXPECT_EQ(gameData[slot::kTrunkRightNotch], 0);
  EXPECT_TRUE(holds(item::kWoodenBlock1));
  EXPECT_TRUE(holds(item::kWoodenBlock2));
  EXPECT_TRUE(currentInv.empty());

  give(item::kHarpoonMiddleSection);
  use(item::kHarpoonMiddleSection, kLeftNotch);
  EXPECT_EQ(banner(), 1) << "another item has no effect";
  // Leaves block 2 on the left and the right notch empty. Block 1 then fills the second notch, so
  // the trunk opens with the blocks the other way round from their numbers: being filled is what
  // counts.
  use(item::kWoodenBlock2, kLeftNotch);
  EXPECT_EQ(gameData[slot::kTrunkLeftNotch], 2);
  select(item::kWoodenBlock1);
  // The flag, hint, sound and clock are read straight after the touch, before settle() lets the
  // scene change, so they must be recorded at once and not at the end of an animation.
  tapDesign(kRightNotch.x, kRightNotch.y);
  EXPECT_TRUE(gameData[slot::kTrunkOpen].truthy()) << "opened in the same touch";
  EXPECT_EQ(removedHints[hint::kOpenTheTrunk - 1], 0);
  EXPECT_EQ(starts(w::sfx::kTrunkOpens), 1);
  EXPECT_NE(gameData[slot::kClock].text(), "5:30");
  settle();
  EXPECT_EQ(scene(), w::scene::kMainFloor);
  EXPECT_EQ(picture("images/wh_windmill_mainfloor_opentrunk.jpg")->alpha, 1);
  EXPECT_EQ(pictures("images/wh_windmill_mainfloor_block.png").at(0)->alpha, 0);

  tap(kTrunkSpot);
  EXPECT_EQ(scene(), w::scene::kTrunkOpen);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kEngineDiagram));
  EXPECT_EQ(banner(), w::text::kDiagramTaken);
  back();
  tap(kTrunkSpot);
  EXPECT_EQ(scene(), w::scene::kMainFloor) << "the empty trunk opens nothing";
}

// The three views whose first look notes page 1 again; a later look notes nothing.
TEST_F(Windmill, TheCodesCluesNotePageOneOnTheirFirstLookOnly) {
  struct Case {
    const char* place;
    eng::Point spot;
    const char* closeUp;
    int seen;
  } cases[] = {
      {w::scene::kBasement, kPillarSpot, w::scene::kPillar, slot::kPillarClueSeen},
      {w::scene::kMainFloor, kCabinetSpot, w::scene::kCabinetClosed, slot::kCabinetClueSeen},
      {w::scene::kTopFloor, kWallSpot, w::scene::kTopFloorWall, slot::kTopFloorWallClueSeen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.closeUp);
    arriveAt(c.place);
    // The cabinet's spot leads to the closed view here because the controls are unsolved; in the
    // panel test the same spot opens the cabinet itself.
    tap(c.spot);
    ASSERT_EQ(scene(), c.closeUp);
    EXPECT_FALSE(gameData[c.seen].truthy()) << "nothing is noted when it is built";
    // Sound counts add up over the rows, so each row compares with its own starting count. The 6 s
    // after a tap let the journal's animation end before the next tap.
    const int entries = starts("sfx_journalentry");
    tap(kWholePicture, 6000);
    EXPECT_TRUE(gameData[c.seen].truthy());
    EXPECT_EQ(starts("sfx_journalentry"), entries + 1) << "the animation plays also for a page noted before";
    tap(kWholePicture, 6000);
    EXPECT_EQ(starts("sfx_journalentry"), entries + 1);
    back();
  }
  // Three first looks, one entry: the page is added to the list once, though the animation played
  // for each view.
  EXPECT_EQ(unlockedJournalPages, std::vector<std::string>{"page1"});
  // The toy notes page 2 once.
  arriveAt(w::scene::kTopFloor);
  tap(kToySpot);
  const int entries = starts("sfx_journalentry");
  tap(kWholePicture, 6000);
  tap(kWholePicture, 6000);
  EXPECT_EQ(starts("sfx_journalentry"), entries + 1);
  EXPECT_EQ(unlockedJournalPages, (std::vector<std::string>{"page1", "page2"}));
}

TEST_F(Windmill, TheWoodenLegOnTheTopFloor) {
  arriveAt(w::scene::kTopFloor);
  EXPECT_EQ(picture("images/wh_windmill_topfloor_leg.jpg")->alpha, 1);
  tap(kLegSpot);
  ASSERT_EQ(scene(), w::scene::kWoodenLeg);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kWoodenLeg));
  EXPECT_EQ(banner(), w::text::kLegTaken);
  back();
  EXPECT_EQ(picture("images/wh_windmill_topfloor_leg.jpg")->alpha, 0);
  tap(kLegSpot);
  EXPECT_EQ(scene(), w::scene::kTopFloor);
}

// Walking out of the basement with the engine diagram strikes ten once, before the walk.
TEST_F(Windmill, LeavingTheBasementWithTheDiagramStrikesTen) {
  // The rows separate the two conditions: 9:40 without the diagram stays, 10:05 with it is not
  // turned back, and 6:10 jumps straight to 10:00, so the hour before need not be nine.
  struct Case {
    const char* clock;
    bool diagram;
    const char* after;
  } cases[] = {{"9:40", true, "10:00"}, {"9:40", false, "9:40"}, {"10:05", true, "10:05"}, {"6:10", true, "10:00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clock);
    gameData[slot::kClock] = c.clock;
    gameData[slot::kDiagramTaken] = c.diagram;
    arriveAt(w::scene::kBasement);
    const int bells = starts("wh_sfx_clockbell");
    // After 100 ms the hour has already changed while the walk is still to come; settle() further
    // down lets the walk finish.
    tap(kBottom, 100);
    EXPECT_EQ(gameData[slot::kClock].text(), c.after);
    EXPECT_EQ(starts("wh_sfx_clockbell") - bells, std::string(c.after) != c.clock ? 1 : 0);
    settle();
    EXPECT_EQ(scene(), w::scene::kExterior);
  }
}

TEST_F(Windmill, TheFrontStrikesSixWithTheWholeHarpoonAndShowsThePoliceOnceCalled) {
  // Two of the harpoon's three parts; the base is held back so that the first visit leaves the
  // clock alone.
  gameData[slot::kHarpoonMiddleTaken] = gameData[slot::kHarpoonHookTaken] = true;
  arriveAt(w::scene::kExterior);
  EXPECT_EQ(gameData[slot::kClock].text(), "5:30") << "one part is missing";
  EXPECT_EQ(picture("images/wh_windmill_exterior_copcar.jpg")->alpha, 0);
  EXPECT_EQ(picture("images/wh_callthepolice2_beacon.png")->parent()->alpha, 0);
  const double still = picture("images/wh_callthepolice2_beacon.png")->xScale;
  run(700);
  EXPECT_EQ(picture("images/wh_callthepolice2_beacon.png")->xScale, still) << "no sweep without the police";

  gameData[slot::kHarpoonBaseTaken] = true;
  gameData[slot::kDiaryFabricTaken] = true;
  // The detour makes the exterior be built anew, which is when it reads the flags just set.
  arriveAt(w::scene::kBasement);
  arriveAt(w::scene::kExterior);
  EXPECT_EQ(gameData[slot::kClock].text(), "6:00");
  // The background is chosen from 5:30 before the clock moves to 6:00, so the five o'clock picture
  // stands with a six o'clock clock until the next build.
  EXPECT_EQ(picture("images/wh_windmill_exterior_bg_5.jpg") != nullptr, true) << "built with the hour it had";
  EXPECT_EQ(picture("images/wh_windmill_exterior_copcar.jpg")->alpha, 1);
  EXPECT_EQ(picture("images/wh_callthepolice2_beacon.png")->parent()->alpha, 0.5);
  const double from = picture("images/wh_callthepolice2_beacon.png")->xScale;
  run(300);
  EXPECT_NE(picture("images/wh_callthepolice2_beacon.png")->xScale, from) << "the beacon sweeps";
  EXPECT_TRUE(playing(w::sfx::kWaves));
  EXPECT_DOUBLE_EQ(loopVolume(w::sfx::kWaves), 0.2);
  // Going in stops the waves; the basement has none.
  tap(kFrontIn);
  EXPECT_EQ(scene(), w::scene::kBasement);
  EXPECT_FALSE(playing(w::sfx::kWaves));
}

// Values read back from a save that name a symbol, a tile's turns, a dial's angle or a notch's
// block keep to their sets; anything else takes the new-game value.
TEST_F(Windmill, PuzzleValuesReadBackOutOfTheirSetsTakeTheNewGameValue) {
  // Only stored angles count, not drawn ones: the left dial keeps 340 but not -20, and the right
  // keeps 380 but not 20, though each pair looks the same on screen. Fractions and texts are
  // refused, and so is true, which does not pass for block 1. The fallback is the slot's own
  // new-game value, as with tile 2, where 4 becomes 3.
  struct Case {
    int slot;
    Value saved, loaded;
  } cases[] = {
      {slot::kControlSymbol1, 6, 6},    {slot::kControlSymbol2, 0, 1},     {slot::kControlSymbol3, 7, 1},
      {slot::kControlSymbol4, 2.5, 1},  {slot::kControlSymbol5, "x", 1},   {slot::kSeaweedTile1, 3, 3},
      {slot::kSeaweedTile2, 4, 3},      {slot::kSeaweedTile3, -1, 1},      {slot::kDialTop, 300, 300},
      {slot::kDialTop, 360, 60},        {slot::kDialTop, 40, 60},          {slot::kDialLeft, 340, 340},
      {slot::kDialLeft, 0, 40},         {slot::kDialLeft, -20, 40},        {slot::kDialRight, 380, 380},
      {slot::kDialRight, 20, 80},       {slot::kDialRight, 440, 80},       {slot::kTrunkLeftNotch, 2, 2},
      {slot::kTrunkLeftNotch, 3, 1},    {slot::kTrunkRightNotch, 1, 1},    {slot::kTrunkRightNotch, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << " saved as " << c.saved.text());
    // Writing to the slot directly is not checked; the value has to go through the save and the
    // restart's loading to be corrected.
    gameData[c.slot] = c.saved;
    saveGameData();
    restartGame();
    EXPECT_EQ(gameData[c.slot], c.loaded);
  }
}

// ----- the clues that give the code, as the placeholders draw them -----

std::vector<std::vector<std::string>> manifestRows() {
  // Empty lines and those starting with # are skipped. An empty column between tabs is kept, but
  // one at the end of a line is dropped, so rows may differ in length. A file that cannot be
  // opened gives no rows.
  std::ifstream in(std::string(WH_DATA_DIR) + "/assets/manifest.tsv");
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cols;
    std::stringstream s(line);
    for (std::string col; std::getline(s, col, '\t');) cols.push_back(col);
    rows.push_back(cols);
  }
  return rows;
}
std::string manifestText(const std::string& name) {
  for (const auto& row : manifestRows())
    if (row.size() >= 8 && row[0] == name) return row[7];
  // An unknown name, or a row with fewer than eight columns, gives an empty text; for the clues
  // listed below that fails the comparison of sizes.
  return "";
}
// Every "BUTTON n: v" or "n: v" a clue picture writes, as button -> value.
std::map<int, int> buttonsWritten(const std::string& clue) {
  std::map<int, int> out;
  // Buttons are limited to 1 to 6, but values may be any digit, so a wrong 9 is picked up and
  // fails against the code instead of being passed over. "BUTTON 3: 3" gives 3 -> 3; if a button
  // is written twice, the later value stays.
  const std::regex pair(R"((?:BUTTON )?([1-6]): ([0-9]))");
  for (auto it = std::sregex_iterator(clue.begin(), clue.end(), pair); it != std::sregex_iterator(); ++it)
    out[std::stoi((*it)[1])] = std::stoi((*it)[2]);
  return out;
}

TEST(WindmillClues, EveryClueAndHintEightShowTheControlsCode) {
  // The zeros are never read: only the number of entries is compared, and each value found is
  // checked against kControlCode itself. The five views between them cover the six buttons, and
  // the journal pages cover them again.
  const std::map<std::string, std::map<int, int>> clues = {
      {"images/wh_closeup_windmillbasementpillar_bg.jpg", {{1, 0}, {2, 0}}},
      {"images/wh_closeup_windmillcabinet_closed_bg.jpg", {{3, 0}}},
      {"images/wh_closeup_windmilltopfloorwall_bg.jpg", {{4, 0}}},
      {"images/wh_closeup_windmillbanner_bg.jpg", {{5, 0}}},
      {"images/wh_closeup_windmilltoy_bg.jpg", {{6, 0}}},
      {"images/journal_page1_left_g.jpg", {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
      {"images/journal_page1_right_b.jpg", {{5, 0}}},
      {"images/journal_page2_left.jpg", {{6, 0}}},
  };
  for (const auto& [name, buttons] : clues) {
    SCOPED_TRACE(name);
    const auto written = buttonsWritten(manifestText(name));
    ASSERT_EQ(written.size(), buttons.size()) << manifestText(name);
    for (const auto& [button, value] : written)
      EXPECT_EQ(value, north::windmill::kControlCode[size_t(button - 1)]) << "button " << button;
  }
  // The page's other halves show a value for a button only where it is the code's.
  for (char half = 'a'; half <= 'h'; ++half)
    for (const auto& [button, value] : buttonsWritten(manifestText(std::string("images/journal_page1_left_") + half + ".jpg")))
      EXPECT_EQ(value, north::windmill::kControlCode[size_t(button - 1)]) << half << " button " << button;

  std::string hint = manifestText("images/hint_8.jpg");
  std::replace(hint.begin(), hint.end(), '|', ' ');
  // Digits before this word are not part of the code, so reading starts here. Without the assert,
  // a missing word would make substr throw instead of showing the hint's text.
  const auto at = hint.find("symbols");
  ASSERT_NE(at, std::string::npos) << hint;
  std::vector<int> shown;
  for (char c : hint.substr(at))
    if (c >= '0' && c <= '9') shown.push_back(c - '0');
  // Each digit is one symbol, in button order, so the hint has to read 2, 4, 3, 2, 1, 3 with no
  // other digit after the word.
  EXPECT_EQ(shown, std::vector<int>(north::windmill::kControlCode.begin(), north::windmill::kControlCode.end())) << hint;
}

}  // namespace
}  // namespace wh::test
