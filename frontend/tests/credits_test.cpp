/*
 * Runs the credits screen on the headless clock and checks its scroll, music, options button and
 * pointer tracking. The tests drive it through the scene manager and simulated input, then read
 * its pictures, the sound log and the last scene name.
 */
#include <gtest/gtest.h>

#include "extra_scenes_fixture.h"
#include "frontend/credits.h"

using namespace wh;
using namespace wh::test;

class CreditsTest : public ExtraScenesFixture {};

TEST_F(CreditsTest, ScrollWaitsThenRunsItsFirstPassFromTheTopAndEveryLaterPassFromBelow) {
  const double t0 = headless_.engine().now();
  stager_->changeScene("credits2");
  headless_.frame();  // the scene is built at once and shown on the next frame
  const eng::Image& picture = current<Credits>().picture();
  // One frame of movement is at most about 1.3 units; timers and tweens fall on frame edges.
  constexpr double kNear = 3;
  // Times count from t0. The text waits 1000 ms, takes 24000 ms from 40 to -1232, rests 2000 ms,
  // then covers 372 more units in 6200 ms. From 33200 it repeats from 520, so a full cycle lasts
  // 32200 ms and the third pass starts at 65400.
  const struct {
    double at;
    double top;
    const char* what;
  } timeline[] = {
      {900, 40, "waiting"},
      {1000 + 12000, 40 - 1272 / 2.0, "halfway through the first pass"},
      {25000 + 1000, -1232, "resting after the first pass"},
      {27000 + 3100, -1232 - 372 / 2.0, "halfway to the end"},
      {33200 + 12000, 520 - 1752 / 2.0, "halfway through the second pass, faster"},
      {57200 + 1000, -1232, "resting after the second pass"},
      {65400 + 12000, 520 - 1752 / 2.0, "the third pass repeats the second"},
  };
  for (const auto& p : timeline) {
    SCOPED_TRACE(p.what);
    // advance() takes a duration, so the remainder is worked out from the current time;
    // whole-frame rounding then does not add up over the rows.
    headless_.advance(t0 + p.at - headless_.engine().now());
    EXPECT_NEAR(picture.y, p.top, kNear);
  }
}

TEST_F(CreditsTest, PlaysTheFirstTrackAlone) {
  // A different list is set first, so the expected {1} can only come from opening the credits.
  playMusic({2, 3});
  go("credits2");
  EXPECT_EQ(currentSongList, (std::vector<int>{1}));
}

TEST_F(CreditsTest, OptionsButtonSoundsShowsItsOverPictureAndSlidesToTheOptions) {
  go("credits2");
  const OverButton& button = current<Credits>().optionsButton();
  audio_.clearLog();
  const eng::Point c = centre(*button.picture);
  headless_.tap(c.x, c.y);
  EXPECT_EQ(effects(), std::vector<std::string>{"sfx_button"});
  EXPECT_EQ(button.over->alpha, 1);
  EXPECT_EQ(stager_->lastScene(), "options");
}

TEST_F(CreditsTest, OverPictureFollowsThePointerOnDesktopOnlyWhileInputIsFree) {
  go("credits2");
  const OverButton& button = current<Credits>().optionsButton();
  const eng::Point inside = centre(*button.picture);
  // One height above the centre is half a height beyond the top edge.
  const eng::Point outside = {inside.x, inside.y - button.picture->height};
  headless_.mouseMove(inside.x, inside.y);
  headless_.frame();
  EXPECT_EQ(button.over->alpha, 1);
  headless_.mouseMove(outside.x, outside.y);
  headless_.frame();
  EXPECT_EQ(button.over->alpha, 0);

  InputLock held = InputLock::take();
  headless_.mouseMove(inside.x, inside.y);
  headless_.frame();
  EXPECT_EQ(button.over->alpha, 0);
  held.release();

  // Leaving the screen ends the tracking at once.
  current<Credits>().cleanUp();
  headless_.mouseMove(inside.x, inside.y);
  headless_.frame();
  EXPECT_EQ(button.over->alpha, 0);
}

TEST_F(CreditsTest, NoPointerTrackingOnMobile) {
  // Set before the scene is opened, so that it is built as on mobile.
  isDesktop = false;
  go("credits2");
  const OverButton& button = current<Credits>().optionsButton();
  const eng::Point inside = centre(*button.picture);
  headless_.mouseMove(inside.x, inside.y);
  headless_.frame();
  EXPECT_EQ(button.over->alpha, 0);
}
