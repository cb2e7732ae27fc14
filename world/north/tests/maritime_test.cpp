// The maritime museum played on its scenes: the flag tiles' check as a table and their values
// read back from a save; the boat's arrival, the six o'clock step and the first entry at the
// jetty; the surfer over the path; the lift, the basement and the lower floor's suit, with a
// restart in their timed steps; and the steps of the view and the drips that end with their scene.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "world/north/maritime.h"
#include "world/north/tests/north_fixture.h"

namespace wh::test {
namespace {

namespace m = north::maritime;
using Tiles = std::array<int, m::kTiles>;

// Tiles are numbered from 1, row by row, three to a row, 260 apart across and 180 apart down. Tile
// 5 gives n - 1 = 4, so column 1 and row 1, and its touch point is {480, 290}.
constexpr eng::Point kTileAt(int n) { return {220.0 + 260 * ((n - 1) % 3), 110.0 + 180 * ((n - 1) / 3)}; }
constexpr eng::Point kFlagDisplay{140, 220}, kLift{820, 300};
constexpr eng::Point kChest{480, 500}, kSurface{500, 100};
constexpr eng::Point kPool{580, 560}, kWayUp{600, 160}, kHarpoon{620, 370}, kSuit{250, 335};
constexpr eng::Point kJetSki{220, 450}, kMuseumDoor{480, 20};
constexpr eng::Point kMuseumView{300, 240}, kWindmillPath{900, 240}, kSurfer{540, 150};
constexpr eng::Point kDocent{760, 365};

class Museum : public NorthPlace {
 protected:
  Museum()
      : NorthPlace(TownSetup{.neighbours = {m::scene::kBeachFork, m::scene::kWindmillApproach, m::scene::kBoatConsole}}) {}

  // Tile n sits at index n - 1 of the array and in slot kFlagTile1 + n - 1, so the nine slots have
  // to stay consecutive. This writes the game data only, so call it before arriving at a scene
  // that reads the tiles while it builds.
  void setTiles(const Tiles& t) {
    for (int n = 1; n <= m::kTiles; ++n) gameData[slot::kFlagTile1 + n - 1] = t[size_t(n - 1)];
  }
  // Runs frames until the scene changes; returns how long that took, to the nearest 100 ms.
  double changeAfter(double limit = 15000) {
    // The name is kept as a copy so that the loop can end on the first frame where the current
    // scene differs from it. If no change comes, the result is about the limit and nothing fails
    // here; the caller has to compare the value.
    const std::string from = scene();
    const double t0 = now();
    while (scene() == from && now() - t0 < limit) run(17);
    // The loop steps in frames of 17 ms, so a change is noticed up to a frame late. A change due
    // at 3000 ms is seen after 177 frames, at 3009 ms, and rounds to 3000, which lets callers
    // compare exact hundreds.
    return std::round((now() - t0) / 100) * 100;
  }
  // Runs frames until input is free; returns how long that took.
  double untilFree(double limit = 15000) {
    // When input is already free the loop does not run and the result is 0. It also returns at the
    // limit with busy still above zero, so a test that depends on the hold has to check the time
    // it gets back.
    const double t0 = now();
    while (busy > 0 && now() - t0 < limit) run(17);
    return now() - t0;
  }
};

TEST_F(Museum, TheFlagTilesSolveOnlyToTheKiteCodeOnceThePaperIsTaken) {
  // Read in rows of three, the code is 2 1 2, 0 0 1 and 0 2 1. The failing rows below stay close
  // to it: one exchanges the first two rows, one leaves tile 9 at 0 instead of 1, and one adds a
  // turn to each tile, where 2 wraps round to 0.
  const Tiles code = {2, 1, 2, 0, 0, 1, 0, 2, 1};
  struct Case {
    const char* what;
    Tiles tiles;
    bool paperTaken;
    bool solves;
  } cases[] = {
      {"the code with the paper", code, true, true},
      {"the code before the paper", code, false, false},
      {"every tile at the start", {}, true, false},
      {"the rows in the wrong order", {0, 0, 1, 2, 1, 2, 0, 2, 1}, true, false},
      {"tile 9 one tap short", {2, 1, 2, 0, 0, 1, 0, 2, 0}, true, false},
      {"every tile turned once more", {0, 2, 0, 1, 1, 2, 1, 0, 2}, true, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // A solve takes the paper away, so it is handed back only when it is gone. The later check on
    // holding it would mean nothing if a case began without it.
    if (!holds(item::kFoldedPaper)) give(item::kFoldedPaper);
    setTiles(k.tiles);
    // These three flags carry over from the case before. A display left solved would not open at
    // all, and the lift's arrival belongs to a first solve, so each case starts with both cleared.
    gameData[slot::kKitePaperTaken] = k.paperTaken;
    gameData[slot::kFlagTilesSolved] = false;
    gameData[slot::kLiftArrived] = false;
    arriveAt(m::scene::kTopFloor);
    tap(kFlagDisplay, 1050);
    ASSERT_EQ(scene(), m::scene::kFlagTiles);
    EXPECT_EQ(busy, 1) << "input held for the check after building";
    // The 1050 ms wait stops while input is still held for the check, and these 100 ms carry the
    // clock past it. A shorter run would read the solved flag before it is decided.
    run(100);
    EXPECT_EQ(gameData[slot::kFlagTilesSolved].truthy(), k.solves);
    EXPECT_EQ(holds(item::kFoldedPaper), !k.solves) << "the solve takes the paper";
    run(600);
    EXPECT_EQ(scene(), k.solves ? m::scene::kTopFloor : m::scene::kFlagTiles);
    // After a solve the top floor plays the lift's arrival with input held. It is waited out here
    // so that the next case does not start its taps in the middle of it.
    untilFree();
  }
}

// From a new game's tiles, nine taps in the paper's pattern solve them; the top floor then
// brings the lift up once.
TEST_F(Museum, NineTapsFromTheStartSolveTheTilesAndTheLiftComesUpOnce) {
  for (int n = 1; n <= m::kTiles; ++n) EXPECT_EQ(gameData[slot::kFlagTile1 + n - 1], 0) << "tile " << n;
  gameData[slot::kKitePaperTaken] = true;
  give(item::kFoldedPaper);
  arriveAt(m::scene::kFlagTiles);
  // Building the close-up holds input for its own check of the tiles, and taps made during that
  // hold would not count towards the nine.
  untilFree();
  int taps = 0;
  for (int n = 1; n <= m::kTiles; ++n) {
    // A tile starts at 0 and each tap moves it on by one, so its value in the code is also the
    // number of taps it needs: 2 + 1 + 2 + 0 + 0 + 1 + 0 + 2 + 1 = 9. Tiles wanted at 0 are left
    // alone.
    for (int i = 0; i < m::kFlagCode[size_t(n - 1)]; ++i) {
      ASSERT_FALSE(gameData[slot::kFlagTilesSolved].truthy()) << "solved before the last tap";
      tapDesign(kTileAt(n).x, kTileAt(n).y);
      ++taps;
      // A frame is run only while input is free. The ninth tap solves the tiles and holds input,
      // so the loop ends with the clock still at that tap, and the checks below see what the tap
      // itself did before the way back begins.
      if (busy == 0) run(17);
    }
  }
  EXPECT_EQ(taps, 9);
  EXPECT_TRUE(gameData[slot::kFlagTilesSolved].truthy());
  EXPECT_FALSE(holds(item::kFoldedPaper));
  EXPECT_EQ(starts("wh_sfx_flagpuzzle"), 9);
  EXPECT_EQ(busy, 1) << "held until the way back";
  settle(1200);
  ASSERT_EQ(scene(), m::scene::kTopFloor);
  EXPECT_TRUE(gameData[slot::kLiftArrived].truthy()) << "saved before the arrival plays";
  // The time is measured from this line, so the 1200 ms already settled come off the 5000 ms
  // arrival and 800 ms are added for the way back before it. That makes 4600, and the margin
  // accepts 4200 to 5000.
  EXPECT_NEAR(untilFree(), 5000 - 1200 + 800, 400) << "the arrival holds input until the door is open";
  EXPECT_EQ(starts("wh_sfx_elevatorarrive"), 1);
  EXPECT_EQ(place().overlay(5).alpha, 1) << "the suit in the lift";
  arriveAt(m::scene::kMainFloor);
  arriveAt(m::scene::kTopFloor);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(starts("wh_sfx_elevatorarrive"), 1) << "never again";
  tap(kFlagDisplay);
  EXPECT_EQ(scene(), m::scene::kTopFloor) << "a solved display opens nothing";
}

TEST_F(Museum, TileValuesOutsideTheirStatesFallBackAtLoad) {
  struct Case {
    Value stored;
    Value loaded;
  } cases[] = {{2, 2}, {1, 1}, {0, 0}, {3, 0}, {-1, 0}, {1.5, 0}, {"flag", 0}, {true, 0}};
  // The eight values go into the first eight tiles, one each, so a single save and restart covers
  // them all. Only the whole numbers 0, 1 and 2 survive; true falls back to 0 and is not read as
  // 1.
  for (size_t i = 0; i < std::size(cases); ++i) gameData[slot::kFlagTile1 + int(i)] = cases[i].stored;
  saveGameData();
  restartGame();
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(gameData[slot::kFlagTile1 + int(i)], cases[i].loaded) << i;
}

TEST_F(Museum, TheBoatComesInOnceAndHoldsInputWhileItRises) {
  gameData[slot::kBoatArrivalPending] = true;
  const double t0 = now();
  // The scene is changed directly and no frame is run before the flag is read, so the test shows
  // that building the jetty clears it. Were it cleared only at the end of the arrival, a restart
  // in between would play the boat again.
  stager_->changeScene(m::scene::kJetty, "fade");
  EXPECT_FALSE(gameData[slot::kBoatArrivalPending].truthy()) << "cleared and saved at once";
  EXPECT_NE(fileLine("gamedata.txt", slot::kBoatArrivalPending), "true");
  untilFree();
  // The margin of 50 ms covers the frame of up to 17 ms by which untilFree can overshoot.
  EXPECT_NEAR(now() - t0, 3000, 50);
  EXPECT_TRUE(playing("wh_sfx_waves1"));
  tap(kMuseumDoor);
  ASSERT_EQ(scene(), m::scene::kMainFloor);
  EXPECT_FALSE(playing("wh_sfx_waves1")) << "the jetty's waves stay outside";
  arriveAt(m::scene::kJetty);
  EXPECT_EQ(busy, 0) << "later visits show the boat moored";
}

TEST_F(Museum, TheJettyRingsInSixWithTheWholeHarpoonBeforeSix) {
  struct Case {
    const char* what;
    const char* clock;
    bool middle, hook, base;
    const char* after;
  } cases[] = {
      {"all three before six", "5:40", true, true, true, "6:00"},
      {"the base missing", "5:40", true, true, false, "5:40"},
      {"the hook missing", "5:40", true, false, true, "5:40"},
      {"the middle section missing", "5:40", false, true, true, "5:40"},
      {"all three at six", "6:10", true, true, true, "6:10"},
      {"all three later", "8:05", true, true, true, "8:05"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    gameData[slot::kClock] = k.clock;
    gameData[slot::kHarpoonMiddleTaken] = k.middle;
    gameData[slot::kHarpoonHookTaken] = k.hook;
    gameData[slot::kHarpoonBaseTaken] = k.base;
    // Each case ends on the jetty, so the next one goes inside first and comes back. The step to
    // six is made on arrival, and the clock and the three parts have to be set before it.
    arriveAt(m::scene::kMainFloor);
    arriveAt(m::scene::kJetty);
    EXPECT_EQ(gameData[slot::kClock].text(), k.after);
  }
}

TEST_F(Museum, TheFirstWalkInSolvesHintElevenAndTheJetSkiFollowsTheDocent) {
  arriveAt(m::scene::kJetty);
  tap(kJetSki);
  EXPECT_EQ(banner(), m::text::kJetSki);
  tap(kMuseumDoor);
  EXPECT_EQ(scene(), m::scene::kMainFloor);
  EXPECT_TRUE(gameData[slot::kMaritimeMuseumEntered].truthy());
  // A solved hint is marked with 0 in removedHints, and hint numbers start at 1, so hint n is
  // found at index n - 1.
  EXPECT_EQ(removedHints[size_t(hint::kEnterTheMuseum - 1)], 0);
  // Putting 1 back makes a second marking visible: if walking in again wrote the hint once more,
  // the value would be 0 at the end of the test.
  removedHints[size_t(hint::kEnterTheMuseum - 1)] = 1;  // a later walk must not touch it
  // The docent's talk is counted as it opens; afterwards he repeats his last line.
  tap(kDocent);
  EXPECT_EQ(scene(), m::scene::kDocent);
  EXPECT_TRUE(gameData[slot::kMaritimeDocentHeard].truthy());
  EXPECT_EQ(hudstate, 4);
  hearToTheEnd();
  EXPECT_EQ(scene(), m::scene::kMainFloor);
  tap(kDocent);
  EXPECT_EQ(scene(), m::scene::kMainFloor);
  EXPECT_EQ(banner(), m::text::kDocentLookAround);
  tap(kBottom);
  EXPECT_EQ(scene(), m::scene::kJetty);
  tap(kJetSki);
  EXPECT_EQ(banner(), m::text::kDocentsJetSki);
  tap(kMuseumDoor);
  EXPECT_EQ(removedHints[size_t(hint::kEnterTheMuseum - 1)], 1);
}

TEST_F(Museum, TheSurferTakesTouchesOnlyWhileHeSurfs) {
  struct Case {
    int stage;
    eng::Point at;
    const char* goesTo;
    int banner;
  } cases[] = {
      {4, kSurfer, m::scene::kApproach, m::text::kSurfer},
      {3, kSurfer, m::scene::kView, 0},
      {3, {590, 150}, m::scene::kView, 0},
      {3, {610, 150}, m::scene::kWindmillApproach, 0},
  };
  for (const auto& k : cases) {
    gameData[slot::kLifeguardStage] = k.stage;
    arriveAt(m::scene::kMainFloor);
    // The banner of the case before is released, so a message seen later in the loop was caused by
    // this case's own tap.
    hud_->releaseText();
    settle(1000);
    arriveAt(m::scene::kApproach);
    EXPECT_EQ(place().overlay(0).alpha, k.stage == 4 ? 1 : 0);
    tap(k.at);
    EXPECT_EQ(scene(), k.goesTo) << k.stage << " at " << k.at.x;
    if (k.banner) {
      EXPECT_EQ(banner(), k.banner);
    }
  }
  // He rides out and back, turning about at each end.
  gameData[slot::kLifeguardStage] = 4;
  arriveAt(m::scene::kMainFloor);
  stager_->changeScene(m::scene::kApproach, "fade");
  run(1100);  // shown once the fade has ended
  auto& surfer = place().overlay(0);
  // The 1100 ms already run are taken off, which puts this check 2750 ms after the scene change.
  // By then he is at the right end, x 580, and already faces back.
  run(2750 - 1100);
  EXPECT_NEAR(surfer.x, 580, 1);
  EXPECT_EQ(surfer.xScale, -1);
  // One crossing takes 2500 ms, so he is now at the left end, x 480. The turn there is checked 200
  // ms later, once it has surely happened.
  run(2500);
  EXPECT_NEAR(surfer.x, 480, 1);
  run(200);
  EXPECT_EQ(surfer.xScale, 1);
}

// The way to the windmill stops the waves on leaving; the windmill's shore path starts them
// again at its own factor, so every way arrives with the waves playing.
TEST_F(Museum, EveryWayFromTheShorePathArrivesWithTheWavesPlaying) {
  struct Case {
    eng::Point at;
    const char* goesTo;
    bool wavesOn;
  } cases[] = {{kMuseumView, m::scene::kView, true}, {kBottom, m::scene::kBeachFork, true},
               {kWindmillPath, m::scene::kWindmillApproach, true}};
  for (const auto& k : cases) {
    arriveAt(m::scene::kApproach);
    EXPECT_TRUE(playing("wh_sfx_waves2"));
    tap(k.at);
    EXPECT_EQ(scene(), k.goesTo);
    EXPECT_EQ(playing("wh_sfx_waves2"), k.wavesOn) << k.goesTo;
  }
}

// What a scene has set going ends with it: a wave about to crash and a drop still falling
// make no sound once the player has left.
TEST_F(Museum, TheWaveAndTheDripsMakeNoSoundAfterThePlayerHasLeft) {
  arriveAt(m::scene::kApproach);
  tap(kMuseumView, 0);
  settle(1000);
  ASSERT_EQ(scene(), m::scene::kView);
  // The tap was made with no wait and 1000 ms were settled since, so this is the time the view was
  // built. The next line then runs 3500 - 1000 + 100 = 2600 ms and stops 100 ms after the first
  // crash is due.
  const double built = now() - 1000;
  run(3500 - (now() - built) + 100);
  EXPECT_EQ(starts("wh_sfx_wavecrash"), 1) << "the first wave 3500 ms after the build";
  run(7000);
  EXPECT_EQ(starts("wh_sfx_wavecrash"), 2) << "and every 7000 ms";
  back();
  // The second crash came at 10500 ms and the third would be due at 17500. The clock stands at
  // 10600 before going back, so 8000 ms more go past that moment, and a timer still alive would be
  // heard.
  run(8000);
  EXPECT_EQ(starts("wh_sfx_wavecrash"), 2);

  arriveAt(m::scene::kLowerFloor);
  run(20000);
  const int drips = starts("wh_sfx_cave_drip");
  // Even at the slowest pace, three rounds of two drips take 12600 ms of the 20000 run, so six is
  // a floor that holds whatever the random gaps are.
  EXPECT_GE(drips, 6) << "two drips every 2200 to 4200 ms";
  arriveAt(m::scene::kMainFloor);
  run(10000);
  EXPECT_EQ(starts("wh_sfx_cave_drip"), drips);
}

TEST_F(Museum, TheLiftRideIsSavedAsItStartsSoARestartResumesByThePool) {
  gameData[slot::kFlagTilesSolved] = true;
  gameData[slot::kLiftArrived] = true;
  // The restart below continues from a stored scene, so the top floor is entered in the settings
  // first, as the place where the ride was cut off.
  userSettings[setting::kContinueScene] = m::scene::kTopFloor;
  arriveAt(m::scene::kTopFloor);
  tap(kLift, 0);
  EXPECT_TRUE(gameData[slot::kLiftRidden].truthy());
  EXPECT_EQ(fileLine("gamedata.txt", slot::kLiftRidden), "true");
  EXPECT_EQ(busy, 1);
  // The whole ride takes 6000 ms, so the restart falls in the middle of it. Because the flag was
  // already in the file, the lift counts as ridden and stays shut, and the player goes on from the
  // pool instead.
  run(3000);
  restartGame();
  continueIn(m::scene::kTopFloor);
  EXPECT_EQ(busy, 0);
  tap(kLift);
  EXPECT_EQ(banner(), m::text::kLiftShut);
  EXPECT_EQ(scene(), m::scene::kTopFloor);
  tap(kBottom);
  tap({90, 340});
  ASSERT_EQ(scene(), m::scene::kLowerFloor);
  tap(kPool, 0);
  EXPECT_EQ(starts("wh_sfx_divingsuit_submerge"), 0) << "the pool dives without a sound";
  EXPECT_EQ(changeAfter(), 3000);
  EXPECT_EQ(scene(), m::scene::kBasement);

  // The ride itself: the door closes and the black comes down before the change.
  restartGame();
  // The flag is cleared after the restart, which would otherwise load the saved true again, and
  // before the top floor is built, so that the lift is there to ride.
  gameData[slot::kLiftRidden] = false;
  continueIn(m::scene::kTopFloor);
  // The first half of the test has already started a ride, so the sounds are compared with their
  // counts at this point and not with fixed numbers.
  const int getIns = starts("wh_sfx_getindivingsuit"), closes = starts("wh_sfx_closeelevator");
  tap(kLift, 0);
  EXPECT_EQ(starts("wh_sfx_getindivingsuit"), getIns + 1);
  EXPECT_EQ(changeAfter(), 6000);
  EXPECT_EQ(starts("wh_sfx_closeelevator"), closes + 1);
  EXPECT_EQ(scene(), m::scene::kBasement);
}

TEST_F(Museum, TheBasementDoorsPartOnceAndTheChestOpensThenGivesTheTool) {
  gameData[slot::kLiftRidden] = true;
  stager_->changeScene(m::scene::kBasement, "fade");
  EXPECT_TRUE(gameData[slot::kBasementDoorsOpened].truthy());
  EXPECT_NEAR(untilFree(), 4000, 50);
  EXPECT_EQ(starts("wh_sfx_openelevatordoor"), 1);
  EXPECT_EQ(picture("images/wh_maritimemuseum_basement_door.png")->x, 1480);
  // The lid takes 3000 ms and the chest is marked open as soon as it is touched. Only a second
  // touch, with the flag set, leads to the close-up where the tool is.
  tap(kChest, 0);
  EXPECT_TRUE(gameData[slot::kStoneChestOpen].truthy());
  EXPECT_NEAR(untilFree(), 3000, 50);
  EXPECT_EQ(scene(), m::scene::kBasement) << "the first touch only lifts the lid";
  tap(kChest);
  ASSERT_EQ(scene(), m::scene::kStoneChest);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kCuttingTool));
  EXPECT_EQ(banner(), m::text::kCuttingToolTaken);
  EXPECT_EQ(removedHints[size_t(hint::kCuttingTool - 1)], 0);
  back();
  EXPECT_EQ(scene(), m::scene::kBasement);
  EXPECT_EQ(busy, 0) << "no doors the second time";
  tap(kChest);
  EXPECT_EQ(scene(), m::scene::kBasement) << "the chest does nothing once the tool is taken";
  tap(kSurface);
  EXPECT_EQ(scene(), m::scene::kLowerFloor);
  EXPECT_TRUE(gameData[slot::kSurfacingInSuit].truthy());
}

TEST_F(Museum, TheSuitRisesOnEveryBuildAndTheWayUpTakesItOff) {
  gameData[slot::kLiftRidden] = true;
  gameData[slot::kSurfacingInSuit] = true;
  stager_->changeScene(m::scene::kLowerFloor, "fade");
  EXPECT_NEAR(untilFree(), 5000, 50);
  auto suits = pictures("images/wh_maritimemuseum_lowerfloor_suit.png");
  // The suit is drawn by two pictures of the same image, one at alpha 0.4 and one at full alpha,
  // and the order they come back in matters to the checks below.
  ASSERT_EQ(suits.size(), 2u);
  EXPECT_EQ(suits[0]->y, 650);
  EXPECT_EQ(suits[0]->alpha, 0.4);
  EXPECT_EQ(suits[1]->alpha, 1);
  // Back from the harpoon close-up still in the suit: it rises again.
  tap(kHarpoon);
  ASSERT_EQ(scene(), m::scene::kHarpoonBase);
  back();
  EXPECT_GT(busy, 0);
  untilFree();
  // A restart while the suit comes off keeps it off, seated by the pool.
  tap(kWayUp, 0);
  EXPECT_EQ(starts("wh_sfx_getoutofdivingsuit"), 1);
  EXPECT_FALSE(gameData[slot::kSurfacingInSuit].truthy());
  EXPECT_TRUE(gameData[slot::kSuitByPool].truthy());
  run(200);
  restartGame();
  continueIn(m::scene::kLowerFloor);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(picture("images/wh_maritimemuseum_lowerfloor_sittingsuit.png")->alpha, 1);
  tap(kWayUp);
  EXPECT_EQ(scene(), m::scene::kMainFloor) << "out of the suit, the stairs lead up";
}

TEST_F(Museum, ThePoolAndTheSuitAnswerByTheRideAndTheTool) {
  struct Case {
    const char* what;
    bool ridden, toolTaken;
    eng::Point at;
    const char* goesTo;
    int banner;
    int submerges;
  } cases[] = {
      {"the pool before the ride", false, false, kPool, m::scene::kLowerFloor, m::text::kPoolTooDeep, 0},
      {"the pool after the ride", true, false, kPool, m::scene::kBasement, 0, 0},
      {"the suit after the ride", true, false, kSuit, m::scene::kBasement, 0, 1},
      {"the pool with the tool", true, true, kPool, m::scene::kLowerFloor, m::text::kNoNeedToDive, 0},
      {"the suit with the tool", true, true, kSuit, m::scene::kLowerFloor, m::text::kNoNeedToDive, 0},
      {"the suit's place before the ride reaches the stairs", false, false, kSuit, m::scene::kMainFloor, 0, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    gameData[slot::kLiftRidden] = k.ridden;
    gameData[slot::kCuttingToolTaken] = k.toolTaken;
    // The suit can sit by the pool only once the lift has been ridden, so this flag follows the
    // ride. It is set again for each case because a dive clears it.
    gameData[slot::kSuitByPool] = k.ridden;
    gameData[slot::kSurfacingInSuit] = false;
    arriveAt(m::scene::kMainFloor);
    arriveAt(m::scene::kLowerFloor);
    hud_->releaseText();
    const int submerges = starts("wh_sfx_divingsuit_submerge");
    tap(k.at, 0);
    untilFree();
    settle();
    EXPECT_EQ(scene(), k.goesTo);
    if (k.banner) {
      EXPECT_EQ(banner(), k.banner);
    }
    EXPECT_EQ(starts("wh_sfx_divingsuit_submerge") - submerges, k.submerges);
    // goesTo is a plain character pointer, so it is wrapped in a string to compare the text and
    // not the address. Either dive, from the pool or from the suit, has to clear the seat by the
    // pool.
    if (std::string(k.goesTo) == m::scene::kBasement) {
      EXPECT_FALSE(gameData[slot::kSuitByPool].truthy());
    }
  }
}

TEST_F(Museum, OnceTheBaseIsTakenItsPlaceReachesTheWayUp) {
  arriveAt(m::scene::kLowerFloor);
  tap(kHarpoon);
  ASSERT_EQ(scene(), m::scene::kHarpoonBase);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kHarpoonBase));
  EXPECT_EQ(banner(), m::text::kHarpoonPartTaken);
  back();
  EXPECT_EQ(place().overlay(0).alpha, 0);
  // The same point that opened the close-up now leads up to the main floor, so the harpoon's touch
  // area has to give way once the base is gone.
  tap(kHarpoon);
  EXPECT_EQ(scene(), m::scene::kMainFloor);
}

}  // namespace
}  // namespace wh::test
