/*
 * Runs the game clock on a headless engine and checks the stored time, the bell strokes and the
 * announcements. The fixture replaces the clock's two outputs with recorders that stamp each call
 * with the engine's time, so a test can set an hour, advance the engine and compare the lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/clock.h"
#include "shell/globals.h"
#include "shell_fixture.h"

using namespace wh;
using wh::test::ShellFixture;

class Clock : public ShellFixture {
 protected:
  struct Ring {
    double at, factor;
  };
  std::vector<Ring> rings;
  std::vector<std::pair<double, int>> texts;

  void SetUp() override {
    ShellFixture::SetUp();
    setClockOutput({[this](std::string_view effect, double factor) {
                      EXPECT_EQ(effect, "wh_sfx_clockbell");
                      rings.push_back({headless_.engine().now(), factor});
                    },
                    [this](int row) { texts.push_back({headless_.engine().now(), row}); }});
  }
  // The recorders capture this fixture, so they must not outlive it.
  void TearDown() override { setClockOutput({}); }
};

TEST_F(Clock, IncrementsNeverPassMinute58OrTheHour) {
  gameData[2] = "5:00";
  for (int i = 0; i < 200; ++i) incrementTimeByRandomAmount();
  const std::string t = gameData[2].text();
  EXPECT_TRUE(t == "5:57" || t == "5:58") << t;
  gameData[2] = "6:58";
  incrementTimeByRandomAmount();
  EXPECT_EQ(gameData[2], "6:58");
  gameData[2] = "5:08";
  incrementTimeByRandomAmount();
  // A step adds one or two minutes, hence two valid results.
  EXPECT_TRUE(gameData[2] == "5:09" || gameData[2] == "5:10");
  gameData[2] = "10:00";
  EXPECT_EQ(checkTime(), 10);
}

TEST_F(Clock, SevenStrokesAtTheirTimesAndTheAnnouncementAfterOneSecond) {
  setTimeTo7();
  EXPECT_EQ(gameData[2], "7:00");
  EXPECT_NE(file("gamedata.txt").find("\n7:00\n"), std::string::npos);
  headless_.advance(20000);
  std::vector<double> at;
  // Strokes come on frames, so a time a few ms late is rounded to the nearest 100 ms.
  for (const auto& r : rings) at.push_back(std::round(r.at / 100) * 100);
  EXPECT_EQ(at, (std::vector<double>{0, 3000, 5000, 7000, 9000, 11000, 13000}));
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].second, 405);
  EXPECT_NEAR(texts[0].first, 1000, 17);
}

TEST_F(Clock, BellVolumeFollowsTheContinueSceneAtEachRing) {
  userSettings[4] = "wh_townsquare1";
  setTimeTo5();
  headless_.advance(4000);
  userSettings[4] = "wh_townsquare2";
  headless_.advance(2000);
  userSettings[4] = "wh_bait_shop";
  headless_.advance(5000);
  std::vector<double> factors;
  for (const auto& r : rings) factors.push_back(r.factor);
  // The five strokes fall at 0, 3000, 5000, 7000 and 9000 ms. The scene changes at 4000 and 6000
  // ms, so two ring at 1, one at 0.5 and two at 0.2.
  EXPECT_EQ(factors, (std::vector<double>{1, 1, 0.5, 0.2, 0.2}));
  EXPECT_EQ(texts.at(0).second, 403);
}

TEST_F(Clock, TenOClockLastStrokeAtNineteenSeconds) {
  setTimeTo10();
  // The tenth stroke is due at 3000 + 8 * 2000 = 19000 ms, so the two checks stand 100 ms either
  // side of it.
  headless_.advance(18900);
  EXPECT_EQ(rings.size(), 9u);
  headless_.advance(200);
  EXPECT_EQ(rings.size(), 10u);
  EXPECT_EQ(texts.at(0).second, 408);
}
