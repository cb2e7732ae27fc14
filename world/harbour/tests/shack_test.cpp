// The fishing shack played as a player would: the valves judged by their pictures' angles (also
// after an animation and after a reload), the miniature outside, the pipes that give way to the
// door once solved, the check after building with and without the parchment, the bobbers' rise
// and its page, the tackle box's wheels with their wrap and gate, the shack's overlays, the
// stored angles and wheels read back from a save, and the water's one loop.
#include "world/harbour/shack.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "shell/slot_table.h"
#include "world/harbour/tests/harbour_fixture.h"

namespace wh::test {
namespace {

namespace sh = harbour::shack;
using sh::At;

eng::Point p(At a) { return {a.x, a.y}; }

// Valves and wheels are found by their picture files, so the tests read what is drawn and compare
// it with the stored slots.
class Shack : public HarbourPlace {
 protected:
  Shack() : HarbourPlace(TownSetup{.afterTheBell = true}) {}

  // Every picture of the scene shown now by its file name, in drawing order.
  std::vector<eng::DisplayObject*> pictures(const std::string& path) {
    // picture() stops at the first match, while this returns them all, which the eight valves,
    // four beakers and four wheels need because each set shares one file. The pointers belong to
    // the scene's groups, so a list has to be fetched again once the scene is rebuilt.
    std::vector<eng::DisplayObject*> out;
    collect(group(), "images/" + path, out);
    return out;
  }
  // Walks depth first in child order, so a picture's index in the result follows the order of
  // drawing: valve 1 is at index 0.
  static void collect(eng::Group& g, const std::string& path, std::vector<eng::DisplayObject*>& out) {
    for (const auto& c : g.children()) {
      if (c->kind() == eng::Kind::Image && static_cast<eng::Image&>(*c).path == path) out.push_back(c.get());
      if (c->kind() == eng::Kind::Group) collect(static_cast<eng::Group&>(*c), path, out);
    }
  }
  std::vector<eng::DisplayObject*> valves() { return pictures("wh_closeup_pipes_valve.png"); }
  // Takes the valve's number from 1 to 8, while the table counts from 0.
  eng::Point valveAt(int k) { return p(sh::kValveTable[size_t(k - 1)].at); }
  void tapValve(int k, double settleMs = 500) { tap(valveAt(k), settleMs); }
  // Relies on the eight valve slots following one another. It changes the slots alone, so it has
  // to come before the scene that draws them is entered.
  void setValves(const std::array<int, sh::kValves>& values) {
    for (int k = 0; k < sh::kValves; ++k) gameData[slot::kValve1 + k] = values[size_t(k)];
  }
  // The pipes close-up, with its check after building over.
  void openPipes() {
    // The 1500 ms outlast the zoom and the check that runs 1100 ms after entering. Until that
    // check is over, input is held and a tap on a valve would be lost.
    enter(sh::scene::kExterior);
    tap(p(sh::exterior::kPipes), 1500);
    ASSERT_EQ(scene(), sh::scene::kPipes);
  }
  // Enters the interior anew first, so the wheels' strips are built from the slots as they are
  // now.
  void openWheels() {
    enter(sh::scene::kInterior);
    tap(p(sh::interior::kTackleBox), 1500);
    ASSERT_EQ(scene(), sh::scene::kWheels);
  }
  // Wheels count from 0 here, so stepWheel(2) turns the one stored in kTackleWheel3.
  void stepWheel(int w, double settleMs = 400) { tap({sh::kWheelX[size_t(w)], sh::kWheelSpotY}, settleMs); }
  std::vector<eng::DisplayObject*> strips() { return pictures("wh_closeup_tacklebox1_numbers.jpg"); }
  std::string clock() const { return gameData[2].text(); }
};

// ----- the valves -----

TEST(ShackRules, AValveIsJudgedByItsAngleToTheNearestQuarterTurn) {
  // `turned` is the valve's working quarter turn, 1 or -1. The angle counts as the nearest quarter
  // turn: 44.9 is nearest to 0, so the tap leads to `turned`, while 89.9999 is nearest to 90, so
  // it leads back to 0. An animation that ends a hair off its target therefore cannot change the
  // outcome.
  struct Case {
    double angle;
    int turned, after;
  } cases[] = {
      {0, 1, 1},        {0, -1, -1},         // at rest: to the working quarter turn
      {-0.0, 1, 1},     {1e-9, 1, 1},        // a hair off rest is rest
      {-1e-9, -1, -1},  {44.9, 1, 1},
      {90, 1, 0},       {-90, -1, 0},        // turned: back to rest
      {90, -1, 0},      {-90, 1, 0},         // the opposite angle (valve 5's start): to rest too
      {89.9999, 1, 0},  {-90.0001, -1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(sh::valveAfterTap(c.angle, c.turned), c.after) << c.angle << " " << c.turned;
}

TEST_F(Shack, ValvePicturesStandExactlyAtTheirAnglesAfterATurnAndAfterAReload) {
  openPipes();
  auto v = valves();
  ASSERT_EQ(v.size(), size_t(sh::kValves));
  // A new game: valves 4 and 5 at +90, the others at rest; the mirrored ones flipped.
  for (int k = 1; k <= sh::kValves; ++k) {
    // Valve 4 starts at its quarter turn and valve 5 at the opposite of its own, so valve 5 needs
    // two taps to reach -90.
    EXPECT_EQ(v[size_t(k - 1)]->rotation, k == 4 || k == 5 ? 90 : 0) << "valve " << k;
    EXPECT_EQ(v[size_t(k - 1)]->xScale, sh::kValveTable[size_t(k - 1)].mirrored ? -1 : 1) << "valve " << k;
  }
  // Valve 5 leaves its start for rest, then turns to -90; valve 2 turns and comes back.
  struct Step {
    // The steps build on one another: valve 2 turns, comes back and turns again, so each expected
    // angle depends on the taps before it.
    int valve;
    double angle;
    const char* sound;
  } steps[] = {{5, 0, sh::sfx::kValveBack}, {5, -90, sh::sfx::kTurnValve}, {2, 90, sh::sfx::kTurnValve},
               {2, 0, sh::sfx::kValveBack}, {2, 90, sh::sfx::kTurnValve}, {3, -90, sh::sfx::kTurnValve}};
  for (const auto& s : steps) {
    // The turning sound belongs to four of the six steps, so each step checks for one start more
    // than before, not for a fixed count.
    const int before = starts(s.sound);
    tapValve(s.valve);
    EXPECT_EQ(valves()[size_t(s.valve - 1)]->rotation, s.angle) << "valve " << s.valve << " exactly after its turn";
    // The slot holds quarter turns, not degrees: -90 is stored as -1.
    EXPECT_EQ(gameData[slot::kValve1 + s.valve - 1], int(s.angle / 90)) << "valve " << s.valve;
    EXPECT_EQ(starts(s.sound), before + 1) << "valve " << s.valve;
  }
  // Read back from the save, each picture stands at the stored quarter turn and turns on from it.
  restart();
  openPipes();
  // Valves 2, 3 and 5 stand where the steps left them, valve 4 still at its start. The two taps
  // below show that turning goes on from the restored angle: valve 5 from -90 to 0, valve 1 from 0
  // to 90.
  const double expected[sh::kValves] = {0, 90, -90, 90, -90, 0, 0, 0};
  for (int k = 1; k <= sh::kValves; ++k) EXPECT_EQ(valves()[size_t(k - 1)]->rotation, expected[k - 1]) << "valve " << k;
  tapValve(5);
  EXPECT_EQ(gameData[slot::kValve5], 0);
  tapValve(1);
  EXPECT_EQ(gameData[slot::kValve1], 1);
  EXPECT_EQ(valves()[0]->rotation, 90);
}

TEST_F(Shack, OneValveTurnsAtATimeAndTheTurnIsSavedAtOnce) {
  openPipes();
  // Looks 100 ms into the turn, while it still holds input. The new value is already in the file,
  // so closing the game now would not lose it.
  tap(valveAt(1), 100);
  EXPECT_EQ(busy, 1);
  EXPECT_EQ(fileLine("gamedata.txt", slot::kValve1), "1") << "saved before the turn ends";
  tap(valveAt(2), 100);
  EXPECT_EQ(gameData[slot::kValve2], 0) << "ignored while valve 1 turns";
  back();
  EXPECT_EQ(scene(), sh::scene::kPipes) << "the back button waits too";
  // Lets the turn end and its hold go; after that valve 2 accepts the same tap that was ignored
  // before.
  settle(400);
  EXPECT_EQ(busy, 0);
  tapValve(2);
  EXPECT_EQ(gameData[slot::kValve2], 1);
}

TEST_F(Shack, TheMiniatureOutsideShowsTheValvesAsLeft) {
  setValves({1, 0, -1, 1, 0, -1, 0, 1});
  enter(sh::scene::kExterior);
  auto v = valves();
  ASSERT_EQ(v.size(), size_t(sh::kValves));
  // The miniature is the close-up's arrangement in a scaled group. The valves keep their table
  // coordinates inside it, and the group alone shrinks and places them: 100 in the table becomes
  // 14.5 outside.
  auto* miniature = v[0]->parent();
  EXPECT_DOUBLE_EQ(miniature->xScale, 0.145);
  EXPECT_EQ(miniature->x, 83);
  EXPECT_EQ(miniature->y, 225);
  const double angles[] = {90, 0, -90, 90, 0, -90, 0, 90};
  for (int k = 0; k < sh::kValves; ++k) {
    EXPECT_EQ(v[size_t(k)]->rotation, angles[k]) << "valve " << k + 1;
    EXPECT_EQ(v[size_t(k)]->x, sh::kValveTable[size_t(k)].at.x);
    EXPECT_EQ(v[size_t(k)]->xScale, sh::kValveTable[size_t(k)].mirrored ? -1 : 1);
  }
  settle(3000);
  EXPECT_EQ(valves()[0]->rotation, 90) << "it does not move";
}

TEST_F(Shack, ThePipesOpenUntilSolvedThenTheDoorBeneathWalksIn) {
  // The same spot is tapped both times. The flag is set before the exterior is entered, as that
  // decides whether the pipes or the door beneath them take the tap.
  for (bool solved : {false, true}) {
    gameData[slot::kValvesSolved] = solved;
    enter(sh::scene::kExterior);
    tap(p(sh::exterior::kPipes));
    EXPECT_EQ(scene(), solved ? sh::scene::kInterior : sh::scene::kPipes) << solved;
  }
}

// ----- the check -----

TEST_F(Shack, TheSolutionCountsOnlyWithTheParchmentAndSolvesOnTheNextVisit) {
  give(item::kOldParchment);
  // The parchment is in the inventory, but its taken flag is not set. The check goes by the flag,
  // so holding the item is not enough.
  setValves(sh::kValveSolution);
  // Without the parchment the arrangement does nothing, on building or on a turn.
  enter(sh::scene::kExterior);
  tap(p(sh::exterior::kPipes), 1050);
  EXPECT_EQ(busy, 1) << "held for the check after building, past the zoom's 1000 ms";
  settle(300);
  EXPECT_EQ(busy, 0);
  // Two taps turn valve 1 away and back to rest, so the last of them completes the arrangement
  // again and covers the check made on a turn.
  tapValve(1);
  tapValve(1);
  EXPECT_FALSE(gameData[slot::kValvesSolved].truthy());
  EXPECT_EQ(scene(), sh::scene::kPipes);
  // With it, the next visit solves 1100 ms after entering, without a tap.
  gameData[slot::kParchmentTaken] = true;
  back();
  gameData[2] = "5:30";
  // Brackets the check after entering: not solved at 1000 ms, solved by 1200.
  tap(p(sh::exterior::kPipes), 1000);
  EXPECT_FALSE(gameData[slot::kValvesSolved].truthy());
  settle(200);
  EXPECT_TRUE(gameData[slot::kValvesSolved].truthy());
  // Solving uses the parchment up, clears the entry for the valves' hint, moves the clock and
  // saves, all before the sound and the change of scene. A game closed in that gap is already
  // solved.
  EXPECT_FALSE(holds(item::kOldParchment));
  EXPECT_EQ(removedHints[size_t(hint::kValves - 1)], 0);
  EXPECT_NE(clock(), "5:30");
  EXPECT_EQ(fileLine("gamedata.txt", slot::kValvesSolved), "true");
  EXPECT_EQ(busy, 1);
  EXPECT_EQ(starts(sh::sfx::kValvesSolved), 0);
  // The sound and the bobbers come after a pause that holds input.
  settle(500);
  EXPECT_EQ(starts(sh::sfx::kValvesSolved), 1);
  EXPECT_EQ(scene(), sh::scene::kBobbers);
}

TEST_F(Shack, TheLastTurnSolvesAndTheRiseEndsOutside) {
  gameData[slot::kParchmentTaken] = true;
  give(item::kOldParchment);
  // The solution except for valve 8, which is left at rest so that one tap completes it.
  setValves({0, 1, -1, 0, 0, 0, 0, 0});
  openPipes();
  tapValve(8, 450);
  EXPECT_TRUE(gameData[slot::kValvesSolved].truthy());
  settle(600);
  ASSERT_EQ(scene(), sh::scene::kBobbers);
  // Because the flag is set before the rise has played, a restart in the middle leads to the risen
  // beakers and not to a second rise.
  EXPECT_TRUE(gameData[slot::kBobbersRiseShown].truthy()) << "set before the rise plays";
  // The rise holds input to its end and goes out to the shack.
  settle(5000);
  EXPECT_EQ(scene(), sh::scene::kBobbers);
  EXPECT_EQ(starts(sh::sfx::kFillBobbers), 1);
  EXPECT_GE(busy, 1);
  settle(1500);
  EXPECT_EQ(scene(), sh::scene::kExterior);
  settle(1000);
  EXPECT_EQ(busy, 0);
  tap(p(sh::exterior::kPipes));
  EXPECT_EQ(scene(), sh::scene::kInterior) << "the pipes no longer open";
}

// ----- the bobbers -----

TEST_F(Shack, TheBeakersStandLowUntilSolvedAndRiseOnceToTheirLevels) {
  enter(sh::scene::kBobbers);
  auto water = pictures("wh_closeup_bobbers_water.png");
  auto bobbers = pictures("wh_closeup_bobbers_bobber.png");
  ASSERT_EQ(water.size(), 4u);
  ASSERT_EQ(bobbers.size(), 4u);
  // In empty beakers the bobbers lie at four different angles; once afloat they all stand upright
  // at 0.
  const double lying[] = {30, -10, -110, 60};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(water[i]->y, 850);
    EXPECT_DOUBLE_EQ(water[i]->alpha, 0.6);
    EXPECT_EQ(bobbers[i]->y, 520);
    EXPECT_EQ(bobbers[i]->rotation, lying[i]);
  }
  // Before the rise a tap gets a line and notes no journal page, as there are no levels to read
  // yet.
  tap(kWholePicture);
  EXPECT_EQ(banner(), sh::text::kEmptyBeakers);
  EXPECT_TRUE(unlockedJournalPages.empty());

  // The rise plays on this visit, holding input: a tap notes nothing.
  gameData[slot::kValvesSolved] = true;
  // The bobbers are already shown, so enter() goes by way of the town square and builds them anew
  // with the solved flag set.
  enter(sh::scene::kBobbers);
  EXPECT_EQ(busy, 1);
  EXPECT_EQ(starts(sh::sfx::kFillBobbers), 1);
  // Looks right after the tap, without waiting, while the rise still holds input.
  tap(kWholePicture, 0);
  EXPECT_TRUE(unlockedJournalPages.empty()) << "the rise takes no taps";
  settle(5000);
  EXPECT_EQ(scene(), sh::scene::kExterior);

  // Risen ever after, at once; the first tap notes the page, later taps nothing.
  settle(1000);
  enter(sh::scene::kBobbers);
  ASSERT_EQ(scene(), sh::scene::kBobbers);
  EXPECT_EQ(busy, 0);
  // Each bobber ends about 250 above its water's y, for example 475 - 224 = 251 and 426 - 177 =
  // 249, so the two have to be changed together.
  const double risenWater[] = {475, 475, 590, 426}, risenBobber[] = {224, 224, 340, 177};
  // Fetched again, because the earlier pointers belong to the scene as it was before the rise.
  water = pictures("wh_closeup_bobbers_water.png");
  bobbers = pictures("wh_closeup_bobbers_bobber.png");
  ASSERT_EQ(water.size(), 4u);
  ASSERT_EQ(bobbers.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(water[i]->y, risenWater[i]);
    EXPECT_EQ(bobbers[i]->y, risenBobber[i]);
    EXPECT_EQ(bobbers[i]->rotation, 0);
  }
  tap(kWholePicture);
  EXPECT_EQ(unlockedJournalPages, std::vector<std::string>{"page7"});
  tap(kWholePicture);
  EXPECT_EQ(unlockedJournalPages, std::vector<std::string>{"page7"});
  EXPECT_EQ(starts(sh::sfx::kFillBobbers), 1);
}

TEST_F(Shack, AGameClosedDuringTheRiseShowsTheBeakersRisenAndInputFree) {
  gameData[slot::kValvesSolved] = true;
  enter(sh::scene::kBobbers);
  settle(1000);
  // Counted before the restart and compared after the next visit, so a second start of the filling
  // sound would show.
  const int fills = starts(sh::sfx::kFillBobbers);
  restart();
  EXPECT_EQ(busy, 0);
  continueIn(sh::scene::kInterior);
  tap(p(sh::interior::kBobbers));
  ASSERT_EQ(scene(), sh::scene::kBobbers);
  EXPECT_EQ(busy, 0);
  // 177 is the fourth bobber's risen level, reached here at once and without any input hold.
  EXPECT_EQ(pictures("wh_closeup_bobbers_bobber.png")[3]->y, 177);
  EXPECT_EQ(starts(sh::sfx::kFillBobbers), fills) << "never twice";
}

// ----- the tackle box -----

TEST_F(Shack, AWheelStepsOneCellDownAndWrapsFromFiveToZero) {
  openWheels();
  // Six steps make a full round from 0: v % 6 gives 1, 2, 3, 4, 5 and then 0 again.
  for (int v = 1; v <= 6; ++v) {
    // 150 ms falls within the slide, and the 250 after it complete the usual 400. The strip must
    // then stand exactly at the stored number's place, or later steps would drift.
    stepWheel(2, 150);
    EXPECT_EQ(busy, 1) << "held for the slide";
    settle(250);
    EXPECT_EQ(gameData[slot::kTackleWheel3], v % 6);
    EXPECT_EQ(fileLine("gamedata.txt", slot::kTackleWheel3), std::to_string(v % 6));
    EXPECT_EQ(strips()[2]->y, sh::wheelStripY(v % 6)) << "after step " << v;
  }
  EXPECT_EQ(starts(sh::sfx::kWheel), 6);
  // The step from 5 slides the same 200 onto the strip's second 0, then stands at 0's place.
  gameData[slot::kTackleWheel1] = 5;
  openWheels();
  stepWheel(0, 150);
  // In the middle of the slide the strip is below 5's place, so it goes on downwards instead of
  // running back to the first 0.
  EXPECT_GT(strips()[0]->y, sh::wheelStripY(5));
  settle(300);
  EXPECT_EQ(strips()[0]->y, sh::wheelStripY(0));
}

TEST_F(Shack, TheCodeOpensTheBoxOnlyOnceTheBobbersRose) {
  // The wheels show the code from the start, but the valves are unsolved, so the check after
  // building leaves the box shut.
  for (int w = 0; w < sh::kWheels; ++w) gameData[slot::kTackleWheel1 + w] = sh::kTackleCode[size_t(w)];
  openWheels();
  // Six steps in all, 1 + 1 + 4, take the fourth wheel round to its 5 again. The code is thus also
  // completed by a turn, and the box still stays shut.
  stepWheel(3);
  stepWheel(3, 2000);
  for (int i = 0; i < 4; ++i) stepWheel(3);
  EXPECT_EQ(gameData[slot::kTackleWheel4], 5);
  EXPECT_FALSE(gameData[slot::kTackleBoxOpen].truthy());
  EXPECT_EQ(scene(), sh::scene::kWheels);
  // The first visit after the rise opens it 1100 ms after entering and goes back inside.
  gameData[slot::kValvesSolved] = true;
  gameData[2] = "7:30";
  back();
  // Brackets the check after entering: shut at 1000 ms, open by 1200, without a wheel being
  // touched.
  tap(p(sh::interior::kTackleBox), 1000);
  EXPECT_FALSE(gameData[slot::kTackleBoxOpen].truthy());
  settle(200);
  EXPECT_TRUE(gameData[slot::kTackleBoxOpen].truthy());
  EXPECT_EQ(removedHints[size_t(hint::kTackleBox - 1)], 0);
  EXPECT_EQ(starts(sh::sfx::kOpenTackleBox), 1);
  EXPECT_NE(clock(), "7:30");
  // The box opens first, with its sound, and the scene goes back inside a moment later; by then
  // input is free again.
  settle(1000);
  EXPECT_EQ(scene(), sh::scene::kInterior);
  EXPECT_EQ(busy, 0);
}

TEST_F(Shack, TheBoxGoesClosedThenOpenWithTheLureThenEmpty) {
  // The three numbers are the alphas of the interior's overlays, and `tap` is the scene that a
  // touch on the box leads to. With the box open and the lure untaken, the overlay with the lure
  // shows and the touch opens the close-up. With the lure taken, the empty box shows and the touch
  // leads nowhere.
  struct Case {
    bool solved, open, taken;
    double bobbers, withLure, empty;
    const char* tap;
  } cases[] = {
      {false, false, false, 0, 0, 0, sh::scene::kWheels},
      {true, false, false, 1, 0, 0, sh::scene::kWheels},
      {true, true, false, 1, 1, 0, sh::scene::kLure},
      {true, true, true, 1, 0, 1, sh::scene::kInterior},
  };
  for (const auto& c : cases) {
    gameData[slot::kValvesSolved] = c.solved;
    gameData[slot::kTackleBoxOpen] = c.open;
    gameData[slot::kLureTaken] = c.taken;
    enter(sh::scene::kInterior);
    EXPECT_EQ(alphaOf("wh_fishingshack_interior_bobbers.jpg"), c.bobbers);
    EXPECT_EQ(alphaOf("wh_fishingshack_interior_tacklebox1.jpg"), c.withLure);
    EXPECT_EQ(alphaOf("wh_fishingshack_interior_tacklebox2.jpg"), c.empty);
    tap(p(sh::interior::kTackleBox));
    EXPECT_EQ(scene(), c.tap) << c.open << c.taken;
  }
}

TEST_F(Shack, TheLureIsTakenOnce) {
  gameData[slot::kTackleBoxOpen] = true;
  enter(sh::scene::kInterior);
  tap(p(sh::interior::kTackleBox));
  ASSERT_EQ(scene(), sh::scene::kLure);
  // This overlay appears when the lure has been taken, so it starts at 0 and turns to 1 with the
  // tap.
  EXPECT_EQ(alphaOf("wh_closeup_tacklebox2_lure.jpg"), 0);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kLure));
  EXPECT_EQ(banner(), sh::text::kLureTaken);
  EXPECT_EQ(alphaOf("wh_closeup_tacklebox2_lure.jpg"), 1);
  // Removes the lure by hand, so that a second one would be noticed.
  updateInventory(invName(item::kLure), 0);
  settle();
  tap(kWholePicture);
  EXPECT_FALSE(holds(item::kLure)) << "a second tap gives nothing";
}

// ----- the save file -----

TEST_F(Shack, StoredValvesAndWheelsOutOfRangeTakeTheirNewGameValues) {
  // A valve may hold -1, 0 or 1 and a wheel 0 to 5, whole numbers only. Whatever else is read
  // gives way to that slot's own new-game value: -2 becomes 1 in valve 4 but 2 becomes 0 in valve
  // 1. Degrees are refused as well, so 90 in valve 3 reads as 0.
  struct Case {
    int slot;
    const char* line;
    Value expected;
  } cases[] = {
      {slot::kValve1, "-1", -1}, {slot::kValve1, "1", 1},    {slot::kValve1, "2", 0},   {slot::kValve4, "-2", 1},
      {slot::kValve5, "0.5", 1}, {slot::kValve5, "x", 1},    {slot::kValve8, "true", 0}, {slot::kValve3, "90", 0},
      {slot::kTackleWheel1, "5", 5}, {slot::kTackleWheel1, "0", 0}, {slot::kTackleWheel2, "6", 0},
      {slot::kTackleWheel3, "-1", 0}, {slot::kTackleWheel4, "2.5", 0}, {slot::kTackleWheel4, "false", 0},
  };
  const Slots fresh = defaultGameData();
  const int newGame[] = {0, 0, 0, 1, 1, 0, 0, 0};
  for (int k = 0; k < sh::kValves; ++k) EXPECT_EQ(fresh[slot::kValve1 + k], newGame[k]);
  for (int w = 0; w < sh::kWheels; ++w) EXPECT_EQ(fresh[slot::kTackleWheel1 + w], 0);
  // Each case writes a complete save with one line changed. Line i holds slot i, so a line left
  // out would shift all the slots after it.
  for (const auto& c : cases) {
    std::string out;
    for (int i = 1; i <= wh::slot::kCount; ++i) out += (i == c.slot ? std::string(c.line) : fresh[i].text()) + "\n";
    put("gamedata.txt", out);
    loadGameData();
    EXPECT_EQ(gameData[c.slot], c.expected) << "slot " << c.slot << " read as " << c.line;
  }
}

// ----- the water -----

TEST_F(Shack, WalkingAlongTheWaterOnlyRetunesItsOneLoop) {
  continueIn(sh::scene::kTattooStreet);
  // The loop is already playing in the street, and 0 would mean that it is not. The walks compare
  // with this channel, as a loop stopped and started again could land on another one.
  const int channel = loopChannel(sh::sfx::kWater);
  ASSERT_NE(channel, 0);
  // The order matters: each spot lies in the scene that the walk before it led to, from the street
  // out to the pier and back.
  struct Walk {
    At at;
    const char* to;
    double volume;
  } walks[] = {
      {sh::At{900, 300}, sh::scene::kExterior, 0.3}, {sh::exterior::kDoorOnly, sh::scene::kInterior, 0.1},
      {sh::kBottom, sh::scene::kExterior, 0.3},      {sh::exterior::kPier, sh::scene::kPier, 0.3},
      {sh::kBottom, sh::scene::kExterior, 0.3},      {sh::kBottom, sh::scene::kTattooStreet, 0.2},
  };
  for (const auto& w : walks) {
    tap(p(w.at));
    ASSERT_EQ(scene(), w.to);
    EXPECT_EQ(loopChannel(sh::sfx::kWater), channel) << w.to;
    // The scene's own volume is scaled by the player's effects setting, so the check multiplies by
    // it instead of assuming full volume.
    EXPECT_NEAR(loopVolume(sh::sfx::kWater), w.volume * userSettings[setting::kEffectsVolume].number(), 1e-9) << w.to;
  }
  // One start for the whole walk shows that the loop was never begun anew, which would be heard as
  // a jump in the sound.
  EXPECT_EQ(starts(sh::sfx::kWater), 1);
}

}  // namespace
}  // namespace wh::test
