// The journal as the player uses it: opened from the satchel, turned with the heads-up display's
// page buttons, closed back to the place it was opened from.
#include "journal_fixture.h"

using namespace wh;
using namespace wh::test;
using E = Hud::Element;
using Pages = std::vector<std::string>;

namespace {
constexpr int kCabinet = 13, kPillar = 3, kTopFloorWall = 11, kBanner = 89;

void setClues(bool cabinet, bool pillar, bool wall, bool banner) {
  gameData[kCabinet] = cabinet;
  gameData[kPillar] = pillar;
  gameData[kTopFloorWall] = wall;
  gameData[kBanner] = banner;
}
}  // namespace

class JournalPages : public JournalFixture {};

TEST_F(JournalPages, PageOneFollowsItsFourClues) {
  const struct {
    bool cabinet, pillar, wall, banner;
    const char* left;
    const char* right;
  } cases[] = {
      {true, false, false, false, "a", "a"},   // the closed cabinet alone
      {false, false, false, true, "h", "b"},   // the windmill banner alone
      {true, true, false, true, "b", "b"},     {true, false, true, false, "c", "a"},
      {false, true, false, false, "d", "a"},   {false, true, true, true, "e", "b"},
      {false, false, true, false, "f", "a"},   {true, true, true, true, "g", "b"},
      {false, false, false, false, "h", "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.left) + c.right);
    setClues(c.cabinet, c.pillar, c.wall, c.banner);
    const journal::Spread s = journal::spreadOf("page1");
    EXPECT_EQ(s.left, std::string("images/journal_page1_left_") + c.left + ".jpg");
    EXPECT_EQ(s.right, std::string("images/journal_page1_right_") + c.right + ".jpg");
  }
  const journal::Spread ten = journal::spreadOf("page10");
  EXPECT_EQ(ten.left, "images/journal_page10_left.jpg");
  EXPECT_EQ(ten.right, "images/journal_page10_right.jpg");
}

TEST_F(JournalPages, OpensOnTheSavedPositionWithTheSpreadOnTheSpine) {
  bootWith({"page3", "page7"}, 2);
  openJournal();
  EXPECT_EQ(scene(), "journal_page7");
  EXPECT_EQ(hudstate, 1);
  EXPECT_EQ(sounds("sfx_button"), 1);
  const eng::Group& g = page().group();
  // Background first, centred and full screen, then the left page and the right page.
  expectFullScreen(*g.child(0), "images/journal_bg.jpg");
  const auto pages = pagesOf(g);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].picture, "images/journal_page7_left.jpg");
  EXPECT_EQ(pages[1].picture, "images/journal_page7_right.jpg");
  for (size_t i = 0; i < 2; ++i) {
    const auto& pic = static_cast<const eng::Image&>(*g.child(i + 1));
    EXPECT_EQ(pic.width, 394);
    EXPECT_EQ(pic.height, 612);
    EXPECT_EQ(pic.anchorY, 1);
    EXPECT_EQ(pic.x, 480);
    EXPECT_EQ(pic.y, 627);
  }
  // The left page covers x 86..480, the right one 480..874.
  EXPECT_EQ(pages[0].anchorX, 1);
  EXPECT_EQ(pages[1].anchorX, 0);
  // Outside a turn the page runs nothing, and its cleanUp has nothing to stop.
  EXPECT_EQ(page().curl(), nullptr);
  page().cleanUp();
  EXPECT_EQ(busy, 0);
}

TEST_F(JournalPages, WithOnePageBothButtonsAreDimmedAndOnlyCloseWorks) {
  bootWith({"page5"}, 1);
  openJournal();
  EXPECT_EQ(hud().prevPageButton->alpha, 0.5);
  EXPECT_EQ(hud().nextPageButton->alpha, 0.5);
  tapHud(E::Next);
  tapHud(E::Prev);
  settle();
  EXPECT_EQ(scene(), "journal_page5");
  EXPECT_EQ(page().curl(), nullptr);
  EXPECT_EQ(sounds("sfx_singlepageturn"), 0);
  EXPECT_EQ(journalPosition(), 1);

  tapHud(E::Close);
  settle();
  EXPECT_EQ(scene(), kLocation);
  EXPECT_EQ(hudstate, 5);
  EXPECT_EQ(sounds("sfx_button"), 2);  // opening and closing
}

// Pages stand in the order they were found: page 1 need not come first, and the previous-page
// button leads from page 1 to a page found before it.
TEST_F(JournalPages, TurnsBothWaysThroughTheListAndClosesToTheReturnScene) {
  bootWith({"page4", "page1", "page9"}, 2);
  setClues(false, true, false, false);
  openJournal();
  EXPECT_EQ(scene(), "journal_page1");
  EXPECT_EQ(pagesOf(page().group())[0].picture, "images/journal_page1_left_d.jpg");

  tapHud(E::Prev);
  EXPECT_EQ(journalPosition(), 1);
  EXPECT_EQ(page().curl()->turn(), journal::Turn::Backward);
  settle();
  EXPECT_EQ(scene(), "journal_page4");
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(hud().prevPageButton->alpha, 0.5);

  tapHud(E::Next);
  settle();
  tapHud(E::Next);
  settle();
  EXPECT_EQ(scene(), "journal_page9");
  EXPECT_EQ(journalPosition(), 3);
  EXPECT_EQ(hud().nextPageButton->alpha, 0.5);
  EXPECT_EQ(sounds("sfx_singlepageturn"), 3);
  EXPECT_EQ(split(file("userdata.txt"), "\n").at(5), "3");

  // No page of the journal became the return scene or the scene to continue in.
  EXPECT_EQ(returnScene, kLocation);
  EXPECT_EQ(userSettings[setting::kContinueScene], kLocation);
  tapHud(E::Close);
  settle();
  EXPECT_EQ(scene(), kLocation);
  EXPECT_EQ(hudstate, 5);
}

// A turn onto page 1 carries the variant pictures chosen when it starts, and the page scene it
// changes to builds the same spread where the curl left it.
TEST_F(JournalPages, ATurnOntoPageOneCarriesItsVariantPictures) {
  for (const bool forward : {true, false}) {
    SCOPED_TRACE(forward ? "forward" : "backward");
    bootWith(forward ? Pages{"page6", "page1"} : Pages{"page1", "page6"}, forward ? 1 : 2);
    setClues(true, false, true, true);
    openJournal();
    ASSERT_EQ(scene(), "journal_page6");
    pressHud(forward ? E::Next : E::Prev);
    const journal::PageCurl* curl = page().curl();
    ASSERT_NE(curl, nullptr);
    const journal::PageCurl::Layers layers = curl->layers();
    EXPECT_EQ(layers.leafPicture->path,
              forward ? "images/journal_page1_left_c.jpg" : "images/journal_page1_right_b.jpg");
    EXPECT_EQ(layers.targetPage->path,
              forward ? "images/journal_page1_right_b.jpg" : "images/journal_page1_left_c.jpg");
    while (curl->running()) headless_.frame();
    // Where the curl came to rest: the leaf's picture exactly over its page, in the scene that
    // still shows it.
    const eng::Image& onLeaf = *layers.leafPicture;
    const eng::Point corner = onLeaf.localToContent({onLeaf.left(), onLeaf.top() + onLeaf.height});
    const eng::Point expected = page().group().localToContent({forward ? 86.0 : 480.0, 627});
    EXPECT_NEAR(corner.x, expected.x, 1e-6);
    EXPECT_NEAR(corner.y, expected.y, 1e-6);
    settle();
    ASSERT_EQ(scene(), "journal_page1");
    const auto built = pagesOf(page().group());
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[0].picture, "images/journal_page1_left_c.jpg");
    EXPECT_EQ(built[1].picture, "images/journal_page1_right_b.jpg");
    EXPECT_EQ(layers.targetPage->x, 480);
    EXPECT_EQ(layers.targetPage->y, 627);
    EXPECT_EQ(layers.targetPage->anchorX, forward ? 0 : 1);
  }
}

// Seeing a further windmill clue replays the new-entry animation and moves the journal to the
// last page of the list, which shows the new clue when page 1 is that page.
TEST_F(JournalPages, AFurtherClueReopensTheJournalOnTheLastPage) {
  const struct {
    Pages pages;
    const char* opens;
  } cases[] = {{{"page1", "page3"}, "journal_page3"}, {{"page3", "page1"}, "journal_page1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opens);
    bootWith(c.pages, 1);
    setClues(true, false, false, false);
    gameData[kPillar] = true;  // the basement pillar, seen now
    hud().takeNote("page1", true);
    settle(6000);
    EXPECT_EQ(unlockedJournalPages, c.pages);
    EXPECT_EQ(journalPosition(), 2);
    openJournal();
    EXPECT_EQ(scene(), c.opens);
    if (scene() == "journal_page1") {
      EXPECT_EQ(pagesOf(page().group())[0].picture, "images/journal_page1_left_b.jpg");
    }
    tapHud(E::Close);
    settle();
  }
}

TEST_F(JournalPages, ClosingOrRestartingKeepsThePagePosition) {
  bootWith({"page2", "page8", "page10"}, 1);
  openJournal();
  tapHud(E::Next);
  settle();
  ASSERT_EQ(scene(), "journal_page8");
  tapHud(E::Close);
  settle();
  openJournal();
  EXPECT_EQ(scene(), "journal_page8");
  tapHud(E::Close);
  settle();

  boot();  // the game starts again from its files
  EXPECT_EQ(journalPosition(), 2);
  openJournal();
  EXPECT_EQ(scene(), "journal_page8");
  EXPECT_EQ(hud().prevPageButton->alpha, 1);
  EXPECT_EQ(hud().nextPageButton->alpha, 1);
}

// Input is locked for the 1050 ms of a turn: the page buttons, the close button and the satchel
// do nothing, and the turn ends where it was going.
TEST_F(JournalPages, NoTapDuringATurnHasAnyEffect) {
  bootWith({"page2", "page3", "page4"}, 1);
  openJournal();
  pressHud(E::Next);
  const double start = eng::engine().now();  // the frame in which the turn started
  ASSERT_NE(page().curl(), nullptr);
  EXPECT_EQ(busy, 1);
  const long turnSounds = sounds("sfx_singlepageturn"), buttonSounds = sounds("sfx_button");
  for (E e : {E::Next, E::Prev, E::Close, E::Next}) {
    tapHud(e);
    headless_.advance(150);
  }
  while (eng::engine().now() < start + 1030) headless_.frame();
  EXPECT_EQ(scene(), "journal_page2");
  EXPECT_EQ(journalPosition(), 2);
  EXPECT_EQ(sounds("sfx_singlepageturn"), turnSounds);
  EXPECT_EQ(sounds("sfx_button"), buttonSounds);
  EXPECT_EQ(hudstate, 1);
  EXPECT_EQ(busy, 1);
  headless_.frame();  // 1050 ms: the turn ends and the next page is asked for
  EXPECT_EQ(scene(), "journal_page3");
  headless_.frame();
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(page().id(), "page3");
  // Afterwards the buttons answer again.
  tapHud(E::Next);
  settle();
  EXPECT_EQ(scene(), "journal_page4");
}

TEST_F(JournalPages, EveryPageIdHasItsScene) {
  for (int n = 1; n <= kJournalPages; ++n) {
    const std::string name = "journal_page" + std::to_string(n);
    auto s = scenes().create(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(static_cast<journal::JournalPage&>(*s).id(), "page" + std::to_string(n));
  }
}
