// The tailor's street and shop played as a player would: the chain of talks and hand-overs, the
// costume and the repaired flag, the clock at eight, and restarts in the middle of the chain.
#include <gtest/gtest.h>

#include "world/town/tailor.h"
#include "world/town/tests/town_fixture.h"

namespace wh::test {
namespace {

using namespace town::tailor;
namespace tailor = town::tailor;
using Kind = eng::AudioEvent::Kind;

constexpr eng::Point kTailor{kTailorX, kTailorY}, kCostume{kCostumeX, kCostumeY}, kDoor{840, 260};
// The shop's pictures by their place among its overlays.
enum ShopPicture : size_t { kSecondShop, kThirdShop, kCostumeOnDisplay, kFlagOnTable };

class Tailor : public TownPlace {
 protected:
  Tailor() : TownPlace({"wh_artgallery_exterior"}) {}

  void inShop() { continueIn(scene::kInterior); }
  // A hand-over: the item leaves at once, the talk follows half a second later.
  void handOver(int itemRow, const char* talk) {
    select(itemRow);
    tapDesign(kTailor.x, kTailor.y);
    EXPECT_FALSE(holds(itemRow));
    EXPECT_EQ(busy, 1) << "input held until the talk";
    headless_.advance(450);
    EXPECT_EQ(scene(), scene::kInterior);
    headless_.advance(100);
    EXPECT_EQ(scene(), talk);
    EXPECT_EQ(hudstate, 4);
    settle();
  }
  double shop(ShopPicture p) { return place().overlay(p).alpha; }
};

TEST_F(Tailor, ANewGameStartsTheChainAtItsFirstStage) {
  const Slots fresh = defaultGameData();
  struct Case {
    int slot;
    Value value;
  } cases[] = {{22, false}, {265, 1}, {266, false}, {267, false}, {268, false},
               {269, false}, {270, false}, {441, false}};
  for (const auto& c : cases) EXPECT_EQ(fresh[c.slot], c.value) << "slot " << c.slot;
}

TEST_F(Tailor, TheWholeChainFromTheFirstTalkToTheRepairedFlag) {
  for (int row : {item::kSewingNeedle, item::kTatteredFlag, item::kSquidInk, 1}) give(row);
  inShop();
  EXPECT_EQ(userSettings[setting::kMapLocation], kInteriorMapLocation);
  EXPECT_EQ(shop(kCostumeOnDisplay), 1);

  // The first talk.
  tap(kTailor);
  ASSERT_EQ(scene(), scene::kTalk1a);
  EXPECT_EQ(banner(), 142);
  hearToTheEnd();
  EXPECT_EQ(gameData[slot::kTailorStage], stage::kWaitsForNeedle);
  EXPECT_TRUE(gameData[slot::kTailorFirstTalkHeard].truthy());
  ASSERT_EQ(scene(), scene::kInterior);
  EXPECT_EQ(hudstate, 5);
  tap(kTailor);
  EXPECT_EQ(banner(), text::kBringNeedle);

  // The costume is still the tailor's: the first touch opens his talk about it, later ones remind.
  tap(kCostume);
  ASSERT_EQ(scene(), scene::kCostume);
  EXPECT_TRUE(isCloseUp);
  tap(kWholePicture);
  ASSERT_EQ(scene(), scene::kTalk1b);
  EXPECT_TRUE(gameData[slot::kCostumeTalkStarted].truthy());
  hearToTheEnd();
  ASSERT_EQ(scene(), scene::kInterior);
  tap(kCostume);
  tap(kWholePicture);
  EXPECT_EQ(banner(), text::kBringNeedle);
  EXPECT_FALSE(holds(item::kAlienCostume));
  back();

  // A wrong item.
  use(1, kTailor);
  EXPECT_EQ(banner(), 1);

  // The needle: talk 3, then the costume can be taken.
  handOver(item::kSewingNeedle, scene::kTalk3);
  EXPECT_EQ(dynamic_cast<eng::Image&>(talk().picture(0)).path, "images/wh_closeup_tailor_bg2.jpg");
  hearToTheEnd();
  EXPECT_EQ(gameData[slot::kTailorStage], stage::kWaitsForFlag);
  tap(kCostume);
  tap(kWholePicture);
  EXPECT_TRUE(gameData[slot::kCostumeTaken].truthy());
  EXPECT_TRUE(holds(item::kAlienCostume));
  EXPECT_EQ(removedHints[hint::kTakeTheCostume - 1], 0);
  EXPECT_EQ(banner(), text::kCostumeTaken);
  EXPECT_EQ(place().overlay(0).alpha, 1);
  const size_t items = inv.size();
  tap(kWholePicture);
  EXPECT_EQ(inv.size(), items) << "a second tap takes nothing";
  back();
  EXPECT_EQ(shop(kCostumeOnDisplay), 0);
  tap(kCostume);
  EXPECT_EQ(scene(), scene::kInterior) << "nothing left to look at";
  tap(kTailor);
  EXPECT_EQ(banner(), text::kBringFlag);

  // The flag lies on the table from its hand-over until the ink comes.
  const int ironBefore = starts(sfx::kIronOnPatch);
  select(item::kTatteredFlag);
  tapDesign(kTailor.x, kTailor.y);
  EXPECT_EQ(starts(sfx::kIronOnPatch), ironBefore + 1);
  EXPECT_EQ(shop(kFlagOnTable), 1);
  settle();
  ASSERT_EQ(scene(), scene::kTalk4);
  hearToTheEnd();
  EXPECT_EQ(gameData[slot::kTailorStage], stage::kWaitsForInk);
  EXPECT_EQ(shop(kFlagOnTable), 1);
  tap(kTailor);
  EXPECT_EQ(banner(), text::kBringInk);

  // The ink: the repair in the dark, then the flag close-up.
  select(item::kSquidInk);
  tapDesign(kTailor.x, kTailor.y);
  for (int i = 0; i < 60 && scene() != scene::kTalk5; ++i) headless_.frame();
  ASSERT_EQ(scene(), scene::kTalk5);
  const double t0 = now();  // the talk is built as its transition begins
  until(t0, 570);
  EXPECT_EQ(starts(sfx::kRepairFlag), 0);
  until(t0, 640);
  EXPECT_EQ(starts(sfx::kRepairFlag), 1);
  until(t0, 1100);
  auto& repair = talk();
  EXPECT_EQ(repair.picture(1).alpha, 0) << "dark until the tailor comes in";
  until(t0, 3990);
  EXPECT_EQ(repair.picture(1).alpha, 1) << "the tailor has come in";
  until(t0, 4100);
  EXPECT_EQ(banner(), 161);
  EXPECT_EQ(repair.button().alpha, 0);
  until(t0, 6050);
  EXPECT_EQ(repair.button().alpha, 1);
  hearToTheEnd();
  EXPECT_EQ(gameData[slot::kTailorStage], stage::kFlagReady);
  ASSERT_EQ(scene(), scene::kRepairedFlag);
  EXPECT_EQ(hudstate, 5);

  // Leaving without the flag: the tailor offers it again, whatever is selected.
  back();
  EXPECT_EQ(shop(kSecondShop), 1);
  EXPECT_EQ(shop(kFlagOnTable), 0);
  use(1, kTailor);
  ASSERT_EQ(scene(), scene::kRepairedFlag);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kRepairedFlag));
  EXPECT_EQ(gameData[slot::kTailorStage], stage::kDone);
  EXPECT_EQ(banner(), text::kRepairedFlagTaken);
  back();
  EXPECT_EQ(shop(kSecondShop), 0);
  EXPECT_EQ(shop(kThirdShop), 1);

  // Stage 6 is saved with the flag: a game continued later hears row 109.
  restart();
  inShop();
  use(1, kTailor);
  EXPECT_EQ(banner(), text::kNothingMore);
  tap(kBottom);
  ASSERT_EQ(scene(), town::scene::kTailorExterior);
  tap(kDoor);
  EXPECT_EQ(banner(), text::kShopClosed);
  EXPECT_EQ(scene(), town::scene::kTailorExterior);
}

TEST_F(Tailor, TheNeedleBeforeAnyTalkSkipsTheFirstTalks) {
  give(item::kSewingNeedle);
  inShop();
  handOver(item::kSewingNeedle, scene::kTalk3);
  EXPECT_EQ(gameData[slot::kTailorStage], stage::kWaitsForNeedle) << "stored for the moment of the hand-over";
  hearToTheEnd();
  EXPECT_EQ(gameData[slot::kTailorStage], stage::kWaitsForFlag);
  EXPECT_FALSE(gameData[slot::kTailorFirstTalkHeard].truthy());
  tap(kCostume);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kAlienCostume)) << "the first tap gives the costume";
}

// Talk 2 comes only at stage 2 while no first talk has been heard, from the tailor or the costume.
TEST_F(Tailor, TheReminderTalkByStageAndFirstTalk) {
  struct Case {
    int stage;
    bool heard;
    eng::Point where;
    const char* opens;
    int row;
  } cases[] = {
      {2, false, kTailor, scene::kTalk2, 0},       {2, true, kTailor, nullptr, text::kBringNeedle},
      {1, false, kTailor, scene::kTalk1a, 0},      {1, true, kTailor, nullptr, text::kBringNeedle},
      {2, false, kWholePicture, scene::kTalk2, 0}, {2, true, kWholePicture, nullptr, text::kBringNeedle},
      {1, false, kWholePicture, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stage << c.heard << c.where.x);
    gameData[slot::kTailorStage] = c.stage;
    gameData[slot::kTailorFirstTalkHeard] = c.heard;
    gameData[slot::kCostumeTalkStarted] = true;
    hud_->clearText();
    inShop();
    if (c.where.x == kWholePicture.x) tap(kCostume);
    const std::string before = scene();
    tap(c.where);
    EXPECT_EQ(scene(), c.opens ? c.opens : before);
    if (c.row != 0) {
      EXPECT_EQ(banner(), c.row);
    }
    if (c.opens) {
      hearToTheEnd();
      EXPECT_TRUE(gameData[slot::kTailorFirstTalkHeard].truthy());
      EXPECT_EQ(gameData[slot::kTailorStage], stage::kWaitsForNeedle);
    }
  }
}

TEST_F(Tailor, TheShopPicturesFollowTheChain) {
  struct Case {
    bool flag, ink, repaired, costume;
    double second, third, onDisplay, onTable;
  } cases[] = {
      {false, false, false, false, 0, 0, 1, 0},
      {true, false, false, true, 0, 0, 0, 1},
      {true, true, false, true, 1, 0, 0, 0},
      {true, true, true, true, 0, 1, 0, 0},
  };
  for (const auto& c : cases) {
    gameData[slot::kFlagGiven] = c.flag;
    gameData[slot::kInkGiven] = c.ink;
    gameData[slot::kRepairedFlagTaken] = c.repaired;
    gameData[slot::kCostumeTaken] = c.costume;
    inShop();
    EXPECT_EQ(shop(kSecondShop), c.second);
    EXPECT_EQ(shop(kThirdShop), c.third);
    EXPECT_EQ(shop(kCostumeOnDisplay), c.onDisplay);
    EXPECT_EQ(shop(kFlagOnTable), c.onTable);
  }
}

TEST_F(Tailor, LeavingWithTheCostumeBeforeEightStrikesEight) {
  struct Case {
    bool costume;
    const char* clock;
    const char* after;
    int bells;
  } cases[] = {
      {true, "7:40", "8:00", 1}, {true, "8:10", "8:10", 0}, {false, "7:40", "7:40", 0}, {false, "6:05", "6:05", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clock);
    gameData[slot::kCostumeTaken] = c.costume;
    gameData[2] = c.clock;
    inShop();
    const int bells = starts("wh_sfx_clockbell");
    tap(kBottom);
    ASSERT_EQ(scene(), town::scene::kTailorExterior);
    EXPECT_EQ(gameData[2], c.after);
    EXPECT_EQ(starts("wh_sfx_clockbell"), bells + c.bells);
    if (c.bells) {
      EXPECT_EQ(banner(), 406) << "eight o'clock is announced";
      settle(16000);  // the eight strokes
    }
  }
  // Once it is eight, a second way out changes nothing.
  inShop();
  tap(kBottom);
  EXPECT_EQ(gameData[2], "6:05");
  gameData[slot::kCostumeTaken] = true;
  gameData[2] = "8:03";
  inShop();
  tap(kBottom);
  EXPECT_EQ(gameData[2], "8:03");
}

TEST_F(Tailor, TheStreetsWaterRunsOnlyWhileItStands) {
  continueIn(town::scene::kTailorExterior);
  EXPECT_EQ(userSettings[setting::kMapLocation], kExteriorMapLocation);
  EXPECT_EQ(place().background().path, "images/wh_tailor_exterior_bg_5.jpg");
  ASSERT_EQ(place().sprites().size(), 1u);
  EXPECT_TRUE(place().sprites()[0]->isPlaying());
  const int water = loopChannel(sfx::kWater);
  ASSERT_NE(water, 0);
  EXPECT_EQ(audio_.volume(water), sfx::kWaterFactor);

  tap(kDoor);
  ASSERT_EQ(scene(), scene::kInterior);
  EXPECT_EQ(starts(sfx::kDoorIn), 1);
  EXPECT_FALSE(playing(sfx::kWater)) << "the shop plays no loop";
  tap(kBottom);
  ASSERT_EQ(scene(), town::scene::kTailorExterior);
  EXPECT_EQ(starts(sfx::kDoorOut), 1);
  EXPECT_TRUE(playing(sfx::kWater));
  tap(kBottom);
  EXPECT_EQ(scene(), "wh_artgallery_exterior");
  EXPECT_EQ(starts("wh_sfx_footsteps_stone"), 1);
  EXPECT_FALSE(playing(sfx::kWater));
  // The gallery's street records its own map location once it is reached.
  EXPECT_EQ(std::vector<int>(unlockedMapLocations.begin(), unlockedMapLocations.begin() + 3),
            (std::vector<int>{21, 19, 28}));
}

// The game closed during a talk that follows a hand-over: the item is gone and saved, so the
// tailor tells that talk again before anything else.
TEST_F(Tailor, ARestartDuringAHandOverTalkTellsItAgain) {
  struct Case {
    int stage;
    int itemRow;
    const char* talk;
    int storedStage;
  } cases[] = {
      {stage::kNew, item::kSewingNeedle, scene::kTalk3, stage::kWaitsForFlag},
      {stage::kWaitsForFlag, item::kTatteredFlag, scene::kTalk4, stage::kWaitsForInk},
      {stage::kWaitsForInk, item::kSquidInk, scene::kTalk5, stage::kFlagReady},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.talk);
    restart();
    resetGame();
    gameData[slot::kTailorStage] = c.stage;
    if (c.stage >= stage::kWaitsForFlag) gameData[slot::kNeedleGiven] = true;
    if (c.stage >= stage::kWaitsForInk) gameData[slot::kFlagGiven] = true;
    give(c.itemRow);
    inShop();
    handOver(c.itemRow, c.talk);

    restart();
    inShop();
    EXPECT_FALSE(holds(c.itemRow));
    tap(kTailor);
    ASSERT_EQ(scene(), c.talk);
    hearToTheEnd();
    EXPECT_EQ(gameData[slot::kTailorStage], c.storedStage);
  }
}

}  // namespace
}  // namespace wh::test
