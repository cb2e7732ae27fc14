/*
 * Checks what noting a journal page does to the saved lists, the satchel, the book animation, the
 * badge and the input lock, and how the page buttons turn pages in the journal and the
 * instructions. The fixture puts a HUD with three items over a town scene, and a spy collects the
 * names of the sounds asked for. The animation tests call takeNote, read the clock at once and
 * then step to fixed offsets from that moment. The game's state lives in globals such as inv,
 * unlockedJournalPages, userSettings and busy, so table-driven tests set what a case depends on
 * before running it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/audio/headless_audio.h"
#include "hud_fixture.h"
#include "shell/forwarders.h"
#include "shell/item_icon.h"
#include "shell/sound.h"

using namespace wh;
using namespace wh::test;
using E = Hud::Element;

namespace {

// Records every sound the game asks for; none of them exists, so nothing plays.
struct SoundSpy {
  // Declared before the audio, whose callback writes into it, so it is built first and destroyed
  // last.
  std::vector<std::string> asked;
  // The callback captures this, so a spy must stay where it was built. The empty optional it
  // returns means that no source was found for the name.
  eng::HeadlessAudio audio{[this](std::string_view name, eng::SoundKind) {
    asked.emplace_back(name);
    return std::optional<eng::SoundSource>{};
  }};
  SoundSpy() { setUpSound(&audio); }
  // The destructor body runs before the members are destroyed, so the shell lets go of the audio
  // while it still exists.
  ~SoundSpy() { setUpSound(nullptr); }
  long count(std::string_view name) const { return std::count(asked.begin(), asked.end(), name); }
};

// A journal page scene that records the turns the page buttons ask of it.
class PageScene : public Scene {
 public:
  // Static, because the scenes are built by a factory and owned elsewhere, so a test has no
  // instance to ask. It outlives each test and has to be cleared before use.
  static inline std::vector<std::pair<char, int>> turns;
  void goToNextJournalPage(int page) override { turns.push_back({'>', page}); }
  void goToPrevJournalPage(int page) override { turns.push_back({'<', page}); }

 protected:
  void build(eng::Group& g) override { eng::newRect(&g, 0, 0, 10, 10); }
};

}  // namespace

class JournalEntry : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    start(kDesktop);
  }
  // Can be called again within a test to rebuild everything for another screen, as the badge
  // layout test does after SetUp has built the desktop one.
  void start(const ScreenSize& s) {
    build(s);
    uitext.assign(55, "interface row");
    // Row 10, counted from zero, is the text the badge has to show.
    uitext[10] = "New journal entry!";
    go("wh_townsquare1");
    hud_->changeHUDtoGame();
    settle();
    inv = {invName(1), invName(2), invName(3)};
  }
  // The book and the pen are found by their order in the group: child 0 is the book, child 1 the
  // pen. A change to that order in the HUD breaks the cast here.
  eng::Sprite& book() { return static_cast<eng::Sprite&>(*hud_->bookGroup->child(0)); }
  eng::DisplayObject& pen() { return *hud_->bookGroup->child(1); }
  // Pieces in child order: 0 the left cap, 1 the right cap, 2 the middle, 3 the text.
  eng::DisplayObject& badgePiece(size_t i) { return *hud_->entryBadgeGroup->child(i); }
  eng::Group& icon(size_t i) { return hud_->icons().at(i)->group(); }
  // Every icon shows exactly when it lies in the bar's page window, and at full size.
  bool iconsSettled() {
    const double W = deviceWidth, M = m();
    for (const auto& ic : hud_->icons()) {
      const eng::Group& g = ic->group();
      // The window is 260 * M wide. The journal icon's place on the first page, W / 2 - 120 * M,
      // lies inside it.
      const bool inWindow = g.x >= W / 2 - 137 * M && g.x <= W / 2 + 123 * M;
      if (g.alpha != (inWindow ? 1 : 0) || g.xScale != 1 || g.yScale != 1) return false;
    }
    return true;
  }
  std::vector<std::string> lines(const std::string& name) const { return split(file(name), "\n"); }

  // As a member it is installed before SetUp builds the HUD and removed only after TearDown, so
  // sounds asked for during either are caught too.
  SoundSpy sounds_;
};

TEST_F(JournalEntry, WhatTakeNoteChangesForNewKnownAndReplayedPages) {
  using Pages = std::vector<std::string>;
  // Wherever the entry plays, the position equals the number of unlocked pages, not the place of
  // the noted page: page1 noted again in {page1, page3} gives 2. The one case that does not play
  // must leave list, files, selection and satchel untouched.
  const struct {
    const char* what;
    Pages before;
    const char* page;
    bool again;
    Pages after;
    int position;  // slot 6 afterwards; 0: left as it was (1)
    bool plays;
  } cases[] = {
      {"the first page", {}, "page2", false, {"page2"}, 1, true},
      {"a new page goes to the end", {"page3", "page1"}, "page8", false, {"page3", "page1", "page8"}, 3, true},
      {"an unlocked page without again: nothing at all", {"page1", "page3"}, "page1", false, {"page1", "page3"}, 0, false},
      {"page 1 noted again", {"page1", "page3"}, "page1", true, {"page1", "page3"}, 2, true},
      {"again for a page not yet unlocked", {"page3"}, "page1", true, {"page3", "page1"}, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before may have left the satchel open, which would spoil the satchelOpen check for
    // a case that must not open it.
    hud_->lowerInventory();
    settle();
    unlockedJournalPages = c.before;
    userSettings[setting::kJournalPagePosition] = "1";
    // With both files gone, their existence afterwards tells whether this very case wrote them.
    std::filesystem::remove(dir_ / "journalpages.txt");
    std::filesystem::remove(dir_ / "userdata.txt");
    // An item is selected beforehand so that clearing the selection can be told from leaving it
    // alone.
    currentInv = invName(2);
    sounds_.asked.clear();

    hud_->takeNote(c.page, c.again);

    EXPECT_EQ(unlockedJournalPages, c.after);
    // Checked before any time passes: the lock has to be taken inside takeNote itself, not by a
    // later step of the animation.
    EXPECT_EQ(busy, c.plays ? 1 : 0);
    EXPECT_EQ(hud_->satchelOpen(), c.plays);
    EXPECT_EQ(sounds_.count("sfx_journalentry"), c.plays ? 1 : 0);
    EXPECT_EQ(currentInv, c.plays ? "" : invName(2));
    // The page list is written only when it grows, while the settings are written whenever the
    // entry plays. Noting page1 again therefore saves userdata.txt but no journalpages.txt.
    const bool isNew = std::find(c.before.begin(), c.before.end(), c.page) == c.before.end();
    EXPECT_EQ(exists("journalpages.txt"), isNew);
    if (isNew) {
      EXPECT_EQ(lines("journalpages.txt"), c.after);
    }
    if (c.plays) {
      // A fatal check, because the next line indexes into the list. Index 5 is slot 6 counted from
      // one.
      ASSERT_EQ(lines("userdata.txt").size(), 8u);
      EXPECT_EQ(lines("userdata.txt")[5], std::to_string(c.position));
      EXPECT_EQ(userSettings[setting::kJournalPagePosition].integer(), c.position);
    } else {
      EXPECT_FALSE(exists("userdata.txt"));
      EXPECT_EQ(userSettings[setting::kJournalPagePosition], "1");
      EXPECT_EQ(hud_->bookGroup->child(0)->alpha, 0);
    }
    // Longer than the whole run, badge included, so the next case starts with nothing still
    // moving.
    settle(10000);
    EXPECT_EQ(busy, 0);
  }
}

TEST_F(JournalEntry, TimelineOfBookPenIconAndBadge) {
  const double W = deviceWidth, H = deviceHeight, M = m();
  const double x0 = W / 2 - 40 * M, y0 = H - 135 * M;
  // Positions reached through interpolation carry rounding errors, so they are compared with a
  // small tolerance.
  auto near = [](double a, double b) { return std::abs(a - b) < 1e-3; };
  // Times are milliseconds after takeNote and have to ascend, since the loop below only moves the
  // clock forward. Neighbouring entries close in on a switch from both sides: locked at 4580 and
  // free at 4620 pins the release to about 4600.
  const struct {
    double t;
    const char* what;
    std::function<bool()> holds;
  } checkpoints[] = {
      {0, "the book waits below the satchel, input locked",
       [&] {
         return near(book().x, W / 2 - 150 * M) && near(book().y, H + 14 * M) && book().xScale == 0.5 &&
                book().rotation == -20 && book().alpha == 0 && busy == 1 && hud_->satchelOpen();
       }},
      {250, "the journal icon still shows", [&] { return icon(0).alpha == 1; }},
      {1000, "the book has risen and opens; the journal icon is hidden",
       [&] {
         return near(book().x, W / 2 - 140 * M) && near(book().y, H - 38 * M) && book().rotation == 0 &&
                book().xScale == 1 && book().alpha == 1 && book().sequence() == "open" && icon(0).alpha == 0;
       }},
      {1250, "the pen is not there yet", [&] { return pen().alpha == 0; }},
      {1500, "the pen has faded in", [&] { return pen().alpha == 1; }},
      {2200, "the first stroke ended with a return to the left and down",
       [&] { return near(pen().x, x0 - 5 * M) && near(pen().y, y0 + 5 * M) && near(pen().rotation, 0); }},
      {3600, "the book closes; the pen has gone from the last stroke's end",
       [&] {
         // H - 155 * M is y0 - 20 * M, so the pen stops 15 * M to the right of and 20 * M above
         // the point (x0, y0). It is left there, and the next run starts from that place.
         return book().sequence() == "close" && pen().alpha == 0 && near(pen().x, x0 + 15 * M) &&
                near(pen().y, H - 155 * M) && pen().rotation == 0 && busy == 1;
       }},
      {4200, "the icon waits at half size while the book flies",
       [&] {
         // The flight goes from W / 2 - 140 * M to W / 2 - 130 * M. Asking only for a value
         // strictly between them shows that it is under way without fixing its easing.
         return icon(0).xScale == 0.5 && icon(0).alpha == 0 && book().x > W / 2 - 140 * M &&
                book().x < W / 2 - 130 * M && busy == 1;
       }},
      {4580, "still locked", [&] { return busy == 1; }},
      {4620, "the book is in the satchel and input is free",
       [&] {
         return near(book().x, W / 2 - 130 * M) && near(book().y, H - 14 * M) && book().rotation == -20 &&
                near(book().xScale, 0.1) && book().alpha == 0 && icon(0).alpha == 1 && busy == 0;
       }},
      {4780, "the badge has not begun to show", [&] { return hud_->entryBadgeGroup->alpha == 0; }},
      {6000, "the badge has dropped into place and the icon has grown back",
       [&] {
         return hud_->entryBadgeGroup->alpha == 1 && hud_->entryBadgeGroup->y == 0 && icon(0).xScale == 1;
       }},
      {8700, "the badge still shows", [&] { return hud_->entryBadgeGroup->alpha == 1; }},
      {9300, "the badge has faded out", [&] { return hud_->entryBadgeGroup->alpha == 0; }},
  };
  hud_->takeNote("page5");
  // Read right after the call, so the offsets count from the start of the animation.
  const double t0 = now();
  for (const auto& c : checkpoints) {
    // A failed check does not end the loop, so one run reports every checkpoint that is off.
    until(t0, c.t);
    EXPECT_TRUE(c.holds()) << c.t << " ms: " << c.what;
  }
  // Afterwards the satchel is open on its first page, the journal icon in place, nothing selected.
  EXPECT_TRUE(hud_->satchelOpen());
  EXPECT_EQ(hud_->inventoryPage(), 0);
  EXPECT_DOUBLE_EQ(icon(0).x, W / 2 - 120 * M);
  EXPECT_TRUE(iconsSettled());
  EXPECT_EQ(currentInv, "");
}

TEST_F(JournalEntry, ALaterRunStartsThePenWhereTheLastOneLeftIt) {
  const double W = deviceWidth, H = deviceHeight, M = m();
  hud_->takeNote("page5");
  settle(10000);
  // page5 is already unlocked by the first run; without the second argument this call would do
  // nothing.
  hud_->takeNote("page5", true);
  const double t0 = now();
  // The pen does not move before 1500 ms, so at 1450 it still shows where the first run left it.
  until(t0, 1450);
  EXPECT_DOUBLE_EQ(pen().x, W / 2 - 40 * M + 15 * M);
  EXPECT_DOUBLE_EQ(pen().y, H - 155 * M);
  until(t0, 1550);  // halfway through the first move, from there
  // The move goes from H - 155 * M to H - 144 * M, so halfway is H - 149.5 * M. Had the pen been
  // put back to a fixed start, the middle would lie elsewhere.
  EXPECT_NEAR(pen().y, (H - 155 * M + H - 135 * M - 9 * M) / 2, 1);
  settle(10000);
  EXPECT_EQ(busy, 0);
}

// A scene's delayed inventory change can redraw the bar, destroying every icon, while the book
// is in the air: input is still given back at 4600 ms, and the redrawn row is left as drawn.
TEST_F(JournalEntry, InputComesBackWhenTheBarIsRedrawnDuringTheAnimation) {
  const struct {
    const char* what;
    // Six items fill the first page, so one more lands on the second, and the redraw opens the bar
    // there, away from the journal icon.
    int items;
    // Mostly 0, since the redraw's own delay places it in the animation. A removal in place
    // redraws at once whatever its delay, so that case has to wait here until 2500 ms instead.
    double at;  // ms after takeNote
    // The forms of updateInventory used here: a row number appends that item, a name with 0
    // removes it and closes the satchel, a name with 1 removes it in place, and two names replace
    // the first by the second.
    std::function<void()> change;
    size_t iconsAfter;
  } cases[] = {
      {"an item added, shown 2000 ms later", 3, 0, [] { updateInventory(5, 2000); }, 4},
      {"an item added to the second page before the icon hides", 6, 0, [] { updateInventory(9, 200); }, 7},
      {"an item added to the second page after it hid", 6, 0, [] { updateInventory(9, 1000); }, 7},
      {"the journal's neighbour replaced during the flight", 3, 0, [] { updateInventory(invName(2), invName(9), 4200); }, 3},
      {"an item removed and the satchel closed", 3, 0, [] { updateInventory(invName(3), 0, 1000); }, 2},
      {"an item removed in place, at once", 3, 2500, [] { updateInventory(invName(3), 1); }, 2},
      {"a redraw as the icon fades back in", 3, 0, [] { updateInventory(invName(2), invName(9), 4450); }, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hud_->lowerInventory();
    settle();
    // The case before changed the list, so it is built anew from row 1, the journal, up to the
    // wanted length.
    inv.clear();
    for (int i = 1; i <= c.items; ++i) inv.push_back(invName(i));
    // From the second case on page2 is already unlocked, so the second argument is needed for the
    // animation to run.
    hud_->takeNote("page2", true);
    const double t0 = now();
    until(t0, c.at);
    c.change();
    // These two moments enclose 4600 ms, so the lock must come back on time, neither early with
    // the redraw nor late.
    until(t0, 4580);
    EXPECT_EQ(busy, 1);
    until(t0, 4620);
    EXPECT_EQ(busy, 0);
    // Runs past the end of the badge, so a late step that touched a destroyed icon or released the
    // lock again would show up here.
    settle(6000);
    EXPECT_EQ(busy, 0);
    EXPECT_EQ(hud_->icons().size(), c.iconsAfter);
    EXPECT_TRUE(iconsSettled());
    // Input really is free: the satchel answers.
    const bool open = hud_->satchelOpen();
    // A tap that is ignored would leave the satchel as it was, so a changed state shows that the
    // lock is gone in practice and not only in the counter.
    tapElement(E::Satchel);
    EXPECT_NE(hud_->satchelOpen(), open);
  }
}

TEST_F(JournalEntry, AnEmptyInventoryStillRunsAndGivesInputBack) {
  inv.clear();
  saveInventory();
  hud_->takeNote("page6");
  const double t0 = now();
  EXPECT_EQ(busy, 1);
  // The icon steps have nothing to act on here, yet the lock has to come back at the same time and
  // the badge still has to appear.
  EXPECT_TRUE(hud_->icons().empty());
  until(t0, 4620);
  EXPECT_EQ(busy, 0);
  until(t0, 6000);
  EXPECT_EQ(hud_->entryBadgeGroup->alpha, 1);
  EXPECT_EQ(unlockedJournalPages, std::vector<std::string>{"page6"});
}

TEST_F(JournalEntry, BadgeLayoutAndWhatHidesIt) {
  start(kTablet);
  const double W = deviceWidth, H = deviceHeight, B = bottomInset, M = m();
  // Set before takeNote, because the badge's text is made anew for an entry and takes the font of
  // that moment.
  myFont = "native";
  hud_->takeNote("page4");
  // At 6000 ms the badge has finished its drop and has not begun to fade, so its pieces can be
  // measured at rest.
  settle(6000);
  // Fatal, since the cast below relies on the fourth piece being there.
  ASSERT_EQ(hud_->entryBadgeGroup->numChildren(), 4u);
  auto& text = static_cast<eng::Text&>(badgePiece(3));
  EXPECT_EQ(text.text(), "New journal entry!");
  EXPECT_EQ(text.style().font, "native");
  EXPECT_DOUBLE_EQ(text.style().size, 16 * M);
  EXPECT_EQ(text.anchorX, 0);
  EXPECT_EQ(text.anchorY, 0);
  EXPECT_DOUBLE_EQ(text.x, W / 2 - 120 * M);
  EXPECT_DOUBLE_EQ(text.y, H - B - 92 * M);
  auto& left = badgePiece(0);
  auto& right = badgePiece(1);
  auto& middle = badgePiece(2);
  EXPECT_DOUBLE_EQ(left.x, W / 2 - 130 * M);
  // The right cap follows the measured width of the text, so a longer translation widens the badge
  // instead of running out of it.
  EXPECT_DOUBLE_EQ(right.x, text.x + text.width + 15 * M);
  // The middle fills the gap between the caps exactly.
  EXPECT_DOUBLE_EQ(middle.x - middle.width / 2, left.x + left.width / 2);
  EXPECT_DOUBLE_EQ(middle.x + middle.width / 2, right.x - right.width / 2);
  for (auto* piece : {&left, &right, &middle}) {
    EXPECT_DOUBLE_EQ(piece->y, H - B - 80 * M);
    EXPECT_EQ(piece->alpha, 1);
  }

  // Clearing the selection fades the badge over 200 ms.
  hud_->deselectItem();
  settle(250);
  EXPECT_EQ(hud_->entryBadgeGroup->alpha, 0);

  // Lowering the satchel stops the badge's drop and fades it out; the next entry starts the
  // badge over with a fresh text.
  hud_->takeNote("page4", true);
  const double t0 = now();
  // The badge is still dropping at this moment: it starts after 4780 ms and rests by 6000.
  until(t0, 4900);
  hud_->lowerInventory();
  // Read at the moment of lowering. The same value 250 ms later shows that the drop was cancelled
  // and did not run on beneath the fade.
  const double stoppedAt = hud_->entryBadgeGroup->y;
  settle(250);
  EXPECT_EQ(hud_->entryBadgeGroup->alpha, 0);
  EXPECT_EQ(hud_->entryBadgeGroup->y, stoppedAt);
  // The second entry replaced the first one's pieces; adding to them would have given eight.
  EXPECT_EQ(hud_->entryBadgeGroup->numChildren(), 4u);
}

TEST_F(JournalEntry, PageButtonsDimAtTheFirstAndLastPage) {
  using Pages = std::vector<std::string>;
  const Pages three = {"page4", "page1", "page9"};
  // The position counts places in the unlocked list, not page numbers: with {page4, page1, page9},
  // position 3 is the end. A single page is first and last at once, so both buttons are dim. The
  // last case has a list of three pages, yet the instructions go on to page 7, so the list must
  // not matter there.
  const struct {
    const char* what;
    bool instructions;
    Pages pages;
    // Holds a number or a text, since a position read back from the settings file arrives as text
    // and has to count the same.
    Value position;  // slot 6, or the instructions page
    double prev, next;
  } cases[] = {
      {"a journal with one page", false, {"page4"}, 1, 0.5, 0.5},
      {"first of three", false, three, 1, 0.5, 1},
      {"second of three", false, three, 2, 1, 1},
      {"last of three, read back as text", false, three, "3", 1, 0.5},
      {"instructions page 1", true, {}, 1, 0.5, 1},
      {"instructions page 4", true, {}, 4, 1, 1},
      {"instructions page 7", true, three, 7, 1, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    isInstructions = c.instructions;
    unlockedJournalPages = c.pages;
    if (c.instructions) currentInstructionsPage = c.position.integer();
    else userSettings[setting::kJournalPagePosition] = c.position;
    hud_->changeHUDfromGameToJournal();
    EXPECT_EQ(hud_->prevPageButton->alpha, c.prev);
    EXPECT_EQ(hud_->nextPageButton->alpha, c.next);
  }
}

TEST_F(JournalEntry, JournalPageButtonsTurnThePageAndSaveThePosition) {
  for (const char* n : {"journal_page3", "journal_page8", "journal_page5"})
    scenes().add(n, [] { return std::make_unique<PageScene>(); });
  PageScene::turns.clear();
  // Kept in the order of unlocking, which is the order of turning: after page 3 comes page 8, then
  // page 5.
  unlockedJournalPages = {"page3", "page8", "page5"};
  userSettings[setting::kJournalPagePosition] = "1";  // as read back from the file
  go("journal_page3", "fade");
  hud_->changeHUDfromGameToJournal();
  settle();
  using Turns = std::vector<std::pair<char, int>>;

  tapElement(E::Prev);  // dimmed on the first page
  EXPECT_TRUE(PageScene::turns.empty());

  // The button lets the touch go on to what lies below it.
  bool below = false;
  const eng::DisplayObject* next = hud_->element(E::Next);
  auto under = eng::newRect(nullptr, next->x, next->y, 10, 10);
  under->onTouch = [&](const eng::TouchEvent&) { return below = true; };
  // The new rectangle was drawn on top, so the HUD is brought forward again; otherwise the touch
  // would reach the rectangle before the button.
  hud_->localGroup->toFront();
  tapElement(E::Next);
  // Removed before the next taps, which land on the same spot.
  under->removeSelf();
  EXPECT_TRUE(below);
  // The scene is handed the page number, 8, while the file gets the place in the list, 2.
  EXPECT_EQ(PageScene::turns, (Turns{{'>', 8}}));
  EXPECT_EQ(sounds_.count("sfx_singlepageturn"), 1);
  EXPECT_EQ(lines("userdata.txt").at(5), "2");
  EXPECT_EQ(hud_->prevPageButton->alpha, 1);
  EXPECT_EQ(hud_->nextPageButton->alpha, 1);

  tapElement(E::Next);
  EXPECT_EQ(hud_->nextPageButton->alpha, 0.5);
  tapElement(E::Next);  // dimmed on the last page
  InputLock held = InputLock::take();
  tapElement(E::Prev);  // input locked
  held.release();
  tapElement(E::Prev);
  // Three turns from five taps: the one on the dimmed Next and the one under the lock leave no
  // trace. The position went 1, 2, 3 and back to 2.
  EXPECT_EQ(PageScene::turns, (Turns{{'>', 8}, {'>', 5}, {'<', 8}}));
  EXPECT_EQ(lines("userdata.txt").at(5), "2");

  // The journal reopens at the page last shown.
  tapElement(E::Close);
  settle();
  hud_->raiseInventory();
  settle();
  hud_->selectItem(invName(1), {eng::Phase::Began});
  settle();
  // The saved position 2 leads to the second entry of the list, page8.
  EXPECT_EQ(stager_->lastScene(), "journal_page8");
}

TEST_F(JournalEntry, InstructionsPageButtonsChangeThePageScene) {
  for (int i = 1; i <= 7; ++i)
    scenes().add("instructions_page" + std::to_string(i), [] { return std::make_unique<Counted>(); });
  isInstructions = true;
  currentInstructionsPage = 1;
  go("instructions_page1", "fadetocolor");
  hud_->changeHUDfromGameToJournal();
  settle();

  tapElement(E::Prev);  // dimmed on page 1
  settle();
  EXPECT_EQ(stager_->lastScene(), "instructions_page1");
  tapElement(E::Next);
  tapElement(E::Next);  // while the fade holds input: ignored
  settle();
  EXPECT_EQ(currentInstructionsPage, 2);
  EXPECT_EQ(stager_->lastScene(), "instructions_page2");
  // Five of the six taps go from page 2 to page 7; the sixth meets the dimmed button and must not
  // go past the end.
  for (int i = 0; i < 6; ++i) {
    tapElement(E::Next);
    settle();
  }
  EXPECT_EQ(currentInstructionsPage, 7);
  EXPECT_EQ(stager_->lastScene(), "instructions_page7");
  EXPECT_EQ(hud_->nextPageButton->alpha, 0.5);
  tapElement(E::Prev);
  settle();
  EXPECT_EQ(stager_->lastScene(), "instructions_page6");
  // One turn to page 2, five more to page 7 and one back make seven. The ignored taps, two on
  // dimmed buttons before the last turn back and one during the fade, make no sound.
  EXPECT_EQ(sounds_.count("sfx_singlepageturn"), 7);
}
