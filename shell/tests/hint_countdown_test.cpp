#include <gtest/gtest.h>

#include <functional>

#include "hud_fixture.h"

using namespace wh;
using namespace wh::test;

class HintCountdown : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    build(kDesktop);
    settle();
  }
  // What the hint guide does when it is shown while no wait runs.
  void startWait() {
    ASSERT_FALSE(hintIsDecrementing);
    hintTimeRemaining = hintDelay;
    saveHintTimeRemaining();
    hud_->decrementHint();
  }
  double fill() const { return hud_->hintFill->mask->y; }
  double glow() const { return hud_->hintGlow->alpha; }
};

TEST_F(HintCountdown, AWholeWaitTicksOnceASecondAndEndsWithTheGlow) {
  const double M = m();
  removedHints.assign(59, 1);
  removedHints[0] = removedHints[1] = removedHints[2] = 0;
  currentHint = 1;
  EXPECT_DOUBLE_EQ(fill(), -23 * M);  // before any wait: 1m above where a finished one leaves it
  startWait();
  const double t0 = now();
  const struct {
    double t;
    double remaining;
    double fill;  // in units of m
    bool decrementing;
    int currentHint;
  } checkpoints[] = {
      {0, 599000, 20, true, 1},  // the first tick runs at once
      {1000, 598000, -22 + 42 * 599000.0 / 600000, true, 1},
      {300000, 299000, -22 + 42 * 300000.0 / 600000, true, 1},
      {599000, 0, -22 + 42 * 1000.0 / 600000, true, 1},
      {599980, 0, -22 + 42 * 1000.0 / 600000, true, 1},
      {600000, 0, -22, false, 4},  // the call 600 s after the start finds 0
  };
  for (const auto& c : checkpoints) {
    until(t0, c.t);
    SCOPED_TRACE(c.t);
    EXPECT_EQ(hintTimeRemaining, c.remaining);
    EXPECT_EQ(file("hinttimeremaining.txt"), formatNumber(c.remaining));
    EXPECT_NEAR(fill(), c.fill * M, 1e-9);
    EXPECT_EQ(hintIsDecrementing, c.decrementing);
    EXPECT_EQ(currentHint, c.currentHint);
    EXPECT_EQ(glow(), 0);
  }
  EXPECT_EQ(file("currenthint.txt"), "4");
  // The glow flashes: opaque over 200 ms, then back over 1000 ms from 200 ms on.
  const double end = now();
  until(end, 100);
  EXPECT_GT(glow(), 0);
  EXPECT_LT(glow(), 1);
  until(end, 200);
  EXPECT_NEAR(glow(), 1, 1e-9);
  until(end, 700);
  EXPECT_GT(glow(), 0);
  EXPECT_LT(glow(), 1);
  until(end, 1250);
  EXPECT_EQ(glow(), 0);
  settle(5000);
  EXPECT_EQ(hintTimeRemaining, 0);  // idle until the hint guide starts the next wait
  EXPECT_EQ(fill(), -22 * M);
}

TEST_F(HintCountdown, TheEndOfAWaitMakesTheLowestOpenHintCurrent) {
  auto solved = [](std::vector<int> hints) {
    std::vector<int> r(59, 1);
    for (int h : hints) r[size_t(h - 1)] = 0;
    return r;
  };
  auto open = [](std::vector<int> hints) {
    std::vector<int> r(59, 0);
    for (int h : hints) r[size_t(h - 1)] = 1;
    return r;
  };
  const struct {
    const char* what;
    std::vector<int> removed;
    int before, after;
  } cases[] = {
      {"none solved", solved({}), 5, 1},
      {"the first two solved", solved({1, 2}), 1, 3},
      {"gaps: the lowest open one", solved({1, 2, 4}), 1, 3},
      {"only the last open", open({59}), 1, 59},
      {"every hint solved: unchanged", open({}), 7, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    removedHints = c.removed;
    currentHint = c.before;
    std::filesystem::remove(dir_ / "currenthint.txt");
    hintTimeRemaining = 2000;  // a wait near its end
    hud_->decrementHint();
    settle(2100);
    EXPECT_FALSE(hintIsDecrementing);
    EXPECT_EQ(currentHint, c.after);
    const bool anyOpen = std::find(c.removed.begin(), c.removed.end(), 1) != c.removed.end();
    EXPECT_EQ(exists("currenthint.txt"), anyOpen);
    if (anyOpen) {
      EXPECT_EQ(file("currenthint.txt"), std::to_string(c.after));
    }
  }
}

TEST_F(HintCountdown, CurrentHintMovesOnSavingOnlyWhileNoWaitRuns) {
  removedHints.assign(59, 1);
  currentHint = 1;
  hintTimeRemaining = 3000;
  hud_->decrementHint();
  // Solving hint 1 during the wait leaves the current hint for the wait's end to move.
  removedHints[0] = 0;
  saveRemovedHints();
  EXPECT_EQ(currentHint, 1);
  settle(3100);
  EXPECT_EQ(currentHint, 2);
  // Idle now: solving hint 2 moves it at once.
  removedHints[1] = 0;
  saveRemovedHints();
  EXPECT_EQ(currentHint, 3);
  EXPECT_EQ(file("currenthint.txt"), "3");
}

TEST_F(HintCountdown, AWaitGoesOnAfterARestart) {
  const struct {
    const char* what;
    double wait, runFor;  // ms of the first run
    double resumed;       // remaining right after the second start; 0: idle
  } cases[] = {
      {"five ticks into a whole wait", 600000, 4500, 594000},
      {"a finished wait stays finished", 3000, 4500, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir_ / "hinttimeremaining.txt");
    build(kDesktop);
    boot();
    hintTimeRemaining = c.wait;
    saveHintTimeRemaining();
    hud_->decrementHint();
    settle(c.runFor);
    // The game closes and starts again from its files, with a new display.
    build(kDesktop);
    boot();
    EXPECT_EQ(hintTimeRemaining, c.resumed);
    EXPECT_EQ(hintIsDecrementing, c.resumed > 0);
    if (c.resumed == 0) {
      EXPECT_EQ(fill(), -23 * m());
      continue;
    }
    EXPECT_NEAR(fill(), (-22 + 42 * (c.resumed + 1000) / hintDelay) * m(), 1e-9);
    // One chain only: ten seconds take ten ticks.
    settle(10000);
    EXPECT_EQ(hintTimeRemaining, c.resumed - 10000);
    EXPECT_EQ(file("hinttimeremaining.txt"), formatNumber(c.resumed - 10000));
  }
}

TEST_F(HintCountdown, OneChainEvenWhenStartedAgainOrAfterAReset) {
  const struct {
    const char* what;
    std::function<void()> second;
  } cases[] = {
      // Loading a running wait starts it while the chain still runs.
      {"started again while running", [this] { hud_->decrementHint(); }},
      // A new game clears the wait; the hint guide shown before the old tick fires starts a new one.
      {"a new wait right after a new game",
       [this] {
         resetGame();
         startWait();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hintTimeRemaining = 0;
    hintIsDecrementing = false;
    startWait();
    settle(2500);
    c.second();
    const double left = hintTimeRemaining;
    settle(5000);
    EXPECT_EQ(hintTimeRemaining, left - 5000);
  }
}

TEST_F(HintCountdown, ASavedWaitOffTheSecondGridStillEnds) {
  put("hinttimeremaining.txt", "2500");
  boot();
  EXPECT_TRUE(hintIsDecrementing);
  settle(4100);
  EXPECT_EQ(hintTimeRemaining, 0);
  EXPECT_FALSE(hintIsDecrementing);
  EXPECT_EQ(file("hinttimeremaining.txt"), "0");
}
