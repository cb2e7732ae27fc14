// The arcade played as a player would: the street and its hour gate, the chain from the doubloon
// to the receipt in its one order, the button panel's presses, the closet's lights and loop, the
// hall's seven o'clock and restarts in the middle of the timed sequences.
#include "world/harbour/arcade.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/core/engine.h"
#include "world/harbour/arcade_panel.h"
#include "world/harbour/tests/harbour_fixture.h"

namespace wh::test {
namespace {

namespace ar = harbour::arcade;
using ar::At;

eng::Point p(At a) { return {a.x, a.y}; }

// The clock is slot 2 of the game data, kept as text such as "6:30". Tests set the slots they need
// by hand and then walk in, so a state can be tried without playing up to it.
class Arcade : public HarbourPlace {
 protected:
  Arcade() : HarbourPlace(TownSetup{.afterTheBell = true}) {}
  void SetUp() override {
    HarbourPlace::SetUp();
    // Half past six is late enough for the street door to open and early enough for the receipt
    // still to move the clock to seven. It is set after the base's SetUp so that the base cannot
    // overwrite it.
    gameData[2] = "6:30";
  }

  // Buttons are numbered from 1 and the table from 0. The default settling time outlasts the
  // roughly two seconds for which a right press holds input, so the next press is not swallowed.
  void press(int button, double settleMs = 2100) {
    const At b = ar::panel::kButtons[size_t(button - 1)];
    tap({b.x, b.y}, settleMs);
  }
  void pressAll(std::initializer_list<int> buttons) {
    for (int b : buttons) press(b);
  }
  // Every visit ends when input is free again and no change is under way.
  void idle() {
    // The wait is capped at 200 turns of 100 ms, 20 seconds, so a hold that is never released
    // cannot hang the test. Running out of turns is not reported here; the caller's next check has
    // to notice it.
    for (int i = 0; i < 200 && busy != 0; ++i) run(100);
    settle(1200);
  }
  // This needs the panel unsolved, because afterwards the desk leads to the drawer. A failed
  // ASSERT here leaves only this helper, and the calling test goes on.
  void openPanel() {
    enter(ar::scene::kOffice);
    tap(p(ar::office::kDesk));
    ASSERT_EQ(scene(), ar::scene::kPanel);
  }
  // The covers whose pictures have left their closed places.
  std::set<int> opened() {
    // Entry c - 1 belongs to cover c. Button 5 has no cover, so its entry only keeps the numbering
    // right and the loop passes over it.
    static constexpr At closed[] = {{168, 256}, {365, 168}, {538, 91},  {280, 367}, {0, 0},
                                    {662, 174}, {414, 497}, {625, 374}, {804, 270}};
    std::set<int> out;
    for (int c = 1; c <= 9; ++c) {
      if (c == 5) continue;
      auto* cover = picture("wh_closeup_arcadeofficepuzzle_panel" + std::to_string(c) + ".png");
      // The comparison is exact: a cover still sliding counts as opened, and after a reset it must
      // land precisely on its old place to count as closed.
      if (cover && (cover->x != closed[c - 1].x || cover->y != closed[c - 1].y)) out.insert(c);
    }
    return out;
  }
  std::string clock() const { return gameData[2].text(); }
};

// ----- the street -----

TEST_F(Arcade, TheSecondSquareAndTheStreetLeadToEachOther) {
  arriveAt("wh_townsquare2");
  tap({620, 300});
  ASSERT_EQ(scene(), ar::scene::kExterior);
  EXPECT_FALSE(playing("wh_sfx_clock")) << "the town centre's sounds stay behind";
  EXPECT_EQ(userSettings[setting::kMapLocation], 60);
  // The theatre street and back by its bottom strip.
  tap(p(ar::street::kTheatreSide));
  EXPECT_EQ(scene(), ar::scene::kMovieTheatreExterior);
  tap(kBottom);
  EXPECT_EQ(scene(), ar::scene::kExterior);
  // The candy shop street and back by its bottom strip.
  tap(p(ar::street::kCandySide));
  EXPECT_EQ(scene(), ar::scene::kCandyShopExterior);
  tap(kBottom);
  EXPECT_EQ(scene(), ar::scene::kExterior);
  tap(kBottom);
  EXPECT_EQ(scene(), "wh_townsquare2");
  EXPECT_TRUE(playing("wh_sfx_clock"));
  // One for each walk: into the street, to the theatre and back, to the candy shop and back, and
  // out to the square.
  EXPECT_EQ(starts("wh_sfx_footsteps_stone"), 6);
}

TEST_F(Arcade, TheDoorOpensAtSixAndShowsTheSignBefore) {
  // 5:59 and 6:00 stand on either side of the opening hour, so a limit that is off by a minute
  // shows up.
  struct Case {
    const char* clock;
    const char* opens;
  } cases[] = {
      {"5:00", ar::scene::kSign}, {"5:59", ar::scene::kSign}, {"6:00", ar::scene::kHall}, {"9:30", ar::scene::kHall}};
  for (const auto& c : cases) {
    gameData[2] = c.clock;
    enter(ar::scene::kExterior);
    tap(p(ar::street::kDoor));
    ASSERT_EQ(scene(), c.opens) << c.clock;
    if (scene() == std::string(ar::scene::kSign)) {
      tap(kWholePicture);
      EXPECT_EQ(banner(), ar::text::kOpensAtSix);
      back();
      EXPECT_EQ(scene(), ar::scene::kExterior) << "the back button returns to the street";
    } else {
      // The count runs on over the cases, so the second open case already finds an earlier start;
      // only a lower bound fits both.
      EXPECT_GE(starts(ar::sfx::kDoorIn), 1);
    }
    // Going back to the square ends the visit, so the next case comes into the street anew with
    // its own clock.
    arriveAt("wh_townsquare2");
  }
}

// ----- the hall's way out -----

TEST_F(Arcade, LeavingTheHallWithTheReceiptBeforeSevenMakesItSeven) {
  // Only the receipt together with a time before seven moves the clock. 7:00, 7:40 and 9:10 stay
  // as they are, which shows that a late clock is never set back, and 6:59 without the receipt
  // stays too.
  struct Case {
    const char* clock;
    bool receipt;
    const char* after;
  } cases[] = {{"6:59", true, "7:00"}, {"6:05", true, "7:00"},  {"7:00", true, "7:00"},
               {"7:40", true, "7:40"}, {"6:59", false, "6:59"}, {"9:10", true, "9:10"}};
  for (const auto& c : cases) {
    gameData[2] = c.clock;
    gameData[slot::kComputerReceiptTaken] = c.receipt;
    const int bells = starts("wh_sfx_clockbell");
    enter(ar::scene::kHall);
    tap(kBottom);
    EXPECT_EQ(scene(), ar::scene::kExterior);
    EXPECT_EQ(clock(), c.after) << c.clock << (c.receipt ? " with" : " without") << " the receipt";
    // The bell must strike exactly when the clock is expected to change: 6:05 to 7:00 needs a new
    // start, 7:00 to 7:00 must have none. Starts add up over the cases, hence the count taken
    // before.
    EXPECT_EQ(starts("wh_sfx_clockbell") > bells, std::string(c.clock) != c.after) << c.clock;
    // Without this wait the strokes of one case could be counted in the next.
    run(14000);  // the bell strikes on
  }
}

// ----- the chain -----

class ArcadeChain;
// One step of the chain as the player takes it, from where the player stands.
struct ChainStep {
  // The slot that becomes true when the step is done; it is also what tells how far the chain has
  // come.
  int slot;
  const char* what;
  std::function<void(ArcadeChain&)> act;
  bool clockMoves;
  // Hints are numbered from 1, so their place in removedHints is this number less one.
  int hint;   // solved by the step, or 0
  int gains;  // item, or 0
  int loses;  // item, or 0
};

// The step table serves two tests, one taking the steps in order and one trying them too early.
// That works because each act walks in from the street and relies on nothing an earlier act left
// on screen.
class ArcadeChain : public Arcade {
 public:
  // The player's way in: the street's door.
  void enterHall() {
    enter(ar::scene::kExterior);
    tap(p(ar::street::kDoor));
    // Entering can itself start something, such as the machine's slide, which holds input and ends
    // in the office. The tap that follows has to wait for it.
    idle();
  }
  void toOffice() {
    enterHall();
    tap(p(ar::hall::kOfficeDoor));
    idle();
  }
  void toCloset() {
    enterHall();
    // Nothing is waited for after this tap. An act that needs the printing finished calls idle()
    // itself.
    tap(p(ar::hall::kMachine));
  }
  void useItem(int row) {
    // When the item is missing the tap is still made, with nothing newly selected. A step tried
    // too early thus does what a player could do instead of stopping. The long settling time
    // covers the pinball lid, which opens in just under four seconds.
    if (holds(row)) {
      select(row);
    }
    tap(kWholePicture, 4500);
  }
  // The order of the entries is the rule under test: prefixDone and chainDone both read the
  // chain's order from here. A step put in the wrong place makes both tests judge by the wrong
  // order.
  static std::vector<ChainStep> steps() {
    return {
        {slot::kPinballDoubloonIn, "the doubloon into the pinball machine",
         [](ArcadeChain& c) {
           c.enterHall();
           c.tap(p(ar::hall::kPinball));
           c.useItem(item::kGoldDoubloon);
         },
         true, 0, 0, item::kGoldDoubloon},
        {slot::kPinballPatchTaken, "the patch taken",
         [](ArcadeChain& c) {
           c.enterHall();
           c.tap(p(ar::hall::kPinball));
           c.tap(kWholePicture);
         },
         false, 0, item::kIronOnPatch, 0},
        {slot::kOfficeLockPatched, "the patch on the lock",
         [](ArcadeChain& c) {
           c.enterHall();
           c.tap(p(ar::hall::kLock));
           c.useItem(item::kIronOnPatch);
         },
         true, hint::kPatchOnLock, 0, item::kIronOnPatch},
        {slot::kArcadePanelSolved, "the panel solved",
         [](ArcadeChain& c) {
           c.toOffice();
           c.tap(p(ar::office::kDesk));
           c.pressAll({5, 8, 6, 9, 1});
         },
         true, hint::kButtonPanel, 0, 0},
        {slot::kArcadeDrawerShown, "the drawer shown open", [](ArcadeChain& c) { c.toOffice(); }, false, 0, 0, 0},
        {slot::kArcadePlugsConnected, "the plugs connected",
         [](ArcadeChain& c) {
           c.toOffice();
           // The same desk tap that led to the panel now opens the drawer, because the panel is
           // solved by this point.
           c.tap(p(ar::office::kDesk));
           c.tap(kWholePicture, 600);
         },
         true, 0, 0, 0},
        {slot::kArcadeBootShown, "the computer booted",
         [](ArcadeChain& c) {
           c.enterHall();
           c.tap(p(ar::hall::kOfficeDoor));
           // The boot takes about six and a half seconds from the opening of the office, so seven
           // seconds reach past its end.
           c.run(7000);  // the boot ends in the computer's close-up
         },
         false, 0, 0, 0},
        {slot::kArcadeMachineAside, "the machine slid aside", [](ArcadeChain& c) { c.enterHall(); }, false, 0, 0, 0},
        {slot::kClosetButtonPressed, "the closet's button pressed",
         [](ArcadeChain& c) {
           c.toCloset();
           c.tap(p(ar::closet::kButton));
           // 500 ms is less than the 700 or so for which the button's close-up stays after the
           // press, so the step is checked before the closet comes back and prints.
           c.tap(kWholePicture, 500);
         },
         true, 0, 0, 0},
        {slot::kComputerReceiptPrinted, "the receipt printed",
         [](ArcadeChain& c) {
           c.toCloset();
           c.idle();
         },
         false, 0, 0, 0},
        {slot::kComputerReceiptTaken, "the receipt taken",
         [](ArcadeChain& c) {
           c.toCloset();
           // The printing holds input, so a tap on the printer before its end would be lost.
           c.idle();
           c.tap(p(ar::closet::kPrinter));
           c.tap(kWholePicture);
         },
         true, hint::kReceipt, item::kComputerReceipt, 0},
    };
  }
  // The state after the first k steps, with the satchel as they leave it.
  void chainDone(size_t k) {
    // Slots from k on are set to false as well, which wipes what an earlier attempt did. The
    // satchel is replayed from the doubloon: for k = 2 the doubloon goes and the patch comes, and
    // for k = 3 the patch goes too and nothing is left.
    const auto all = steps();
    for (size_t i = 0; i < all.size(); ++i) gameData[all[i].slot] = i < k;
    inv.clear();
    updateInventory(item::kGoldDoubloon);
    for (size_t i = 0; i < k; ++i) {
      if (all[i].loses) updateInventory(invName(all[i].loses), 1);
      if (all[i].gains) updateInventory(all[i].gains);
    }
    saveGameData();
    settle(100);
  }
  // How many steps of the chain, from the first, are done; -1 when a later one is done too.
  int prefixDone() {
    // Counts the leading true slots, then looks for a true one behind the first gap. With the
    // first, second and fourth steps done, k stops at 2 and the fourth gives -1.
    const auto all = steps();
    size_t k = 0;
    while (k < all.size() && gameData[all[k].slot].truthy()) ++k;
    for (size_t i = k; i < all.size(); ++i)
      if (gameData[all[i].slot].truthy()) return -1;
    return int(k);
  }
};

TEST_F(ArcadeChain, EachStepInTurnWithItsSlotClockHintAndItem) {
  updateInventory(item::kGoldDoubloon);
  for (const auto& s : steps()) {
    SCOPED_TRACE(s.what);
    // A hold left over from the step before would swallow this step's taps, so the test stops here
    // rather than failing somewhere less clear.
    ASSERT_EQ(busy, 0);
    const std::string before = clock();
    s.act(*this);
    EXPECT_TRUE(gameData[s.slot].truthy());
    // The file is read before idle() runs, so a save that came only with some later change would
    // be missed here.
    EXPECT_EQ(fileLine("gamedata.txt", s.slot), "true") << "saved at once";
    // Checked both ways: a step marked false must leave the clock alone, just as one marked true
    // must move it.
    EXPECT_EQ(clock() != before, s.clockMoves) << before << " -> " << clock();
    if (s.hint) {
      EXPECT_EQ(removedHints[size_t(s.hint - 1)], 0);
    }
    if (s.gains) {
      EXPECT_TRUE(holds(s.gains));
    }
    if (s.loses) {
      EXPECT_FALSE(holds(s.loses));
    }
    idle();
  }
  // Eleven is the length of the step table and has to change with it.
  EXPECT_EQ(prefixDone(), 11);
  for (int h : {hint::kPatchOnLock, hint::kButtonPanel, hint::kReceipt})
    EXPECT_EQ(removedHints[size_t(h - 1)], 0);
}

// From every state of the chain a player can stand on the street in, every later step tried
// keeps the done steps a beginning of the chain at every frame: nothing comes before its turn.
// (Once the plugs are connected the drawer leads into the office, whose boot runs before any way
// out opens, so that state is never met outside.)
TEST_F(ArcadeChain, NoStepComesBeforeItsTurn) {
  const auto all = steps();
  bool inOrder = true;
  // The order is checked at every frame, so a slot set early is caught even if the missing one
  // follows before the attempt ends.
  const eng::ListenerId watch = eng::engine().onFrame([&](double) { inOrder = inOrder && prefixDone() >= 0; });
  // With k steps done, index k is the step whose turn it is, so the attempts start at k + 1. The
  // bound stops at k = 9, the last state that still has a step beyond the next one.
  for (size_t k = 0; k + 2 <= all.size(); ++k) {
    if (k > 0 && all[k - 1].slot == slot::kArcadePlugsConnected) continue;
    for (size_t j = k + 1; j < all.size(); ++j) {
      chainDone(k);
      SCOPED_TRACE(std::string(all[j].what) + " after " + std::to_string(k) + " steps");
      all[j].act(*this);
      idle();
      EXPECT_TRUE(inOrder);
      // At least k, not exactly k: an attempt may rightly do the next step on its way, as walking
      // into the hall can slide the machine aside.
      EXPECT_GE(prefixDone(), int(k));
      // Set back so that one broken pair is not reported again for each pair after it.
      inOrder = true;
    }
  }
  // The listener holds a reference to the local inOrder and must go before the test returns. The
  // body uses no ASSERT of its own that could return past this line.
  eng::engine().removeFrameListener(watch);
}

// ----- the hall and its close-ups -----

TEST_F(Arcade, TheHallShowsThePinballMachineAndTheDoorAsLeft) {
  // The cases follow the chain: coin in, patch taken, patch on the lock. The first skull shows
  // only between the coin and the taking, the second from the taking on, and the patch on the door
  // only at the end.
  struct Case {
    bool in, taken, onLock;
    double patch, skull1, skull2;
  } cases[] = {{false, false, false, 0, 0, 0},
               {true, false, false, 0, 1, 0},
               {true, true, false, 0, 0, 1},
               {true, true, true, 1, 0, 1}};
  for (const auto& c : cases) {
    gameData[slot::kPinballDoubloonIn] = c.in;
    gameData[slot::kPinballPatchTaken] = c.taken;
    gameData[slot::kOfficeLockPatched] = c.onLock;
    enter(ar::scene::kHall);
    EXPECT_EQ(place().overlay(0).alpha, c.patch);
    EXPECT_EQ(place().overlay(1).alpha, c.skull1);
    EXPECT_EQ(place().overlay(2).alpha, c.skull2);
    EXPECT_EQ(place().lights()->numChildren(), 13u);
    EXPECT_EQ(userSettings[setting::kMapLocation], 70);
    // The pinball machine is offered until the patch is taken, the lock until the patch is on it.
    tap(p(ar::hall::kPinball));
    EXPECT_EQ(scene(), c.taken ? ar::scene::kHall : ar::scene::kPinball);
    enter(ar::scene::kHall);
    tap(p(ar::hall::kLock));
    EXPECT_EQ(scene(), c.onLock ? ar::scene::kHall : ar::scene::kLock);
    enter(ar::scene::kHall);
    tap(p(ar::hall::kOfficeDoor));
    if (c.onLock) {
      EXPECT_EQ(scene(), ar::scene::kOffice);
    } else {
      EXPECT_EQ(scene(), ar::scene::kHall);
      EXPECT_EQ(banner(), ar::text::kOfficeLocked);
    }
    // The hall is left between cases, so its overlays are built anew from the next case's slots.
    arriveAt("wh_townsquare2");
  }
}

TEST_F(Arcade, ThePinballMachineTakesOnlyTheDoubloonAndOpensItsLidBeforeThePatchCanBeTaken) {
  updateInventory(item::kGoldDoubloon);
  // The patch is in the satchel here to serve as the wrong item for the machine.
  updateInventory(item::kIronOnPatch);
  enter(ar::scene::kPinball);
  tap(kWholePicture);
  EXPECT_EQ(banner(), ar::text::kPinball);
  use(item::kIronOnPatch, kWholePicture);
  EXPECT_EQ(banner(), 1) << "a wrong item";
  EXPECT_FALSE(gameData[slot::kPinballDoubloonIn].truthy());

  select(item::kGoldDoubloon);
  // From here the time is counted by hand. tapDesign is followed by checks at once, whereas tap
  // first lets things settle and would run past the moments being tested.
  const double t0 = now();
  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_TRUE(gameData[slot::kPinballDoubloonIn].truthy());
  EXPECT_EQ(starts(ar::sfx::kInsertCoin), 1);
  EXPECT_EQ(busy, 1);
  until(t0, 2000);
  // The same tap that takes the patch later must do nothing while the lid is still moving.
  tapDesign(kWholePicture.x, kWholePicture.y);  // during the sequence: nothing
  EXPECT_FALSE(gameData[slot::kPinballPatchTaken].truthy());
  // The two checks fence in the end of the hold: input is still held at 3850 ms and free at 3950.
  until(t0, 3850);
  EXPECT_EQ(busy, 1) << "until the lid has opened";
  until(t0, 3950);
  EXPECT_EQ(busy, 0);
  auto* lid = picture("wh_closeup_pinballmachine_lid.png");
  EXPECT_EQ(lid->x, 520);
  EXPECT_EQ(lid->y, 180);

  const std::string clock = this->clock();
  tap(kWholePicture);
  EXPECT_TRUE(gameData[slot::kPinballPatchTaken].truthy());
  EXPECT_TRUE(holds(item::kIronOnPatch));
  EXPECT_EQ(banner(), ar::text::kPatchTaken);
  EXPECT_EQ(this->clock(), clock) << "taking the patch does not move the clock";
  EXPECT_EQ(alphaOf("wh_closeup_pinballmachine_patch.jpg"), 0);
  // A further tap finds the patch gone, so the taking sound stays at one start.
  tap(kWholePicture);
  EXPECT_EQ(starts("sfx_takeitem"), 1);
}

TEST_F(Arcade, ThePatchLockOpensTheOfficeDoorHalfASecondLater) {
  updateInventory(item::kIronOnPatch);
  updateInventory(item::kGoldDoubloon);
  enter(ar::scene::kLock);
  tap(kWholePicture);
  EXPECT_EQ(banner(), ar::text::kLock);
  // The doubloon plays the wrong item here, and it must not open the lock.
  use(item::kGoldDoubloon, kWholePicture);
  EXPECT_EQ(banner(), 1);
  select(item::kIronOnPatch);
  const double t0 = now();
  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_EQ(busy, 1);
  EXPECT_EQ(starts(ar::sfx::kPlacePatch), 1);
  // The unlocking sound must not come with the placing one; it follows within the next 520 ms.
  EXPECT_EQ(starts(ar::sfx::kUnlockDoor), 0);
  until(t0, 520);
  EXPECT_EQ(starts(ar::sfx::kUnlockDoor), 1);
  settle();
  EXPECT_EQ(scene(), ar::scene::kHall);
  // Overlay 0 of the hall is the patch on the office door, so the hall already shows the result.
  EXPECT_EQ(place().overlay(0).alpha, 1);
}

TEST_F(Arcade, TheBrokenMachineOpensItsCloseUpUntilItHasSlidAsideThenLeadsIntoTheCloset) {
  // The machine and its base are two spots that must behave alike in both states. The slots are
  // set back at the start of each round because its second half turns them on.
  for (At spot : {ar::hall::kMachine, ar::hall::kMachineBase}) {
    gameData[slot::kArcadePlugsConnected] = false;
    gameData[slot::kArcadeMachineAside] = false;
    enter(ar::scene::kHall);
    tap(p(spot));
    ASSERT_EQ(scene(), ar::scene::kBrokenMachine);
    tap(kWholePicture);
    EXPECT_EQ(banner(), ar::text::kBrokenMachine);
    gameData[slot::kArcadePlugsConnected] = true;
    // Set together with the plugs: plugs connected with the machine not yet aside would start the
    // slide on entering and end in the office.
    gameData[slot::kArcadeMachineAside] = true;
    enter(ar::scene::kHall);
    EXPECT_EQ(alphaOf("wh_arcade_interior_brokenmachine.png"), 1);
    EXPECT_EQ(picture("wh_arcade_interior_brokenmachine.png")->x, ar::hall::kMachineAsideX);
    tap(p(spot));
    EXPECT_EQ(scene(), ar::scene::kCloset);
    tap(kBottom);
  }
}

// The slide: with the plugs connected and the machine not yet aside, the hall slides it aside
// with the room shaking, and then takes the player to the office.
TEST_F(Arcade, TheMachineSlidesAsideOnceAndTheSlideEndsInTheOffice) {
  for (int s :
       {slot::kArcadePanelSolved, slot::kArcadeDrawerShown, slot::kArcadePlugsConnected, slot::kArcadeBootShown})
    gameData[s] = true;
  // The change is asked for directly, without the settling that enter brings, so that t0 marks the
  // start of the visit.
  stager_->changeScene(ar::scene::kHall, "fade");
  const double t0 = now();
  headless_.frame();
  // The slot is set and saved as the slide begins, not when it ends. A restart halfway therefore
  // finds the machine aside and does not play the slide again.
  EXPECT_TRUE(gameData[slot::kArcadeMachineAside].truthy());
  EXPECT_EQ(fileLine("gamedata.txt", slot::kArcadeMachineAside), "true");
  const std::string clock = this->clock();
  until(t0, 1050);
  EXPECT_EQ(starts(ar::sfx::kMoveMachine), 1);
  auto* machine = picture("wh_arcade_interior_brokenmachine.png");
  until(t0, 2500);
  // Strictly between its two places, which shows that the machine travels and does not jump.
  EXPECT_GT(machine->x, ar::hall::kMachineX);
  EXPECT_LT(machine->x, ar::hall::kMachineAsideX);
  EXPECT_EQ(busy, 1);
  until(t0, 4100);
  EXPECT_EQ(machine->x, ar::hall::kMachineAsideX);
  // The shake moves the whole scene group, so it has to end exactly at zero or the room would stay
  // displaced.
  EXPECT_EQ(group().x, 0) << "the shake has stopped";
  EXPECT_EQ(group().y, 0);
  EXPECT_EQ(scene(), ar::scene::kHall);
  until(t0, 4550);
  EXPECT_EQ(scene(), ar::scene::kOffice);
  EXPECT_EQ(this->clock(), clock) << "the slide does not move the clock";
  settle();
  // The second visit finds the slot set, so the player stays in the hall and the sound count stays
  // at one.
  enter(ar::scene::kHall);
  settle();
  EXPECT_EQ(scene(), ar::scene::kHall) << "only once";
  EXPECT_EQ(starts(ar::sfx::kMoveMachine), 1);
}

// ----- the office -----

TEST_F(Arcade, TheOfficeOpensItsDrawerOnceAfterThePanelAndBootsOnceAfterThePlugs) {
  enter(ar::scene::kOffice);
  EXPECT_EQ(userSettings[setting::kMapLocation], 79);
  tap(p(ar::office::kComputer));
  EXPECT_EQ(banner(), ar::text::kComputerDark);

  gameData[slot::kArcadePanelSolved] = true;
  // The office has to be left first: its drawer opens on arrival, and the slot was set while the
  // player stood inside.
  arriveAt(ar::scene::kHall);
  stager_->changeScene(ar::scene::kOffice, "fade");
  const double t0 = now();
  headless_.frame();
  EXPECT_TRUE(gameData[slot::kArcadeDrawerShown].truthy());
  // busy counts holds, and input is free only when the last one has been released.
  EXPECT_EQ(busy, 2) << "the change and the drawer";
  until(t0, 1050);
  EXPECT_EQ(starts(ar::sfx::kOpenDrawer), 1);
  until(t0, 2100);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(place().overlay(0).alpha, 1);
  tap(p(ar::office::kDesk));
  ASSERT_EQ(scene(), ar::scene::kDrawer) << "the panel is done with";

  // The plugs: input stays held until the change to the office, so the back button cannot leave.
  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_EQ(starts(ar::sfx::kConnectPlugs), 1);
  EXPECT_EQ(busy, 1);
  run(300);
  tapElement(Hud::Element::Back);
  run(300);
  EXPECT_EQ(scene(), ar::scene::kOffice);
  // The clock for the boot starts where the test finds the office open, which may be a little
  // after it opened. The checks below therefore lie clear of the changes they look for.
  const double t1 = now();
  EXPECT_TRUE(gameData[slot::kArcadeBootShown].truthy());
  // The boot goes through its pictures in order: the first is up by 1000 ms, the second by 2600
  // and the third by 6200, and the close-up follows by 6600.
  until(t1, 1000);
  EXPECT_EQ(starts(ar::sfx::kTurnOnComputer), 1);
  EXPECT_EQ(alphaOf("wh_arcade_office_computeron1.png"), 1);
  until(t1, 2600);
  EXPECT_EQ(alphaOf("wh_arcade_office_computeron2.png"), 1);
  until(t1, 6200);
  EXPECT_EQ(alphaOf("wh_arcade_office_computeron3.jpg"), 1);
  EXPECT_EQ(scene(), ar::scene::kOffice);
  until(t1, 6600);
  EXPECT_EQ(scene(), ar::scene::kComputer);
  EXPECT_EQ(busy, 2) << "the change and the computer's own hold";
  tapElement(Hud::Element::Back);
  run(2000);
  EXPECT_EQ(scene(), ar::scene::kComputer) << "the back button cannot act meanwhile";
  // The close-up lets go by itself after more than 2000 ms and no more than about 2600. It leads
  // to the hall, where the slide is now due, and the slide leads back to the office.
  run(600);
  EXPECT_EQ(scene(), ar::scene::kHall);
  idle();
  EXPECT_EQ(scene(), ar::scene::kOffice) << "after the slide";
  EXPECT_EQ(alphaOf("wh_arcade_office_computeron4.jpg"), 1);
  tap(p(ar::office::kDesk));
  tap(p(ar::office::kComputer));
  EXPECT_EQ(scene(), ar::scene::kOffice) << "the desk and the computer are done with";
  EXPECT_EQ(banner(), 0);
}

// ----- the button panel -----

TEST(ButtonPanel, PressSequences) {
  using Press = ar::ButtonPanel::Press;
  // The rules are tested on the panel alone, without a scene. Only 5 is uncovered at the start.
  // Pressing 5 uncovers 2 and 8, 8 uncovers 4 and 6, 6 uncovers 1 and 9, and 9 uncovers 3 and 7;
  // then 1 solves it. The step names the press that is due, so it is 5 both before and after the
  // solving press.
  struct Case {
    const char* what;
    std::vector<int> presses;
    Press last;
    int step;
    std::set<int> uncovered;
  } cases[] = {
      {"the solving order", {5, 8, 6, 9, 1}, Press::Solves, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"each right press opens two", {5, 8}, Press::Opens, 3, {2, 4, 5, 6, 8}},
      {"an uncovered wrong press resets", {5, 8, 2}, Press::Resets, 1, {5}},
      {"the first button again resets", {5, 8, 5}, Press::Resets, 1, {5}},
      {"pressing 5 twice resets", {5, 5}, Press::Resets, 1, {5}},
      {"a covered press is ignored", {5, 8, 3}, Press::Ignored, 3, {2, 4, 5, 6, 8}},
      {"and the next right press still counts", {5, 8, 3, 6}, Press::Opens, 4, {1, 2, 4, 5, 6, 8, 9}},
      {"covered at the start", {1}, Press::Ignored, 1, {5}},
      {"at the last step any other button resets", {5, 8, 6, 9, 7}, Press::Resets, 1, {5}},
      {"at the last step 5 resets too", {5, 8, 6, 9, 5}, Press::Resets, 1, {5}},
      {"a reset starts the order again", {5, 8, 6, 2, 5, 8, 6, 9, 1}, Press::Solves, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const auto& c : cases) {
    // A new panel for each case, so no progress carries over. Only the answer to the last press is
    // compared; the earlier ones show through the step and the uncovered set.
    ar::ButtonPanel panel;
    Press last = Press::Ignored;
    for (int b : c.presses) last = panel.press(b);
    EXPECT_EQ(last, c.last) << c.what;
    EXPECT_EQ(panel.step(), c.step) << c.what;
    std::set<int> uncovered;
    for (int b = 1; b <= 9; ++b)
      if (panel.uncovered(b)) uncovered.insert(b);
    EXPECT_EQ(uncovered, c.uncovered) << c.what;
  }
}

TEST_F(Arcade, ThePanelSlidesCoversAwayIgnoresCoveredButtonsAndResetsOnAWrongPress) {
  openPanel();
  // A covered button: no sound, no movement, no lock.
  tapDesign(ar::panel::kButtons[0].x, ar::panel::kButtons[0].y);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(starts(ar::sfx::kPushButton), 0);
  run(100);
  EXPECT_EQ(picture("wh_closeup_arcadeofficepuzzle_button1.png")->y, ar::panel::kButtons[0].y);

  const double t0 = now();
  tapDesign(ar::panel::kButtons[4].x, ar::panel::kButtons[4].y);
  EXPECT_EQ(starts(ar::sfx::kPushButton), 1);
  EXPECT_EQ(starts(ar::sfx::kOpenPanel), 1);
  until(t0, 100);
  // The button goes down by more than 10 before it comes back.
  EXPECT_GT(picture("wh_closeup_arcadeofficepuzzle_button5.png")->y, ar::panel::kButtons[4].y + 10) << "pressed in";
  until(t0, 480);
  EXPECT_TRUE(opened().empty()) << "the covers wait half a second";
  until(t0, 1950);
  EXPECT_EQ(busy, 1);
  until(t0, 2050);
  EXPECT_EQ(busy, 0);
  // The first right press moves two covers, and button 5 itself has none.
  EXPECT_EQ(opened(), (std::set<int>{2, 8}));
  auto* cover8 = picture("wh_closeup_arcadeofficepuzzle_panel8.png");
  // Cover 8 moves by (137, 100) from its closed place, grows by 8 percent and has one corner bent.
  // A reset has to undo all three, which is why scale and corner are checked again below.
  EXPECT_EQ(cover8->x, 625 + 137);
  EXPECT_EQ(cover8->y, 374 + 100);
  EXPECT_DOUBLE_EQ(cover8->xScale, 1.08);
  EXPECT_EQ(cover8->corners.y1, 15);

  press(8);
  EXPECT_EQ(opened(), (std::set<int>{2, 4, 6, 8}));
  press(3);  // covered: the step stays
  EXPECT_EQ(starts(ar::sfx::kPushButton), 2);
  const double t1 = now();
  // Button 2 has been open since the first press, but 6 is the one due now, so this is a wrong
  // press and not an ignored one.
  tapDesign(ar::panel::kButtons[1].x, ar::panel::kButtons[1].y);  // uncovered and wrong
  EXPECT_EQ(starts(ar::sfx::kClosePanel), 1);
  // Closing holds input for about one second, half as long as opening.
  until(t1, 950);
  EXPECT_EQ(busy, 1);
  until(t1, 1050);
  EXPECT_EQ(busy, 0);
  EXPECT_TRUE(opened().empty());
  EXPECT_EQ(cover8->corners.y1, 0);
  EXPECT_EQ(cover8->xScale, 1);
  EXPECT_EQ(banner(), 0) << "no text";
  EXPECT_FALSE(gameData[slot::kArcadePanelSolved].truthy());
}

TEST_F(Arcade, LeavingThePanelForgetsItsProgress) {
  openPanel();
  pressAll({5, 8, 6});
  // The three presses moved 2 and 8, then 4 and 6, then 1 and 9. Covers 3 and 7 would need the
  // press on 9.
  EXPECT_EQ(opened(), (std::set<int>{1, 2, 4, 6, 8, 9}));
  back();
  ASSERT_EQ(scene(), ar::scene::kOffice);
  tap(p(ar::office::kDesk));
  ASSERT_EQ(scene(), ar::scene::kPanel);
  EXPECT_TRUE(opened().empty());
  press(9);  // covered again
  // Still the three openings from before leaving. Had the panel kept its step, 9 would have been
  // the next right press and made a fourth.
  EXPECT_EQ(starts(ar::sfx::kOpenPanel), 3);
  // Four right presses leave the panel one short of solved, so everything checked next comes from
  // the single press on 1.
  pressAll({5, 8, 6, 9});
  EXPECT_FALSE(gameData[slot::kArcadePanelSolved].truthy());
  const std::string clock = this->clock();
  const double t0 = now();
  tapDesign(ar::panel::kButtons[0].x, ar::panel::kButtons[0].y);
  EXPECT_TRUE(gameData[slot::kArcadePanelSolved].truthy());
  EXPECT_NE(this->clock(), clock);
  EXPECT_EQ(removedHints[size_t(hint::kButtonPanel - 1)], 0);
  // The slot is set at once but the panel stays in view for about half a second before the office
  // returns.
  until(t0, 450);
  EXPECT_EQ(scene(), ar::scene::kPanel);
  until(t0, 550);
  EXPECT_EQ(scene(), ar::scene::kOffice);
}

// ----- the closet -----

TEST_F(Arcade, TheClosetsChaseLightsAndGlowRunWhileItIsShownAndStopWhenItIsLeft) {
  gameData[slot::kArcadePlugsConnected] = true;
  gameData[slot::kArcadeMachineAside] = true;
  enter(ar::scene::kCloset);
  EXPECT_EQ(userSettings[setting::kMapLocation], 69);
  // Only nearly full brightness counts as lit, so a picture that is fading in or out is left
  // aside.
  auto lit = [&] {
    std::vector<int> on;
    for (int i = 1; i <= 6; ++i)
      if (alphaOf("wh_hackercloset_lights" + std::to_string(i) + ".png") > 0.9) on.push_back(i);
    return on;
  };
  // The light moves on every 400 ms, one picture at a time.
  std::vector<int> seen;
  // Fourteen samples cover 5.6 seconds. A sample with no light, or with the same one as before,
  // adds nothing, so seen lists the changes only.
  for (int i = 0; i < 14; ++i) {
    run(400);
    const auto on = lit();
    ASSERT_LE(on.size(), 1u);
    if (!on.empty() && (seen.empty() || seen.back() != on[0])) seen.push_back(on[0]);
  }
  // Seven entries are one full round of six and the first light again, so the wrap from 6 to 1 is
  // sure to be among them.
  ASSERT_GE(seen.size(), 7u);
  // The light after 2 is 2 % 6 + 1 = 3, and after 6 it is 6 % 6 + 1 = 1.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[i - 1] % 6 + 1);
  double brightest = 0;
  // Sixty frames of 17 ms look at about one second of the glow and keep its highest value.
  for (int i = 0; i < 60; ++i) {
    run(17);
    brightest = std::max(brightest, alphaOf("wh_hackercloset_glow.png"));
  }
  EXPECT_NEAR(brightest, 0.5, 0.05);

  // Mid-chain, the polaroids: the closet's chains end with it, the loop plays on.
  eng::ObjectPtr glow = picture("wh_hackercloset_glow.png")->shared_from_this();
  // Owning pointers keep both pictures alive after the closet has gone, so their alpha can still
  // be read.
  eng::ObjectPtr light = picture("wh_hackercloset_lights3.png")->shared_from_this();
  tap(p(ar::closet::kPolaroids), 100);
  run(1200);
  ASSERT_EQ(scene(), ar::scene::kPolaroids);
  // If the animations had outlived the closet, three more seconds would change these values.
  const double g = glow->alpha, l = light->alpha;
  run(3000);
  EXPECT_EQ(glow->alpha, g);
  EXPECT_EQ(light->alpha, l);
  tap(kWholePicture);
  EXPECT_EQ(banner(), ar::text::kPolaroids);
  EXPECT_TRUE(playing(ar::sfx::kClosetLoop));
  back();
  ASSERT_EQ(scene(), ar::scene::kCloset);
  // The loop plays on through the close-up, so coming back must not lay a second one over it. Only
  // the way out to the hall ends it.
  EXPECT_EQ(starts(ar::sfx::kClosetLoop), 1) << "not started twice";
  tap(kBottom);
  EXPECT_EQ(scene(), ar::scene::kHall);
  EXPECT_FALSE(playing(ar::sfx::kClosetLoop));
}

TEST_F(Arcade, TheButtonsGlowStopsWhenTheBackButtonLeavesAndThePressPrintsTheReceipt) {
  gameData[slot::kArcadePlugsConnected] = true;
  gameData[slot::kArcadeMachineAside] = true;
  enter(ar::scene::kCloset);
  tap(p(ar::closet::kPrinter));
  EXPECT_EQ(scene(), ar::scene::kCloset) << "the printer offers nothing yet";
  tap(p(ar::closet::kButton));
  ASSERT_EQ(scene(), ar::scene::kButton);
  // Held by an owning pointer because it is read again once its close-up has been left.
  eng::ObjectPtr glow = picture("wh_closeup_hackerbutton_glow.png")->shared_from_this();
  double lo = 1, hi = 0;
  for (int i = 0; i < 60; ++i) {
    run(17);
    lo = std::min(lo, glow->alpha);
    hi = std::max(hi, glow->alpha);
  }
  // The lowest and highest values over about a second show the glow going the whole way between
  // nothing and half.
  EXPECT_NEAR(hi, 0.5, 0.05) << "the glow pulses";
  EXPECT_NEAR(lo, 0, 0.05);
  run(450);
  tapElement(Hud::Element::Back);
  run(1200);
  ASSERT_EQ(scene(), ar::scene::kCloset);
  // As with the closet's own lights, the value must stand still once the scene is left.
  const double left = glow->alpha;
  run(2000);
  EXPECT_EQ(glow->alpha, left);
  EXPECT_TRUE(playing(ar::sfx::kClosetLoop));

  tap(p(ar::closet::kButton));
  const std::string clock = this->clock();
  const double t0 = now();
  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_TRUE(gameData[slot::kClosetButtonPressed].truthy());
  EXPECT_NE(this->clock(), clock);
  EXPECT_EQ(starts(ar::sfx::kPushButton), 1);
  until(t0, 650);
  EXPECT_EQ(scene(), ar::scene::kButton);
  until(t0, 750);
  EXPECT_EQ(scene(), ar::scene::kCloset);
  const double t1 = now();
  // One frame is enough for the closet to notice the pressed button. It records the receipt as
  // printed before the paper is seen, which is what a restart during the printing relies on.
  headless_.frame();
  EXPECT_TRUE(gameData[slot::kComputerReceiptPrinted].truthy());
  until(t1, 1050);
  EXPECT_EQ(starts(ar::sfx::kPrintReceipt), 1);
  until(t1, 2900);
  // The hold ends between 2900 and 3100 ms, and by then the receipt hangs at its full length.
  EXPECT_EQ(busy, 1);
  until(t1, 3100);
  EXPECT_EQ(busy, 0);
  auto* hanging = picture("wh_hackercloset_receipt2.png");
  EXPECT_EQ(hanging->alpha, 1);
  EXPECT_EQ(hanging->yScale, 1);
  EXPECT_EQ(alphaOf("wh_hackercloset_glow.png"), 0) << "no glow once pressed";
  run(1500);
  EXPECT_EQ(alphaOf("wh_hackercloset_glow.png"), 0);
  tap(p(ar::closet::kButton));
  EXPECT_EQ(scene(), ar::scene::kCloset) << "the button is done with";

  tap(p(ar::closet::kPrinter));
  ASSERT_EQ(scene(), ar::scene::kReceipt);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kComputerReceipt));
  EXPECT_EQ(banner(), ar::text::kReceiptTaken);
  back();
  EXPECT_EQ(place().hotspot(0).alpha, 0);
  EXPECT_EQ(alphaOf("wh_hackercloset_receipt2.png"), 0) << "taken";
  // With the receipt taken the printer leads nowhere, while the polaroids can still be opened.
  tap(p(ar::closet::kPrinter));
  EXPECT_EQ(scene(), ar::scene::kCloset);
  tap(p(ar::closet::kPolaroids));
  EXPECT_EQ(scene(), ar::scene::kPolaroids);
}

// ----- restarts in the middle of the timed sequences -----

TEST_F(Arcade, ARestartDuringTheBootShowsTheFinalScreenAndTheHallStillSlides) {
  gameData[slot::kArcadePanelSolved] = true;
  gameData[slot::kArcadeDrawerShown] = true;
  gameData[slot::kArcadePlugsConnected] = true;
  // restart() goes on from what was saved, so slots set by hand have to be written out first.
  saveGameData();
  enter(ar::scene::kOffice);
  run(1500);  // the bar is filling
  restart();
  continueIn(ar::scene::kOffice);
  EXPECT_EQ(busy, 0);
  // The boot counts as shown from its first moment, so the office goes straight to the last
  // screen.
  EXPECT_EQ(alphaOf("wh_arcade_office_computeron4.jpg"), 1);
  // Eight seconds is longer than the whole boot, so a boot started again would have reached its
  // close-up by now.
  run(8000);
  EXPECT_EQ(scene(), ar::scene::kOffice) << "the computer's close-up is not shown again";
  // The cut-off boot never led to the hall, yet the slide is not lost: it depends on the plugs and
  // the machine's own slot, so the next visit starts it.
  tap(kBottom);
  EXPECT_EQ(scene(), ar::scene::kHall);
  EXPECT_TRUE(gameData[slot::kArcadeMachineAside].truthy());
  idle();
  EXPECT_EQ(scene(), ar::scene::kOffice);
}

TEST_F(Arcade, ARestartDuringTheSlideFindsTheMachineAside) {
  gameData[slot::kArcadePlugsConnected] = true;
  saveGameData();
  enter(ar::scene::kHall);
  run(1000);
  restart();
  continueIn(ar::scene::kHall);
  EXPECT_EQ(busy, 0);
  // The machine stands at its end place at once, with no hold on input, although the slide was cut
  // off before it got there.
  EXPECT_EQ(picture("wh_arcade_interior_brokenmachine.png")->x, ar::hall::kMachineAsideX);
  tap(p(ar::hall::kMachine));
  EXPECT_EQ(scene(), ar::scene::kCloset);
}

TEST_F(Arcade, ARestartDuringThePrintingFindsTheReceiptHanging) {
  gameData[slot::kArcadePlugsConnected] = true;
  gameData[slot::kArcadeMachineAside] = true;
  gameData[slot::kClosetButtonPressed] = true;
  saveGameData();
  enter(ar::scene::kCloset);
  run(500);
  // This makes sure that the restart really falls into the printing; otherwise the test would
  // prove nothing.
  ASSERT_EQ(busy, 1) << "printing";
  // Taken before the restart, so the comparison holds whether or not the sound had started by
  // then.
  const int printed = starts(ar::sfx::kPrintReceipt);
  restart();
  continueIn(ar::scene::kCloset);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(alphaOf("wh_hackercloset_receipt2.png"), 1);
  EXPECT_EQ(starts(ar::sfx::kPrintReceipt), printed) << "not printed again";
  tap(p(ar::closet::kPrinter));
  EXPECT_EQ(scene(), ar::scene::kReceipt);
}

}  // namespace
}  // namespace wh::test
