/*
 * Checks when timers fire, in what order a frame does its work, and that the virtual clock and the
 * seeded random source are repeatable. Several callbacks append to a log string, so one comparison
 * covers both which of them ran and in what order. A frame lasts 1000/60 ms, about 16.7, and a
 * timer fires on the first frame that reaches its due time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/headless/headless.h"

using namespace eng;

TEST(Timers, FireAtTheirTimeInDueOrder) {
  Headless h;
  Engine& e = h.engine();
  std::string log;
  e.timer(100, [&] { log += "b"; });
  e.timer(50, [&] { log += "a"; });
  e.timer(100, [&] { log += "c"; });  // same due time as b: creation order
  h.frame(5);  // 83 ms
  EXPECT_EQ(log, "a");
  h.frame(1);  // 100 ms
  EXPECT_EQ(log, "abc");
}

TEST(Timers, ZeroMsTimerFiresOnALaterFrameNeverTheSame) {
  Headless h;
  Engine& e = h.engine();
  int fired = 0;
  uint64_t at = 0;
  e.timer(0, [&] {
    ++fired;
    at = e.frameCount();
    e.timer(0, [&] { ++fired; });  // created while timers run: not in this frame
  });
  const uint64_t before = e.frameCount();
  h.frame();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(at, before + 1);
  h.frame();
  EXPECT_EQ(fired, 2);
}

TEST(Timers, RepeatingCancellableAndOwned) {
  Headless h;
  Engine& e = h.engine();
  int n = 0, forever = 0, owned = 0;
  // The number after the callback is how often to fire: 3 means three times, 0 means until
  // cancelled. A further argument names an owner, whose removal ends the timer.
  e.timer(100, [&] { ++n; }, 3);
  TimerId id = e.timer(10, [&] { ++forever; }, 0);
  auto obj = newRect(nullptr, 0, 0, 1, 1);
  e.timer(10, [&] { ++owned; }, 0, obj);
  h.advance(1000);
  EXPECT_EQ(n, 3);
  // 1000 ms is 60 frames, so this bound holds even if a timer shorter than a frame fires just once
  // in each.
  EXPECT_GT(forever, 50);
  const int seen = forever;
  e.cancelTimer(id);
  obj->removeSelf();
  const int ownedSeen = owned;
  h.advance(100);
  EXPECT_EQ(forever, seen);
  EXPECT_EQ(owned, ownedSeen);
  // The counted timer has used up its three runs, one was cancelled and one lost its owner.
  EXPECT_EQ(e.timerCount(), 0u);
}

TEST(Timers, LongFrameFiresEachDueTimerOnce) {
  Headless h;
  Engine& e = h.engine();
  std::string log;
  e.timer(400, [&] { log += "hide;"; });
  e.timer(450, [&] { log += "menu;"; });
  e.step(1000);  // one long frame: both come due together, in due order
  EXPECT_EQ(log, "hide;menu;");
}

TEST(Frame, OrderIsTouchTimersTweensSpritesListeners) {
  Headless h;
  Engine& e = h.engine();
  std::string log;
  auto r = newRect(nullptr, 50, 50, 100, 100);
  r->onTouch = [&](const TouchEvent&) {
    log += "touch;";
    return true;
  };
  e.timer(0, [&] { log += "timer;"; });
  e.to(r, {{Prop::X, 60}}, {.time = 0, .onComplete = [&] { log += "tween;"; }});
  e.onFrame([&](double) { log += "frame;"; });
  h.touch(Phase::Began, 50, 50);
  h.frame();
  EXPECT_EQ(log, "touch;timer;tween;frame;");
}

TEST(Frame, ListenersRemovableByIdentityEvenFromInside) {
  Headless h;
  Engine& e = h.engine();
  int a = 0, b = 0;
  ListenerId ia = 0;
  // The listener reads ia by reference, as its id is known only after onFrame returns, still
  // before the first frame.
  ia = e.onFrame([&](double) {
    ++a;
    e.removeFrameListener(ia);
  });
  e.onFrame([&](double) { ++b; });
  h.frame(5);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 5);
}

TEST(Frame, VirtualClockRunsExactSixtyFramesASecond) {
  Headless h;
  h.advance(1000);
  EXPECT_EQ(h.engine().frameCount(), 60u);
  EXPECT_NEAR(h.engine().now(), 1000, 1e-6);
}

TEST(Random, SeededSequenceIsRepeatableAndInRange) {
  Random a(7), b(7), c(8);
  // Two seeds may agree on single draws from 1 to 50, so one difference in 1000 is enough.
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const int x = a.range(1, 50);
    EXPECT_EQ(x, b.range(1, 50));
    EXPECT_GE(x, 1);
    EXPECT_LE(x, 50);
    differs |= x != c.range(1, 50);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.range(-1, -1), -1);
}
