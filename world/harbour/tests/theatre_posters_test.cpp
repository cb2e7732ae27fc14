// The theatre's posters as a player meets them: every poster's line, the paging pairs at the
// screen's edges with the back button kept, poster 9's picture, poster 22's lamp and its way to
// poster 23, and the two halves of posters 18 and 19.
#include "world/harbour/theatre.h"

#include <gtest/gtest.h>

#include "world/harbour/tests/harbour_fixture.h"

namespace wh::test {
namespace {

namespace th = harbour::theatre;
namespace at = th::posters;

eng::Point p(th::At a) { return {a.x, a.y}; }

constexpr const char* kStairs = "wh_movietheatre_bottomofstairs";
constexpr const char* kBooth = "wh_movietheatre_projectionbooth";

class Posters : public HarbourPlace {
 protected:
  Posters() : HarbourPlace(TownSetup{.neighbours = {kStairs, kBooth}, .afterTheBell = true}) {}
  // Zooms into a poster from a location, as its hotspot there does.
  void openFrom(const std::string& location, int poster) {
    enter(location);
    stager_->changeScene(th::posterScene(poster), "zoomAndFade");
    settle();
  }
};

TEST_F(Posters, EveryPosterShowsItsOwnLineWhereverItIsTouched) {
  for (int n = 1; n <= 27; ++n) {
    if (n == 18 || n == 19) continue;
    gameData[slot::kJanitorCabinetOpen] = n % 2 == 0;
    arriveAt(th::posterScene(n));
    for (eng::Point spot : {eng::Point{480, 320}, eng::Point{300, 600}, eng::Point{600, 40}}) {
      hud_->releaseText();
      settle(600);
      tap(spot, 100);
      EXPECT_EQ(banner(), 360 + n) << "poster " << n << " at " << spot.x << "," << spot.y;
      EXPECT_EQ(scene(), th::posterScene(n));
    }
  }
}

TEST_F(Posters, NeighboursPageIntoEachOtherAndTheBackButtonKeepsItsWay) {
  openFrom(kStairs, 8);
  struct Page {
    int from;
    th::At edge;
    int to;
  } pages[] = {{8, at::kRightEdge, 10}, {10, at::kLeftEdge, 8}, {8, at::kRightEdge, 10}, {10, at::kLeftEdge, 8},
               {8, at::kRightEdge, 10}};
  for (const auto& pg : pages) {
    ASSERT_EQ(scene(), th::posterScene(pg.from));
    tap(p(pg.edge));
    EXPECT_EQ(scene(), th::posterScene(pg.to));
    EXPECT_EQ(banner(), 0) << "paging shows no line";
  }
  // The edge that leads nowhere is part of the poster.
  tap(p(at::kRightEdge));
  EXPECT_EQ(banner(), 370);
  back();
  EXPECT_EQ(scene(), kStairs);

  openFrom(kStairs, 11);
  for (int i = 0; i < 3; ++i) {
    tap(p(at::kRightEdge));
    ASSERT_EQ(scene(), th::posterScene(27));
    tap(p(at::kLeftEdge));
    ASSERT_EQ(scene(), th::posterScene(11));
  }
  EXPECT_EQ(banner(), 0);
  tap(p(at::kLeftEdge));
  EXPECT_EQ(banner(), 371);
  back();
  EXPECT_EQ(scene(), kStairs);
}

TEST_F(Posters, PosterNineFollowsTheJanitorsCabinet) {
  for (bool opened : {false, true}) {
    gameData[slot::kJanitorCabinetOpen] = opened;
    enter(th::posterScene(9));
    EXPECT_NE(picture(opened ? "wh_closeup_movieposter9_bg2.jpg" : "wh_closeup_movieposter9_bg1.jpg"), nullptr);
    EXPECT_EQ(picture(opened ? "wh_closeup_movieposter9_bg1.jpg" : "wh_closeup_movieposter9_bg2.jpg"), nullptr);
    tap(kWholePicture);
    EXPECT_EQ(banner(), 369);
  }
}

TEST_F(Posters, PosterTwentyTwoLightsUpWithTheFilmAndLeadsToTwentyThree) {
  for (bool loaded : {false, true}) {
    gameData[slot::kFilmLoaded] = loaded;
    openFrom(kBooth, 22);
    auto* lamp = picture("wh_closeup_movieposter22_light.jpg");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->blend, eng::BlendMode::Normal);
    run(150);  // its first step up from alpha 0
    double low = 2, high = -1;
    for (int i = 0; i < 40; ++i) {
      run(55);
      low = std::min(low, lamp->alpha);
      high = std::max(high, lamp->alpha);
    }
    if (loaded) {
      EXPECT_GE(low, 0.8 - 1e-9) << "after its first step";
      EXPECT_LE(high, 1.0);
      EXPECT_GT(high - low, 0) << "it flickers";
    } else {
      EXPECT_EQ(high, 0);
    }
    tap(p(at::kTo23));
    ASSERT_EQ(scene(), th::posterScene(23));
    EXPECT_EQ(banner(), 0);
    tap(kWholePicture);
    EXPECT_EQ(banner(), 383);
    back();
    EXPECT_EQ(scene(), kBooth);
  }
}

TEST_F(Posters, PostersEighteenAndNineteenShareOneCloseUp) {
  EXPECT_EQ(th::posterScene(18), th::posterScene(19));
  arriveAt(th::posterScene(18));
  tap(p(at::kLeftHalf));
  EXPECT_EQ(banner(), 378);
  tap(p(at::kRightHalf));
  EXPECT_EQ(banner(), 379);
  // Where the halves meet: each side of x 480.
  tap({470, 320});
  EXPECT_EQ(banner(), 378);
  tap({490, 320});
  EXPECT_EQ(banner(), 379);
}

}  // namespace
}  // namespace wh::test
