/*
 * Drives a Stager through scene changes on a headless clock and checks what is shown, what is
 * remembered and when input is free again. Small probe scenes, a recording HUD and a footstep
 * callback append to one shared log, so the order of calls between them can be tested. A change
 * raises the global busy until its effect ends, and the tests advance the engine to get past it.
 * The log is global, so it has to be cleared before the step whose calls are examined.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/globals.h"
#include "shell/stager.h"
#include "shell_fixture.h"

using namespace wh;
using wh::test::ShellFixture;

namespace {

struct Log {
  std::vector<std::string> calls;
};
Log g_log;

// Each scene draws one marker that bears the scene's name, which is how shown() tells which scene
// is on view.
class Probe : public Scene {
 public:
  explicit Probe(std::string name) : name_(std::move(name)) {}
  void closePostOfficeBoxes() override { g_log.calls.push_back("close boxes"); }

 protected:
  void build(eng::Group& g) override {
    marker = eng::newRect(&g, 480, 320, 100, 100);
    marker->name = name_;
    // A tween that outlives the visit, and a timer into the scene's own objects.
    eng::engine().to(marker, {{eng::Prop::Rotation, 360}}, {.time = 100000});
    // The lambda holds the marker by shared_ptr, so a timer left behind by a discarded scene would
    // keep the marker alive. ADiscardedSceneLeavesNothingRunning relies on that to notice it.
    after(5000, [m = marker] { m->x += 1; });
  }

 public:
  std::shared_ptr<eng::Shape> marker;

 private:
  std::string name_;
};

class RecordingHud : public StagerHud {
 public:
  void showBackButton() override { g_log.calls.push_back("show back"); }
  void hideBackButton() override { g_log.calls.push_back("hide back"); }
  void clearText() override { g_log.calls.push_back("clear text"); }
  void lowerInventory() override { g_log.calls.push_back("lower"); }
  void collapseSatchelItems() override { g_log.calls.push_back("collapse"); }
};

// A scene has to be listed here before a test can go to it, because changeScene ignores names it
// doesn't know. "wh_nowhere" is left out for that reason.
const char* const kNames[] = {"qvg", "mainmenu", "wh_townsquare1", "wh_townsquare2", "wh_closeup_cook1",
                              "wh_closeup_clock", "map", "hints", "journal_page3",
                              "wh_postoffice_backroom", "wh_closeup_postofficeboxes", "wh_mansion_exterior",
                              "wh_closeup_mansion_frontdoor", "wh_story", "options"};

}  // namespace

class StagerTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // The factory keeps only the pointer n, which is fine because the names are string literals
    // that last as long as the program.
    for (const char* n : kNames) scenes().add(n, [n] { return std::make_unique<Probe>(n); });
    stager_ = std::make_unique<Stager>(1136, 726);
    eng::engine().stage().insert(stager_->stagerView);
    stager_->setHud(&hud_);
    stager_->setFootstepPlayer([](std::string_view e) { g_log.calls.push_back(std::string(e)); });
    // Cleared last, so that nothing logged during the set-up counts as a call of the test.
    g_log.calls.clear();
  }
  // ShellFixture::TearDown is not called here; its one task, finishSaves, is also done by that
  // fixture's destructor.
  void TearDown() override { stager_.reset(); }

  // Changes and lets the transition finish.
  void go(const std::string& name, const std::string& effect = "") {
    // 2000 ms outlasts the longest effect (1200 ms) and the sheet of "fadetocolor", which goes at
    // 1800 ms.
    stager_->changeScene(name, effect);
    headless_.advance(2000);
  }
  std::string shown() const {
    auto& cv = *stager_->currentView;
    // The path is view, scene group, marker. Any number of scenes other than one in the view gives
    // "?", which matches no scene name.
    return cv.numChildren() == 1 ? static_cast<eng::Group&>(*cv.child(0)).child(0)->name : "?";
  }

  // Declared before stager_, so it is destroyed after it and the pointer given to setHud never
  // outlives the HUD.
  RecordingHud hud_;
  std::unique_ptr<Stager> stager_;
};

TEST_F(StagerTest, ScalesTheDesignSpaceIntoTheScreen) {
  // The smaller of width / 960 and height / 640 wins, and the rest is split into equal margins.
  // 1136 x 726 scales by 726 / 640 to 1089 wide, leaving 23.5 on each side. yShift is the top
  // margin up to 42: 2048 x 1536 leaves 85.3 and gets 42, while 1136 x 800 leaves 21.3 and keeps
  // it.
  const struct {
    double w, h, scale, x, y, yShift;
  } cases[] = {
      {1136, 726, 726.0 / 640, (1136 - 960 * 726.0 / 640) / 2, 0, 0},
      {2048, 1536, 2048.0 / 960, 0, (1536 - 640 * 2048.0 / 960) / 2, 42},
      {960, 640, 1, 0, 0, 0},                 // exactly 3:2 fits the width
      {1024, 768, 1024.0 / 960, 0, (768 - 640 * 1024.0 / 960) / 2, 42},  // margin 42.7: capped
      {1136, 800, 1136.0 / 960, 0, (800 - 640 * 1136.0 / 960) / 2, (800 - 640 * 1136.0 / 960) / 2},
  };
  for (const auto& c : cases) {
    Stager s(c.w, c.h);
    EXPECT_DOUBLE_EQ(s.scale(), c.scale);
    EXPECT_DOUBLE_EQ(s.stagerView->x, c.x);
    EXPECT_DOUBLE_EQ(s.stagerView->y, c.y);
    EXPECT_DOUBLE_EQ(s.yShift(), c.yShift);
  }
}

TEST_F(StagerTest, SameSceneInOtherCapitalsDoesNothing) {
  go("wh_townsquare1", "fade");
  stager_->changeScene("WH_TownSquare1", "fade");
  // An accepted change sets busy to 1 at once, so 0 right after the call means that no transition
  // began.
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(stager_->lastScene(), "wh_townsquare1");
}

// The second request is not queued either: after 2000 ms, time enough for both, the first scene is
// still the one shown.
TEST_F(StagerTest, RequestDuringATransitionIsDropped) {
  stager_->changeScene("wh_townsquare1", "fade");
  EXPECT_EQ(busy, 1);
  stager_->changeScene("wh_townsquare2", "fade");
  headless_.advance(2000);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(shown(), "wh_townsquare1");
}

TEST_F(StagerTest, UnknownSceneIsIgnoredWithoutLockingInput) {
  go("wh_townsquare1");
  // The call returns true even though nothing changes. busy has to stay 0, since no transition
  // would follow to lower it again.
  EXPECT_TRUE(stager_->changeScene("wh_nowhere", "fade"));
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(stager_->lastScene(), "wh_townsquare1");
}

TEST_F(StagerTest, ContinueReturnAndBackButtonRules) {
  // The rows run in order and build on each other: "map", "hints" and the journal page expect the
  // clock close-up as returnScene because the row before them set it.
  const struct {
    const char* name;
    const char* continueScene;  // slot 4 afterwards
    const char* returnScene;
    bool closeUp;
  } cases[] = {
      {"wh_townsquare1", "wh_townsquare1", "wh_townsquare1", false},
      {"wh_closeup_cook1", "wh_townsquare1", "wh_closeup_cook1", false},  // a conversation: no back button
      {"wh_closeup_clock", "wh_townsquare1", "wh_closeup_clock", true},
      {"map", "wh_townsquare1", "wh_closeup_clock", false},
      {"hints", "wh_townsquare1", "wh_closeup_clock", false},
      {"journal_page3", "wh_townsquare1", "wh_closeup_clock", false},
      {"mainmenu", "wh_townsquare1", "mainmenu", false},
      {"wh_story", "wh_townsquare1", "wh_story", false},
      {"wh_townsquare2", "wh_townsquare2", "wh_townsquare2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_log.calls.clear();
    go(c.name, "fade");
    EXPECT_EQ(userSettings[4], c.continueScene);
    EXPECT_EQ(returnScene, c.returnScene);
    EXPECT_EQ(isCloseUp, c.closeUp);
    ASSERT_GE(g_log.calls.size(), 2u);
    EXPECT_EQ(g_log.calls[0], c.closeUp ? "show back" : "hide back");
    EXPECT_EQ(g_log.calls[1], "clear text");
  }
  EXPECT_NE(file("userdata.txt").find("wh_townsquare2"), std::string::npos);
}

TEST_F(StagerTest, SatchelStaysOpenOnlyForACloseUpWithAnItemSelected) {
  const struct {
    const char* name;
    const char* selected;
    const char* call;
  } cases[] = {{"wh_closeup_clock", "blank journal", "collapse"},
               {"wh_townsquare1", "blank journal", "lower"},
               {"wh_closeup_cook1", "", "lower"}};
  for (const auto& c : cases) {
    currentInv = c.selected;
    g_log.calls.clear();
    go(c.name);
    // Entry 0 is the back button, 1 the cleared text and 2 the satchel. at() throws on a shorter
    // log instead of reading past its end.
    EXPECT_EQ(g_log.calls.at(2), c.call) << c.name;
  }
}

TEST_F(StagerTest, PostOfficeBoxesCloseOnlyOnTheWayToTheBackRoom) {
  go("wh_closeup_postofficeboxes");
  g_log.calls.clear();
  go("wh_postoffice_backroom");
  // Closing the boxes comes before the back button call, while the old scene still exists to
  // receive it.
  EXPECT_EQ(g_log.calls.at(0), "close boxes");
  go("wh_closeup_postofficeboxes");
  g_log.calls.clear();
  go("wh_townsquare1");
  EXPECT_EQ(std::count(g_log.calls.begin(), g_log.calls.end(), "close boxes"), 0);
  go("wh_closeup_mansion_frontdoor");
  g_log.calls.clear();
  go("wh_mansion_exterior");
  EXPECT_EQ(g_log.calls.at(0), "wh_sfx_footsteps_stone");
}

TEST_F(StagerTest, EachEffectFinishesAtItsTimeAndHoldsInputMeanwhile) {
  const struct {
    const char* effect;
    double finishMs;
  } cases[] = {{"fade", 1000},       {"zoomAndFade", 1000}, {"fadetocolor", 600}, {"slideRight", 1200},
               {"slideLeft", 1200},  {"slideUp", 1100},     {"slideDown", 1100},  {"", 1000.0 / 60},
               {"Fade", 1000.0 / 60}};
  bool flip = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.effect);
    // The target alternates because asking for the scene already shown does nothing, and busy
    // would never rise.
    const char* target = (flip = !flip) ? "wh_townsquare2" : "wh_townsquare1";
    const double start = eng::engine().now();
    stager_->changeScene(target, c.effect, 300, 200);
    while (busy > 0 && eng::engine().now() - start < 5000) headless_.frame();
    // busy is looked at only between frames, so the measured end may be off by up to one frame.
    EXPECT_NEAR(eng::engine().now() - start, c.finishMs, 1000.0 / 60 + 1e-6);
    EXPECT_EQ(shown(), target);
    EXPECT_EQ(stager_->currentView->x, 0);
    EXPECT_EQ(stager_->currentView->xScale, 1);
    EXPECT_EQ(stager_->nextView->alpha, 1);
    EXPECT_EQ(stager_->nextView->numChildren(), 0u);
    // "fadetocolor" frees input at 600 ms but its sheet stays until 1800, so the extra wait clears
    // it before the next effect.
    headless_.advance(1500);
  }
}

TEST_F(StagerTest, FadeToColorAcceptsTheNextChangeWhileItsSheetFades) {
  go("wh_townsquare1");
  stager_->changeScene("wh_townsquare2", "fadetocolor");
  headless_.advance(700);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(stager_->effectView->numChildren(), 1u);
  stager_->changeScene("wh_townsquare1", "fade");
  EXPECT_EQ(busy, 1);
  // Counted from the first change, the fade starts at 700 and ends at 1700, so this check at 1900
  // comes after both the fade and the sheet.
  headless_.advance(1200);
  EXPECT_EQ(stager_->effectView->numChildren(), 0u);  // the sheet went at 1800
  EXPECT_EQ(shown(), "wh_townsquare1");
}

TEST_F(StagerTest, ADiscardedSceneLeavesNothingRunning) {
  go("wh_townsquare1");
  auto* first = static_cast<Probe*>(stager_->currentScene());
  // A weak pointer, so that the test itself doesn't keep the marker alive. first must not be used
  // once the scene has changed.
  std::weak_ptr<eng::Shape> marker = first->marker;
  go("wh_townsquare2");
  headless_.advance(6000);  // the old scene's timer would have fired by now
  EXPECT_TRUE(marker.expired() || marker.lock()->destroyed());
  // Only the current scene's own tween is left.
  EXPECT_EQ(eng::engine().tweenCount(), 1u);
}

TEST_F(StagerTest, AnOpenPopUpGoesWithTheSceneAndCanOpenAgain) {
  go("wh_townsquare1");
  // A bare rectangle and a name set by hand are enough to pose as an open pop-up; the scene change
  // must clear both.
  eng::newRect(stager_->invPopUpView.get(), 0, 0, 10, 10);
  currentInventoryPop = "inventorypop_5";
  go("wh_townsquare2");
  EXPECT_EQ(stager_->invPopUpView->numChildren(), 0u);
  EXPECT_EQ(currentInventoryPop, "");
}

// These checks are case-sensitive, unlike changeScene, and the number is part of the name:
// "wh_closeup_cook" alone is no conversation.
TEST(ConversationCloseUps, ExactNamesOnly) {
  EXPECT_TRUE(isConversationCloseUp("wh_closeup_cook1"));
  EXPECT_TRUE(isConversationCloseUp("wh_closeup_waitress6"));
  EXPECT_FALSE(isConversationCloseUp("WH_CLOSEUP_COOK1"));
  EXPECT_FALSE(isConversationCloseUp("wh_closeup_cook"));
  EXPECT_FALSE(isContinueScene("wh_callthepolice2"));
  EXPECT_FALSE(isContinueScene("wh_finale"));
  EXPECT_TRUE(isContinueScene("wh_library_exterior"));
}
