// The mailbox dial's demonstration on its own, as the hint guide makes it by name.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/headless/headless.h"
#include "satchel/hints/hint_33.h"
#include "satchel/hints/hints.h"

using namespace wh;

namespace {

struct Pose {
  double x, y, rotation, alpha;
};

class Hint33Demo : public ::testing::Test {
 protected:
  void SetUp() override {
    registerHintScenes();
    module_ = hintSolutions().create("hint_33");
    ASSERT_TRUE(module_);
    headless_.engine().stage().insert(module_->create());
    demo_ = dynamic_cast<Hint33*>(module_.get());
    ASSERT_TRUE(demo_);
  }
  void start() {
    demo_->startAnimation();
    started_ = now();
  }
  double now() { return headless_.engine().now(); }
  // Runs frames until `ms` after the start.
  void at(double ms) { headless_.advance(started_ + ms - now()); }
  static Pose pose(const eng::DisplayObject& o) { return {o.x, o.y, o.rotation, o.alpha}; }
  static void expectPose(const eng::DisplayObject& o, Pose p) {
    EXPECT_NEAR(o.x, p.x, 1e-9);
    EXPECT_NEAR(o.y, p.y, 1e-9);
    EXPECT_NEAR(o.rotation, p.rotation, 1e-9);
    EXPECT_NEAR(o.alpha, p.alpha, 1e-9);
  }

  eng::Headless headless_;
  std::unique_ptr<HintSolution> module_;
  Hint33* demo_ = nullptr;
  double started_ = 0;
};

TEST_F(Hint33Demo, ItIsBuiltStillAndStaysStillUntilStarted) {
  eng::Group& g = module_->group();
  ASSERT_EQ(g.numChildren(), 6u);
  // Bottom to top: background, arrow, shadows, buttons, the masked poster, the hand.
  const struct {
    const eng::DisplayObject* obj;
    double x, y, anchorX, anchorY;
  } layout[] = {
      {g.child(0).get(), 0, 0, 0.5, 0.5},
      {&demo_->arrow(), -2, 0, 0.5, 0.5},
      {&demo_->shadows(), 5, 10, 0.5, 0.5},
      {&demo_->buttons(), -2, 0, 0.5, 0.5},
      {&demo_->poster(), -1, 8, 630.0 / 1136, 365.0 / 726},
      {&demo_->pointer(), -200, 170, 0.6, 0},
  };
  for (const auto& l : layout) {
    EXPECT_EQ(l.obj->x, l.x);
    EXPECT_EQ(l.obj->y, l.y);
    EXPECT_DOUBLE_EQ(l.obj->anchorX, l.anchorX);
    EXPECT_DOUBLE_EQ(l.obj->anchorY, l.anchorY);
  }
  EXPECT_EQ(g.child(1).get(), &demo_->arrow());
  EXPECT_EQ(g.child(4).get(), demo_->poster().parent());
  EXPECT_EQ(demo_->poster().parent()->mask->image, "images/hint_33_postermask.jpg");
  EXPECT_EQ(demo_->poster().parent()->mask->y, 10);
  EXPECT_EQ(g.child(5).get(), &demo_->pointer());

  headless_.advance(10000);
  expectPose(demo_->pointer(), {-200, 170, -15, 1});
  EXPECT_EQ(demo_->poster().alpha, 0);
  EXPECT_EQ(headless_.engine().tweenCount(), 0u);
}

TEST_F(Hint33Demo, TheHandPressesTheFiveButtonsAndTheRingsTurnAfterEachPress) {
  start();
  // Moments where nothing is in motion; the second cycle begins at 45500.
  const struct {
    double t;
    Pose hand;
    double posterAngle, posterAlpha;
    double arrow, rings;
  } moments[] = {
      {1200, {-200, 170, -15, 1}, 0, 1, 0, 0},       // the poster in, the hand still at rest
      {2700, {0, 0, -15, 1}, 0, 1, 0, 0},            // at the centre
      {4100, {0, -150, -15, 1}, 0, 1, 0, 0},         // on button 1
      {5800, {0, -150, -15, 1}, 0, 1, 0, 0},         // there again after the jump back
      {6700, {0, -150, -15, 1}, 0, 0, 0, 0},         // the poster gone
      {7050, {0, -150, 0, 1}, 0, 0, 0, 0},           // tapped: straight from now on
      {7400, {0, 0, 0, 0}, 0, 0, 0, 0},              // away, unseen
      {8600, {0, 0, 0, 0}, 0, 0, 225, -180},         // the rings after button 1
      {10500, {0, 0, 0, 1}, -135, 1, 225, -180},     // press 2: poster turned, hand shown
      {12100, {105, 100, 0, 1}, -135, 1, 225, -180}, // on button 8
      {16050, {105, 100, 0, 1}, -135, 0, 225, -180},
      {17600, {0, 0, 0, 0}, -135, 0, 90, -135},
      {21100, {-150, 0, 0, 1}, 90, 1, 90, -135},     // on button 2
      {26600, {0, 0, 0, 0}, 90, 0, 180, -225},
      {30100, {-150, 0, 0, 1}, 180, 1, 180, -225},   // on button 4
      {35600, {0, 0, 0, 0}, 180, 0, -135, -45},
      {39100, {0, 150, 0, 1}, -135, 1, -135, -45},   // on button 6
      {44000, {0, 150, 0, 1}, -135, 0, -135, -45},   // stays shown after the last press
      {45300, {0, 0, 0, 1}, -135, 0, std::nan(""), std::nan("")},  // home; rings turning back
      {46600, {0, 0, 0, 1}, 0, 1, 0, 0},             // the cycle again
      {45500 + 8600, {0, 0, 0, 0}, 0, 0, 225, -180},
  };
  for (const auto& m : moments) {
    at(m.t);
    SCOPED_TRACE(m.t);
    expectPose(demo_->pointer(), m.hand);
    EXPECT_NEAR(demo_->poster().rotation, m.posterAngle, 1e-9);
    EXPECT_NEAR(demo_->poster().alpha, m.posterAlpha, 1e-9);
    if (std::isnan(m.arrow)) continue;
    EXPECT_NEAR(demo_->arrow().rotation, m.arrow, 1e-9);
    EXPECT_NEAR(demo_->buttons().rotation, m.rings, 1e-9);
    EXPECT_NEAR(demo_->shadows().rotation, m.rings, 1e-9);
  }
}

TEST_F(Hint33Demo, AfterTheFirstTapTheHandIsStraightButDuringTaps) {
  start();
  const double presses[] = {0, 9000, 18000, 27000, 36000};
  auto inTap = [&](double t) {
    for (int cycle = 0; cycle < 2; ++cycle)
      for (double T : presses) {
        const double from = cycle * Hint33::kCycle + T + 6800;
        // A frame of slack at each end, and one more a cycle for the restart's frame.
        if (t > from - 20 && t < from + 200 + 20 + cycle * 20) return true;
      }
    return false;
  };
  int checked = 0;
  while (now() - started_ < 2 * Hint33::kCycle - 100) {
    headless_.frame();
    const double t = now() - started_;
    if (inTap(t)) continue;
    const double expected = t < 6800 ? -15 : 0;
    ASSERT_NEAR(demo_->pointer().rotation, expected, 1e-9) << "at " << t;
    ++checked;
  }
  EXPECT_GT(checked, 5000);
}

TEST_F(Hint33Demo, CleanUpStopsEverythingAndTheCycleNeverRestarts) {
  start();
  at(20000);
  demo_->cleanUp();
  EXPECT_EQ(headless_.engine().tweenCount(), 0u);
  const Pose hand = pose(demo_->pointer()), poster = pose(demo_->poster());
  const double arrow = demo_->arrow().rotation, rings = demo_->buttons().rotation;
  at(3 * Hint33::kCycle);
  expectPose(demo_->pointer(), hand);
  expectPose(demo_->poster(), poster);
  EXPECT_EQ(demo_->arrow().rotation, arrow);
  EXPECT_EQ(demo_->buttons().rotation, rings);
  EXPECT_EQ(demo_->shadows().rotation, rings);
}

}  // namespace
