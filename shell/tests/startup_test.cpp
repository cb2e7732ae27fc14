/*
 * Checks how a picture scale is chosen and how a whole game boots and resumes on a headless
 * engine. The scale tests call the choosing function directly, then go through the screen
 * measurement, which leaves its result in globals. The boot tests each construct a game over the
 * fixture's folder, so a save file has to be planted before the constructor runs. Scene changes
 * and HUD moves take engine time, so frames are stepped before the resulting state is read.
 */
#include <gtest/gtest.h>

#include <array>

#include "hud_fixture.h"
#include "shell/item_icon.h"
#include "shell/language.h"
#include "shell/screen.h"
#include "shell/startup.h"

using namespace wh;
using namespace wh::test;

TEST(PictureScale, ThresholdsAreStrictAndTheNarrowFourTimesScreenTakesThree) {
  const struct {
    // The width decides between the rows with ratio 4: 1920 gives "@4x", while 1919 drops to "@3x"
    // with multiplier 3 unless the Android flag is set.
    double ratio, widthLessInsets;
    bool android;
    const char* suffix;
    double m;
  } cases[] = {
      {1.5, 1000, false, "", 1},        {1.51, 1000, false, "@2x", 2},   {2.6, 1000, false, "@2x", 2},
      {2.61, 1000, false, "@3x", 2.3},  {3.99, 3000, false, "@3x", 2.3}, {4, 1920, false, "@4x", 4},
      {4, 1919, false, "@3x", 3},       {4, 1919, true, "@4x", 4},       {1, 500, false, "", 1},
  };
  for (const auto& c : cases) {
    const PictureScale s = choosePictureScale(c.ratio, c.widthLessInsets, c.android);
    EXPECT_EQ(s.suffix, c.suffix) << c.ratio << " " << c.widthLessInsets;
    EXPECT_EQ(s.multiplier, c.m) << c.ratio << " " << c.widthLessInsets;
  }
}

// Measuring the screen builds the item sheet for the scale it chose: the "@3x" sheet keeps its
// fixed frames at both of its multipliers.
TEST(PictureScale, MeasuringTheScreenBuildsTheItemSheetForItsScale) {
  // The 2000 wide row leaves 2000 - 44 - 44 = 1912 between its insets, below the 1920 that takes
  // "@4x" in the test above, so it lands on "@3x".
  const struct {
    double w, h, left, right;
    const char* path;
    int sheetW, sheetH, frameW, frameH;
  } cases[] = {
      {480, 320, 0, 0, "images/imagesheet_inv.png", 506, 480, 44, 46},
      {1136, 726, 0, 0, "images/imagesheet_inv@2x.png", 1012, 960, 90, 94},
      {1334, 750, 0, 0, "images/imagesheet_inv@3x.png", 1166, 1100, 104, 108},
      {2000, 1080, 44, 44, "images/imagesheet_inv@3x.png", 1166, 1100, 104, 108},
      {2436, 1125, 0, 0, "images/imagesheet_inv@4x.png", 2024, 1920, 182, 190},
  };
  for (const auto& c : cases) {
    measureScreen(c.w, c.h, c.left, 0, c.right, 0, false);
    // Built after the measurement, because the trace reads the multiplier that the call has just
    // set.
    SCOPED_TRACE(c.path + std::string(" m ") + std::to_string(retinaMultiplier));
    EXPECT_EQ(inv_sheet.path, c.path);
    EXPECT_EQ((std::array{inv_sheet.sheetWidth, inv_sheet.sheetHeight, inv_sheet.frameWidth, inv_sheet.frameHeight}),
              (std::array{c.sheetW, c.sheetH, c.frameW, c.frameH}));
    // The sizes fit 11 columns by 10 rows with a border of 1 around each frame: 11 * (44 + 2) =
    // 506 and 10 * (46 + 2) = 480.
    EXPECT_EQ(inv_sheet.numFrames, 110);
    EXPECT_EQ(inv_sheet.border, 1);
  }
}

class Boot : public HudFixture {
 protected:
  GameEnvironment env(bool desktop = true) {
    GameEnvironment e;
    e.desktop = desktop;
    e.preferredLanguage = "de";
    e.dataDir = WH_DATA_DIR;
    e.documentsDir = dir_.string();
    e.setPointerVisible = [this](bool v) { pointerShown_ = v; };
    return e;
  }
  void SetUp() override {
    HudFixture::SetUp();
    scenes().add("qvg", [] { return std::make_unique<Counted>(); });
    // Every picture name gets a size of 40 x 40, so no picture file has to exist for it.
    eng::engine().assets().setProvider([](std::string_view) { return eng::Size{40, 40}; });
  }
  bool pointerShown_ = true;
};

TEST_F(Boot, FirstStartRunsToTheSplashAndWritesEveryFile) {
  Game game(env());
  EXPECT_EQ(busy, 1);  // the change to the splash is under way
  headless_.frame(2);
  EXPECT_EQ(game.stager().lastScene(), "qvg");
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(hudstate, 4);
  EXPECT_EQ(userSettings[5], "de");
  EXPECT_EQ(myFont, "native");
  EXPECT_EQ(inv.size(), 3u);
  EXPECT_EQ(inv[0], invName(1));
  for (const char* f : {"userdata.txt", "gamedata.txt", "inventory.txt", "journalpages.txt", "maplocations.txt",
                        "removedhints.txt", "hinttimeremaining.txt", "currenthint.txt"})
    EXPECT_TRUE(exists(f)) << f;
  // Layers: scenes, the display, then the pointer on top.
  ASSERT_EQ(game.rootGroup()->numChildren(), 3u);
  EXPECT_EQ(game.rootGroup()->child(0), game.stager().stagerView);
  EXPECT_EQ(game.rootGroup()->child(1), game.hud().localGroup);
  EXPECT_EQ(game.rootGroup()->child(2), game.pointer());
  EXPECT_FALSE(pointerShown_);
  headless_.mouseMove(300, 200);
  headless_.frame();
  EXPECT_EQ(game.pointer()->x, 300);
  EXPECT_EQ(game.pointer()->y, 200);
}

TEST_F(Boot, MobileHasNoPointerAndAnUnknownContinueSceneFallsBack) {
  // The fourth line names a scene that is not registered; the fifth is a language, which has to
  // win over the "de" that the environment prefers.
  put("userdata.txt", "true\n0.5\n1\nwh_gone\nfr\n1\n1\n21\n");
  Game game(env(false));
  EXPECT_EQ(game.pointer(), nullptr);
  EXPECT_EQ(userSettings[4], "wh_library_exterior");
  EXPECT_EQ(userSettings[5], "fr");
}

TEST_F(Boot, ResumeReappliesTheCurrentState) {
  Game game(env());
  headless_.advance(1000);
  game.hud().changeHUDfromGameToJournal();
  headless_.advance(1000);
  const double closeY = game.hud().element(Hud::Element::Close)->y;
  game.hud().changeHUDfromGameToMenu();  // moves started, then the app goes away mid-way
  // Set by hand to fix which state resume() has to reapply while the moves are still unfinished.
  hudstate = 1;
  game.resume();
  headless_.advance(1000);
  EXPECT_EQ(hudstate, 1);
  EXPECT_EQ(game.hud().element(Hud::Element::Close)->y, closeY);
  game.hud().changeHUDtoGame();
  headless_.advance(1000);
  game.resume();
  headless_.advance(1000);
  EXPECT_EQ(hudstate, 5);
}
