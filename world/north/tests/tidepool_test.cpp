// The tide pool: the tide by the hour (the water, its sounds and which hotspots answer), the
// waves stopped at low water, the seaweed tiles turned upright, the chest's dials as a table and
// their check on opening, and the blue lobster.
#include <gtest/gtest.h>

#include "world/north/tests/north_fixture.h"
#include "world/north/windmill.h"

namespace wh::test {
namespace {

namespace w = north::windmill;
using w::DialId;

TEST(TidePoolRules, EachDialTurnsThroughItsOwnSixAngles) {
  struct Case {
    DialId dial;
    int newGame;
    std::array<int, 6> stored;  // after each of six taps
    std::array<int, 6> shown;   // once each turn has ended
  } cases[] = {
      {DialId::Top, 60, {120, 180, 240, 300, 0, 60}, {120, 180, 240, 300, 0, 60}},
      {DialId::Left, 40, {100, 160, 220, 280, 340, 40}, {100, 160, 220, 280, -20, 40}},
      {DialId::Right, 80, {140, 200, 260, 320, 380, 80}, {140, 200, 260, 320, 20, 80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.dial));
    int shown = w::dialShown(c.dial, c.newGame);
    EXPECT_EQ(shown, c.newGame);
    for (size_t tap = 0; tap < 6; ++tap) {
      const int stored = w::dialAfterTap(shown);
      EXPECT_EQ(stored, c.stored[tap]) << "tap " << tap + 1;
      shown = w::dialShown(c.dial, stored);
      EXPECT_EQ(shown, c.shown[tap]) << "tap " << tap + 1;
    }
  }
  // From a new game the chest's setting is three taps on the top dial, one on the left and five
  // on the right.
  EXPECT_EQ(w::dialShown(DialId::Top, 240), w::kDialsOpen[0]);
  EXPECT_EQ(w::dialShown(DialId::Left, 100), w::kDialsOpen[1]);
  EXPECT_EQ(w::dialShown(DialId::Right, 380), w::kDialsOpen[2]);
}

constexpr eng::Point kSeaweedPatch{330, 460}, kChest{720, 260}, kWater{480, 100}, kUpperLeft{310, 120};
constexpr eng::Point kTopDial{480, 320}, kLeftDial{240, 410}, kRightDial{720, 410};
constexpr std::array<int, w::kTiles> kNewGameTiles = {1, 3, 1, 3, 0, 0, 1, 3, 1, 2, 1, 3, 2, 1, 2};

eng::Point tileAt(int n) {
  const int column = (n - 1) % 5 + 1, row = (n - 1) / 5 + 1;
  return {-60.0 + 180 * column, -40.0 + 180 * row};
}

class TidePool : public NorthPlace {
 protected:
  void atHour(const char* clock) {
    gameData[slot::kClock] = clock;
    arriveAt(w::scene::kApproach);
    tap({200, 240});
    ASSERT_EQ(scene(), w::scene::kTidePool);
  }
  int tile(int n) const { return gameData[slot::kSeaweedTile1 + n - 1].integer(); }
};

TEST_F(TidePool, TheTideIsInUntilEight) {
  atHour("7:59");
  EXPECT_EQ(place().background().path, "images/wh_tidepool_bg2.jpg");
  ASSERT_EQ(place().sprites().size(), 1u);
  EXPECT_TRUE(place().sprites()[0]->isPlaying());
  EXPECT_TRUE(playing(w::sfx::kPoolWater));
  EXPECT_TRUE(playing(w::sfx::kWaves));
  EXPECT_DOUBLE_EQ(loopVolume(w::sfx::kWaves), 0.3);
  tap(kSeaweedPatch);
  EXPECT_EQ(scene(), w::scene::kTidePool) << "the tiles lie under water";
  EXPECT_EQ(banner(), w::text::kTideIsIn);
  hud_->releaseText();
  tap(kChest);
  EXPECT_EQ(scene(), w::scene::kTidePool);
  hud_->releaseText();
  tap(kUpperLeft);
  EXPECT_EQ(banner(), w::text::kPoolEdge) << "the pool's edge stops the touch: the water says nothing";

  // Back on the shore path the waves play on at its own level; at eight the water is out.
  tap(kBottom);
  EXPECT_EQ(scene(), w::scene::kApproach);
  EXPECT_TRUE(playing(w::sfx::kWaves));
  EXPECT_FALSE(playing(w::sfx::kPoolWater));
  gameData[slot::kClock] = "8:00";
  tap({200, 240});
  ASSERT_EQ(scene(), w::scene::kTidePool);
  EXPECT_EQ(place().background().path, "images/wh_tidepool_bg.jpg");
  EXPECT_TRUE(place().sprites().empty());
  EXPECT_FALSE(playing(w::sfx::kWaves)) << "the shore path's waves stop at low water";
  EXPECT_FALSE(playing(w::sfx::kPoolWater));
  tap(kWater);
  EXPECT_EQ(banner(), 0) << "no water at low tide";
  tap(kUpperLeft);
  EXPECT_EQ(banner(), w::text::kPoolEdge);
  tap(kSeaweedPatch);
  EXPECT_EQ(scene(), w::scene::kSeaweed);
}

// 28 taps turn the new game's tiles upright; the check runs after each turn, never at building.
TEST_F(TidePool, TheSeaweedTilesSolveWhenAllAreUpright) {
  gameData[slot::kClock] = "8:10";
  for (int n = 1; n <= w::kTiles; ++n) gameData[slot::kSeaweedTile1 + n - 1] = 0;
  arriveAt(w::scene::kSeaweed);
  EXPECT_EQ(busy, 0);
  EXPECT_FALSE(gameData[slot::kSeaweedSolved].truthy()) << "no check when built";
  for (int n = 1; n <= w::kTiles; ++n) gameData[slot::kSeaweedTile1 + n - 1] = kNewGameTiles[size_t(n - 1)];
  arriveAt(w::scene::kTidePool);
  arriveAt(w::scene::kSeaweed);

  int taps = 0;
  for (int n = 1; n <= w::kTiles; ++n) {
    while (tile(n) != 0) {
      const int before = tile(n);
      tap(tileAt(n), 400);
      ++taps;
      EXPECT_EQ(tile(n), (before + 1) % 4);
      if (n < w::kTiles) {
        EXPECT_FALSE(gameData[slot::kSeaweedSolved].truthy());
      }
    }
  }
  EXPECT_EQ(taps, 28);
  EXPECT_TRUE(gameData[slot::kSeaweedSolved].truthy());
  EXPECT_EQ(removedHints[hint::kTurnTheSeaweed - 1], 0);
  settle(5000);
  EXPECT_EQ(unlockedJournalPages, std::vector<std::string>{"page3"});
  EXPECT_EQ(scene(), w::scene::kSeaweed) << "the close-up stays open";
  tap(tileAt(1), 400);
  EXPECT_EQ(tile(1), 0) << "solved tiles turn no more";
  back();
  tap(kSeaweedPatch);
  EXPECT_EQ(scene(), w::scene::kTidePool) << "the solved patch opens nothing";
}

// A tile at three turns on to 360 degrees and counts as upright; its next tap starts from 0.
TEST_F(TidePool, ATileComingUprightTurnsOnToAFullCircle) {
  gameData[slot::kClock] = "8:10";
  gameData[slot::kSeaweedTile1] = 3;
  arriveAt(w::scene::kSeaweed);
  auto* tileGroup = picture("images/wh_closeup_seaweedpuzzle_p1.jpg")->parent();
  EXPECT_EQ(tileGroup->rotation, 270);
  tap(tileAt(1), 400);
  EXPECT_EQ(tile(1), 0);
  EXPECT_EQ(tileGroup->rotation, 360);
  tap(tileAt(1), 400);
  EXPECT_EQ(tile(1), 1);
  EXPECT_EQ(tileGroup->rotation, 90);
}

// The close-up saves each tile at its tap and checks only when the turn has ended: a game closed
// during the last tile's turn kept every tile upright and the seaweed unsolved. The pool, where
// it continues, records the solve a little after it is built; the close-up itself still runs no
// check when it is built.
TEST_F(TidePool, AGameClosedDuringTheLastTurnIsSolvedInThePool) {
  gameData[slot::kClock] = "8:10";
  for (int n = 1; n < w::kTiles; ++n) gameData[slot::kSeaweedTile1 + n - 1] = 0;
  gameData[slot::kSeaweedTile1 + w::kTiles - 1] = 3;
  arriveAt(w::scene::kTidePool);
  tap(kSeaweedPatch);
  ASSERT_EQ(scene(), w::scene::kSeaweed);
  tap(tileAt(w::kTiles), 100);
  ASSERT_GE(busy, 1) << "the last tile is turning";
  restartGame();
  ASSERT_EQ(tile(w::kTiles), 0);
  ASSERT_FALSE(gameData[slot::kSeaweedSolved].truthy());
  const std::string clock = gameData[slot::kClock].text();

  continueIn(w::scene::kTidePool);
  EXPECT_TRUE(gameData[slot::kSeaweedSolved].truthy());
  EXPECT_NE(gameData[slot::kClock].text(), clock);
  EXPECT_EQ(removedHints[hint::kTurnTheSeaweed - 1], 0);
  EXPECT_EQ(unlockedJournalPages, std::vector<std::string>{"page3"});
  settle(5000);
  EXPECT_EQ(busy, 0);
  tap(kSeaweedPatch);
  EXPECT_EQ(scene(), w::scene::kTidePool) << "the solved patch opens nothing";
}

// Tiles not all upright, or a solve already recorded: the pool records nothing and holds no input.
TEST_F(TidePool, ThePoolRecordsNoSolveOfItsOwnOtherwise) {
  struct Case {
    const char* what;
    int lastTile;
    bool solved;
  } cases[] = {{"one tile away from upright", 3, false}, {"solved in the close-up", 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gameData[slot::kClock] = "8:10";
    for (int n = 1; n < w::kTiles; ++n) gameData[slot::kSeaweedTile1 + n - 1] = 0;
    gameData[slot::kSeaweedTile1 + w::kTiles - 1] = c.lastTile;
    gameData[slot::kSeaweedSolved] = c.solved;
    removedHints[hint::kTurnTheSeaweed - 1] = 1;
    arriveAt(w::scene::kApproach);
    stager_->changeScene(w::scene::kTidePool, "fade");
    settle(1200);
    EXPECT_EQ(busy, 0);
    EXPECT_EQ(gameData[slot::kSeaweedSolved].truthy(), c.solved);
    EXPECT_EQ(gameData[slot::kClock], "8:10");
    EXPECT_EQ(removedHints[hint::kTurnTheSeaweed - 1], 1);
    EXPECT_TRUE(unlockedJournalPages.empty());
  }
}

TEST_F(TidePool, TheDialsOpenTheChestOnlyOnceTheSeaweedIsSolved) {
  struct Case {
    const char* what;
    int top, left, right;
    bool seaweed;
    bool opens;
  } cases[] = {
      {"the setting with the seaweed solved", 240, 100, 380, true, true},
      {"the setting before the seaweed", 240, 100, 380, false, false},
      {"the right dial one short", 240, 100, 320, true, false},
      {"a new game's dials", 60, 40, 80, true, false},
      {"the left dial at 340", 240, 340, 380, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gameData[slot::kClock] = "8:30";
    gameData[slot::kDialTop] = c.top;
    gameData[slot::kDialLeft] = c.left;
    gameData[slot::kDialRight] = c.right;
    gameData[slot::kSeaweedSolved] = c.seaweed;
    gameData[slot::kSunkenChestOpen] = false;
    arriveAt(w::scene::kTidePool);
    tap(kChest, 1000);
    ASSERT_EQ(scene(), w::scene::kChestDials);
    EXPECT_EQ(busy, 1) << "held for the check after building";
    const auto dials = pictures("images/wh_closeup_sunkenchest1_dial.png");
    EXPECT_EQ(dials.at(1)->rotation, c.left) << "drawn at the stored angle when built";
    run(200);
    EXPECT_EQ(dials.at(1)->rotation, c.left == 340 ? -20 : c.left);
    EXPECT_EQ(dials.at(2)->rotation, c.right == 380 ? 20 : c.right);
    EXPECT_EQ(gameData[slot::kSunkenChestOpen].truthy(), c.opens);
    settle();
    EXPECT_EQ(busy, 0);
    EXPECT_EQ(scene(), c.opens ? w::scene::kTidePool : w::scene::kChestDials);
    if (c.opens) {
      EXPECT_EQ(removedHints[hint::kOpenTheSunkenChest - 1], 0);
      EXPECT_EQ(place().overlay(0).alpha, 1) << "the chest stands open with the lobster";
    }
  }
}

// From a new game's dials: three taps on the top, one on the left, five on the right.
TEST_F(TidePool, TheChestsSettingFromANewGameAndTheLobster) {
  gameData[slot::kClock] = "8:30";
  gameData[slot::kSeaweedSolved] = true;
  arriveAt(w::scene::kTidePool);
  tap(kChest);
  ASSERT_EQ(scene(), w::scene::kChestDials);
  for (int i = 0; i < 3; ++i) tap(kTopDial, 900);
  tap(kLeftDial, 900);
  for (int i = 0; i < 4; ++i) tap(kRightDial, 900);
  EXPECT_EQ(gameData[slot::kDialTop], 240);
  EXPECT_EQ(gameData[slot::kDialLeft], 100);
  EXPECT_EQ(gameData[slot::kDialRight], 320);
  EXPECT_FALSE(gameData[slot::kSunkenChestOpen].truthy());
  tap(kRightDial, 600);
  EXPECT_EQ(gameData[slot::kDialRight], 380);
  EXPECT_TRUE(gameData[slot::kSunkenChestOpen].truthy());
  EXPECT_EQ(pictures("images/wh_closeup_sunkenchest1_dial.png").at(2)->rotation, 20);
  settle();
  EXPECT_EQ(starts(w::sfx::kChestOpens), 1);
  EXPECT_EQ(scene(), w::scene::kTidePool);

  tap(kChest);
  ASSERT_EQ(scene(), w::scene::kChestOpen);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kBlueLobster));
  EXPECT_EQ(banner(), w::text::kLobsterTaken);
  back();
  EXPECT_EQ(place().overlay(1).alpha, 1) << "the empty chest";
  tap(kChest);
  EXPECT_EQ(scene(), w::scene::kTidePool) << "the empty chest opens nothing";
  gameData[slot::kClock] = "9:10";
  arriveAt(w::scene::kApproach);
  arriveAt(w::scene::kTidePool);
  tap(kChest);
  EXPECT_EQ(scene(), w::scene::kTidePool);
}

// The pool's miniature shows the tiles as they were when it was built, faint under water.
TEST_F(TidePool, TheMiniatureShowsTheTilesAsBuilt) {
  gameData[slot::kSeaweedTile2] = 2;
  for (const char* clock : {"7:00", "8:00"}) {
    SCOPED_TRACE(clock);
    gameData[slot::kClock] = clock;
    arriveAt(w::scene::kApproach);
    arriveAt(w::scene::kTidePool);
    eng::Snapshot* miniature = nullptr;
    for (const auto& child : group().children())
      if (child->kind() == eng::Kind::Snapshot) miniature = static_cast<eng::Snapshot*>(child.get());
    ASSERT_NE(miniature, nullptr);
    EXPECT_EQ(miniature->alpha, std::string(clock) == "8:00" ? 1 : 0.2);
    EXPECT_EQ(miniature->corners.x2, 185);
    EXPECT_EQ(miniature->corners.y3, -260);
    const auto& tiles = static_cast<eng::Group&>(*miniature->group().child(0));
    ASSERT_EQ(tiles.numChildren(), size_t(w::kTiles));
    EXPECT_EQ(static_cast<eng::Image&>(*tiles.child(1)).path, "images/wh_closeup_seaweedpuzzle_p2.jpg");
    EXPECT_EQ(tiles.child(1)->rotation, 180);
    EXPECT_EQ(tiles.child(0)->rotation, 90);
  }
}

}  // namespace
}  // namespace wh::test
