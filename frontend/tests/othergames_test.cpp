/*
 * Drives the cover carousel through headless taps and pointer moves, and checks the covers'
 * positions, scales and corners, the sounds logged and the pages a recording browser receives.
 * Globals such as myAppStore, isDesktop and isOtherGames2 are set before the scene is entered, and
 * loops pass through the main menu so that each case gets a newly built screen. Tests that need a
 * store page for every game register the scene again with kListed before entering it; the others
 * use the screen's own list.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "extra_scenes_fixture.h"
#include "frontend/credits.h"
#include "frontend/othergames.h"

using namespace wh;
using namespace wh::test;

namespace {

// A list whose every game has a page in every store, so that what opens can be told apart.
constexpr std::array<OtherGame, 7> kListed = {{
    {"One", "one", "apple:1", "amazon:1", "google:1"},
    {"Two", "two", "apple:2", "amazon:2", "google:2"},
    {"Three", "three", "apple:3", "amazon:3", "google:3"},
    {"Four", "four", "apple:4", "amazon:4", "google:4"},
    {"Five", "five", "apple:5", "amazon:5", "google:5"},
    {"Six", "six", "apple:6", "amazon:6", "google:6"},
    {"Seven", "seven", "apple:7", "amazon:7", "google:7"},
}};

// Design points inside the three touch areas, clear of the main-menu button.
constexpr eng::Point kLeft{100, 320}, kMiddle{480, 320}, kRight{900, 320};

}  // namespace

// index() counts from one and covers() from zero, so the middle cover is covers()[index() - 1].
class OtherGamesTest : public ExtraScenesFixture {
 protected:
  OtherGames& screen() { return current<OtherGames>(); }
  void tap(eng::Point p) { tapDesign(p.x, p.y); }
  // Taps an area and lets the move end.
  void move(eng::Point area, int times = 1) {
    // Each tap needs its own wait: a second one within 450 ms would be dropped and the index would
    // fall short of the requested steps.
    for (int i = 0; i < times; ++i) {
      tap(area);
      settle(OtherGames::kMoveTime);
    }
  }
  std::vector<double> coverXs() {
    std::vector<double> xs;
    for (const auto& c : screen().covers()) xs.push_back(c->x);
    return xs;
  }
};

TEST_F(OtherGamesTest, CoversStartAtTheFirstWithTheOthersLeaningAwayToItsRight) {
  playMusic({2, 3});
  go("othergames");
  EXPECT_EQ(currentSongList, (std::vector<int>{2, 3})) << "the screen changes no music";
  ASSERT_EQ(screen().covers().size(), 7u);
  EXPECT_EQ(screen().covers()[0]->path, "images/coverflow_lighthousekeeper.jpg");
  EXPECT_EQ(screen().covers()[6]->path, "images/coverflow_wrenhollow.jpg");

  // Beyond the nearest, each cover stands out by the one before's width on the screen plus 50.
  const double s = stager_->scale();
  // The opening layout depends on the stage scale. At a scale of 1 the covers would stand at 0,
  // 340, 494, 700, 1010, 1320 and 1630: 340 + 520 * 0.2 + 50 = 494, then 494 + 520 * 0.3 + 50 =
  // 700.
  const double xScales[] = {1, 0.2, 0.3, 0.5, 0.5, 0.5, 0.5};
  double x = 340;
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const eng::Image& c = *screen().covers()[size_t(i)];
    EXPECT_EQ(c.width, 520);
    EXPECT_EQ(c.height, 320);
    EXPECT_DOUBLE_EQ(c.xScale, xScales[i]);
    EXPECT_EQ(c.yScale, 1);
    if (i == 0) {
      EXPECT_EQ(c.x, 0);
      EXPECT_FALSE(c.corners.any());
      continue;
    }
    EXPECT_NEAR(c.x, x, 1e-9);
    x += 520 * xScales[i] * s + 50;
    EXPECT_EQ(c.corners.y4, -50);
    EXPECT_EQ(c.corners.y3, 100);
    EXPECT_EQ(c.corners.y1, 0);
    EXPECT_EQ(c.corners.y2, 0);
  }
}

TEST_F(OtherGamesTest, MovesInBothDirectionsPlaceTheCoversAroundTheMiddleOne) {
  go("othergames");
  // The steps run on from each other without a reset: 1 + 3 = 4, 4 - 2 = 2, 2 + 5 = 7, 7 - 6 = 1.
  // Unlike the opening layout, the resting places after a move ignore the scale: 340, 530 and 760
  // from the middle, then 340 more for each further cover.
  const struct {
    eng::Point area;
    int times;
    int index;
    std::vector<double> xs;
  } steps[] = {
      {kRight, 3, 4, {-760, -530, -340, 0, 340, 530, 760}},
      {kLeft, 2, 2, {-340, 0, 340, 530, 760, 1100, 1440}},
      {kRight, 5, 7, {-1780, -1440, -1100, -760, -530, -340, 0}},
      {kLeft, 6, 1, {0, 340, 530, 760, 1100, 1440, 1780}},
  };
  for (const auto& st : steps) {
    SCOPED_TRACE(st.index);
    move(st.area, st.times);
    ASSERT_EQ(screen().index(), st.index);
    const std::vector<double> xs = coverXs();
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], st.xs[i], 1e-9) << "cover " << i;
    for (size_t i = 0; i < xs.size(); ++i) {
      const eng::Image& c = *screen().covers()[i];
      // With index 4, cover 2 is the third game, so its distance is 1 and its scale 0.2. The
      // nearest neighbours are the narrowest.
      const int distance = std::abs(int(i) + 1 - st.index);
      EXPECT_DOUBLE_EQ(c.xScale, distance == 0 ? 1 : distance == 1 ? 0.2 : distance == 2 ? 0.3 : 0.5);
      // The lean is mirrored: covers on the left shift y1 and y2, covers on the right y4 and y3,
      // by the same -50 and 100. The middle one must have all four back at 0.
      const bool left = int(i) + 1 < st.index, right = int(i) + 1 > st.index;
      EXPECT_EQ(c.corners.y1, left ? -50 : 0) << "cover " << i;
      EXPECT_EQ(c.corners.y2, left ? 100 : 0) << "cover " << i;
      EXPECT_EQ(c.corners.y3, right ? 100 : 0) << "cover " << i;
      EXPECT_EQ(c.corners.y4, right ? -50 : 0) << "cover " << i;
    }
  }
}

TEST_F(OtherGamesTest, NoMovePastEitherEnd) {
  go("othergames");
  tap(kLeft);
  EXPECT_EQ(screen().index(), 1);
  // Read without settling, so a move that had started would still show here as busy 1.
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(coverXs()[0], 0);
  move(kRight, 6);
  const std::vector<double> before = coverXs();
  tap(kRight);
  EXPECT_EQ(screen().index(), 7);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(coverXs(), before);
}

TEST_F(OtherGamesTest, TapsDuringTheFirst450MsOfAMoveAreIgnoredAndALaterOneStartsFromWhereTheCoversAre) {
  go("othergames");
  tap(kRight);
  EXPECT_EQ(busy, 1);
  settle(300);
  tap(kRight);
  EXPECT_EQ(screen().index(), 2) << "input is locked";
  // 300 + 150 reaches exactly the 450 ms at which input is freed, while the covers are still
  // moving.
  settle(150);
  EXPECT_EQ(busy, 0) << "free again after 450 ms";
  const double midway = screen().covers()[0]->x;
  ASSERT_GT(midway, -340) << "the first cover is still on its way";
  tap(kRight);
  EXPECT_EQ(screen().index(), 3);
  // The tolerance leaves room for the little the new move may already have shifted the cover; a
  // jump to a resting place would exceed it.
  EXPECT_NEAR(screen().covers()[0]->x, midway, 40) << "no jump: the next move starts where the cover stands";
  settle(OtherGames::kMoveTime);
  // The interrupted move leaves no offset behind: the covers rest exactly where index 3 puts them.
  EXPECT_EQ(coverXs(), (std::vector<double>{-530, -340, 0, 340, 530, 760, 1100}));
}

TEST_F(OtherGamesTest, MiddleCoverOpensItsStorePageOnlyForTheThreeStores) {
  scenes().add("othergames", [] { return std::make_unique<OtherGames>(kListed); });
  const struct {
    const char* store;
    std::vector<std::string> opened;
  } cases[] = {
      {"apple", {"apple:3"}}, {"amazon", {"amazon:3"}}, {"google", {"google:3"}},
      {"none", {}},           {"", {}},                 {"Apple", {}},
  };
  // Store names must match exactly, so "Apple" opens nothing. An unknown store also keeps the
  // button silent.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.store);
    myAppStore = c.store;
    eng::RecordingBrowser recorder;
    setWebBrowser(&recorder);
    // Entering afresh puts the index back to 1, so two moves reach the third game, whose pages end
    // in 3.
    go("mainmenu");
    go("othergames");
    move(kRight, 2);
    audio_.clearLog();
    tap(kMiddle);
    EXPECT_EQ(recorder.opened(), c.opened);
    EXPECT_EQ(effects(), c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{"sfx_button"});
    EXPECT_EQ(screen().index(), 3) << "the middle area does not move the carousel";
  }
}

// The store alone decides the sound and the game's own entry decides the page, so a known store
// still sounds when the first game has no page there.
TEST_F(OtherGamesTest, GameWithoutAStorePageSoundsButOpensNothing) {
  myAppStore = "google";
  go("othergames");
  tap(kMiddle);
  EXPECT_EQ(effects(), std::vector<std::string>{"sfx_button"});
  EXPECT_TRUE(browser_.opened().empty());
}

TEST_F(OtherGamesTest, MainMenuButtonLeadsToTheMainMenuWithoutOpeningTheStorePageBelowIt) {
  // With kListed the first game has an Apple page, so a tap falling through to the middle area
  // would be recorded.
  scenes().add("othergames", [] { return std::make_unique<OtherGames>(kListed); });
  myAppStore = "apple";
  go("othergames");
  const OverButton* button = screen().mainMenuButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->picture->width, 428);
  EXPECT_EQ(button->picture->height, 60);
  audio_.clearLog();
  const eng::Point c = centre(*button->picture);
  headless_.tap(c.x, c.y);
  EXPECT_EQ(effects(), std::vector<std::string>{"sfx_button"});
  EXPECT_TRUE(browser_.opened().empty());
  EXPECT_EQ(button->over->alpha, 1);
  // The scene name changes as soon as the transition starts, so the outgoing button can still be
  // read without settling.
  EXPECT_EQ(stager_->lastScene(), "mainmenu");
}

TEST_F(OtherGamesTest, HeadingByPlatformAndWhetherTheScreenFollowsTheEnding) {
  const struct {
    bool desktop, afterEnding;
    const char* row;
    double width;
  } cases[] = {
      {true, false, "row 53", 900},
      {false, false, "row 18", 900},
      {true, true, "row 53", 650},
      {false, true, "row 18", 650},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.row) + (c.afterEnding ? " after the ending" : ""));
    isDesktop = c.desktop;
    isOtherGames2 = c.afterEnding;
    go("mainmenu");
    go("othergames");
    // Children: backdrop, covers, three touch areas, heading, then the main-menu button.
    const auto& heading = dynamic_cast<const eng::Text&>(*screen().group().child(5));
    // The heading is found by position: backdrop 0, covers 1, touch areas 2 to 4, heading 5.
    // Inserting a child before it makes the cast throw or picks another text.
    EXPECT_EQ(heading.text(), c.row);
    EXPECT_EQ(heading.style().wrapWidth, c.width);
    EXPECT_EQ(heading.tint.r, 0);
    EXPECT_EQ(heading.tint.g, 1);
    EXPECT_EQ(heading.tint.b, 1);
    EXPECT_EQ(screen().mainMenuButton() == nullptr, c.afterEnding);
  }
}

TEST_F(OtherGamesTest, AfterTheEndingTheCloseButtonLeadsToTheCredits) {
  isOtherGames2 = true;
  playMusic({1});
  stager_->changeScene("othergames", "fadetocolor");
  hud_->changeHUDfromGameToMap();
  settle();
  audio_.clearLog();
  tapElement(Hud::Element::Close);
  EXPECT_EQ(effects(), std::vector<std::string>{"sfx_button"});
  // Closing must clear the flag, otherwise a later visit would get the narrow heading and no
  // main-menu button.
  EXPECT_FALSE(isOtherGames2);
  EXPECT_EQ(hudstate, 4);
  EXPECT_EQ(stager_->lastScene(), "credits2");
  // The name is already credits2 above, but the current scene is checked only once the transition
  // has ended.
  settle();
  EXPECT_NE(dynamic_cast<Credits*>(stager_->currentScene()), nullptr);
}

// Both screens set a bracketed caption beside their button, shown in every language but English.
TEST_F(OtherGamesTest, CaptionsShowInEveryLanguageButEnglish) {
  const struct {
    const char* scene;
    // A function rather than a reference, because the button belongs to a screen that is rebuilt
    // for every language.
    std::function<const OverButton&()> button;
    const char* text;
  } screens[] = {
      {"credits2", [this]() -> const OverButton& { return current<Credits>().optionsButton(); },
       "(row 5)"},
      {"othergames",
       [this]() -> const OverButton& { return *current<OtherGames>().mainMenuButton(); },
       "(row 15)"},
  };
  for (const auto& s : screens) {
    for (const char* language : {"en", "de", "ar"}) {
      SCOPED_TRACE(std::string(s.scene) + " in " + language);
      userSettings[setting::kLanguage] = language;
      go("mainmenu");
      go(s.scene);
      const OverButton& b = s.button();
      EXPECT_EQ(b.caption->text(), s.text);
      EXPECT_EQ(b.caption->isVisible, std::string(language) != "en");
      // The caption starts 5 units right of the picture's edge: for a button 428 wide that is 214
      // + 5 = 219 from its centre.
      EXPECT_DOUBLE_EQ(b.caption->x, b.picture->x + b.picture->width / 2 + 5);
    }
  }
}

TEST_F(OtherGamesTest, MainMenuOverPictureFollowsThePointerOnDesktop) {
  go("othergames");
  const OverButton& button = *screen().mainMenuButton();
  const eng::Point inside = centre(*button.picture);
  headless_.mouseMove(inside.x, inside.y);
  headless_.frame();
  EXPECT_EQ(button.over->alpha, 1);
  // The middle of the design space lies clear of the button, so moving there must darken the over
  // picture again.
  const eng::Point above = onScreen(480, 320);
  headless_.mouseMove(above.x, above.y);
  headless_.frame();
  EXPECT_EQ(button.over->alpha, 0);
}
