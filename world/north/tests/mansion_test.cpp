// The mansion's rules played on its scenes: the doorbell's counter, the old woman's answers,
// her story and note, the areas tested by their own shapes, the path shut by the police car, and
// the basement's diary and the police call with games closed at each of its steps.
#include <gtest/gtest.h>

#include "shell/hud.h"
#include "shell/savefiles.h"
#include "shell/stager.h"
#include "world/kit/talk.h"
#include "world/north/mansion.h"
#include "world/north/tests/north_fixture.h"

namespace wh::test {
namespace {

namespace m = north::mansion;

constexpr eng::Point kDoor{660, 240}, kPath{700, 240};
constexpr eng::Point kOldWoman{680, 400}, kHall{200, 200};
constexpr eng::Point kDiary{200, 330}, kRoom{700, 290};

class Mansion : public NorthPlace {
 protected:
  Mansion()
      : NorthPlace(TownSetup{.neighbours = {m::scene::kWindmillExterior},
                             .popUps = {"inventorypop_19"},
                             .itemNames = {{item::kRolledFabric1, "rolled-up piece of fabric 1 *19*"}}}) {}

  void SetUp() override {
    NorthPlace::SetUp();
    hud_->changeHUDtoGame();
  }
  // Which of the scene's hotspots a design point lies on, by their own shapes.
  std::vector<size_t> areasAt(eng::Point p) {
    const eng::Point screen = stager_->currentView->localToContent(p);
    std::vector<size_t> hit;
    for (size_t i = 0; i < place().spec().hotspots.size(); ++i) {
      eng::Point local;
      if (place().hotspot(i).contentToLocal(screen, local) && place().hotspot(i).hitsLocal(local)) hit.push_back(i);
    }
    return hit;
  }
  // Runs frames until input is free, returning how long that took.
  double heldFor(double limit = 15000) {
    const double t0 = now();
    while (busy > 0 && now() - t0 < limit) run(17);
    return now() - t0;
  }
};

// ----- the doorbell -----

TEST_F(Mansion, TheDoorbellRuleByThePackageTheAnswerAndTheCounter) {
  struct Case {
    bool packageTaken, answered;
    int counter;
    m::Doorbell bell;
  } cases[] = {
      {false, false, 1, {true, 2, false, m::scene::kAnswerDoor, 0}},
      {false, false, 2, {true, 3, false, nullptr, m::text::kSecondRing}},
      {false, false, 3, {true, 4, false, nullptr, m::text::kNobodyAnswers}},
      {false, false, 4, {false, 4, false, nullptr, m::text::kNoMoreRinging}},
      {false, true, 1, {true, 2, true, m::scene::kAnswerDoor, 0}},
      // The counter is frozen once the package is fetched, whatever it holds.
      {true, false, 1, {true, 1, true, m::scene::kAnswerDoor2, 0}},
      {true, false, 4, {true, 4, true, m::scene::kAnswerDoor2, 0}},
      {true, true, 4, {true, 4, true, nullptr, m::text::kNobodyAnswers}},
      {true, true, 2, {true, 2, true, nullptr, m::text::kNobodyAnswers}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.packageTaken << k.answered << k.counter);
    const m::Doorbell b = m::ringDoorbell(k.packageTaken, k.answered, k.counter);
    EXPECT_EQ(b.rings, k.bell.rings);
    EXPECT_EQ(b.counter, k.bell.counter);
    EXPECT_EQ(b.answered, k.bell.answered);
    EXPECT_STREQ(b.answer ? b.answer : "", k.bell.answer ? k.bell.answer : "");
    EXPECT_EQ(b.text, k.bell.text);
  }
}

// Five taps before the package: the answer, then rows 335 and 336 each 1500 ms after a bell,
// then row 337 at once and without a bell.
TEST_F(Mansion, FiveTapsOnTheDoorBeforeThePackage) {
  arriveAt(m::scene::kExterior);
  arriveAt(m::scene::kFrontDoor);
  tapDesign(480, 320);
  EXPECT_EQ(gameData[m::slot::kDoorbellCounter], 2);
  EXPECT_EQ(fileLine("gamedata.txt", m::slot::kDoorbellCounter), "2") << "saved at the ring";
  EXPECT_EQ(starts(m::sfx::kDoorbell), 1);
  EXPECT_EQ(busy, 1);
  run(1400);
  EXPECT_EQ(scene(), m::scene::kFrontDoor);
  run(200);
  EXPECT_EQ(starts(m::sfx::kDoorOpens), 1);
  EXPECT_EQ(scene(), m::scene::kAnswerDoor);
  EXPECT_EQ(hudstate, 4);
  settle();
  EXPECT_EQ(banner(), m::text::kFirstAnswer);
  hearToTheEnd();
  EXPECT_EQ(starts(m::sfx::kDoorSlams), 1);
  EXPECT_EQ(scene(), m::scene::kFrontDoor);
  EXPECT_EQ(hudstate, 5);

  for (int text : {m::text::kSecondRing, m::text::kNobodyAnswers}) {
    tapDesign(480, 320);
    run(1400);
    EXPECT_EQ(banner(), 0);
    run(200);
    EXPECT_EQ(banner(), text);
    EXPECT_EQ(busy, 0);
    settle(5000);
  }
  EXPECT_EQ(starts(m::sfx::kDoorbell), 3);
  for (int tap = 4; tap <= 5; ++tap) {
    tapDesign(480, 320);
    EXPECT_EQ(banner(), m::text::kNoMoreRinging);
    EXPECT_EQ(busy, 0);
    settle(5000);
  }
  EXPECT_EQ(starts(m::sfx::kDoorbell), 3);
  EXPECT_EQ(gameData[m::slot::kDoorbellCounter], 4);
  // The back button returns to the house front, with the footsteps the scene manager plays.
  const int steps = starts(m::sfx::kFootstepsStone);
  back();
  EXPECT_EQ(scene(), m::scene::kExterior);
  EXPECT_EQ(starts(m::sfx::kFootstepsStone), steps + 1);
}

// The counter read back from a save file picks the ring's outcome: anything but 1 to 4 is a new
// game's 1.
TEST_F(Mansion, ADoorbellCounterReadBackOutOfRangeStartsAgainAtOne) {
  struct Case {
    const char* stored;
    int counter;
  } cases[] = {{"3", 3}, {"4", 4}, {"0", 1}, {"5", 1}, {"-2", 1}, {"2.5", 1}, {"true", 1}, {"ring", 1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.stored);
    saveGameData();
    std::string data = file("gamedata.txt");
    size_t at = 0;
    for (int line = 1; line < m::slot::kDoorbellCounter; ++line) at = data.find('\n', at) + 1;
    data.replace(at, data.find('\n', at) - at, k.stored);
    put("gamedata.txt", data);
    restartGame();
    EXPECT_EQ(gameData[m::slot::kDoorbellCounter], k.counter);
  }
}

// The house front's door by the chain's stage, and whether the waves go on.
TEST_F(Mansion, TheHouseFrontsDoorLeadsByTheChainsStage) {
  struct Case {
    const char* what;
    bool package, answered, note;
    const char* leadsTo;
    bool wavesGoOn;
  } cases[] = {
      {"before the package", false, false, false, m::scene::kFrontDoor, true},
      {"package fetched, not answered", true, false, false, m::scene::kFrontDoor, true},
      {"answered after the package", true, true, false, m::scene::kInterior, false},
      {"note taken", true, true, true, m::scene::kFrontDoor, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    gameData[m::slot::kPackageTaken] = k.package;
    gameData[m::slot::kDoorAnsweredWithPackage] = k.answered;
    gameData[m::slot::kThankYouNoteTaken] = k.note;
    arriveAt(m::scene::kApproach);
    arriveAt(m::scene::kExterior);
    ASSERT_TRUE(playing(m::sfx::kWaves));
    const int steps = starts(m::sfx::kFootstepsStone);
    tap(kDoor);
    EXPECT_EQ(scene(), k.leadsTo);
    EXPECT_EQ(starts(m::sfx::kFootstepsStone), steps + 1);
    EXPECT_EQ(playing(m::sfx::kWaves), k.wavesGoOn);
  }
}

// ----- the areas by their own shapes -----

// Points on both sides of the slanted edges that run side by side: each lies on one area only.
TEST_F(Mansion, AreasThatShareAnEdgeAreTestedByTheirOwnShapes) {
  struct Case {
    const char* scene;
    eng::Point point;
    std::vector<size_t> areas;  // by the table's order
  } cases[] = {
      // House front: 0 the door, 1 the left of the house. The left's edge runs from (360, -60) to
      // (200, 540), the door's from (360, -60) to (210, 540).
      {m::scene::kExterior, {352, -40}, {1}},
      {m::scene::kExterior, {360, -40}, {0}},
      {m::scene::kExterior, {278, 240}, {1}},
      {m::scene::kExterior, {288, 240}, {0}},
      {m::scene::kExterior, {208, 500}, {1}},
      {m::scene::kExterior, {215, 500}, {}},  // the narrow gap between them at the bottom
      {m::scene::kExterior, {222, 500}, {0}},
      {m::scene::kExterior, {350, 300}, {0}},  // inside the left area's box, on the door
      {m::scene::kExterior, {250, 100}, {1}},  // inside the door's box, on the left area
      // Basement: 0 the diary, 1 the room. The room's edge runs from (230, -10) to (830, 590).
      {m::scene::kBasement, {340, 150}, {0}},  // inside the room's box, on the diary
      {m::scene::kBasement, {345, 500}, {0}},
      {m::scene::kBasement, {355, 130}, {}},   // between the two, at the top of the diary
      {m::scene::kBasement, {372, 130}, {1}},
      {m::scene::kBasement, {600, 400}, {}},
      {m::scene::kBasement, {700, 400}, {1}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.scene << " (" << k.point.x << ", " << k.point.y << ")");
    arriveAt(k.scene);
    std::vector<size_t> hit = areasAt(k.point);
    std::erase_if(hit, [&](size_t i) { return i >= 2; });  // the back strip lies below them
    EXPECT_EQ(hit, k.areas);
  }
}

// A tap on the left area shows its text and leaves the player at the house front.
TEST_F(Mansion, TheLeftOfTheHouseOnlyTalks) {
  arriveAt(m::scene::kExterior);
  tap({250, 100});
  EXPECT_EQ(banner(), m::text::kLeftOfTheHouse);
  EXPECT_EQ(scene(), m::scene::kExterior);
}

// ----- the path up -----

TEST_F(Mansion, ThePoliceCarShutsThePathWhateverTheChainsStage) {
  for (const bool police : {false, true}) {
    SCOPED_TRACE(police);
    gameData[m::slot::kDiaryFabricTaken] = police;
    gameData[m::slot::kPackageTaken] = true;
    gameData[m::slot::kDoorAnsweredWithPackage] = true;
    arriveAt(m::scene::kApproach);
    EXPECT_EQ(picture("images/wh_mansion_approach_copcar.jpg")->alpha, police ? 1 : 0);
    EXPECT_EQ(place().beacon()->alpha, police ? 0.5 : 0);
    tap(kPath);
    EXPECT_EQ(scene(), police ? m::scene::kApproach : m::scene::kExterior);
    if (police) {
      EXPECT_EQ(banner(), m::text::kPoliceOnThePath);
    }
    EXPECT_TRUE(playing(m::sfx::kWaves));
  }
}

// ----- the old woman -----

TEST_F(Mansion, TheOldWomansRule) {
  using m::OldWoman;
  using m::Selected;
  struct Case {
    bool delivered, heard, note;
    Selected selected;
    OldWoman answer;
  } cases[] = {
      {false, false, false, Selected::Nothing, OldWoman::WaitsForThePackage},
      {false, false, false, Selected::Package, OldWoman::TakesThePackage},
      {false, false, false, Selected::Other, OldWoman::WrongItem},
      {false, true, true, Selected::Package, OldWoman::TakesThePackage},
      {true, false, false, Selected::Nothing, OldWoman::TellsHerStory},
      {true, false, false, Selected::Other, OldWoman::TellsHerStory},
      {true, true, false, Selected::Package, OldWoman::ShowsTheNote},
      {true, true, false, Selected::Nothing, OldWoman::ShowsTheNote},
      {true, true, true, Selected::Other, OldWoman::Thanks},
      {true, true, true, Selected::Nothing, OldWoman::Thanks},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.delivered << k.heard << k.note << int(k.selected));
    EXPECT_EQ(m::oldWomanAnswer(k.delivered, k.heard, k.note, k.selected), k.answer);
  }
}

TEST_F(Mansion, AWrongItemKeepsItsPlaceAndThePackageLeadsToTheStory) {
  give(item::kMysteriousPackage);
  give(item::kThankYouNote);
  arriveAt(m::scene::kInterior);
  use(item::kThankYouNote, kOldWoman);
  EXPECT_EQ(banner(), 1) << "the first wrong-item text";
  EXPECT_TRUE(holds(item::kThankYouNote));
  EXPECT_FALSE(gameData[m::slot::kPackageDelivered].truthy());
  EXPECT_EQ(scene(), m::scene::kInterior);

  const std::string clock = gameData[2].text();
  select(item::kMysteriousPackage);
  tapDesign(kOldWoman.x, kOldWoman.y);
  EXPECT_FALSE(holds(item::kMysteriousPackage));
  EXPECT_TRUE(gameData[m::slot::kPackageDelivered].truthy());
  EXPECT_EQ(fileLine("gamedata.txt", m::slot::kPackageDelivered), "true");
  EXPECT_NE(gameData[2].text(), clock);
  EXPECT_EQ(busy, 1);
  run(450);
  EXPECT_EQ(scene(), m::scene::kInterior) << "input held for 500 ms";
  run(80);
  EXPECT_EQ(scene(), m::scene::kStory);
  EXPECT_EQ(hudstate, 4);
}

// Her lower edge overlaps the back strip: a tap there stays in the hall.
TEST_F(Mansion, HerLowerEdgeNeverWalksOutOfTheHall) {
  gameData[m::slot::kPackageDelivered] = true;
  gameData[m::slot::kOldWomanStoryHeard] = true;
  gameData[m::slot::kThankYouNoteTaken] = true;
  arriveAt(m::scene::kInterior);
  tap({680, 600});
  EXPECT_EQ(scene(), m::scene::kInterior);
  EXPECT_EQ(banner(), m::text::kOldWomanThanks);
  tap(kHall);
  EXPECT_EQ(banner(), m::text::kHall);
  const int doors = starts(m::sfx::kHallDoor);
  tap({200, 610}, 0);
  EXPECT_EQ(starts(m::sfx::kHallDoor), doors + 1);
  EXPECT_EQ(starts(m::sfx::kFootstepsStone), 0);
  settle(1100);
  EXPECT_EQ(starts(m::sfx::kFootstepsStone), 1) << "the footsteps a second after the door";
  EXPECT_EQ(scene(), m::scene::kExterior);
}

// The story's pictures come in press by press; the first two come back on top of the stack.
TEST_F(Mansion, TheStoryTellsThirteenLinesOverItsPicturesAndLeadsToTheNote) {
  gameData[m::slot::kPackageDelivered] = true;
  arriveAt(m::scene::kInterior);
  tap(kOldWoman, 600);
  ASSERT_EQ(scene(), m::scene::kStory);
  settle(2000);
  kit::Talk& story = talk();
  EXPECT_EQ(story.picture(1).alpha, 1) << "bg1a over 500 ms after 1500 ms";
  EXPECT_EQ(banner(), m::text::kStoryFirstLine);
  for (int press = 1; press <= 12; ++press) {
    pressContinue();
    run(2100);
    EXPECT_EQ(banner(), m::text::kStoryFirstLine + press);
    if (press <= 6) {
      EXPECT_EQ(story.picture(size_t(press + 1)).alpha, 1) << press;
    }
    if (press == 7 || press == 10) {
      const auto& stack = story.picture(0).parent()->children();
      EXPECT_EQ(stack.back().get(), &story.picture(press == 7 ? 0 : 1)) << press;
    }
  }
  EXPECT_FALSE(gameData[m::slot::kOldWomanStoryHeard].truthy());
  pressContinue();
  EXPECT_TRUE(gameData[m::slot::kOldWomanStoryHeard].truthy());
  settle();
  EXPECT_EQ(scene(), m::scene::kThankYouNote);
  EXPECT_EQ(hudstate, 5);
  // Left by the back button without the note: the hall shows it, and she zooms into it.
  back();
  EXPECT_EQ(scene(), m::scene::kInterior);
  EXPECT_EQ(picture("images/wh_mansion_interior_thankyounote.jpg")->alpha, 1);
  tap(kOldWoman);
  EXPECT_EQ(scene(), m::scene::kThankYouNote);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kThankYouNote));
  EXPECT_EQ(banner(), m::text::kNoteTaken);
  back();
  EXPECT_EQ(picture("images/wh_mansion_interior_thankyounote.jpg")->alpha, 0);
}

// Closed during the story: the game continues in the hall, and she tells it again from its start.
TEST_F(Mansion, AGameClosedDuringTheStoryTellsItAgain) {
  give(item::kMysteriousPackage);
  arriveAt(m::scene::kInterior);
  use(item::kMysteriousPackage, kOldWoman);
  ASSERT_EQ(scene(), m::scene::kStory);
  pressContinue();
  pressContinue();
  restartGame();
  EXPECT_EQ(userSettings[setting::kContinueScene], m::scene::kInterior);
  continueIn(m::scene::kInterior);
  EXPECT_TRUE(gameData[m::slot::kPackageDelivered].truthy());
  EXPECT_FALSE(gameData[m::slot::kOldWomanStoryHeard].truthy());
  EXPECT_FALSE(holds(item::kMysteriousPackage));
  tap(kOldWoman, 600);
  EXPECT_EQ(scene(), m::scene::kStory);
  settle(1500);
  EXPECT_EQ(banner(), m::text::kStoryFirstLine);
}

// ----- the basement and the police call -----

TEST_F(Mansion, TheDiaryOpensThenItsFabricIsPulledAndTaken) {
  arriveAt(m::scene::kBasement);
  tap(kDiary);
  EXPECT_TRUE(gameData[m::slot::kBasementDiaryOpen].truthy());
  EXPECT_EQ(starts(m::sfx::kOpenBook), 1);
  EXPECT_EQ(place().overlay(0).alpha, 1);
  EXPECT_EQ(scene(), m::scene::kBasement);
  tap(kRoom);
  EXPECT_EQ(banner(), m::text::kBasementBeforeTheCall);
  tap(kDiary);
  ASSERT_EQ(scene(), m::scene::kDiary);

  tapDesign(480, 320);
  EXPECT_TRUE(gameData[m::slot::kDiaryFabricPulled].truthy());
  EXPECT_EQ(starts(m::sfx::kRemoveFabric), 1);
  tapDesign(480, 320);  // ignored while it slides
  EXPECT_FALSE(gameData[m::slot::kDiaryFabricTaken].truthy());
  EXPECT_NEAR(heldFor(), 1800, 60);
  auto* fabric = picture("images/wh_closeup_piratediary1_fabric.png");
  auto* shadow = picture("images/wh_closeup_piratediary1_fabricshadow.png");
  EXPECT_EQ(fabric->x, 410);
  EXPECT_EQ(fabric->y, 200);
  EXPECT_EQ(shadow->x, 410);
  EXPECT_EQ(shadow->alpha, 1);
  EXPECT_EQ(fabric->parent(), &group()) << "out of the diary's mask";

  // Left before taking it: the basement shows the fabric; the close-up has it laid out.
  back();
  EXPECT_EQ(place().overlay(1).alpha, 1);
  tap(kDiary);
  fabric = picture("images/wh_closeup_piratediary1_fabric.png");
  EXPECT_EQ(fabric->x, 410);
  EXPECT_EQ(fabric->parent(), &group());

  tapDesign(480, 320);
  EXPECT_TRUE(gameData[m::slot::kDiaryFabricTaken].truthy());
  EXPECT_TRUE(holds(item::kRolledFabric1));
  EXPECT_EQ(removedHints[hint::kTakeTheFabric - 1], 0);
  EXPECT_EQ(banner(), m::text::kFabricTaken);
  EXPECT_EQ(fabric->alpha, 0);
  EXPECT_EQ(busy, 1);
  run(950);
  EXPECT_EQ(scene(), m::scene::kDiary);
  run(100);
  EXPECT_EQ(scene(), m::scene::kBasement) << "whose build starts the call";
  EXPECT_TRUE(gameData[m::slot::kPoliceCalled].truthy());
}

// The whole call: 1500 ms in the basement, three lines, the ride with input held for about
// 9500 ms, and the lit basement; the heads-up display in its menu state across all three.
TEST_F(Mansion, ThePoliceCallFromTheBasementBackToTheLitBasement) {
  gameData[m::slot::kBasementDiaryOpen] = true;
  gameData[m::slot::kDiaryFabricPulled] = true;
  gameData[m::slot::kDiaryFabricTaken] = true;
  stager_->changeScene(m::scene::kBasement, "fade");
  EXPECT_TRUE(gameData[m::slot::kPoliceCalled].truthy());
  EXPECT_EQ(fileLine("gamedata.txt", m::slot::kPoliceCalled), "true");
  run(1100);
  EXPECT_NE(picture("images/wh_mansion_basement_bg.jpg"), nullptr) << "dark until the call";
  EXPECT_EQ(busy, 1);
  run(350);
  EXPECT_EQ(stager_->currentScene()->group().numChildren() > 0, true);
  EXPECT_NE(picture("images/wh_mansion_basement_bg.jpg"), nullptr) << "still in the basement";
  run(100);
  EXPECT_EQ(scene(), m::scene::kCall);
  EXPECT_EQ(hudstate, 4);
  run(1100);
  EXPECT_EQ(starts(m::sfx::kLightComesOn), 1);
  for (int line : {m::text::kCallFirstLine, m::text::kCallSecondLine, m::text::kCallThirdLine}) {
    run(2100);
    EXPECT_EQ(banner(), line);
    pressContinue();
  }
  run(20);
  EXPECT_EQ(scene(), m::scene::kRide);
  EXPECT_EQ(hudstate, 4);
  EXPECT_FALSE(isCloseUp) << "no back button";
  EXPECT_EQ(userSettings[setting::kContinueScene], m::scene::kBasement) << "the call is never continued in";
  const double entered = now();
  run(1300);  // the veil has gone
  EXPECT_EQ(busy, 1);
  EXPECT_EQ(starts(m::sfx::kPoliceCar), 0);
  run(300);
  EXPECT_EQ(starts(m::sfx::kPoliceCar), 1);
  while (scene() == m::scene::kRide && now() - entered < 15000) run(17);
  EXPECT_NEAR(now() - entered, 9500, 50) << "1500 ms of waiting and 8000 ms of driving";
  EXPECT_EQ(scene(), m::scene::kBasement);
  EXPECT_EQ(hudstate, 5);
  settle();
  EXPECT_NE(picture("images/wh_callthepolice_bg2.jpg"), nullptr) << "the basement is lit";
  EXPECT_EQ(place().overlay(0).alpha, 0);
  tap(kRoom);
  EXPECT_EQ(banner(), m::text::kBasementAfterTheCall);
  tap(kDiary);
  EXPECT_EQ(scene(), m::scene::kBasement);
  settle(3000);
  EXPECT_EQ(busy, 0);
}

// A game closed during any step of the call: the flag was saved before the call, so play
// resumes in the lit basement without it; closed between the fabric and the call, the call starts.
TEST_F(Mansion, AGameClosedAroundTheCall) {
  enum Step { kBeforeTheBasement, kDuringTheStart, kDuringTheLines, kDuringTheRide };
  struct Case {
    const char* what;
    Step closed;
  } cases[] = {
      {"between the fabric and the call", kBeforeTheBasement},
      {"during the call's start", kDuringTheStart},
      {"during its lines", kDuringTheLines},
      {"during the ride", kDuringTheRide},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    gameData[m::slot::kDiaryFabricTaken] = true;
    gameData[m::slot::kPoliceCalled] = false;
    saveGameData();
    userSettings[setting::kContinueScene] = m::scene::kBasement;
    saveUserSettings();
    if (k.closed != kBeforeTheBasement) {
      arriveAt(m::scene::kTunnel9);
      stager_->changeScene(m::scene::kBasement, "fade");
      run(800);
      ASSERT_GE(busy, 1);
    }
    if (k.closed >= kDuringTheLines) {
      run(800);
      ASSERT_EQ(scene(), m::scene::kCall);
      run(1000);
      pressContinue();
    }
    if (k.closed == kDuringTheRide) {
      pressContinue();
      pressContinue();
      run(3000);
      ASSERT_EQ(scene(), m::scene::kRide);
    }
    restartGame();
    continueIn(m::scene::kBasement);
    EXPECT_TRUE(gameData[m::slot::kPoliceCalled].truthy());
    if (k.closed == kBeforeTheBasement) {
      EXPECT_EQ(scene(), m::scene::kCall);
      EXPECT_EQ(hudstate, 4);
    } else {
      run(3000);
      EXPECT_EQ(scene(), m::scene::kBasement);
      EXPECT_NE(picture("images/wh_callthepolice_bg2.jpg"), nullptr);
      EXPECT_EQ(hudstate, 5);
      EXPECT_EQ(busy, 0);
    }
    settle();
  }
}

}  // namespace
}  // namespace wh::test
