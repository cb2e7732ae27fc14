// The cemetery's rules played on its scenes: grave 57's code, the fragment handed over on every
// way out of the broken gravestone, the ivy and the trimmer, and tunnel 9's metal door.
#include <gtest/gtest.h>

#include "world/north/cemetery.h"
#include "world/north/tests/north_fixture.h"

namespace wh::test {
namespace {

namespace c = north::cemetery;

// Grave 57's buttons, and a point where the centre overlaps the top square.
constexpr eng::Point kUp{480, 120}, kDown{480, 520}, kRight{740, 320}, kLeft{220, 320}, kCentre{475, 290};
constexpr eng::Point kCentreOverTop{480, 200};
constexpr eng::Point kIvy{260, 240};

class Cemetery : public NorthPlace {
 protected:
  Cemetery()
      : NorthPlace(TownSetup{.neighbours = {c::scene::kMansionBasement},
                             .popUps = {"inventorypop_24"},
                             .itemNames = {{item::kEmptyTrimmer, "hedgetrimmer 1 *24*"}}}) {}

  // Presses the buttons one after the other, as fast as the door lets a player.
  void press(const std::vector<eng::Point>& presses) {
    for (const auto& p : presses) {
      tapDesign(p.x, p.y);
      // The wait outlasts the hold a press puts on input while its light fades; without it the
      // next tap would be ignored and the code would lose a press.
      run(250);
    }
  }
};

TEST_F(Cemetery, GraveDoorOpensOnlyToTheWholeCodeInOneRunAfterTheTattoo) {
  // A wrong press clears the list and is not kept as a new start. In the third row kLeft and kDown
  // are dropped and the full code follows, so the door opens; in the fourth the second kUp clears
  // the list, and kDown, kRight, kCentre, kLeft then lack their kUp.
  struct Case {
    const char* what;
    bool tattooSeen;
    std::vector<eng::Point> presses;
    bool opens;
  } cases[] = {
      {"the code", true, {kUp, kDown, kRight, kCentre, kLeft}, true},
      {"the code before the tattoo", false, {kUp, kDown, kRight, kCentre, kLeft}, false},
      {"a wrong start, then the code", true, {kLeft, kDown, kUp, kDown, kRight, kCentre, kLeft}, true},
      {"up, up empties the list with the wrong press", true, {kUp, kUp, kDown, kRight, kCentre, kLeft}, false},
      {"a wrong last press", true, {kUp, kDown, kRight, kCentre, kRight}, false},
      {"four of five", true, {kUp, kDown, kRight, kCentre}, false},
      {"the centre pressed where it overlaps the top square", true,
       {kUp, kDown, kRight, kCentreOverTop, kLeft}, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    gameData[c::slot::kChestTattooSeen] = k.tattooSeen;
    gameData[c::slot::kGrave57DoorSolved] = false;
    gameData[c::slot::kGrave57DoorShown] = false;
    // A case that doesn't open the door leaves the player standing at it, so every round goes by
    // way of kCemetery3 to make a new visit with no presses left over.
    arriveAt(c::scene::kCemetery3);
    arriveAt(c::scene::kGraveDoor);
    press(k.presses);
    EXPECT_EQ(gameData[c::slot::kGrave57DoorSolved].truthy(), k.opens);
    settle(800);
    EXPECT_EQ(scene(), k.opens ? c::scene::kGraveExterior : c::scene::kGraveDoor);
    // Gives whatever the exterior plays after an opening time to end, so a hold on input that is
    // never given back shows up as a count above 0.
    settle(5000);
    EXPECT_EQ(busy, 0);
  }
}

// The presses are chosen so that a list surviving the visit would solve the door: kUp, kDown,
// kRight before leaving, then kCentre and the last kLeft, make up the whole code. The unsolved
// flag at the end therefore proves that the list starts empty.
TEST_F(Cemetery, PressesDoNotCarryOverBetweenVisitsAndEachHoldsInputUntilItsLightIsOut) {
  gameData[c::slot::kChestTattooSeen] = true;
  arriveAt(c::scene::kGraveDoor);
  press({kUp, kDown, kRight});
  back();
  arriveAt(c::scene::kGraveDoor);
  tapDesign(kCentre.x, kCentre.y);
  EXPECT_EQ(busy, 1);
  tapDesign(kLeft.x, kLeft.y);  // ignored while the light fades
  run(250);
  EXPECT_EQ(busy, 0);
  press({kLeft});
  EXPECT_FALSE(gameData[c::slot::kGrave57DoorSolved].truthy());
}

// The fragment comes along on every way out of the close-up after the rubbing, and its text is
// seen where the player arrives.
TEST_F(Cemetery, FragmentIsHandedOverOnEveryWayOutAfterTheRubbing) {
  // The heads-up display hides the map and hint buttons in close-ups; the journal is reached
  // through the satchel's blank journal once a page is noted.
  enum Way { kBack, kMenu, kJournal };
  struct Case {
    Way way;
    const char* arrivesIn;
  } cases[] = {{kBack, c::scene::kOvergrown}, {kMenu, "mainmenu"}, {kJournal, "journal_page1"}};
  unlockedJournalPages = {"page1"};
  hud_->changeHUDtoGame();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.arrivesIn);
    gameData[c::slot::kIvyCut] = true;
    gameData[c::slot::kRubbingMade] = true;
    gameData[c::slot::kFragmentTaken] = false;
    // Drops the copy won in the round before, so that holding the fragment later can only come
    // from this round's way out.
    inv.erase(std::remove(inv.begin(), inv.end(), invName(item::kRubbingFragment)), inv.end());
    hud_->changeHUDtoGame();
    arriveAt(c::scene::kOvergrown);
    tap(kIvy);
    ASSERT_EQ(scene(), c::scene::kBrokenTombstoneCloseUp);
    // Sound starts add up over the rounds, so the test compares with the count just before
    // leaving.
    const int takes = starts("sfx_takeitem");
    const std::string clock = gameData[2].text();
    if (k.way == kJournal)
      select(1);
    else
      tapElement(k.way == kBack ? Hud::Element::Back : Hud::Element::Menu);
    run(100);
    EXPECT_EQ(scene(), k.arrivesIn);
    EXPECT_TRUE(holds(item::kRubbingFragment));
    EXPECT_TRUE(gameData[c::slot::kFragmentTaken].truthy());
    EXPECT_EQ(starts("sfx_takeitem"), takes + 1);
    EXPECT_EQ(banner(), c::text::kFragmentTaken);
    EXPECT_EQ(gameData[2].text(), clock) << "the take moves no minute";
    settle(3000);
  }
}

TEST_F(Cemetery, TheStoneTouchedAfterTheRubbingHandsTheFragmentOverOnce) {
  // Sets the flag without playing the rubbing, as a reloaded game would have it: the paper isn't
  // drawn, yet the stone must still give the fragment.
  gameData[c::slot::kRubbingMade] = true;
  arriveAt(c::scene::kBrokenTombstoneCloseUp);
  EXPECT_EQ(picture("images/wh_closeup_brokentombstone_paper1.jpg")->alpha, 0) << "no paper after a restart";
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kRubbingFragment));
  EXPECT_EQ(banner(), c::text::kFragmentTaken);
  // Leaving is itself a way to get the fragment, so this checks that the touch before it has
  // already used up the handover: one item, one sound.
  back();
  EXPECT_EQ(std::count(inv.begin(), inv.end(), invName(item::kRubbingFragment)), 1);
  EXPECT_EQ(starts("sfx_takeitem"), 1);
}

TEST_F(Cemetery, TheIvyAnswersByItsStateAndTheSelectedItem) {
  // A banner of 0 means that the text isn't checked. The 1 and 2 are successive no-effect texts,
  // not texts tied to the items, so swapping or adding wrong-item rows changes the numbers to
  // expect.
  struct Case {
    const char* what;
    bool cut, fragmentTaken;
    int selected;  // 0: nothing
    int banner;
    const char* scene;
  } cases[] = {
      {"uncut, nothing selected", false, false, 0, c::text::kIvy, c::scene::kOvergrown},
      {"uncut, the empty trimmer", false, false, item::kEmptyTrimmer, 1, c::scene::kOvergrown},
      {"uncut, the rubbing kit", false, false, item::kRubbingKit, 2, c::scene::kOvergrown},
      {"cut", true, false, 0, 0, c::scene::kBrokenTombstoneCloseUp},
      {"cut and the fragment taken", true, true, 0, 0, c::scene::kOvergrown},
  };
  give(item::kEmptyTrimmer);
  give(item::kRubbingKit);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    gameData[c::slot::kIvyCut] = k.cut;
    gameData[c::slot::kFragmentTaken] = k.fragmentTaken;
    arriveAt(c::scene::kOvergrown);
    // Takes down the text of the case before, so that the banner read below comes from this tap.
    hud_->releaseText();
    currentInv = k.selected ? invName(k.selected) : "";
    tap(kIvy);
    EXPECT_EQ(scene(), k.scene);
    if (k.banner) {
      EXPECT_EQ(banner(), k.banner);
    }
    EXPECT_FALSE(gameData[c::slot::kIvyCut].truthy() != k.cut) << "only the filled trimmer cuts";
    currentInv.clear();
  }
}

// The trimmer shakes while the ivy is cut; the scene's cleanUp() ends the shaking.
TEST_F(Cemetery, TheTrimmerStopsShakingAtCleanUp) {
  give(item::kFilledTrimmer);
  arriveAt(c::scene::kOvergrown);
  currentInv = invName(item::kFilledTrimmer);
  tapDesign(kIvy.x, kIvy.y);
  EXPECT_EQ(busy, 1);
  eng::Image* trimmer = picture("images/wh_cemetery_overgrown_trimmer2.png");
  ASSERT_NE(trimmer, nullptr);
  // Keeps the largest distance over 30 frames of 17 ms, about half a second, because a single
  // sample could catch the trimmer just as it swings through its resting place.
  double moved = 0;
  for (int i = 0; i < 30; ++i) {
    run(17);
    moved = std::max(moved, std::abs(trimmer->y));
  }
  EXPECT_GT(moved, 1) << "it shakes during the cut";
  run(3500);
  EXPECT_EQ(busy, 0);
  EXPECT_TRUE(gameData[c::slot::kIvyCut].truthy());
  // Called directly, without leaving the scene, so the trimmer's picture is still there to be
  // watched: a shake left running would move it within the next 500 ms.
  place().cleanUp();
  const double x = trimmer->x, y = trimmer->y;
  run(500);
  EXPECT_EQ(trimmer->x, x);
  EXPECT_EQ(trimmer->y, y);
}

TEST_F(Cemetery, TunnelNinesDoorInItsThreeStates) {
  struct Case {
    const char* what;
    bool open, policeCalled, slamShown;
    double doorAlpha;
    const char* afterTap;
    int banner;
  } cases[] = {
      {"closed", false, false, false, 1, c::scene::kTunnel9, 0},
      {"open", true, false, false, 0, c::scene::kMansionBasement, 0},
      {"locked after the slam", true, true, true, 1, c::scene::kTunnel9, c::text::kDoorLocked},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    gameData[c::slot::kMetalDoorOpen] = k.open;
    gameData[c::slot::kPoliceCalled] = k.policeCalled;
    gameData[c::slot::kMetalDoorSlamShown] = k.slamShown;
    // Passing through kTunnel8 makes kTunnel9 build again from the flags just set; after two of
    // the three cases the player would otherwise already be there.
    arriveAt(c::scene::kTunnel8);
    arriveAt(c::scene::kTunnel9);
    EXPECT_EQ(picture("images/wh_tunnel_9_door.png")->alpha, k.doorAlpha);
    // Counted after the arrival, so footsteps from the walk into the tunnel don't spoil the
    // comparison.
    const int footsteps = starts("wh_sfx_footsteps_cave");
    tap({506, 290}, 3000);
    EXPECT_EQ(scene(), k.afterTap);
    // Holds in all three rows: the tap itself opens the closed door without walking through, and
    // the other two start with the flag set. Being locked after the slam leaves this flag true as
    // well.
    EXPECT_TRUE(gameData[c::slot::kMetalDoorOpen].truthy());
    if (k.banner) {
      EXPECT_EQ(banner(), k.banner);
    }
    EXPECT_EQ(starts("wh_sfx_footsteps_cave"), footsteps) << "no footsteps through the door";
    EXPECT_EQ(busy, 0);
  }
}

TEST_F(Cemetery, TheSlamPlaysOnceAfterThePoliceCallAndHoldsInputForItsLength) {
  gameData[c::slot::kMetalDoorOpen] = true;
  gameData[c::slot::kPoliceCalled] = true;
  // The clock is read before the scene is built, and changeScene is used directly so that no
  // frames pass unmeasured before the loop below.
  const double built = now();
  stager_->changeScene(c::scene::kTunnel9, "fade");
  // Already set before a single frame has run, so the slam counts as shown from its start and not
  // from its end.
  EXPECT_TRUE(gameData[c::slot::kMetalDoorSlamShown].truthy());
  while (busy > 0 && now() - built < 5000) run(17);
  // The loop advances in 17 ms frames and can overshoot by almost one, which the tolerance of 50
  // covers. Its limit of 5000 ms turns a hold that never ends into a failure here instead of an
  // endless test.
  EXPECT_NEAR(now() - built, 2800, 50);
  EXPECT_EQ(starts("wh_sfx_metaldoorslam"), 1);
  EXPECT_EQ(picture("images/wh_tunnel_9_door.png")->alpha, 1);
  EXPECT_EQ(group().x, 0);
  arriveAt(c::scene::kTunnel8);
  arriveAt(c::scene::kTunnel9);
  settle(3000);
  EXPECT_EQ(starts("wh_sfx_metaldoorslam"), 1);
}

}  // namespace
}  // namespace wh::test
