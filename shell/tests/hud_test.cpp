/*
 * Drives the heads-up display, the scene manager and the message banner together on a headless
 * engine, by direct calls and by taps at the buttons' positions. The suites build on HudFixture,
 * whose build() makes a fresh pair and sets the clean-up count to 0; settle() then runs frames
 * until the moves are over. The checks read shared globals such as hudstate, busy and
 * currentInventoryPop next to the objects' own state, and where one display serves several cases,
 * the order of the cases can matter.
 */
#include <gtest/gtest.h>

#include "hud_fixture.h"
#include "shell/forwarders.h"

using namespace wh;
using namespace wh::test;
using E = Hud::Element;

class HudStates : public HudFixture, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(HudStates, ButtonsReachTheirPlacesInEachState) {
  const ScreenSize s = GetParam();
  build(s);
  settle();
  // Places are in device pixels: the margins L, T, R and B are used as they are, while the
  // display's own distances are 1x units times M.
  const double W = s.w, H = s.h, L = s.left, T = s.top, R = s.right, B = s.bottom, M = m();
  struct Expect {
    E e;
    eng::Prop p;
    double v;
  };
  // The states are entered in this order on one display, so a case can check what an earlier one
  // left: the map case expects Prev where the journal case put it.
  const struct {
    const char* state;
    std::function<void()> enter;
    int hudstate;
    std::vector<Expect> expect;
  } cases[] = {
      {"game", [&] { hud_->changeHUDtoGame(); }, 5,
       {{E::Menu, eng::Prop::Y, H - B}, {E::Satchel, eng::Prop::X, L}, {E::Map, eng::Prop::X, L + 3 * M},
        {E::Close, eng::Prop::Y, -50 * M}, {E::Prev, eng::Prop::X, -50 * M}}},
      {"journal", [&] { hud_->changeHUDfromGameToJournal(); }, 1,
       {{E::Menu, eng::Prop::Y, H + 80 * M}, {E::Satchel, eng::Prop::X, -82 * M}, {E::Prev, eng::Prop::X, L + 36 * M},
        {E::Next, eng::Prop::X, W - R - 35 * M}, {E::Close, eng::Prop::Y, T + 39 * M}}},
      {"map", [&] { hud_->changeHUDfromGameToMap(); }, 2,
       {{E::Map, eng::Prop::X, -80 * M}, {E::Close, eng::Prop::Y, T + 39 * M},
        {E::Prev, eng::Prop::X, L + 36 * M}}},  // page buttons stay where the journal left them
      {"pop-up", [&] { hud_->changeHUDfromGameToInventoryPopUp(); }, 3,
       {{E::Close, eng::Prop::Y, 39 * M}, {E::Map, eng::Prop::Y, H - B - 13 * M}}},
      {"menu", [&] { hud_->changeHUDfromGameToMenu(); }, 4,
       {{E::Close, eng::Prop::Y, -50 * M}, {E::Next, eng::Prop::X, W + 50 * M}, {E::Menu, eng::Prop::Y, H + 80 * M}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    c.enter();
    EXPECT_EQ(hudstate, c.hudstate);
    // The moves must be over by now, since the places are compared exactly and not within a
    // tolerance.
    settle(1000);
    for (const auto& x : c.expect)
      EXPECT_DOUBLE_EQ(*const_cast<eng::DisplayObject*>(hud_->element(x.e))->property(x.p), x.v);
  }
}

// Nothing the display builds shows before a state brings it in: the buttons lie wholly beyond
// the screen's edges and the back button is transparent.
TEST_P(HudStates, EverythingStartsOutOfSight) {
  const ScreenSize s = GetParam();
  // No frame runs between the build and the checks, so these are the places given at creation.
  build(s);
  for (E e : {E::Menu, E::Map, E::Satchel, E::Close, E::Prev, E::Next}) {
    const eng::DisplayObject& o = *hud_->element(e);
    // x and y are the anchor's place; left() and top() lead from there to the corner of the box.
    const double left = o.x + o.left(), top = o.y + o.top();
    EXPECT_TRUE(left + o.width <= 0 || left >= s.w || top + o.height <= 0 || top >= s.h)
        << "element " << int(e) << " at " << left << ", " << top;
  }
  EXPECT_EQ(hud_->element(E::Back)->alpha, 0);
}

// The test framework takes only letters, digits and underscores in these names, so the tablet's
// own name with its spaces cannot serve.
INSTANTIATE_TEST_SUITE_P(Screens, HudStates, ::testing::Values(kDesktop, kTablet),
                         [](const auto& info) { return std::string(info.param.w == 1136 ? "desktop" : "tablet"); });

class HudButtons : public HudFixture {
 protected:
  // Each test starts in wh_townsquare1 with the display at rest in the game state, hudstate 5.
  void SetUp() override {
    HudFixture::SetUp();
    build(kDesktop);
    go("wh_townsquare1");
    hud_->changeHUDtoGame();
    settle();
  }
};

TEST_F(HudButtons, BackButtonSwallowsTapsWhileFadingInAndActsAtFullOpacity) {
  userSettings[4] = "wh_townsquare1";
  go("wh_closeup_clock", "zoomAndFade");
  EXPECT_EQ(hud_->back_btn->alpha, 1);
  // A fresh close-up whose back button is still fading in.
  stager_->changeScene("wh_closeup_cook1");
  settle(100);
  stager_->changeScene("wh_closeup_clock");
  settle(300);
  // At full opacity the tap below would act, and the test would no longer cover the fade.
  ASSERT_LT(hud_->back_btn->alpha, 1);
  bool below = false;
  auto under = eng::newRect(nullptr, hud_->back_btn->x + 5, hud_->back_btn->y - 5, 10, 10);
  // The assignment records the touch and also reports it as handled.
  under->onTouch = [&](const eng::TouchEvent&) { return below = true; };
  // Puts the display above the new rectangle, which could otherwise take the tap before the
  // button.
  hud_->localGroup->toFront();
  tapElement(E::Back);
  EXPECT_FALSE(below);
  EXPECT_EQ(stager_->lastScene(), "wh_closeup_clock");
  settle(1000);
  tapElement(E::Back);
  settle();
  EXPECT_EQ(stager_->lastScene(), "wh_townsquare1");
  // The direct changeScene() calls add nothing to this count; the one clean-up comes from the tap
  // that acted.
  EXPECT_EQ(Counted::cleanUps, 1);
}

TEST_F(HudButtons, AnimatingLastsAsLongAsTheMovesOfAStateTheSatchelAChangeOrAPopUp) {
  // The cases share one display and run in order: the last one needs the pop-up that the one
  // before it opened. Each flag is asked of the object that does the moving.
  const struct {
    const char* what;
    std::function<void()> start;
    std::function<bool()> animating;
    double ms;
  } cases[] = {
      {"menu state", [&] { hud_->changeHUDfromGameToMenu(); }, [&] { return hud_->isAnimating(); }, 320},
      {"game state", [&] { hud_->changeHUDtoGame(); }, [&] { return hud_->isAnimating(); }, 700},
      {"satchel", [&] { hud_->raiseInventory(); }, [&] { return hud_->isAnimating(); }, 300},
      {"new item", [&] { updateInventory(5); headless_.frame(); }, [&] { return hud_->isAnimating(); }, 1700},
      {"back button", [&] { hud_->showBackButton(); }, [&] { return hud_->isAnimating(); }, 800},
      {"fade", [&] { stager_->changeScene("wh_townsquare2", "fade"); }, [&] { return stager_->isAnimating(); }, 1000},
      {"veil", [&] { stager_->changeScene("wh_townsquare1", "fadetocolor"); }, [&] { return stager_->isAnimating(); },
       1800},
      {"pop-up", [&] { stager_->showInventoryPop("inventorypop_5"); }, [&] { return stager_->isAnimating(); }, 1500},
      {"pop-up hide", [&] { stager_->hideInventoryPop(); }, [&] { return stager_->isAnimating(); }, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Lets the moves of the previous case end, or they would be counted into this one.
    settle();
    ASSERT_FALSE(c.animating());
    c.start();
    // Read after start(), so the frame that the new item case runs by itself is not counted.
    const double start = eng::engine().now();
    while (c.animating() && eng::engine().now() - start < 5000) headless_.frame();
    // The flag is looked at once a frame, so it can be seen to clear up to one frame late: 320 ms
    // shows after 20 frames, at 333.3 ms. A flag that stays set ends the loop at 5000 ms and fails
    // here.
    EXPECT_NEAR(eng::engine().now() - start, c.ms, 1000.0 / 60 + 1e-6);
  }
  // The banner's fades are no move of the display.
  hud_->popText(12);
  EXPECT_FALSE(hud_->isAnimating());
}

// In short frames the hide ends 50 ms before the menu request. One long step takes that gap away,
// so the order must hold without it.
TEST_F(HudButtons, MenuWithAPopUpOpenWaitsForTheHideEvenOnALongFrame) {
  stager_->showInventoryPop("inventorypop_5");
  hud_->changeHUDfromGameToInventoryPopUp();
  settle();
  ASSERT_EQ(currentInventoryPop, "inventorypop_5");
  tapElement(E::Menu);  // the menu button is on screen in state 3
  // The name is cleared by the tap itself, while the picture is still fading out.
  EXPECT_EQ(currentInventoryPop, "");
  EXPECT_EQ(hudstate, 4);
  // One long frame in which the hide (400 ms) and the menu request (450 ms) both come due.
  eng::engine().step(1000);
  settle();
  EXPECT_EQ(stager_->lastScene(), "mainmenu");
  // Both the hide and the scene change must have given back their hold on input.
  EXPECT_EQ(busy, 0);
}

TEST_F(HudButtons, MenuWithoutAPopUpGoesAtOnce) {
  tapElement(E::Menu);
  // Checked without settling: the change is requested within the tap, with no 450 ms wait.
  EXPECT_EQ(stager_->lastScene(), "mainmenu");
  EXPECT_EQ(Counted::cleanUps, 1);
}

TEST_F(HudButtons, CloseButtonBranches) {
  const struct {
    const char* what;
    std::function<void()> arrange;
    const char* scene;
    int state;
  } cases[] = {
      {"instructions", [] { isInstructions = true; }, "mainmenu", 4},
      {"other games after the ending", [] { isOtherGames2 = true; }, "credits2", 4},
      {"journal back to the return scene", [] {}, "wh_townsquare1", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives the journal a scene to return to, whatever scene the previous case ended in.
    go("wh_townsquare1");
    go("journal_page1", "fade");
    hud_->changeHUDfromGameToJournal();
    settle();
    // Set only after the journal is open, so that nothing but the close button meets the flag.
    c.arrange();
    tapElement(E::Close);
    settle();
    EXPECT_EQ(stager_->lastScene(), c.scene);
    EXPECT_EQ(hudstate, c.state);
    // The tap must use up the flag that chose the branch; left set, it would steer the next close
    // as well.
    EXPECT_FALSE(isInstructions);
    EXPECT_FALSE(isOtherGames2);
  }
}

TEST_F(HudButtons, CloseButtonWithAPopUpClosesOnlyThePopUp) {
  stager_->showInventoryPop("inventorypop_7");
  hud_->changeHUDfromGameToInventoryPopUp();
  settle();
  tapElement(E::Close);
  settle();
  EXPECT_EQ(currentInventoryPop, "");
  // The view is empty only after the fade-out, hence the settle() above.
  EXPECT_EQ(stager_->invPopUpView->numChildren(), 0u);
  EXPECT_EQ(stager_->lastScene(), "wh_townsquare1");
  EXPECT_EQ(hudstate, 5);
  EXPECT_EQ(Counted::cleanUps, 1);  // the pop-up's, not the scene's
}

TEST_F(HudButtons, HintButtonStopsAnsweringOnceTheLastHintIsSolved) {
  // 0 stands for solved and 1 for open. Only the last entry is changed between the two taps, so it
  // alone makes the difference.
  removedHints.back() = 0;
  hud_->raiseInventory();
  settle();
  tapElement(E::Hint);
  EXPECT_EQ(stager_->lastScene(), "wh_townsquare1");
  removedHints.back() = 1;
  tapElement(E::Hint);
  settle();
  EXPECT_EQ(stager_->lastScene(), "hints");
  // The hint guide shares display state 2 with the map.
  EXPECT_EQ(hudstate, 2);
}

TEST_F(HudButtons, MapButtonAnswersOnlyOnceItHasRisen) {
  tapElement(E::Map);  // at rest behind the satchel: the satchel takes the tap
  // Puts the satchel down again after the tap, so that the height read next is the one at rest.
  hud_->lowerInventory();
  settle();
  const double rest = hud_->element(E::Map)->y;
  EXPECT_EQ(stager_->lastScene(), "wh_townsquare1");
  hud_->raiseInventory();
  settle();
  // y grows downwards, so a smaller value means the button has risen.
  EXPECT_LT(hud_->element(E::Map)->y, rest);
  tapElement(E::Map);
  settle();
  EXPECT_EQ(stager_->lastScene(), "map");
  EXPECT_EQ(hudstate, 2);
}

TEST_F(HudButtons, PopUpReplacementAndTheBackButtonInAPlainCloseUp) {
  go("wh_closeup_clock");
  settle();
  EXPECT_EQ(hud_->back_btn->alpha, 1);
  stager_->showInventoryPop("inventorypop_5");
  settle(100);
  EXPECT_EQ(busy, 1);  // the spring-in holds input
  settle(1500);
  EXPECT_EQ(busy, 0);
  // The pop-up takes the close-up's back button away; hiding the pop-up brings it back at the end
  // of this test.
  EXPECT_EQ(hud_->back_btn->alpha, 0);
  // Replaced at once at full opacity, springing from 0.8.
  stager_->showInventoryPop("inventorypop_7");
  EXPECT_EQ(stager_->invPopUpView->alpha, 1);
  EXPECT_EQ(stager_->invPopUpView->xScale, 0.8);
  EXPECT_EQ(Counted::cleanUps, 0);  // cleaning up is the caller's part
  settle();
  const int before = busy;
  // The name differs only in case and must count as the same pop-up. Taken for a new one, it would
  // hold input again and raise busy.
  stager_->showInventoryPop("INVENTORYPOP_7");  // the same one: nothing
  EXPECT_EQ(busy, before);
  stager_->hideInventoryPop();
  settle();
  EXPECT_EQ(hud_->back_btn->alpha, 1);
}

// The scene manager and the heads-up display taken down in the middle of a step of their own
// (a restart does so) give its input lock back: nothing is left that could.
TEST_F(HudButtons, TakenDownMidStepTheyGiveTheInputLockBack) {
  // Each cut falls inside its step: a fade of 1000 ms is cut at 400, a veil of 1800 at 300, a
  // spring-in of 1500 at 300 and a hide of 400 at 100. The change without an effect is cut with no
  // time passed.
  const struct {
    const char* what;
    std::function<void()> start;
    double cutAfterMs;
  } cases[] = {
      {"a change of scene with a fade", [&] { stager_->changeScene("wh_townsquare2", "fade"); }, 400},
      {"a change to a colour", [&] { stager_->changeScene("wh_townsquare2", "fadetocolor"); }, 300},
      {"a change without an effect", [&] { stager_->changeScene("wh_townsquare2"); }, 0},
      {"a pop-up springing in", [&] { stager_->showInventoryPop("inventorypop_5"); }, 300},
      {"a pop-up fading out",
       [&] {
         stager_->showInventoryPop("inventorypop_5");
         // The pop-up has to be fully in first, so that the hold seen later is the hide's and not
         // the spring-in's.
         settle();
         stager_->hideInventoryPop();
       },
       100},
      {"the journal entry", [&] { hud_->takeNote("page1"); }, 1500},
  };
  for (const auto& c : cases) {
    // The previous round destroyed both objects, so each round needs a new pair.
    build(kDesktop);
    go("wh_townsquare1");
    c.start();
    settle(c.cutAfterMs);
    // Without a hold at this point, the final check for 0 would pass without proving anything.
    EXPECT_GT(busy, 0) << c.what << ": the step is under way";
    hud_.reset();
    stager_.reset();
    // Gives callbacks that are still waiting a chance to run after the objects are gone, before
    // the count is read.
    headless_.frame();
    EXPECT_EQ(busy, 0) << c.what;
  }
}

class Banner : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    build(kDesktop);
    go("wh_townsquare1");
    hud_->changeHUDtoGame();
    settle();
  }
  // How long a banner stays before its fade-out ends.
  double lifetime(int row) {
    popText(row);
    const double start = eng::engine().now();
    while (!hud_->bannerText().empty() && eng::engine().now() - start < 20000) headless_.frame();
    // Exact to about a frame. A banner that never leaves gives about 20000 here instead of hanging
    // the test.
    return eng::engine().now() - start;
  }
};

TEST_F(Banner, DisplayTimeByTheTextsHeight) {
  const double M = m();
  // The time does not simply grow with the height. Without the fade, 49 * M stays for 4000 ms, 50
  // * M for 5000, 60 * M for only 4500, and 80 * M and 120 * M for 5000 again.
  const struct {
    double height;
    double total;  // shown + the 1000 ms fade
  } cases[] = {{49 * M, 5000}, {50 * M, 6000}, {60 * M, 5500}, {80 * M, 6000}, {120 * M, 6000}};
  // Reports a height chosen by the test, so the limits are met exactly and do not hang on a font.
  class FixedHeight : public eng::TextShaper {
   public:
    double h = 0;
    eng::ShapedText shape(const eng::TextStyle&, std::string_view) override { return {100, h, nullptr}; }
  } shaper;
  eng::engine().setTextShaper(&shaper);
  for (const auto& c : cases) {
    shaper.h = c.height;
    EXPECT_NEAR(lifetime(10), c.total, 20) << c.height;
  }
  // The engine was given a pointer to a local object, so it has to be reset before the test
  // returns.
  eng::engine().setTextShaper(nullptr);
}

TEST_F(Banner, WrongItemTextsRotateAndNameTheItemInEnglish) {
  // The part between the asterisks belongs to the stored name and must not show in the message.
  currentInv = "sealed plastic bag *7*";
  // Row 0 steps through the first three texts and starts over, so the fourth call shows the first
  // one again.
  const char* expected[] = {"The sealed plastic bag seems to have no effect.", "The sealed plastic bag won’t work here.",
                            "Maybe try something else.", "The sealed plastic bag seems to have no effect."};
  for (const char* e : expected) {
    popText(0);
    EXPECT_EQ(hud_->bannerText(), e);
  }
  // The rotation carries on across a change of item: the fourth call showed the first text, so
  // this one shows the second.
  currentInv = "whaling harpoon base *6$*";
  popText(0);
  EXPECT_EQ(hud_->bannerText(), "The whaling harpoon base won’t work here.");
  // Outside English the item's name is not put in. Rows count from 1, so row 1 is gametext[0] as
  // it stands in the table.
  userSettings[5] = "de";
  popText(1);
  EXPECT_EQ(hud_->bannerText(), "That item seems to have no effect.");
}

TEST_F(Banner, ClockMessageInEnglishJapaneseAndChinese) {
  gameData[2] = "5:00";
  const struct {
    const char* row5;
    const char* shown;
  } cases[] = {{"The time is currently $$$$$ p.m.", "The time is currently 5:00 p.m."},
               {"現在の時刻は午後$$$$$です。", "現在の時刻は午後5:00です。"},
               {"现在是下午$$$$$。", "现在是下午5:00。"}};
  for (const auto& c : cases) {
    // Row 5 is the text at index 4. The Japanese and Chinese texts have no spaces around the
    // dollar signs, so replacing them cannot rely on word breaks.
    gametext[4] = {1, c.row5};
    popText(5);
    EXPECT_EQ(hud_->bannerText(), c.shown);
  }
}

TEST_F(Banner, KeptBannerWithDelayedFadeInAndWhatRemovesIt) {
  popText(10, true, 2000, true);
  settle(1900);
  // The index follows the order in which the display fills its group; a child added or moved ahead
  // of this one shifts it.
  EXPECT_EQ(hud_->localGroup->child(8)->alpha, 0);  // textPopGroup: nothing shows yet
  // This makes 2600 ms in all, so the fade-in has 600 ms after the delay of 2000 ms to finish.
  settle(700);
  EXPECT_EQ(hud_->localGroup->child(8)->alpha, 1);
  // Far longer than the 5000 to 6000 ms that the banners timed above last.
  settle(10000);
  EXPECT_EQ(hud_->bannerRow(), 10);  // kept
  releaseText();
  // Releasing fades the banner out, so its text is gone only after a while.
  settle(600);
  EXPECT_EQ(hud_->bannerText(), "");
  popText(11, false, 0, true);
  go("wh_townsquare2");
  EXPECT_EQ(hud_->bannerText(), "");  // a scene change removes it at once
}

TEST_F(Banner, WidthNarrowsWhileThePopUpCloseButtonStandsAtTheTop) {
  // Keeps the wrap width that the display asks for; the small fixed size it returns plays no part
  // in the checks.
  class Width : public eng::TextShaper {
   public:
    double wrap = 0;
    eng::ShapedText shape(const eng::TextStyle& s, std::string_view) override {
      wrap = s.wrapWidth;
      return {10, 10, nullptr};
    }
  } shaper;
  eng::engine().setTextShaper(&shaper);
  popText(10);
  EXPECT_EQ(shaper.wrap, 450 * m());
  hud_->changeHUDfromGameToInventoryPopUp();
  // Lets the close button arrive before the next banner is laid out, which then gets 350 * M
  // instead of 450 * M.
  settle();
  popText(10);
  EXPECT_EQ(shaper.wrap, 350 * m());
  eng::engine().setTextShaper(nullptr);
}
