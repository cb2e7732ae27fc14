// The beach as a player meets it: the fork's ways and sign with the waves, the stand's wave cycle
// and the claims of its hotspots, the lifeguard's answer by stage and item, his chain from the
// surfboard to the third talk, the talks a closed game still owes, and the first-aid kit.
#include <gtest/gtest.h>

#include "world/coast/beach.h"
#include "world/coast/tests/coast_fixture.h"
#include "world/kit/condition.h"

namespace wh::test {
namespace {

using namespace coast::beach;

// Touch points in design coordinates: this line is for the fork, the next for the stand's outside,
// the third for its inside. If a hotspot moves, its point here has to stay within it.
constexpr eng::Point kToMuseum{880, 240}, kToStand{80, 165}, kSign{480, 300};
constexpr eng::Point kStairs{100, 240}, kTunnel{280, 400}, kToRock{600, 240};
constexpr eng::Point kLifeguard{200, 400}, kKitDoor{370, 100}, kStairsDown{900, 240};
// The wrong item of these tests: neither the lifeguard nor the first-aid kit accepts it.
constexpr int kCracker = 25;

// Fixture for the beach scenes. Tests put the story into a state, enter a scene with continueIn,
// touch design points, and then compare the scene, the banner, the inventory and the stored slots.
class Beach : public CoastPlace {
 protected:
  // The neighbours are the places outside the beach that the tests walk into: the diner's
  // approach, the museum and the rock's base.
  Beach()
      : CoastPlace(TownSetup{.neighbours = {scene::kDiner, scene::kMuseum, scene::kRockBase}, .talkSettlesFirst = true}) {}
  int stageNow() const { return gameData[slot::kLifeguardStage].integer(); }
  // Writes the stage and both flags together, so a case that leaves the defaults also clears what
  // the case before it set. The save makes the state survive a restart. The first-aid kit's slots
  // are not touched here and have to be set separately.
  void state(int stage, bool surfboardGiven = false, bool frisbeeTaken = false) {
    gameData[slot::kLifeguardStage] = stage;
    gameData[slot::kSurfboardGiven] = surfboardGiven;
    gameData[slot::kFrisbeeTaken] = frisbeeTaken;
    saveGameData();
  }
  // Offers a touch of that phase at a design point as the engine would; true when it was claimed.
  bool claims(eng::Phase phase, eng::Point p) {
    // The engine takes content coordinates, so the design point is converted through the current
    // scene's view; a scene must therefore be standing. The same point is passed twice, which
    // makes a touch that has not travelled.
    const eng::Point s = stager_->currentView->localToContent({p.x, p.y});
    return eng::engine().dispatchTouch({phase, s.x, s.y, s.x, s.y, 0});
  }
};

TEST_F(Beach, TheForksWaysSignAndHourBackgrounds) {
  // The background follows the hour part of the clock alone: "7:30" must give the picture ending
  // in _7. Hours 5 to 10 are covered.
  for (int hour = 5; hour <= 10; ++hour) {
    gameData[slot::kClock] = std::to_string(hour) + ":30";
    continueIn(scene::kFork);
    EXPECT_EQ(place().background().path, "images/wh_beachfork_bg_" + std::to_string(hour) + ".jpg");
  }
  EXPECT_EQ(userSettings[setting::kMapLocation], 119);
  struct Case {
    eng::Point at;
    const char* leadsTo;
  } cases[] = {
      {kToMuseum, scene::kMuseum},
      {kToStand, scene::kStand},
      {kBottom, scene::kDiner},
      {kSign, scene::kSign},
      // The sign lies over the inner edges of both ways and wins there.
      {{380, 300}, scene::kSign},
      {{580, 300}, scene::kSign},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leadsTo);
    // Each tap leaves the fork, so each case has to enter it again.
    continueIn(scene::kFork);
    tap(c.at);
    EXPECT_EQ(scene(), c.leadsTo);
  }
  // Goes on from the loop's last case, which has left the sign's close-up open. A case with
  // another destination must not be added after it.
  tap(kWholePicture);
  EXPECT_EQ(banner(), text::kSign);
  back();
  EXPECT_EQ(scene(), scene::kFork);
}

TEST_F(Beach, TheWavesGoOnAlongTheBeachAndStartAfreshAtTheStand) {
  continueIn(scene::kFork);
  // An unchanged channel proves that the loop was not restarted, while starts() counts how often
  // it began. The two together tell a change of level from a fresh start.
  const int channel = loopChannel(sfx::kWaves);
  ASSERT_NE(channel, 0);
  EXPECT_DOUBLE_EQ(loopVolume(sfx::kWaves), waves::kFork);
  // The diner's approach sets its own level; here it only has to go on without a break.
  tap(kBottom);
  EXPECT_EQ(loopChannel(sfx::kWaves), channel);
  arriveAt(scene::kFork);
  EXPECT_EQ(loopChannel(sfx::kWaves), channel);
  tap(kToStand);
  ASSERT_EQ(scene(), scene::kStand);
  EXPECT_EQ(starts(sfx::kWaves), 2) << "faded out at the fork, started afresh at the stand";
  EXPECT_DOUBLE_EQ(loopVolume(sfx::kWaves), waves::kStandOutside);
  EXPECT_EQ(userSettings[setting::kMapLocation], 101);
  tap(kStairs);
  ASSERT_EQ(scene(), scene::kInside);
  EXPECT_EQ(starts(sfx::kStairsUp), 1);
  EXPECT_DOUBLE_EQ(loopVolume(sfx::kWaves), waves::kStandInside);
  // Going inside only lowers or raises the running loop to the inner level, so the count stays at
  // the two starts made by the fork and the stand.
  EXPECT_EQ(starts(sfx::kWaves), 2);
  tap(kStairsDown);
  EXPECT_EQ(scene(), scene::kStand);
  tap(kToRock);
  EXPECT_EQ(scene(), scene::kRockBase);
  EXPECT_TRUE(playing(sfx::kWaves));
  arriveAt(scene::kStand);
  tap(kTunnel);
  EXPECT_EQ(scene(), scene::kTunnel);
  EXPECT_FALSE(playing(sfx::kWaves)) << "only the tunnel stops the waves";
  arriveAt(scene::kStand);
  tap(kBottom);
  EXPECT_EQ(scene(), scene::kFork);
}

TEST_F(Beach, TheStandsHotspotsClaimByPhaseAndInputLock) {
  // Claimed means that the touch goes no further, not that the hotspot did something: the stairs
  // and the way to the rock leave a touch unclaimed and yet lead on when tapped. The tunnel claims
  // each phase tried here, the strip and the lifeguard only a touch that begins, and held input
  // stops the claim of either kind.
  struct Case {
    const char* what;
    const char* place;
    eng::Point at;
    eng::Phase phase;
    bool locked;
    bool claimed;
  } cases[] = {
      {"the tunnel, a touch that begins", scene::kStand, kTunnel, eng::Phase::Began, false, true},
      {"the tunnel, a moved touch", scene::kStand, kTunnel, eng::Phase::Moved, false, true},
      {"the tunnel, an ended touch", scene::kStand, kTunnel, eng::Phase::Ended, false, true},
      {"the tunnel with input held", scene::kStand, kTunnel, eng::Phase::Began, true, false},
      {"the stairs", scene::kStand, kStairs, eng::Phase::Began, false, false},
      {"the way to the rock", scene::kStand, kToRock, eng::Phase::Began, false, false},
      {"the back strip", scene::kStand, kBottom, eng::Phase::Began, false, true},
      {"the back strip, a moved touch", scene::kStand, kBottom, eng::Phase::Moved, false, false},
      {"the lifeguard with nothing to do", scene::kInside, kLifeguard, eng::Phase::Began, false, true},
      {"the lifeguard, a moved touch", scene::kInside, kLifeguard, eng::Phase::Moved, false, false},
      {"the lifeguard, an ended touch", scene::kInside, kLifeguard, eng::Phase::Ended, false, false},
      {"the lifeguard with input held", scene::kInside, kLifeguard, eng::Phase::Began, true, false},
      {"the first-aid box", scene::kInside, kKitDoor, eng::Phase::Began, false, false},
      {"the stairs down", scene::kInside, kStairsDown, eng::Phase::Began, false, false},
  };
  // With stage 4 and everything taken, the lifeguard and the first-aid box have nothing left to
  // do, so their rows show the claim alone, without a scene change.
  state(stage::kDone, true, true);
  gameData[slot::kViewfinderTokenTaken] = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    continueIn(c.place);
    // The lock is taken after the scene is entered and released before settle, so it covers just
    // the touch. An empty InputLock stands in for the unlocked rows.
    InputLock held = c.locked ? InputLock::take() : InputLock();
    EXPECT_EQ(claims(c.phase, c.at), c.claimed);
    held.release();
    settle();
  }
}

TEST_F(Beach, TheLifeguardsSlantedShapeTakesTouchesOnlyOnHim) {
  state(stage::kAwaitsSurfboard);
  // His shape leans to the right on its way down: at y 160 it reaches x 210 but not 300, while at
  // y 530 it still covers x 460. A plain rectangle around the three points on him would also take
  // in 300, 160 and 400, 300, which must miss.
  struct Case {
    eng::Point at;
    bool onHim;
  } cases[] = {{{60, 160}, true}, {{210, 160}, true}, {{300, 160}, false}, {{460, 530}, true}, {{400, 300}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y);
    continueIn(scene::kInside);
    tapDesign(c.at.x, c.at.y);
    // At stage 2 with nothing selected a touch on him shows this text and stays in the scene, so
    // the banner alone tells a hit from a miss.
    EXPECT_EQ(banner() == text::kBringSurfboard, c.onHim);
    settle();
  }
}

TEST_F(Beach, TheLifeguardAnswersByStageAndItem) {
  // Each row gives the stored state, the item in hand and the expected answer. The surfboard is
  // accepted at stages 1 and 2, the frisbee's close-up at stage 3 opens even with a wrong item
  // selected, and stage 4 gives no answer. In the last four rows a flag is ahead of the stage,
  // which marks a talk still owed.
  struct Case {
    int stage;
    bool surfboardGiven, frisbeeTaken;
    int item;           // 0: nothing selected
    int text;           // shown at the touch, 0: none
    const char* opens;  // "" for none
  } cases[] = {
      {1, false, false, 0, 0, scene::kTalk1},
      {1, false, false, item::kSurfboard, 0, scene::kTalk2},
      {1, false, false, kCracker, kNoEffect, ""},
      {2, false, false, 0, text::kBringSurfboard, ""},
      {2, false, false, item::kSurfboard, 0, scene::kTalk2},
      {2, false, false, kCracker, kNoEffect, ""},
      {3, true, false, 0, 0, scene::kFrisbee},
      {3, true, false, kCracker, 0, scene::kFrisbee},
      {4, true, true, 0, 0, ""},
      {4, true, true, kCracker, 0, ""},
      // A hand-over whose talk was cut short opens that talk, whatever is held.
      {1, true, false, 0, 0, scene::kTalk2},
      {2, true, false, kCracker, 0, scene::kTalk2},
      {3, true, true, 0, 0, scene::kTalk3},
      {3, true, true, kCracker, 0, scene::kTalk3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stage " << c.stage << ", item " << c.item
                                      << (c.surfboardGiven ? ", surfboard given" : "")
                                      << (c.frisbeeTaken ? ", frisbee taken" : ""));
    // Items given in earlier rows would otherwise stay and upset the check of what is held.
    inv.clear();
    state(c.stage, c.surfboardGiven, c.frisbeeTaken);
    if (c.item) give(c.item);
    continueIn(scene::kInside);
    // The item is given before the scene is entered but selected only once the scene stands.
    if (c.item) select(c.item);
    tapDesign(kLifeguard.x, kLifeguard.y);
    expectText(c.text);
    settle();
    EXPECT_EQ(scene(), *c.opens ? c.opens : scene::kInside);
    // This compares pointers, not letters, and works because the table stores the very constant
    // scene::kTalk2. The item is part of the test because an owed talk also opens kTalk2: there
    // the cracker must stay in the inventory.
    const bool accepted = c.item == item::kSurfboard && c.opens == scene::kTalk2;
    if (c.item) {
      EXPECT_EQ(holds(c.item), !accepted);
    }
    // In the second row the flag starts off and must be on after the trade, although the stage is
    // still 1; in the owed rows it was on already and stays on.
    EXPECT_EQ(kit::isOn(slot::kSurfboardGiven), c.surfboardGiven || accepted);
    EXPECT_EQ(stageNow(), c.stage) << "the stage moves only at a talk's end";
  }
}

TEST_F(Beach, TheSurfboardBeforeTheFirstTalkLeadsThroughTheFrisbeeToTheLastTalk) {
  struct Shown {
    const char* picture;
    const char* cloudMask;
  };
  // Checks picture and cloud mask together, since they change together: the second background has
  // a mask of its own, while the first and third share kMask.
  auto shows = [this](Shown s) {
    EXPECT_EQ(place().background().path, s.picture);
    EXPECT_EQ(place().clouds()->mask->image, s.cloudMask);
  };
  constexpr const char* kMask = "images/wh_lifeguardstand_interior_cloudmask.jpg";
  continueIn(scene::kInside);
  EXPECT_EQ(userSettings[setting::kMapLocation], 111);
  shows({"images/wh_lifeguardstand_interior_bg1.jpg", kMask});
  give(item::kSurfboard);
  const std::string clock = gameData[slot::kClock].text();
  select(item::kSurfboard);
  tapDesign(kLifeguard.x, kLifeguard.y);
  EXPECT_FALSE(holds(item::kSurfboard));
  EXPECT_NE(gameData[slot::kClock].text(), clock);
  // Hint numbers count from 1 and the list from 0, hence the - 1. A solved hint reads 0.
  EXPECT_EQ(removedHints[hint::kSurfboard - 1], 0);
  EXPECT_GT(busy, 0);
  // Stops 100 ms short of the 500 ms hold, so the scene must not have changed yet.
  run(400);
  EXPECT_EQ(scene(), scene::kInside) << "input is held 500 ms before the talk";
  settle();
  ASSERT_EQ(scene(), scene::kTalk2);
  // The HUD state is 4 in a talk and 5 in the frisbee's close-up; both talks of this chain are
  // checked for it.
  EXPECT_EQ(hudstate, 4);
  hearToTheEnd();
  EXPECT_EQ(stageNow(), stage::kFrisbeeWaits);
  ASSERT_EQ(scene(), scene::kFrisbee);
  EXPECT_EQ(hudstate, 5);

  // Backing out leaves the frisbee; the lifeguard opens its close-up again.
  back();
  ASSERT_EQ(scene(), scene::kInside);
  shows({"images/wh_lifeguardstand_interior_bg2.jpg", "images/wh_lifeguardstand_interior_cloudmask2.jpg"});
  tap(kLifeguard);
  ASSERT_EQ(scene(), scene::kFrisbee);
  // Overlay 0 is the picture of the close-up without the frisbee: hidden until the frisbee is
  // taken, then fully shown.
  EXPECT_EQ(place().overlay(0).alpha, 0);
  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_TRUE(holds(item::kFrisbee));
  EXPECT_EQ(banner(), text::kFrisbeeTaken);
  EXPECT_EQ(place().overlay(0).alpha, 1);
  EXPECT_EQ(starts("sfx_takeitem"), 1);
  // Shortly before the wait ends the close-up must still stand with input held; settle then lets
  // the rest pass, and the talk has to open by itself.
  run(kFrisbeeToTalkMs - 100);
  EXPECT_EQ(scene(), scene::kFrisbee);
  EXPECT_GT(busy, 0);
  settle();
  ASSERT_EQ(scene(), scene::kTalk3) << "no further tap";
  EXPECT_EQ(hudstate, 4);
  // One press is enough to end the third talk, and only that end stores stage 4.
  pressContinue();
  settle();
  EXPECT_EQ(stageNow(), stage::kDone);
  ASSERT_EQ(scene(), scene::kInside);
  shows({"images/wh_lifeguardstand_interior_bg3.jpg", kMask});
  tap(kLifeguard);
  EXPECT_EQ(scene(), scene::kInside);
  EXPECT_EQ(banner(), 0);
}

TEST_F(Beach, AGameClosedDuringAHandOverOwesItsTalk) {
  // Each case plays up to a chosen moment, then the game is restarted. The stage must read as
  // before, the next tap on the lifeguard must open the owed talk, and hearing it out must store
  // the new stage.
  struct Case {
    const char* what;
    int stage;
    std::function<void()> handOver;  // from the inside of the stand, up to the moment of closing
    const char* owed;
    int storedAfter;
  } cases[] = {
      {"during the second talk", stage::kFirstTalk,
       [this] {
         // An ASSERT inside this lambda leaves only the lambda, so after a failure the loop body
         // still goes on to the restart. The macro also needs a function returning void, as the
         // member's type has it.
         give(item::kSurfboard);
         use(item::kSurfboard, kLifeguard);
         ASSERT_EQ(scene(), scene::kTalk2);
         pressContinue();
       },
       scene::kTalk2, stage::kFrisbeeWaits},
      {"during the frisbee's wait", stage::kFrisbeeWaits,
       [this] {
         // The frisbee is taken, and the 500 ms end within the wait before the third talk, so the
         // game closes before that talk has opened.
         tap(kLifeguard);
         ASSERT_EQ(scene(), scene::kFrisbee);
         tapDesign(kWholePicture.x, kWholePicture.y);
         run(500);
       },
       scene::kTalk3, stage::kDone},
      {"during the third talk", stage::kFrisbeeWaits,
       [this] {
         tap(kLifeguard);
         tap(kWholePicture, 3000);
         ASSERT_EQ(scene(), scene::kTalk3);
       },
       scene::kTalk3, stage::kDone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    inv.clear();
    // Stage 3 can only follow the surfboard, so its flag is set there. At stage 1 it stays off,
    // because the case hands the surfboard over itself.
    state(c.stage, c.stage > stage::kAwaitsSurfboard);
    continueIn(scene::kInside);
    c.handOver();
    restart();
    // The hand-over's flag was saved but the stage was not moved, and this gap is what makes the
    // talk owed.
    EXPECT_EQ(stageNow(), c.stage);
    continueIn(scene::kInside);
    tap(kLifeguard);
    ASSERT_EQ(scene(), c.owed);
    hearToTheEnd();
    EXPECT_EQ(stageNow(), c.storedAfter);
    // Only the third talk returns to the inside of the stand; the second leads on to the frisbee's
    // close-up. The single item shows that replaying the talk does not give the frisbee again.
    if (c.owed == scene::kTalk3) {
      EXPECT_EQ(scene(), scene::kInside);
      EXPECT_EQ(inv.size(), 1u) << "the frisbee once";
    }
  }
}

TEST_F(Beach, TheLifeguardsStageReadsBackOnlyFromOneToFour) {
  // Whole numbers from 1 to 4 are kept; anything else reads back as 1. So 5 and 2.5 become 1, as
  // do the text and the boolean, while 3 and 4 stay.
  struct Case {
    Value stored;
    int readBack;
  } cases[] = {{0, 1}, {5, 1}, {-1, 1}, {2.5, 1}, {"x", 1}, {true, 1}, {4, 4}, {3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.text());
    gameData[slot::kLifeguardStage] = c.stored;
    saveGameData();
    // The value is put right on loading, so it has to go through a save and a restart before it is
    // read.
    restart();
    EXPECT_EQ(stageNow(), c.readBack);
    continueIn(scene::kInside);
    // Stages 1 and 2 share the first background, stage 3 has the second and stage 4 the third.
    EXPECT_EQ(place().background().path,
              c.readBack < 3 ? "images/wh_lifeguardstand_interior_bg1.jpg"
                             : c.readBack == 3 ? "images/wh_lifeguardstand_interior_bg2.jpg"
                                               : "images/wh_lifeguardstand_interior_bg3.jpg");
  }
}

TEST_F(Beach, TheFirstAidKitOpensWithTheKeyAndGivesTheToken) {
  constexpr const char* kOpen1 = "images/wh_lifeguardstand_interior_dooropen1.jpg";
  constexpr const char* kOpen2 = "images/wh_lifeguardstand_interior_dooropen2.jpg";
  continueIn(scene::kInside);
  // Neither picture of the open door may show while the kit is locked. The first belongs to the
  // open kit with its token, the second to the emptied one.
  EXPECT_EQ(seen(kOpen1), 0);
  EXPECT_EQ(seen(kOpen2), 0);
  tap(kKitDoor);
  ASSERT_EQ(scene(), scene::kFirstAidKit);
  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_EQ(banner(), text::kKitLocked);
  // The wrong item gives the general "no effect" text instead of the locked text, and must leave
  // the kit shut.
  give(kCracker);
  select(kCracker);
  tapDesign(kWholePicture.x, kWholePicture.y);
  expectText(kNoEffect);
  EXPECT_FALSE(kit::isOn(slot::kFirstAidKitOpen));

  give(item::kLifeguardKey);
  select(item::kLifeguardKey);
  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_FALSE(holds(item::kLifeguardKey));
  EXPECT_TRUE(kit::isOn(slot::kFirstAidKitOpen));
  EXPECT_EQ(removedHints[hint::kFirstAidKit - 1], 0);
  EXPECT_EQ(starts(sfx::kUnlockKit), 1);
  // The cast to a reference throws if the picture is not an image, which fails the test at once.
  // The reference belongs to this close-up and is last used before back() leaves it.
  auto& kit = dynamic_cast<eng::Image&>(*picture("images/wh_closeup_firstaidkit_token.jpg"));
  run(1000);
  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_FALSE(kit::isOn(slot::kViewfinderTokenTaken)) << "taps during the unlocking are ignored";
  // Together with the 1000 ms already run this reaches 200 ms before the end of the unlocking:
  // input is still held and the token not yet fully shown. The next 300 ms pass the end by 100.
  run(kUnlockMs - 1000 - 200);
  EXPECT_GT(busy, 0);
  EXPECT_LT(kit.alpha, 1);
  run(300);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(kit.alpha, 1);
  EXPECT_EQ(seen("images/wh_closeup_firstaidkit_bg2.jpg"), 1);

  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_TRUE(holds(item::kViewfinderToken));
  EXPECT_EQ(banner(), text::kTokenTaken);
  EXPECT_EQ(kit.alpha, 0);
  back();
  ASSERT_EQ(scene(), scene::kInside);
  EXPECT_EQ(seen(kOpen2), 1);
  // With the token taken the open door no longer leads to the close-up.
  tap(kKitDoor);
  EXPECT_EQ(scene(), scene::kInside) << "nothing left in the kit";
}

TEST_F(Beach, AGameClosedDuringTheUnlockingFindsTheKitOpen) {
  give(item::kLifeguardKey);
  continueIn(scene::kFirstAidKit);
  // The restart follows without waiting for the unlocking to play out, so the kit can only be
  // found open if its slot was saved when the key was used. The token's slot is still unset, so
  // the first door picture shows and the token can be taken without a key.
  use(item::kLifeguardKey, kWholePicture);
  restart();
  continueIn(scene::kInside);
  EXPECT_EQ(seen("images/wh_lifeguardstand_interior_dooropen1.jpg"), 1);
  tap(kKitDoor);
  ASSERT_EQ(scene(), scene::kFirstAidKit);
  EXPECT_EQ(seen("images/wh_closeup_firstaidkit_token.jpg"), 1);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kViewfinderToken));
}

TEST_F(Beach, TheStandsWaterAndWavesRollInOneCycleAfterAnother) {
  continueIn(scene::kStand);
  // The pictures are looked up once and used through both cycles, so the scene has to reuse the
  // same waves and water rather than build new ones.
  auto* wave1 = picture("images/wh_lifeguardstand_exterior_wave.png");
  auto* wave2 = picture("images/wh_lifeguardstand_exterior_wave2.png");
  auto water = sprites("images/wh_imagesheet_lifeguardwater.jpg");
  ASSERT_TRUE(wave1 && wave2);
  ASSERT_EQ(water.size(), 1u);
  // Where the waves stand after their stretches, one cycle after another.
  for (int cycle = 0; cycle < 2; ++cycle) {
    SCOPED_TRACE(cycle);
    // The frame on which a cycle begins the water plays again.
    while (water[0]->isPlaying()) run(1);
    while (!water[0]->isPlaying()) run(1);
    // The two loops above step by single milliseconds, first to the end of the water's run and
    // then to its next start, so this time is within about a millisecond of the cycle's true
    // beginning.
    const double begun = now();
    until(begun, 1800);
    EXPECT_NEAR(wave1->x, 480, 1);
    EXPECT_NEAR(wave1->alpha, 0.9, 0.01);
    // Measured 20 ms before the next cycle, when the water has faded out. The first wave has moved
    // on from 480 to 540; in the second pass it must stand at 480 again after 1800 ms, which shows
    // that each cycle puts it back.
    until(begun, kWaveCycleMs - 20);
    EXPECT_NEAR(wave1->x, 540, 1);
    EXPECT_NEAR(wave2->x, 470, 3);
    EXPECT_NEAR(wave2->alpha, 0.9, 0.05);
    EXPECT_NEAR(water[0]->alpha, 0, 0.02);
  }
}

}  // namespace
}  // namespace wh::test
