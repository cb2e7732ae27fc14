// The page curl, frame by frame: every layer laid out from the curl driver's x by the curl's
// rules, the nested masks moved and turned each frame and landing on the spine, the
// highlight path stepping one point per drawn frame.
#include <cmath>

#include "journal_fixture.h"

using namespace wh;
using namespace wh::test;
using journal::Turn;
using E = Hud::Element;

namespace {

// The layout a frame must show for the driver at x, written out afresh from the curl's rules.
struct Expected {
  double t, s, fold, leafTurn, halfTurn, leafPictureX, shadowAlpha, shadowScale, highlightAlpha, highlightScale;
};
Expected expectedAt(Turn turn, double x) {
  const bool fwd = turn == Turn::Forward;
  Expected e{};
  e.t = fwd ? (x - 480) / 394 : (480 - x) / 394;
  e.s = fwd ? std::floor(x - 480) / 394 : std::ceil(480 - x) / 394;
  const double r = fwd ? 45 * e.t : -45 * e.t;
  if (fwd)
    e.fold = r > 8 ? r : std::min(3.0, r);
  else
    e.fold = r < -8 ? r : std::max(-3.0, r);
  e.leafTurn = fwd ? 90 * e.t : -90 * e.t;
  e.halfTurn = fwd ? 45 * e.t : -45 * e.t;
  e.leafPictureX = fwd ? x - 874 : x - 86;
  e.shadowAlpha = std::min(1.0, 2 * e.s);
  e.shadowScale = std::max(0.1, 2 * e.s);
  e.highlightAlpha = std::min(1.0, e.s / 0.3);
  e.highlightScale = std::max(0.1, 1.5 - e.s);
  return e;
}

::testing::AssertionResult laidOut(const journal::PageCurl& curl, double x, int point) {
  const auto& L = curl.layers();
  const Expected e = expectedAt(curl.turn(), x);
  const eng::Point onPath = journal::highlightPath(curl.turn())[size_t(point - 1)];
  const struct {
    const char* what;
    double actual, expected;
  } checks[] = {
      {"target page mask x", L.targetLayer->mask->x, x},
      {"target page mask y", L.targetLayer->mask->y, 627},
      {"target page mask turn", L.targetLayer->mask->rotation, e.fold},
      {"leaf mask x", L.leafLayer->mask->x, x},
      {"leaf mask y", L.leafLayer->mask->y, 627},
      {"leaf mask turn", L.leafLayer->mask->rotation, e.fold},
      {"leaf x", L.leaf->x, x},
      {"leaf y", L.leaf->y, 627},
      {"leaf turn", L.leaf->rotation, e.leafTurn},
      {"leaf picture x", L.leafPicture->x, e.leafPictureX},
      {"leaf picture y", L.leafPicture->y, 0},
      {"shadow x", L.shadow->x, x},
      {"shadow y", L.shadow->y, 627},
      {"shadow turn", L.shadow->rotation, e.halfTurn},
      {"shadow alpha", L.shadow->alpha, e.shadowAlpha},
      {"shadow width", L.shadow->xScale, e.shadowScale},
      {"shadow height", L.shadow->yScale, 1.5},
      {"highlight x", L.highlight->x, x},
      {"highlight y", L.highlight->y, 627},
      {"highlight turn", L.highlight->rotation, e.halfTurn},
      {"highlight alpha", L.highlight->alpha, e.highlightAlpha},
      {"highlight width", L.highlight->xScale, e.highlightScale},
      {"highlight height", L.highlight->yScale, 2},
      {"highlight mask x", L.highlightLayer->mask->x, onPath.x},
      {"highlight mask y", L.highlightLayer->mask->y, onPath.y},
      {"highlight mask turn", L.highlightLayer->mask->rotation, e.leafTurn},
      {"highlight path point", double(curl.pathPoint()), double(point)},
      {"shadow mask x", L.shadowLayer->mask->x, 480},
      {"shadow mask y", L.shadowLayer->mask->y, 320},
      {"group mask x", L.turnLayer->mask->x, 480},
      {"group mask y", L.turnLayer->mask->y, 320},
  };
  for (const auto& c : checks)
    if (std::abs(c.actual - c.expected) > 1e-9)
      return ::testing::AssertionFailure() << c.what << " is " << c.actual << ", not " << c.expected << " (x " << x
                                           << ", point " << point << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace

class PageCurlTest : public JournalFixture {
 protected:
  // Opens the journal on the middle of three pages and presses a page button.
  const journal::PageCurl& startTurn(Turn turn) {
    bootWith({"page2", "page5", "page9"}, 2);
    openJournal();
    pressHud(turn == Turn::Forward ? E::Next : E::Prev);
    t0_ = eng::engine().now();
    const journal::PageCurl* curl = page().curl();
    if (!curl) throw std::runtime_error("no turn started");
    return *curl;
  }
  double t0_ = 0;
};

TEST_F(PageCurlTest, EveryFrameLaysTheCurlOutFromTheDriverAndEndsOnTheSpine) {
  for (const Turn turn : {Turn::Forward, Turn::Backward}) {
    const bool fwd = turn == Turn::Forward;
    SCOPED_TRACE(fwd ? "forward" : "backward");
    const journal::PageCurl& curl = startTurn(turn);
    const journal::PageCurl::Layers L = curl.layers();
    const double edge = fwd ? 874 : 86;

    // The turn layer lies above the spread, five layers in it, each masked.
    const eng::Group& g = page().group();
    EXPECT_EQ(g.child(g.numChildren() - 1), L.turnLayer);
    EXPECT_EQ(L.turnLayer->mask->image, "images/journalgroupmask.png");
    EXPECT_EQ(L.turnLayer->numChildren(), 5u);
    EXPECT_EQ(L.targetLayer->mask->image, fwd ? "images/pageflip_right_mask.png" : "images/pageflip_left_mask.png");
    EXPECT_EQ(L.leafLayer->mask->image, fwd ? "images/pageflip_left_mask.png" : "images/pageflip_right_mask.png");
    EXPECT_EQ(L.shadowLayer->mask->image,
              fwd ? "images/pageflip_shadowright_mask.png" : "images/pageflip_shadowleft_mask.png");
    EXPECT_EQ(L.highlightLayer->mask->image, "images/pageflip_highlight_mask.png");
    EXPECT_EQ(L.shadow->path, fwd ? "images/pageflip_shadowright.png" : "images/pageflip_shadowleft.png");
    EXPECT_EQ(L.highlight->path, fwd ? "images/pageflip_highlightright.png" : "images/pageflip_highlightleft.png");
    EXPECT_EQ(L.shadow->anchorX, fwd ? 0 : 1);
    EXPECT_EQ(L.shadow->anchorY, 0.5);
    EXPECT_EQ(L.highlight->anchorX, fwd ? 1 : 0);
    EXPECT_EQ(L.highlight->anchorY, 0.6);
    EXPECT_FALSE(L.driver->isVisible);
    EXPECT_EQ(L.driver->width, 50);
    EXPECT_EQ(L.targetPage->path, fwd ? "images/journal_page9_right.jpg" : "images/journal_page2_left.jpg");
    EXPECT_EQ(L.leafPicture->path, fwd ? "images/journal_page9_left.jpg" : "images/journal_page2_right.jpg");

    // The first frame shows the start: the leaf turned 90 about the outer corner, masks at 45.
    EXPECT_EQ(L.driver->x, edge);
    EXPECT_TRUE(laidOut(curl, edge, 1));
    EXPECT_EQ(L.leaf->rotation, fwd ? 90 : -90);
    EXPECT_EQ(L.leafLayer->mask->rotation, fwd ? 45 : -45);
    EXPECT_EQ(L.shadow->xScale, 2);
    EXPECT_EQ(L.highlight->xScale, 0.5);

    int frames = 1;
    bool sawSnappedFold = false, sawHeldFold = false, sawFollowingFold = false;
    while (curl.running()) {
      headless_.frame();
      ++frames;
      if (!curl.running()) break;
      const double x = L.driver->x;
      ASSERT_TRUE(laidOut(curl, x, std::min(frames, 66))) << "frame " << frames;
      const double fold = std::abs(L.leafLayer->mask->rotation);
      sawSnappedFold |= fold > 8;
      sawHeldFold |= fold == 3;
      sawFollowingFold |= fold < 3;
      EXPECT_EQ(busy, 1);
    }
    EXPECT_TRUE(sawSnappedFold && sawHeldFold && sawFollowingFold);
    // 1050 ms after the start the curl rests on the spine.
    EXPECT_NEAR(eng::engine().now() - t0_, 1050, 1e-6);
    EXPECT_TRUE(laidOut(curl, 480, std::min(frames, 66)));
    for (auto* masked : {L.targetLayer.get(), L.leafLayer.get()}) EXPECT_EQ(masked->mask->rotation, 0);
    EXPECT_EQ(L.leaf->rotation, 0);
    EXPECT_EQ(L.leafPicture->x, fwd ? -394 : 394);
    EXPECT_EQ(L.shadow->alpha, 0);
    EXPECT_EQ(L.highlight->alpha, 0);
    EXPECT_EQ(scene(), fwd ? "journal_page9" : "journal_page2");
    headless_.frame();
    // The turn gave its lock back and the change of scene took its own; the old page left with
    // its turn, and nothing of the turn runs on.
    EXPECT_EQ(busy, 0);
    EXPECT_TRUE(L.turnLayer->destroyed());
    EXPECT_EQ(page().id(), fwd ? "page9" : "page2");
    EXPECT_EQ(page().curl(), nullptr);
  }
}

// A turn whose page is taken down midway (the game shut down under it) gives its lock back.
TEST_F(PageCurlTest, ATurnTakenDownMidwayGivesItsLockBack) {
  startTurn(Turn::Forward);
  settle(300);
  ASSERT_EQ(busy, 1);
  game_.reset();
  headless_.frame();
  EXPECT_EQ(busy, 0);
}

TEST_F(PageCurlTest, TheDriverSwingsThenSettles) {
  const struct {
    Turn turn;
    double at, x;
  } cases[] = {
      // 100 ms into the settle: quadratic in and out forward, linear backward.
      {Turn::Forward, 0, 874},   {Turn::Forward, 900, 490},   {Turn::Forward, 1000, 490 - 10 * 7 / 9.0},
      {Turn::Backward, 0, 86},   {Turn::Backward, 900, 470},  {Turn::Backward, 1000, 470 + 10 * 2 / 3.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    const journal::PageCurl& curl = startTurn(c.turn);
    while (eng::engine().now() < t0_ + c.at - 1e-6) headless_.frame();
    EXPECT_NEAR(curl.layers().driver->x, c.x, 1e-6);
    settle();
  }
  // Forward the leaf is half way over (t = 0.5) 272 ms into the turn.
  const journal::PageCurl& curl = startTurn(Turn::Forward);
  while (eng::engine().now() < t0_ + 265) headless_.frame();
  const double before = curl.layers().driver->x;
  headless_.frame();
  EXPECT_GT(before, 677);
  EXPECT_LT(curl.layers().driver->x, 677);
}

TEST_F(PageCurlTest, FoldAngleSnapsHoldsAndFollows) {
  const struct {
    Turn turn;
    double x, fold;
  } cases[] = {
      {Turn::Forward, 874, 45},        {Turn::Forward, 551, 45 * 71 / 394.0}, {Turn::Forward, 550.1, 45 * 70.1 / 394},
      {Turn::Forward, 550, 3},         {Turn::Forward, 506.3, 3},             {Turn::Forward, 506, 45 * 26 / 394.0},
      {Turn::Forward, 480, 0},         {Turn::Backward, 86, -45},             {Turn::Backward, 409, -45 * 71 / 394.0},
      {Turn::Backward, 410, -3},       {Turn::Backward, 453.7, -3},           {Turn::Backward, 454, -45 * 26 / 394.0},
      {Turn::Backward, 480, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(journal::curlPose(c.turn, c.x).fold, c.fold, 1e-3) << c.x;
}

// The shadow starts at twice its width, is opaque until s falls to 0.5 and never narrows below a
// tenth; the highlight is opaque until s falls to 0.3 and widens from a half to one and a half.
TEST_F(PageCurlTest, ShadowAndHighlightFollowS) {
  const struct {
    double x, shadowAlpha, shadowScale, highlightAlpha, highlightScale;
  } cases[] = {
      {874, 1, 2, 1, 0.5},
      {677, 1, 2 * 197 / 394.0, 1, 1.5 - 197 / 394.0},
      {600.9, 240 / 394.0, 240 / 394.0, 1, 1.5 - 120 / 394.0},
      {519, 78 / 394.0, 78 / 394.0, 39 / 394.0 / 0.3, 1.5 - 39 / 394.0},
      {499, 38 / 394.0, 0.1, 19 / 394.0 / 0.3, 1.5 - 19 / 394.0},
      {480.9, 0, 0.1, 0, 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    const journal::CurlPose p = journal::curlPose(Turn::Forward, c.x);
    EXPECT_NEAR(p.shadowAlpha, c.shadowAlpha, 1e-9);
    EXPECT_NEAR(p.shadowXScale, c.shadowScale, 1e-9);
    EXPECT_NEAR(p.highlightAlpha, c.highlightAlpha, 1e-9);
    EXPECT_NEAR(p.highlightXScale, c.highlightScale, 1e-9);
    // The backward turn mirrors it about the spine.
    const double whole = std::floor(c.x);
    const journal::CurlPose f = journal::curlPose(Turn::Forward, whole), b = journal::curlPose(Turn::Backward, 960 - whole);
    EXPECT_NEAR(b.shadowAlpha, f.shadowAlpha, 1e-9);
    EXPECT_NEAR(b.shadowXScale, f.shadowXScale, 1e-9);
    EXPECT_NEAR(b.highlightAlpha, f.highlightAlpha, 1e-9);
    EXPECT_NEAR(b.highlightXScale, f.highlightXScale, 1e-9);
  }
}

TEST(HighlightPath, PassesThroughTheTellingPoints) {
  const struct {
    int point;
    eng::Point forward, backward;
  } rows[] = {
      {1, {1180, 824}, {-220, 824}},
      {2, {1179.76, 821.60}, {-219.79, 821.85}},
      {3, {1172.49, 776.07}, {-212.42, 775.75}},
      {20, {1028.30, 517.93}, {-80.13, 530.46}},
      {40, {671.80, 319.73}, {270.79, 324.12}},
      {57, {315.34, 313.79}, {644.65, 313.79}},
      {66, {284.59, 320.61}, {675.70, 320.68}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.point);
    const eng::Point f = journal::highlightPath(Turn::Forward)[size_t(r.point - 1)];
    const eng::Point b = journal::highlightPath(Turn::Backward)[size_t(r.point - 1)];
    EXPECT_NEAR(f.x, r.forward.x, 0.2);
    EXPECT_NEAR(f.y, r.forward.y, 0.2);
    EXPECT_NEAR(b.x, r.backward.x, 0.2);
    EXPECT_NEAR(b.y, r.backward.y, 0.2);
  }
}

// One point of the highlight path per drawn frame: at 60 frames a second the turn's 63 frames
// and its last one end near point 64; dropped frames leave it further behind; fast frames stop
// at point 66.
TEST_F(PageCurlTest, TheHighlightPathStepsOnePointPerDrawnFrame) {
  const struct {
    const char* what;
    std::vector<double> frames;  // lengths in ms, repeated until the turn ends
    int point;
  } cases[] = {
      {"60 frames a second", {1000.0 / 60}, 64},
      {"30 frames a second", {1000.0 / 30}, 33},
      {"a long stall every few frames", {1000.0 / 60, 1000.0 / 60, 1000.0 / 60, 250}, 17},
      {"120 frames a second", {1000.0 / 120}, 66},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const journal::PageCurl& curl = startTurn(Turn::Forward);
    int drawn = 1;
    for (size_t i = 0; curl.running(); ++i, ++drawn) {
      headless_.engine().step(c.frames[i % c.frames.size()]);
      EXPECT_LE(curl.pathPoint(), 66);
    }
    EXPECT_EQ(curl.pathPoint(), std::min(drawn, 66));
    EXPECT_EQ(curl.pathPoint(), c.point);
    settle();
  }
}
