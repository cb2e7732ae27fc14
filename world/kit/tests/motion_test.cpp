// The arithmetic of the repeating motions, case by case.
#include "world/kit/motion.h"
#include "world/kit/puzzle.h"

#include <gtest/gtest.h>

namespace wh::kit {
namespace {

// x is the place before one step of the given speed and wantX the place after it; mirrored tells
// whether that step flips the picture.
struct CloudCase {
  const char* what;
  CloudPath path;
  double x, speed;
  double wantX;
  bool mirrored;
};

TEST(CloudDrift, WrapsOnlyOnceAPointPastTheEdge) {
  // The edge itself still belongs to the sky: 1703.5 + 0.5 lands on 1704 and stays, while 1704 +
  // 0.4 goes beyond it and wraps. The cloud then starts at exactly -744, without the overshoot
  // carried over.
  const CloudCase cases[] = {
      {"town: a step that lands on 1704 keeps moving", kTownCloudPath, 1703.5, 0.5, 1704, false},
      {"town: from 1704 the next step wraps", kTownCloudPath, 1704, 0.4, -744, true},
      {"town: a step just past 1704 wraps", kTownCloudPath, 1703.75, 0.5, -744, true},
      {"town: inside the sky it only moves", kTownCloudPath, 480, 0.4, 480.4, false},
      {"close-up: a step that lands on 2204 keeps moving", kCloseUpCloudPath, 2203.5, 0.5, 2204, false},
      {"close-up: past 2204 it comes back at -944", kCloseUpCloudPath, 2204, 0.6, -944, true},
      {"close-up: the town's edge means nothing here", kCloseUpCloudPath, 1704, 0.6, 1704.6, false},
  };
  for (const auto& c : cases) {
    eng::Image cloud("images/wh_cloud1.png");
    cloud.x = c.x;
    // Starting from -2 shows that a wrap turns the sign and keeps the size, giving 2.
    cloud.yScale = -2;
    driftCloud(cloud, c.speed, c.path);
    EXPECT_DOUBLE_EQ(cloud.x, c.wantX) << c.what;
    EXPECT_EQ(cloud.yScale, c.mirrored ? 2 : -2) << c.what;
  }
}

TEST(ClockHands, AnglesFromTheClockValue) {
  // The hour hand moves 30 degrees an hour and half a degree a minute, the minute hand 6 degrees a
  // minute. For 9:58 that is 270 + 29 = 299 and 58 * 6 = 348.
  struct Case {
    const char* clock;
    double hour, minute;
  } cases[] = {{"5:00", 150, 0}, {"7:30", 225, 180}, {"9:58", 299, 348}, {"7:05", 212.5, 30}, {"10:00", 300, 0}};
  for (const auto& c : cases) {
    const HandAngles a = handAngles(c.clock);
    EXPECT_DOUBLE_EQ(a.hour, c.hour) << c.clock;
    EXPECT_DOUBLE_EQ(a.minute, c.minute) << c.clock;
  }
}

TEST(Flicker, AlphasStayInsideTheirRange) {
  // A fixed seed makes every run draw the same values.
  eng::Random random(7);
  for (const FlickerRange r : {kLampFlicker, kCandleFlicker}) {
    double lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
      const double a = flickerAlpha(random, r);
      lo = std::min(lo, a);
      hi = std::max(hi, a);
    }
    // The range is given in hundredths. Equality, not just a bound, requires that the 5000 draws
    // reach both ends, so both belong to the range.
    EXPECT_DOUBLE_EQ(lo, r.lo / 100.0);
    EXPECT_DOUBLE_EQ(hi, r.hi / 100.0);
  }
}

TEST(Shake, GrowingAmplitudeRisesEachFrameAndBoundsTheOffsets) {
  // The amplitude is the start plus 0.025 a frame: 0.1 + 180 * 0.025 = 4.6, and a single frame
  // gives 0.125.
  struct Case {
    double start;
    int frames;
    double amplitude;
  } cases[] = {{0.1, 180, 4.6}, {0.05, 180, 4.55}, {0.1, 90, 2.35}, {0.1, 1, 0.125}};
  eng::Random random(3);
  for (const auto& c : cases) {
    Shake s = Shake::growing(c.start);
    bool moved = false;
    for (int i = 1; i <= c.frames; ++i) {
      const eng::Point p = s.next(random);
      // The amplitude grows before the offset is drawn, so frame 1 already uses one step of
      // growth.
      const double a = c.start + i * Shake::kGrowth;
      for (double v : {p.x, p.y}) {
        // Each axis is either at rest or a full amplitude to one side, never between; the
        // tolerance covers the rounding of repeated addition.
        EXPECT_TRUE(v == 0 || std::abs(std::abs(v) - a) < 1e-9) << v;
        moved = moved || v != 0;
      }
    }
    EXPECT_NEAR(s.amplitude, c.amplitude, 1e-9) << c.start << " over " << c.frames;
    // In a single frame both axes may draw 0, so movement is required only of the longer runs.
    if (c.frames > 10) {
      EXPECT_TRUE(moved);
    }
  }
}

TEST(Shake, SteadyAmplitudeNeitherGrowsNorFades) {
  eng::Random random(3);
  Shake s = Shake::steady(2);
  for (int i = 0; i < 120; ++i) {
    const eng::Point p = s.next(random);
    for (double v : {p.x, p.y}) EXPECT_TRUE(v == 0 || std::abs(v) == 2) << v;
  }
  EXPECT_EQ(s.amplitude, 2);
}

TEST(Shake, DecayingAmplitudeFallsToRestAndStaysThere) {
  eng::Random random(3);
  Shake s = Shake::decaying(6);
  for (int i = 1; i <= 60; ++i) {
    const eng::Point p = s.next(random);
    // The bound shrinks with each frame, 6 - 0.1 * i, and reaches 0 at frame 60.
    EXPECT_LE(std::abs(p.x), 6 - i * Shake::kDecay + 1e-9);
  }
  EXPECT_NEAR(s.amplitude, 0, 1e-9);
  const eng::Point rest = s.next(random);
  // Exactly 0 is required here, although the amplitude above may be off by rounding.
  EXPECT_EQ(rest.x, 0);
  EXPECT_EQ(rest.y, 0);
}

}  // namespace
}  // namespace wh::kit

namespace wh::kit {
namespace {
// A record of moves stays a beginning of the order: the first move that differs empties it,
// that move included, so the next attempt begins with the order's first move.
TEST(OrderOfMoves, TheRecordStaysABeginningOfTheOrder) {
  // The last case shows that a move beyond the finished order empties the record too, and that it
  // no longer counts as complete.
  const std::vector<int> order = {1, 8, 2, 4, 6};
  struct Case {
    std::vector<int> record;
    std::vector<int> after;
    bool complete;
  } cases[] = {{{}, {}, false},
               {{1, 8}, {1, 8}, false},
               {{1, 1}, {}, false},
               {{8}, {}, false},
               {{1, 8, 2, 4, 6}, {1, 8, 2, 4, 6}, true},
               {{1, 8, 2, 4, 6, 1}, {}, false}};
  for (auto& c : cases) {
    // keepInOrder() edits the record it is given, so it works on a copy.
    std::vector<int> r = c.record;
    EXPECT_EQ(keepInOrder(r, order), c.complete);
    EXPECT_EQ(r, c.after);
  }
}

// The scene records its moves in one copy; the condition made from another, as a puzzle's
// `solved` is made before its scene, reads the same record.
TEST(OrderOfMoves, CopiesOfTheRecordShareItsMoves) {
  const std::vector<int> order = {9, 2, 1};
  OrderedMoves kept(order);
  const OrderedMoves scene = kept;
  // Copy and condition are both made while the record is empty, so they can pass the steps below
  // only by reading the shared moves.
  const Condition complete = kept.complete();
  // inOrder is what keepInOrder() returns, which is true only for the whole order: {9, 2} is right
  // so far and still gives false. The second 2 empties the record, and the next attempt starts
  // from 9.
  struct Step {
    int move;
    std::vector<int> after;
    bool inOrder, complete;
  } steps[] = {{9, {9}, false, false}, {2, {9, 2}, false, false}, {2, {}, false, false},
               {9, {9}, false, false}, {2, {9, 2}, false, false}, {1, {9, 2, 1}, true, true}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.move);
    kept.record(s.move);
    EXPECT_EQ(kept.keepInOrder(), s.inOrder);
    EXPECT_EQ(scene.moves(), s.after);
    EXPECT_EQ(complete(), s.complete);
  }
  // Clearing one copy empties the record for the others and makes the condition false again.
  kept.clear();
  EXPECT_TRUE(scene.moves().empty());
  EXPECT_FALSE(complete());
}
}  // namespace
}  // namespace wh::kit
