/*
 * Checks the easing curves as plain functions, then runs tweens in a headless engine whose virtual
 * clock the tests move by hand. The fixture gives each test a fresh engine and one rectangle; a
 * test starts tweens, advances by milliseconds or frames and reads the property back. Time passes
 * in frames, so a tween's values in mid-flight are compared with a tolerance or a bound, and its
 * end values exactly. Completions capture locals by reference, so those locals must live while the
 * clock is moved.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/headless/headless.h"

using namespace eng;

TEST(Easing, CurvesStartAtZeroEndAtOneAndPassKnownPoints) {
  struct Case {
    const char* name;
    Easing f;
    double mid;  // value at t = 0.5
  };
  // outBounce at 0.5 is 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625; inBounce is its mirror, 1
  // - 0.765625 = 0.234375.
  const Case cases[] = {
      {"linear", ease::linear, 0.5},       {"inQuad", ease::inQuad, 0.25},
      {"outQuad", ease::outQuad, 0.75},    {"inOutQuad", ease::inOutQuad, 0.5},
      {"outBounce", ease::outBounce, 0.765625}, {"inBounce", ease::inBounce, 0.234375},
      {"inOutBounce", ease::inOutBounce, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(c.f(0), 0);
    EXPECT_DOUBLE_EQ(c.f(1), 1);
    EXPECT_NEAR(c.f(0.5), c.mid, 1e-9);
  }
  EXPECT_EQ(ease::outElastic(0), 0);
  EXPECT_EQ(ease::outElastic(1), 1);
  // Elastic overshoots its end before settling.
  double peak = 0;
  for (int i = 1; i < 100; ++i) peak = std::max(peak, ease::outElastic(i / 100.0));
  EXPECT_GT(peak, 1.0);
}

class TweenTest : public ::testing::Test {
 protected:
  Headless h;
  Engine& e = h.engine();
  std::shared_ptr<Shape> r = newRect(nullptr, 0, 0, 10, 10);
};

TEST_F(TweenTest, EndsExactlyOnItsEndValueAtItsTime) {
  // 500 ms is exactly 30 frames of 1000/60 ms, but 333 ms is 19.98 frames, so no frame falls right
  // on that end and the tween must still land on its value.
  const struct {
    Easing easing;
    double time, end;
  } cases[] = {{ease::linear, 500, 0.3}, {ease::outElastic, 1500, 480.7}, {ease::inOutQuad, 100, -17.1},
               {ease::outBounce, 333, 1.0 / 3}};
  for (const auto& c : cases) {
    r->x = 0;
    bool done = false;
    e.to(r, {{Prop::X, c.end}}, {.time = c.time, .easing = c.easing, .onComplete = [&] { done = true; }});
    // Not before its time.
    h.advance(c.time - Engine::kFrameMs);
    EXPECT_FALSE(done);
    h.advance(Engine::kFrameMs);
    EXPECT_TRUE(done);
    EXPECT_EQ(r->x, c.end);  // exact, not near
  }
}

// Angles are plain numbers: from 350 to 10 the turn goes back through 180, not forward by 20.
TEST_F(TweenTest, ARotationTurnsThroughThePlainDifferenceNotTheShorterArc) {
  // halfway is from + (to - from) / 2: 350 - 340 / 2 = 180, -170 + 340 / 2 = 0, and 0 + 720 / 2 =
  // 360, which is not wrapped to 0.
  const struct {
    double from, to, halfway;
  } cases[] = {{350, 10, 180}, {-170, 170, 0}, {0, 720, 360}};
  for (const auto& c : cases) {
    r->rotation = c.from;
    e.to(r, {{Prop::Rotation, c.to}}, {.time = 1000});
    h.advance(500);
    EXPECT_NEAR(r->rotation, c.halfway, 1e-9) << c.from << " to " << c.to;
    h.advance(500);
    EXPECT_EQ(r->rotation, c.to);
  }
}

TEST_F(TweenTest, DelayedTweenTakesItsStartValueWhenTheDelayEnds) {
  r->alpha = 1;
  e.to(r, {{Prop::Alpha, 0.5}}, {.time = 100, .delay = 200});
  h.advance(100);
  r->alpha = 0;  // changed during the delay
  // Now at 200 ms plus three frames, 50 ms into the 100 ms run. Starting from 0 alpha is near
  // 0.25, from 1 it would be near 0.75, so the bound of 0.5 tells the two apart.
  h.advance(100 + Engine::kFrameMs * 3);
  // Half-way from 0 (the value when the delay ended), not from 1.
  EXPECT_LT(r->alpha, 0.5);
  h.advance(100);
  EXPECT_EQ(r->alpha, 0.5);
}

TEST_F(TweenTest, LaterTweenWinsOnASharedProperty) {
  // Both tweens stay alive: the second one's value stands while it runs, and once it is over the
  // first is seen again.
  e.to(r, {{Prop::Y, 100}}, {.time = 300});
  e.to(r, {{Prop::Y, -100}}, {.time = 200});
  h.advance(200);
  EXPECT_EQ(r->y, -100);
  h.advance(100);
  EXPECT_EQ(r->y, 100);  // the first one still runs to its end
}

TEST_F(TweenTest, FromSetsNowAndReturnsToCurrent) {
  r->xScale = 1;
  // The given value is written during the call, before any frame, and the value held until then,
  // 1, becomes the end.
  e.from(r, {{Prop::XScale, 0.1}}, {.time = 100});
  EXPECT_EQ(r->xScale, 0.1);
  h.advance(100);
  EXPECT_EQ(r->xScale, 1);
}

TEST_F(TweenTest, CancelByHandleAndByTarget) {
  bool a = false, b = false;
  TweenId ta = e.to(r, {{Prop::X, 10}}, {.time = 100, .onComplete = [&] { a = true; }});
  e.to(r, {{Prop::Y, 10}}, {.time = 100, .onComplete = [&] { b = true; }});
  e.cancelTween(ta);
  h.advance(200);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  b = false;
  e.to(r, {{Prop::Y, 0}}, {.time = 100, .onComplete = [&] { b = true; }});
  e.cancelTweens(*r);
  h.advance(200);
  EXPECT_FALSE(b);
  EXPECT_EQ(e.tweenCount(), 0u);
}

// Tweens that end on the same frame complete in creation order; one whose completion cancels
// another of that frame by its handle (a scene going away cancels its own) keeps the other's
// completion from running.
TEST_F(TweenTest, ACompletionThatCancelsATweenOfTheSameFrameStopsItsCompletion) {
  int cancelled = 0, kept = 0;
  TweenId second = 0;
  // Captures second by reference because that handle does not exist yet; it is assigned on the
  // next line, before any frame runs.
  e.to(r, {{Prop::X, 10}}, {.time = 100, .onComplete = [&] { e.cancelTween(second); }});
  second = e.to(r, {{Prop::Y, 10}}, {.time = 100, .onComplete = [&] { ++cancelled; }});
  e.to(r, {{Prop::Alpha, 0}}, {.time = 100, .onComplete = [&] { ++kept; }});
  h.advance(200);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(kept, 1);
}

TEST_F(TweenTest, HasTweensCoversTheDelayAndEndsWithTheTweenOrTheObject) {
  auto other = newRect(nullptr, 0, 0, 10, 10);
  e.to(r, {{Prop::X, 10}}, {.time = 100, .delay = 200});
  EXPECT_TRUE(e.hasTweens(*r));
  EXPECT_FALSE(e.hasTweens(*other));
  h.advance(250);
  EXPECT_TRUE(e.hasTweens(*r));
  h.advance(100);
  EXPECT_FALSE(e.hasTweens(*r));
  e.to(other, {{Prop::Y, 10}}, {.time = 1000});
  other->removeSelf();
  EXPECT_FALSE(e.hasTweens(*other));
}

TEST_F(TweenTest, MaskCornerTintAndWobbleAreTweenable) {
  r->setMask("images/none_mask.png");
  e.to(r, {{Prop::MaskX, 40}, {Prop::CornerY3, -12}, {Prop::TintG, 0}, {Prop::Wobble, 3}}, {.time = 50});
  h.advance(50);
  EXPECT_EQ(r->mask->x, 40);
  EXPECT_EQ(r->corners.y3, -12);
  EXPECT_EQ(r->tint.g, 0);
  EXPECT_EQ(r->wobble, 3);
}

TEST_F(TweenTest, ValueTweenAndZeroTimeTween) {
  double v = -1;
  e.tweenValue(0, 1, [&](double x) { v = x; }, {.time = 1000});
  h.advance(500);
  // One frame is 1/60 of this tween, about 0.017, so the tolerance allows for being one frame off.
  EXPECT_NEAR(v, 0.5, 0.02);
  h.advance(500);
  EXPECT_EQ(v, 1);
  bool done = false;
  e.to(r, {{Prop::X, 7}}, {.time = 0, .onComplete = [&] { done = true; }});
  h.frame();
  EXPECT_TRUE(done);
  EXPECT_EQ(r->x, 7);
}

TEST_F(TweenTest, CompletionMayStartAnotherTweenOnTheSameObject) {
  int passes = 0;
  // Pass 1 starts a tween to 0.1, pass 2 one to 0.2, and pass 3 starts none, so alpha stays at
  // 0.2. The increment happens in the condition, before passes * 0.1 is worked out. All three take
  // about 60 + 110 + 110 = 280 ms.
  std::function<void()> again = [&] {
    if (++passes < 3) e.to(r, {{Prop::Alpha, passes * 0.1}}, {.time = 60, .delay = 50, .onComplete = again});
  };
  e.to(r, {{Prop::Alpha, 0.5}}, {.time = 60, .onComplete = again});
  h.advance(1000);
  EXPECT_EQ(passes, 3);
  EXPECT_EQ(r->alpha, 0.2);
}
