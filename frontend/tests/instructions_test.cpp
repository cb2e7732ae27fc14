/*
 * Walks through the instruction pages on the headless clock, using both direct scene changes and
 * taps on the display's page buttons. Page content is read by child position from the current
 * scene, and paging is checked through the shared page number, the last scene name and the dimming
 * of the two buttons. Tests that turn several pages let each transition settle before the next tap
 * that should count.
 */
#include <gtest/gtest.h>

#include "extra_scenes_fixture.h"
#include "frontend/instructions.h"

using namespace wh;
using namespace wh::test;
using E = Hud::Element;

class InstructionsTest : public ExtraScenesFixture {
 protected:
  // Children of a page: the picture, then the masked group of the band and the text.
  const eng::Image& picture() { return dynamic_cast<const eng::Image&>(*page().group().child(0)); }
  // The accessors rely on the order in which a page adds its children. A child of another type
  // makes the reference cast throw std::bad_cast, which fails the test.
  eng::Group& textGroup() { return dynamic_cast<eng::Group&>(*page().group().child(1)); }
  const eng::Shape& band() { return dynamic_cast<const eng::Shape&>(*textGroup().child(0)); }
  const eng::Text& text() { return dynamic_cast<const eng::Text&>(*textGroup().child(1)); }
  InstructionsPage& page() { return current<InstructionsPage>(); }

  // The menu is shown first with the display in its menu state, as when a player opens the
  // instructions. Each settle() lets the transition finish before the next step.
  void openFromTheMainMenu() {
    go("mainmenu");
    hud_->changeHUDfromGameToMenu();
    settle();
    openInstructions();
    settle();
  }
  double prevAlpha() const { return hud_->prevPageButton->alpha; }
  double nextAlpha() const { return hud_->nextPageButton->alpha; }
};

// The picture numbers skip 6, so page 6 shows instructions_page7.jpg and page 7 shows
// instructions_page8.jpg. The rows skip 37 and 46 in the same way, and each click row is its touch
// row plus 9.
TEST_F(InstructionsTest, EachPageShowsItsPictureAndTheTouchOrClickRowOfItsPlatform) {
  const struct {
    const char* picture;
    int touchRow, clickRow;
  } pages[] = {
      {"images/instructions_page1.jpg", 32, 41}, {"images/instructions_page2.jpg", 33, 42},
      {"images/instructions_page3.jpg", 34, 43}, {"images/instructions_page4.jpg", 35, 44},
      {"images/instructions_page5.jpg", 36, 45}, {"images/instructions_page7.jpg", 38, 47},
      {"images/instructions_page8.jpg", 39, 48},
  };
  for (const bool desktop : {true, false}) {
    isDesktop = desktop;
    for (int n = 1; n <= 7; ++n) {
      SCOPED_TRACE(std::string(desktop ? "desktop" : "mobile") + " page " + std::to_string(n));
      const auto& p = pages[n - 1];
      go(instructionsScene(n));
      EXPECT_EQ(page().page(), n);
      EXPECT_EQ(picture().path, p.picture);
      EXPECT_EQ(text().text(), "row " + std::to_string(desktop ? p.clickRow : p.touchRow));
    }
  }
}

TEST_F(InstructionsTest, TextStandsOnAMaskedBandAsTallAsTheTextPlus20) {
  go("instructions_page1");
  const double shortHeight = text().height;
  ASSERT_TRUE(textGroup().mask.has_value());
  EXPECT_EQ(textGroup().mask->image, "images/instructions_mask.jpg");
  EXPECT_EQ(textGroup().mask->x, 480);
  EXPECT_EQ(textGroup().mask->y, 320);
  EXPECT_EQ(band().width, 1440);
  EXPECT_DOUBLE_EQ(band().height, shortHeight + 20);
  EXPECT_EQ(band().y, 34);
  EXPECT_EQ(band().anchorY, 0);
  EXPECT_DOUBLE_EQ(band().alpha, 0.6);
  EXPECT_EQ(text().y, 39);
  EXPECT_EQ(text().style().wrapWidth, 700);

  // A longer text (another language) makes the band taller.
  uitext[41 - 1] = std::string(600, 'x') + " " + std::string(600, 'y');
  // Row 41 is the desktop text of page 1. Visiting page 2 in between makes page 1 open anew with
  // the longer row.
  go("instructions_page2");
  go("instructions_page1");
  EXPECT_GT(text().height, shortHeight);
  EXPECT_DOUBLE_EQ(band().height, text().height + 20);
}

TEST_F(InstructionsTest, PageButtonsTurnThePagesAndAreDimmedAndInactiveAtTheEnds) {
  openFromTheMainMenu();
  EXPECT_EQ(hudstate, 1);
  EXPECT_TRUE(isInstructions);
  EXPECT_EQ(stager_->lastScene(), "instructions_page1");
  EXPECT_EQ(prevAlpha(), 0.5);
  EXPECT_EQ(nextAlpha(), 1);

  audio_.clearLog();
  // The first page is already showing, so this tap must neither change the number nor play a
  // sound.
  tapElement(E::Prev);
  settle();
  EXPECT_EQ(currentInstructionsPage, 1) << "a dimmed button does nothing";
  EXPECT_TRUE(effects().empty());

  for (int n = 2; n <= 7; ++n) {
    SCOPED_TRACE(n);
    audio_.clearLog();
    tapElement(E::Next);
    EXPECT_EQ(effects(), std::vector<std::string>{"sfx_singlepageturn"});
    EXPECT_EQ(currentInstructionsPage, n);
    // The scene name changes as soon as the transition starts, so it is checked before settle();
    // the page object itself is checked after it.
    EXPECT_EQ(stager_->lastScene(), instructionsScene(n));
    EXPECT_EQ(prevAlpha(), 1);
    EXPECT_EQ(nextAlpha(), n == 7 ? 0.5 : 1);
    // The fade holds the input lock: a second tap meanwhile is ignored.
    tapElement(E::Next);
    EXPECT_EQ(currentInstructionsPage, n);
    settle();
    EXPECT_EQ(page().page(), n);
  }

  // Already on page 7, so Next leaves the number alone, and Prev then leads to 6 and lights Next
  // again.
  tapElement(E::Next);
  settle();
  EXPECT_EQ(currentInstructionsPage, 7);
  tapElement(E::Prev);
  EXPECT_EQ(currentInstructionsPage, 6);
  EXPECT_EQ(stager_->lastScene(), "instructions_page6");
  EXPECT_EQ(nextAlpha(), 1);
}

TEST_F(InstructionsTest, CloseButtonReturnsToTheMainMenuAndTheNextOpeningStartsAtPageOne) {
  openFromTheMainMenu();
  tapElement(E::Next);
  settle();
  tapElement(E::Next);
  settle();
  // Being on page 3 at closing is what makes the later check for page 1 meaningful.
  ASSERT_EQ(currentInstructionsPage, 3);

  audio_.clearLog();
  tapElement(E::Close);
  EXPECT_EQ(effects(), std::vector<std::string>{"sfx_button"});
  EXPECT_FALSE(isInstructions);
  EXPECT_EQ(hudstate, 4);
  EXPECT_EQ(stager_->lastScene(), "mainmenu");
  settle();

  openInstructions();
  settle();
  EXPECT_EQ(currentInstructionsPage, 1);
  EXPECT_EQ(stager_->lastScene(), "instructions_page1");
  EXPECT_EQ(prevAlpha(), 0.5);
}

TEST_F(InstructionsTest, ResumingRefreshesTheDimmingFromTheCurrentPage) {
  openFromTheMainMenu();
  for (int i = 0; i < 6; ++i) {
    tapElement(E::Next);
    settle();
  }
  // Six taps have led to page 7. Both buttons are now set to a wrong state by hand, so only
  // resumeState() can bring back the dimmed Next.
  hud_->prevPageButton->alpha = hud_->nextPageButton->alpha = 1;
  hud_->resumeState();
  EXPECT_EQ(prevAlpha(), 1);
  EXPECT_EQ(nextAlpha(), 0.5);
}

TEST_F(InstructionsTest, DimmedButtonsAtTheFirstAndLastPageTurnNothing) {
  openFromTheMainMenu();
  audio_.clearLog();
  tapElement(E::Prev);
  settle();
  EXPECT_EQ(currentInstructionsPage, 1);
  // Six taps reach page 7, and the last two fall on the dimmed button.
  for (int i = 0; i < 8; ++i) {
    tapElement(E::Next);
    settle();
  }
  EXPECT_EQ(currentInstructionsPage, 7);
  EXPECT_EQ(stager_->lastScene(), "instructions_page7");
}
