#include <gtest/gtest.h>

#include <cmath>

#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/sound.h"
#include "tools/runner/state.h"
#include "tools/runner/tests/runner_fixture.h"

using namespace wh;
using namespace wh::runner;
using namespace wh::runner::test;

namespace {
// A drag moves once per frame, so the number of touches expected of it is worked out from this.
constexpr double kFrame = eng::Engine::kFrameMs;
// The start-up's state once the splash is shown.
const char* const kBootState =
    "{\"scene\":\"qvg\",\"hud\":4,\"busy\":0,\"clock\":\"5:00\",\"inventory\":[1,87,49],\"selected\":null,"
    "\"popup\":null,\"banner\":0,\"loops\":[],\"music\":[],\"language\":\"en\"}";
}  // namespace

// The checks that name no value, "expect music" and "expect journal", hold for an empty list. The
// print at the end is the one line that writes to the output, so the output must be the state line
// and nothing else.
TEST_F(RunnerTest, BootsTheGameAndChecksItsStartingState) {
  const Result r = run(
      "idle\n"
      "expect scene qvg\nexpect hud 4\nexpect busy 0\nexpect clock 5:00\nexpect language en\n"
      "expect inventory 1 87 49\nexpect has 87\nexpect lacks 5\nexpect selected none\nexpect popup none\n"
      "expect banner 0\nexpect music\nexpect loop wh_sfx_waves2 off\nexpect journal\nexpect map 21\n"
      "expect maplocation 21\nexpect hint 1 open\nexpect currenthint 1\nexpect setting 4 wh_library_exterior\n"
      "expect slot 86 60\nexpect fileline inventory.txt 1 \"blank journal\"\n"
      "expect filelines inventory.txt 3\nexpect filelines journalpages.txt 0\nexpect filelines gamedata.txt 443\n"
      "print\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, std::string(kBootState) + "\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(RunnerTest, AFailureNamesFileLineExpectedAndGotThenTheStateAndStops) {
  const Result r = run("idle\nexpect scene title\nset slot 5 7\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "t.txt:2: expected scene \"title\", got \"qvg\"\n" + std::string(kBootState) + "\n");
  EXPECT_EQ(gameData[5], 1) << "the line after the failure ran";
}

TEST_F(RunnerTest, EachCheckSaysWhatItExpectedAndWhatItGot) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"expect slot 2 6:00", "expected slot 2 \"6:00\", got \"5:00\""},
      {"expect setting 5 de", "expected setting 5 \"de\", got \"en\""},
      {"expect has 5", "expected item 5 in the inventory, got inventory 1 87 49"},
      {"expect lacks 1", "expected no item 1 in the inventory, got inventory 1 87 49"},
      {"expect has 95", "expected an item row from 1 to 89, got 95"},
      {"expect inventory 1 87", "expected inventory 1 87, got 1 87 49"},
      {"expect inventory", "expected inventory none, got 1 87 49"},
      {"expect selected 1", "expected selected 1, got none"},
      {"expect popup 5", "expected popup 5, got none"},
      {"expect banner 12", "expected banner 12, got 0"},
      {"expect hud 5", "expected hud 5, got 4"},
      {"expect busy 1", "expected busy 1, got 0"},
      {"expect clock 10:00", "expected clock \"10:00\", got \"5:00\""},
      {"expect hint 2 solved", "expected hint 2 solved, got open"},
      {"expect hint 60 open", "expected hint 60 open, got only 59 hints"},
      {"expect currenthint 2", "expected currenthint 2, got 1"},
      {"expect journal page1", "expected journal page1, got none"},
      {"expect map 40", "expected map location 40 visited, got visited 21"},
      {"expect maplocation 40", "expected maplocation 40, got 21"},
      {"expect played sfx_button", "expected effect sfx_button played, got none"},
      {"expect loop wh_sfx_waves2 on", "expected loop wh_sfx_waves2 on, got off"},
      {"expect music 1", "expected music 1, got none"},
      {"expect language fr", "expected language \"fr\", got \"en\""},
      {"expect fileline gamedata.txt 2 6:00", "expected line 2 of gamedata.txt \"6:00\", got \"5:00\""},
      {"expect fileline gamedata.txt 500 x", "expected line 500 of gamedata.txt \"x\", got a file of 443 lines"},
      {"expect fileline nofile.txt 1 x", "expected line 1 of nofile.txt \"x\", got no file nofile.txt"},
      {"expect fileline ../userdata.txt 1 x", "expected line 1 of ../userdata.txt \"x\", got no file ../userdata.txt"},
      {"expect filelines maplocations.txt 2", "expected maplocations.txt of 2 lines, got a file of 1 lines"},
      {"expect filelines nofile.txt 0", "expected nofile.txt of 0 lines, got no file nofile.txt"},
      {"goto nowhere", "expected a scene named nowhere, got no such scene"},
      {"give 90", "expected an item row from 1 to 89, got 90"},
      {"item 5", "expected item 5 in the inventory, got inventory 1 87 49"},
      {"hud satchel", "expected the HUD element satchel on screen, got it off screen"},
      {"screenshot shot.png", "expected a screenshot in shot.png, got no renderer: screenshots need --render"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Result r = run(std::string("idle\n") + c.line + "\n");
    EXPECT_EQ(r.code, 1);
    // The state line comes after the first line feed, so the comparison is cut there and leaves
    // the state out.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string("t.txt:2: ") + c.message);
  }
}

// One run must settle and the other must not. In the first, idle has to outlast the HUD's moves
// and not just the scene change, so both are asked whether they still animate. In the second, the
// scene keeps the input locked and idle has to give up.
TEST_F(RunnerTest, IdleWaitsForTheChangeAndTheHudMovesAndGivesUpAfterAMinute) {
  // The location puts the display in its game state: moves of up to 700 ms after the change.
  Result r = run("idle\ngoto wh_townsquare1\nidle\nexpect hud 5\nexpect scene wh_townsquare1\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const double settled = runner_->headless().engine().now();
  EXPECT_FALSE(runner_->game().hud().isAnimating());
  EXPECT_FALSE(runner_->game().stager().isAnimating());
  EXPECT_GE(settled, 700);

  r = run("idle\ngoto stuck\nidle\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "t.txt:3: expected the game idle within 60000 ms, got busy 1");
  EXPECT_GE(runner_->headless().engine().now(), 60000);
  // The clock also counts the first idle and the scene change, hence the spare second above the
  // 60000 ms limit.
  EXPECT_LT(runner_->headless().engine().now(), 61000);
}

// The script speaks in design points while the engine receives device positions. Running the same
// script on three screens shows that the conversion into the screen and the scene's conversion
// back cancel out.
TEST_F(RunnerTest, TapsAndDragsLandOnTheirDesignPointsOnEveryScreen) {
  for (const Screen& screen : {kDesktop, kTablet, kOldTablet}) {
    SCOPED_TRACE(screen.name);
    // The list is static and outlives a run, so without this the second screen would also count
    // the touches of the first.
    StandIns::touches.clear();
    Result r = run("idle\ngoto touchpad\nidle\ntap 100 200\ndrag 100 100 300 200 100\n", screen);
    ASSERT_EQ(r.code, 0) << r.err;
    const auto& t = StandIns::touches;
    // A drag of 100 ms is cut into frames and a part of a frame counts as a whole one, so the last
    // move lands on the end point.
    const int moves = int(std::ceil(100 / kFrame));
    // Two touches for the tap, two for the drag's start and end, and the moves between them.
    ASSERT_EQ(t.size(), size_t(2 + 2 + moves));
    auto at = [](const RecordedTouch& touch, eng::Phase phase, double x, double y) {
      EXPECT_EQ(touch.phase, phase);
      EXPECT_NEAR(touch.design.x, x, 1e-6);
      EXPECT_NEAR(touch.design.y, y, 1e-6);
    };
    at(t[0], eng::Phase::Began, 100, 200);
    at(t[1], eng::Phase::Ended, 100, 200);
    at(t[2], eng::Phase::Began, 100, 100);
    // Positions are spread evenly: halfway through, a drag from (100, 100) to (300, 200) is at
    // (200, 150), and at i == moves it is at (300, 200), where the finger then lifts.
    for (int i = 1; i <= moves; ++i)
      at(t[size_t(2 + i)], eng::Phase::Moved, 100 + 200.0 * i / moves, 100 + 100.0 * i / moves);
    at(t.back(), eng::Phase::Ended, 300, 200);

    // tapscreen takes device pixels as they are.
    const eng::Point p = runner_->toScreen({480, 320});
    StandIns::touches.clear();
    r = run("idle\ngoto touchpad\nidle\ntapscreen " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n", screen);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(StandIns::touches.size(), 2u);
    // std::to_string keeps six decimals, so the point can come back slightly rounded, and the
    // tolerance is wider than for the design points above.
    EXPECT_NEAR(StandIns::touches[0].design.x, 480, 1e-3);
    EXPECT_NEAR(StandIns::touches[0].design.y, 320, 1e-3);
  }
}

// The same element opens and then closes the satchel, told apart by the effect played. In the main
// menu the HUD is back in state 4, where the map element is off screen, so the last line has to
// fail instead of tapping an empty spot.
TEST_F(RunnerTest, HudTapsTheCentresOfItsElements) {
  const Result r = run(
      "idle\ngoto wh_townsquare1\nidle\n"
      "hud satchel\nidle\nexpect played sfx_inv_open\n"
      "hud satchel\nidle\nexpect played sfx_inv_close\n"
      "goto wh_closeup_clock\nidle\nhud back\nidle\nexpect scene wh_townsquare1\n"
      "hud menu\nidle\nexpect scene mainmenu\nexpect hud 4\n"
      "hud map\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "t.txt:19: expected the HUD element map on screen, got it off screen");
}

TEST_F(RunnerTest, ItemOpensTheSatchelAndPagesToTheEntryAsAPlayerWould) {
  // 3 entries at the start and 14 given: three pages of the bar.
  std::string given;
  // Rows 2 to 15 leave out the starting rows 1, 87 and 49, so this adds 14 new entries and makes
  // 17, with row 15 the last of them.
  for (int row = 2; row <= 15; ++row) given += "give " + std::to_string(row) + "\n";
  const Result r = run(
      "idle\ngoto wh_townsquare1\nidle\n" + given +
      "idle\nhud satchel\nidle\n"  // closed again
      "item 15\nexpect selected 15\nexpect played sfx_click\n");
  ASSERT_EQ(r.code, 0) << r.err;
  Hud& hud = runner_->game().hud();
  // Pages count from 0, so 2 is the third page, where the last of the 17 entries sits.
  EXPECT_EQ(hud.inventoryPage(), 2);
  EXPECT_TRUE(hud.satchelOpen());

  // Back to the first page for the journal, then a pop-up item (a page on).
  clearDocuments();
  const Result back = run("idle\ngoto wh_townsquare1\nidle\n" + given +
                          "item 15\nitem 1\nexpect selected 1\nexpect popup none\n"
                          "give 33\nitem 33\nexpect selected 33\nidle\nexpect popup 5\nexpect hud 3\n");
  ASSERT_EQ(back.code, 0) << back.err;
  EXPECT_EQ(runner_->game().hud().inventoryPage(), 2);
}

// A press leaves the old line on the banner, since the next text comes 2000 ms later; that is why
// 150 is expected right after the first press. The following continue waits until the button has
// faded in again, and by then 151 is showing. The third press ends the talk, which sets slot 273
// and changes the scene.
TEST_F(RunnerTest, ContinuePressesThroughAConversationAndWaitsForItsButton) {
  Result r = run(
      "idle\ngoto wh_closeup_mom1\nidle\n"
      "continue\nexpect banner 150\nexpect played sfx_button\n"
      "continue\nexpect banner 151\ncontinue\nidle\n"
      "expect scene wh_townsquare1\nexpect slot 273 2\nexpect fileline gamedata.txt 273 2\nexpect hud 5\n");
  ASSERT_EQ(r.code, 0) << r.err;

  r = run("idle\ncontinue\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "t.txt:2: expected a continue button that can be pressed within 10000 ms, got no continue button in the "
            "scene");
  // Without a button the wait runs to its 10000 ms limit on the game's clock; the spare second
  // covers the idle before it.
  EXPECT_GE(runner_->headless().engine().now(), 10000);
  EXPECT_LT(runner_->headless().engine().now(), 11000);
}

TEST_F(RunnerTest, SoundChecksReadTheAudioLogTheLoopsAndTheMusicList) {
  const Result r = run(
      "idle\ngoto wh_townsquare1\nidle\n"
      "expect loop wh_sfx_waves2 on\nexpect music 2 3 4\nexpect played wh_sfx_waves2\n"
      "wait 1500\nexpect played wh_sfx_waves2\n");
  EXPECT_EQ(r.code, 1);
  // Each check sees only what started since the one before: here the first track of the list.
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "t.txt:8: expected effect wh_sfx_waves2 played, got game1.mp3");
  // The loop is still running at the end, so the failure above is about new starts and not about
  // the loop having stopped.
  EXPECT_EQ(current_loops_playing.size(), 1u);
}

TEST_F(RunnerTest, SlotsGoByNameAsByNumber) {
  const Result r = run(
      "idle\nset slot kMomStage 2\nexpect slot 273 2\nexpect slot kMomStage 2\n"
      "set slot 172 3\nexpect slot kGalleryOwnerStage 3\nexpect fileline gamedata.txt 172 3\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(gameData[273], 2);
  // This run sets nothing: the 2 it finds was saved by the run before. The message repeats the
  // slot as the script wrote it, by name.
  const Result wrong = run("idle\nexpect slot kMomStage 3\n");
  EXPECT_NE(wrong.err.find("expected slot kMomStage \"3\", got \"2\""), std::string::npos) << wrong.err;
}

TEST_F(RunnerTest, SetGiveAndGotoPutTheGameIntoAStateAndSaveIt) {
  const Result r = run(
      "idle\n"
      "set slot 2 6:15\nexpect clock 6:15\nexpect fileline gamedata.txt 2 6:15\n"
      "set slot 273 3\nset slot 3 true\nset slot 201 \"a text\"\nexpect fileline gamedata.txt 201 \"a text\"\n"
      "set setting 1 true\nset setting 2 0.5\nexpect fileline userdata.txt 2 0.5\n"
      "give 5\nexpect inventory 1 87 49 5\nexpect fileline inventory.txt 4 \"candy machine lever 1\"\n"
      "goto wh_townsquare1\nexpect scene wh_townsquare1\nidle\n");
  ASSERT_EQ(r.code, 0) << r.err;
  // As loading the files gives them.
  EXPECT_EQ(gameData[273], 3);
  EXPECT_EQ(gameData[3], true);
  // The quotes belong to the script's syntax and are gone from the stored text; the blank inside
  // stays.
  EXPECT_EQ(gameData[201], "a text");
  EXPECT_EQ(userSettings[1], true);
  EXPECT_EQ(userSettings[2], "0.5");
}

// Without an idle first, the start-up still holds the input. The goto then fails at once and does
// not wait for it.
TEST_F(RunnerTest, GotoNeedsTheInputFree) {
  const Result r = run("goto wh_townsquare1\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "t.txt:1: expected the game free to change scene, got busy 1");
}

TEST_F(RunnerTest, ScreenshotsGoToTheRendererWhenThereIsOne) {
  RunnerConfig c = config();
  std::vector<std::string> shots;
  // The callback stands in for a renderer. Returning false means that the file could not be
  // written, which must fail the script line.
  c.screenshot = [&](eng::Engine& engine, const std::string& file) {
    EXPECT_EQ(&engine, &eng::engine());
    shots.push_back(file);
    return file != "full/disk.png";
  };
  Result r = run("idle\nscreenshot a.png\nscreenshot full/disk.png\n", c);
  EXPECT_EQ(r.code, 1);
  // Both names arrive: the first screenshot succeeds, so the script goes on to the second one.
  EXPECT_EQ(shots, (std::vector<std::string>{"a.png", "full/disk.png"}));
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "t.txt:3: expected a screenshot in full/disk.png, got the renderer could not write it");
}

// Equal seeds must give equal draws, and different seeds different ones.
TEST_F(RunnerTest, TheSeedStartsTheRandomSource) {
  auto draw = [&](uint64_t seed) {
    RunnerConfig c = config();
    c.seed = seed;
    EXPECT_EQ(run("idle\ngoto dice\nidle\n", c).code, 0);
    return StandIns::randomDraw;
  };
  const int first = draw(1);
  EXPECT_EQ(draw(1), first);
  EXPECT_NE(draw(7), first);
  // A fresh source with the same seed gives the same number only while the scene's draw is the
  // first of the run. Code that draws earlier, during the start-up for example, would break this
  // comparison.
  eng::Random seven(7);
  EXPECT_EQ(draw(7), seven.range(1, 1000000));
}

// The wrong busy check is there to fail, since a failure is what puts the state line into the
// error text. The script's a\b must come out as a\\b in the JSON, written with four backslashes in
// C++.
TEST_F(RunnerTest, TheStateLineEscapesItsTexts) {
  const Result r = run("idle\nset setting 5 a\\b\nexpect busy 1\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(stateLine(r).find("\"language\":\"a\\\\b\"}"), std::string::npos) << stateLine(r);
}
