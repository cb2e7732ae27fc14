// The splash and the title on the headless clock: the splash timeline and its skip, the title's
// loops, its one tap and the scroll that hands over to the main menu.
#include <gtest/gtest.h>

#include "front_end_fixture.h"
#include "frontend/main_menu.h"
#include "frontend/splash.h"
#include "frontend/title.h"

using namespace wh;
using wh::test::FrontEndFixture;

namespace {

class SplashTest : public FrontEndFixture {
 protected:
  void SetUp() override {
    FrontEndFixture::SetUp();
    start();
    // The title is a counting stand-in here: the splash's own ending is under test.
    scenes().add("title", [] { return std::make_unique<Destination>(); });
  }
  struct Alphas {
    double p1, p2, p3, fader;
  };
  static Alphas alphas(const Splash& s) {
    return {s.picture(1).alpha, s.picture(2).alpha, s.picture(3).alpha, s.fader().alpha};
  }
};

TEST_F(SplashTest, TimelineFadesThePicturesInFlickersTheThirdThenGoesBlackIntoTheTitle) {
  const double t0 = show("qvg");
  const Splash& s = current<Splash>();
  struct Row {
    double at;
    Alphas expected;
  };
  const Row rows[] = {
      {190, {0, 0, 0, 0}},    {600, {0.5, 0, 0, 0}}, {1010, {1, 0, 0, 0}},   {1990, {1, 0, 0, 0}},
      {2500, {1, 0.5, 0, 0}}, {3010, {1, 1, 0, 0}},  {3140, {1, 1, 1, 0}},   {3200, {1, 1, 0, 0}},
      {3250, {1, 1, 1, 0}},   {4290, {1, 1, 1, 0}},  {5000, {1, 1, 1, 0.5}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.at);
    until(t0, r.at);
    const Alphas a = alphas(s);
    EXPECT_NEAR(a.p1, r.expected.p1, 0.03);
    EXPECT_NEAR(a.p2, r.expected.p2, 0.03);
    EXPECT_NEAR(a.p3, r.expected.p3, 0.03);
    EXPECT_NEAR(a.fader, r.expected.fader, 0.03);
  }
  until(t0, 5680);
  EXPECT_EQ(entered, 0);
  EXPECT_TRUE(currentSongList.empty());
  until(t0, 5710);
  EXPECT_EQ(s.fader().alpha, 1);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(stager_->lastScene(), "title");
  EXPECT_EQ(effectShown(), "fade");
  EXPECT_EQ(currentSongList, std::vector<int>{1});
  until(t0, 9000);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(busy, 0);
}

// A tap at any moment of the timeline: black within 500 ms from where the fader stood, then the
// title once, with the front-end music.
class SplashSkip : public SplashTest, public ::testing::WithParamInterface<double> {};

TEST_P(SplashSkip, CutsTheTimelineShortAndEntersTheTitleOnce) {
  const double t0 = show("qvg");
  const Splash& s = current<Splash>();
  until(t0, GetParam());
  const eng::Point p = onScreen(s.fader());
  headless_.touch(eng::Phase::Began, p.x, p.y);
  headless_.frame();
  const double tap = now();
  const Alphas atTap = alphas(s);
  EXPECT_EQ(busy, 1);
  headless_.touch(eng::Phase::Ended, p.x, p.y);

  until(tap, 250);
  EXPECT_NEAR(s.fader().alpha, atTap.fader + (1 - atTap.fader) * 0.5, 0.03);
  until(tap, 480);
  EXPECT_EQ(entered, 0);
  EXPECT_TRUE(currentSongList.empty());
  until(tap, 510);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(effectShown(), "fade");
  EXPECT_EQ(currentSongList, std::vector<int>{1});
  // The steps still to come were cancelled; picture 1's fade-in ran on under the black.
  EXPECT_EQ(s.picture(2).alpha, atTap.p2);
  EXPECT_EQ(s.picture(3).alpha, atTap.p3);
  EXPECT_EQ(s.picture(1).alpha, 1);

  until(t0, 9000);  // past the timeline's own end
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(busy, 0);
}

// Before picture 1 is in, during picture 2's fade, on each side of the flicker, in the final fade.
INSTANTIATE_TEST_SUITE_P(Moments, SplashSkip, ::testing::Values(500, 2500, 3130, 3190, 5000));

TEST_F(SplashTest, OnlyTheFirstBeganTapActs) {
  const double t0 = show("qvg");
  const Splash& s = current<Splash>();
  const eng::Point p = onScreen(s.fader());
  until(t0, 300);
  headless_.touch(eng::Phase::Moved, p.x, p.y);  // not a tap's beginning
  headless_.touch(eng::Phase::Ended, p.x, p.y);
  headless_.frame();
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(s.fader().alpha, 0);

  const double first = tapAt(p);
  until(first, 200);
  tapAt(p);  // during the fade to black: input is locked
  until(first, 480);
  EXPECT_LT(s.fader().alpha, 1);
  EXPECT_EQ(entered, 0);
  until(first, 520);
  EXPECT_EQ(entered, 1);
  until(t0, 9000);
  EXPECT_EQ(entered, 1);
}

class TitleTest : public FrontEndFixture {
 protected:
  void SetUp() override {
    FrontEndFixture::SetUp();
    start();
  }
};

TEST_F(TitleTest, TapsBeforeTheBackgroundFadesInFindNothingAndOnlyOneTapActs) {
  const double t0 = show("title");
  const Title& t = current<Title>();
  for (double at : {500.0, 950.0}) {
    until(t0, at);
    tapOn(t.background());
  }
  EXPECT_TRUE(effects().empty());
  EXPECT_EQ(t.content().y, 0);
  EXPECT_EQ(t.tallPicture().alpha, 0);

  until(t0, 1100);
  tapOn(t.background());
  EXPECT_EQ(effects(), std::vector<std::string>{"sfx_click"});
  EXPECT_EQ(t.tallPicture().alpha, 1);
  EXPECT_EQ(t.tallPicture().y, Title::kTallTop);
  EXPECT_EQ(t.menuBackground().alpha, 1);
  EXPECT_EQ(t.menuBackground().y, Title::kTallTop + Title::kTallHeight);

  until(t0, 2500);
  tapOn(t.background());  // during the scroll
  EXPECT_EQ(effects(), std::vector<std::string>{"sfx_click"});
  EXPECT_EQ(busy, 0);  // the scroll holds no lock
}

TEST_F(TitleTest, ScrollLandsTheMenuPictureExactlyWhereTheMenuDrawsIt) {
  const double t0 = show("title");
  const Title& t = current<Title>();
  until(t0, 1500);
  const double tap = tapOn(t.background());
  until(tap, 510);
  EXPECT_EQ(t.panel().alpha, 1);
  until(tap, 5980);
  EXPECT_EQ(stager_->lastScene(), "title");
  EXPECT_EQ(effects(), std::vector<std::string>{"sfx_click"});
  EXPECT_TRUE(currentSongList.empty());  // the title changes no music

  while (stager_->lastScene() != "mainmenu" && now() < tap + 6100) headless_.frame();
  ASSERT_EQ(stager_->lastScene(), "mainmenu");
  EXPECT_EQ(effectShown(), "");
  EXPECT_EQ(t.content().y, -2817);
  // The full-screen picture centred on the design space.
  const std::array<double, 4> centred = {480 - 720, 320 - 363, 480 + 720, 320 + 363};
  EXPECT_EQ(designBox(t.menuBackground()), centred);
  headless_.frame();  // the change without effect swaps on the next frame
  EXPECT_EQ(designBox(current<MainMenu>().menuBackground()), centred);
}

TEST_F(TitleTest, GlintSweepsAndPromptPulsesUntilCleanUp) {
  const double t0 = show("title");
  const Title& t = current<Title>();
  EXPECT_EQ(t.glint().blend, eng::BlendMode::Add);
  EXPECT_EQ(t.glint().xScale, 2);
  ASSERT_TRUE(t.glintGroup().mask.has_value());
  EXPECT_EQ(t.glintGroup().mask->image, "images/wh_title_glintmask.jpg");
  EXPECT_EQ(t.glintGroup().mask->x, 480);
  EXPECT_EQ(t.glintGroup().mask->y, 320);

  struct Row {
    double at, glintX, glintRotation, prompt;
  };
  // Sweeps from 1100 to 3500 and from 7000 to 9400; the prompt is in at 3500, then pulses: up
  // (it is already there) until 4700, down to 0.2 by 5900, up by 7100, down by 8300, up by 9500.
  const Row rows[] = {
      {1090, -100, -10, 0},    {2300, 430, 0, 0.06},    {3520, -100, -10, 1}, {4690, -100, -10, 1},
      {5920, -100, -10, 0.23}, {6990, -100, -10, 0.98}, {8200, 430, 0, 0.33}, {9420, -100, -10, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.at);
    until(t0, r.at);
    EXPECT_NEAR(t.glint().x, r.glintX, 25);
    EXPECT_NEAR(t.glint().rotation, r.glintRotation, 0.5);
    EXPECT_NEAR(t.prompt().alpha, r.prompt, 0.08);
  }
  until(t0, 7600);
  current<Title>().cleanUp();
  const double x = t.glint().x, alpha = t.prompt().alpha;
  until(t0, 12000);
  EXPECT_EQ(t.glint().x, x);
  EXPECT_EQ(t.prompt().alpha, alpha);
}

TEST_F(TitleTest, PromptSaysClickOnDesktopAndTapOnMobile) {
  show("title");
  EXPECT_EQ(current<Title>().prompt().path, "images/clickanywhere.png");
  go("wh_townsquare1");
  isDesktop = false;
  show("title");
  EXPECT_EQ(current<Title>().prompt().path, "images/tapanywhere.png");
}

TEST_F(TitleTest, TheFrontEndRunsFromTheSplashThroughTheTitleToTheMenu) {
  const double t0 = show("qvg");
  until(t0, 5800 + 1000 + 1200);  // the splash's end, the fade, the title's background
  ASSERT_EQ(stager_->lastScene(), "title");
  EXPECT_EQ(busy, 0);
  tapOn(current<Title>().background());
  headless_.advance(6100);
  EXPECT_NE(dynamic_cast<MainMenu*>(stager_->currentScene()), nullptr);
  EXPECT_EQ(currentSongList, std::vector<int>{1});
  EXPECT_EQ(effects(), std::vector<std::string>{"sfx_click"});
  EXPECT_EQ(hudstate, 4);
}

}  // namespace
