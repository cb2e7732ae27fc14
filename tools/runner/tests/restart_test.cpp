/*
 * Checks that the restart command acts like killing the game and starting it again: what was saved
 * comes back, and nothing of the old game goes on. Most scripts change something, restart and then
 * compare memory and files. One test writes the save files itself, to show that the checks read
 * what an earlier run left behind.
 */
#include <gtest/gtest.h>

#include "shell/globals.h"
#include "tools/runner/tests/runner_fixture.h"

using namespace wh;
using namespace wh::runner::test;

TEST_F(RunnerTest, ARestartContinuesFromTheSaveFiles) {
  const Result r = run(
      "idle\ngive 5\nset slot 2 6:15\nset setting 4 wh_townsquare1\n"
      "restart\n"
      "expect inventory 1 87 49 5\nexpect clock 6:15\nexpect setting 4 wh_townsquare1\n"
      "expect busy 1\nidle\nexpect scene qvg\nexpect hud 4\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(RunnerTest, TheFilesOfAnEarlierRunAreWhereTheChecksLook) {
  put("journalpages.txt", "page1\npage3\n");
  put("maplocations.txt", "21\n40\n");
  std::string hints;
  for (int i = 1; i <= 59; ++i) hints += i == 2 ? "0\n" : "1\n";
  put("removedhints.txt", hints);
  put("currenthint.txt", "3");
  put("userdata.txt", "true\n0.7\n1\nwh_library_exterior\nen\n2\n1\n40\n");
  const Result r = run(
      "idle\nexpect journal page1 page3\nexpect map 40\nexpect map 21\nexpect maplocation 40\n"
      "expect hint 2 solved\nexpect hint 3 open\nexpect currenthint 3\nexpect setting 1 true\n"
      "expect setting 6 2\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

// The wait of 5000 ms goes well past the timer's 3000 ms, so a timer that survived the restart
// would show in slot 6. The second run shows that both writes do happen otherwise, without which
// the first would prove nothing.
TEST_F(RunnerTest, ARestartIsAKillNothingMoreIsSavedAndNoTimerOutlivesIt) {
  // The scene writes slot 5 when it is taken down and slot 6 from a timer 3 s after it was built;
  // both start at 1.
  const Result killed = run(
      "idle\ngoto writer\nidle\nrestart\nwait 5000\n"
      "expect slot 5 1\nexpect slot 6 1\nexpect fileline gamedata.txt 5 1\nexpect fileline gamedata.txt 6 1\n");
  EXPECT_EQ(killed.code, 0) << killed.err;
  // Without the restart both writes happen.
  const Result left = run(
      "idle\ngoto writer\nidle\nwait 3000\ngoto qvg\nidle\n"
      "expect fileline gamedata.txt 5 99\nexpect fileline gamedata.txt 6 77\n");
  EXPECT_EQ(left.code, 0) << left.err;
}

TEST_F(RunnerTest, ARestartStartsAFreshRecordOfEffects) {
  const Result r = run(
      "idle\ngoto wh_townsquare1\nidle\nhud satchel\nrestart\nidle\nexpect played sfx_inv_open\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "t.txt:7: expected effect sfx_inv_open played, got none");
}

// The new language is saved at once, while the item names change with the restart. The rows must
// stay 1, 87, 49 and 5 although the names behind them differ.
TEST_F(RunnerTest, ALanguageSwitchTakesEffectAtTheRestartAndKeepsTheItems) {
  const Result r = run(
      "idle\ngive 5\nset setting 5 de\nexpect language de\nexpect fileline userdata.txt 5 de\n"
      "restart\nidle\nexpect language de\nexpect inventory 1 87 49 5\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(inv[0], "blank journal");  // the German name of row 1
  EXPECT_EQ(myFont, "native");
}
