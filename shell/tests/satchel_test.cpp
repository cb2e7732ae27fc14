/*
 * Checks how item names are read and how the satchel bar pages, redraws, selects and answers taps.
 * updateInventory changes the list at once and redraws the bar at once or after a delay, so the
 * tests compare inv with hud_->icons() at chosen moments. The fixture starts with an empty
 * inventory in a game scene, and the tests fill it as they need. Taps go through the headless
 * engine at real screen positions, so what lies under an icon or arrow takes part as well.
 */
#include <gtest/gtest.h>

#include "hud_fixture.h"
#include "shell/forwarders.h"
#include "shell/item_icon.h"
#include "shell/item_names.h"

using namespace wh;
using namespace wh::test;
using E = Hud::Element;

TEST(ItemNames, MarkersAndShownNames) {
  // A marker in stars holds the pop-up number, and a dollar sign after it makes the item special.
  // A number at the end of the name proper is dropped too: "broken pirate medallion 1 *22*" first
  // loses its marker, then the 1. A number elsewhere, as in "3-D glasses", stays.
  const struct {
    const char* name;
    const char* shown;
    int popUp;  // 0: none
    bool special;
  } cases[] = {
      {"sealed plastic bag *7*", "sealed plastic bag", 7, false},
      {"whaling harpoon base *6$*", "whaling harpoon base", 6, true},
      {"gravestone rubbing *23$*", "gravestone rubbing", 23, true},
      {"candy machine lever 1", "candy machine lever", 0, false},
      {"broken pirate medallion 1 *22*", "broken pirate medallion", 22, false},
      {"onion rings 2", "onion rings", 0, false},
      {"blank journal", "blank journal", 0, false},
      {"3-D glasses", "3-D glasses", 0, false},
      {"engine diagram *5*", "engine diagram", 5, false},
      {"odd *x*", "odd *x*", 0, false},  // no valid marker: shown as it stands
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shownName(c.name), c.shown);
    EXPECT_EQ(popUpNumber(c.name).value_or(0), c.popUp);
    EXPECT_EQ(isSpecialItem(c.name), c.special);
    EXPECT_EQ(iconModuleFor(c.name), c.special ? "invitem_special_" + std::to_string(c.popUp) : "invitem");
  }
}

class Satchel : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    build(kDesktop);
    go("wh_townsquare1");
    hud_->changeHUDtoGame();
    inv.clear();
    settle();
  }
  void fill(int n) {
    inv.clear();
    // Starts at row 2 because row 1 is the journal, which behaves differently when tapped: fill(3)
    // gives rows 2, 3 and 4.
    for (int i = 1; i <= n; ++i) inv.push_back(invName(i + 1));
  }
  // Gives the places of the showing icons, counted from 1, so the second page of twelve items
  // reads 7 to 12.
  std::vector<int> visible() const {
    std::vector<int> out;
    for (size_t i = 0; i < hud_->icons().size(); ++i)
      if (hud_->icons()[i]->group().alpha > 0) out.push_back(int(i) + 1);
    return out;
  }
  bool arrow(E e) const { return hud_->element(e)->alpha == 1; }
};

TEST_F(Satchel, PagesOfSixWithArrows) {
  const struct {
    int items;
    bool next;
  } cases[] = {{1, false}, {6, false}, {7, true}, {12, true}, {13, true}};
  for (const auto& c : cases) {
    fill(c.items);
    hud_->raiseInventory();
    EXPECT_EQ(arrow(E::NextArrow), c.next) << c.items;
    EXPECT_FALSE(arrow(E::PrevArrow));
    EXPECT_EQ(visible().size(), size_t(std::min(6, c.items)));
  }
}

TEST_F(Satchel, AppendingOpensOnTheLastPageWithTheNewIconPoppingIn) {
  // Pages count from 0. Eleven items plus one fill page 1 to its end, while twelve plus one start
  // page 2 with item 13 alone.
  const struct {
    int before;
    std::vector<int> shown;
    int page;
  } cases[] = {{6, {7}, 1}, {11, {7, 8, 9, 10, 11, 12}, 1}, {12, {13}, 2}, {0, {1}, 0}};
  for (const auto& c : cases) {
    fill(c.before);
    updateInventory(50, 0);
    // Long enough for the redraw to happen, short enough to catch the new icon before it reaches
    // full size.
    settle(100);
    EXPECT_TRUE(hud_->satchelOpen());
    EXPECT_EQ(hud_->inventoryPage(), c.page);
    EXPECT_EQ(arrow(E::PrevArrow), c.page > 0);
    EXPECT_LT(hud_->icons().back()->group().xScale, 1);  // springing in
    settle(2000);
    EXPECT_EQ(hud_->icons().back()->group().xScale, 1);
    EXPECT_EQ(visible(), c.shown) << c.before;
  }
  // "item 50" and its line break are eight characters, so this is the last line of the file.
  EXPECT_EQ(file("inventory.txt").substr(file("inventory.txt").size() - 8), "item 50\n");
}

TEST_F(Satchel, RemovingTheOnlyItemOfTheLastPageInPlace) {
  fill(7);
  hud_->raiseInventory();
  updateInventory(inv[6], 1, 5000);  // redraws at once, the delay is ignored
  EXPECT_EQ(hud_->icons().size(), 6u);
  // A removal in place does not turn the page: the six items left all sit on page 0, and the empty
  // page 1 stays open with only the arrow back.
  EXPECT_EQ(hud_->inventoryPage(), 1);
  EXPECT_TRUE(visible().empty());
  EXPECT_TRUE(arrow(E::PrevArrow));
  EXPECT_FALSE(arrow(E::NextArrow));
  EXPECT_TRUE(hud_->satchelOpen());
}

TEST_F(Satchel, RemoveAndCloseAndReplaceWaitForTheirDelay) {
  fill(3);
  hud_->raiseInventory();
  // The 0 asks for removal with the satchel closing afterwards; a 1 would remove in place and
  // ignore the delay.
  updateInventory(inv[1], 0, 500);
  EXPECT_EQ(inv.size(), 2u);                 // the list and the file change at once
  EXPECT_EQ(hud_->icons().size(), 3u);       // the bar only after the delay
  settle(600);
  EXPECT_EQ(hud_->icons().size(), 2u);
  EXPECT_FALSE(hud_->satchelOpen());
  updateInventory(inv[1], "replacement *5*", 300);
  EXPECT_EQ(inv[1], "replacement *5*");
  settle(400);
  EXPECT_EQ(hud_->icons()[1]->name(), "replacement *5*");
  EXPECT_EQ(hud_->icons()[1]->badge->alpha, 1);
  EXPECT_FALSE(hud_->satchelOpen());  // a replacement does not open the satchel
  // A name that is not in the list removes nothing.
  updateInventory("not there", 0);
  settle(100);
  EXPECT_EQ(inv.size(), 2u);
}

TEST_F(Satchel, OverlappingDelayedRedrawsEachWorkFromTheListOfTheirMoment) {
  fill(2);
  // Item 60 is due at 1000 ms and item 61 at 200, but both join the list at once. The earlier
  // redraw therefore already shows four icons, and the later one draws the same four again instead
  // of adding a fifth or dropping item 61.
  updateInventory(60, 1000);
  updateInventory(61, 200);
  settle(300);
  EXPECT_EQ(hud_->icons().size(), 4u);
  settle(1000);
  EXPECT_EQ(hud_->icons().size(), 4u);
  EXPECT_EQ(hud_->icons().back()->name(), "item 61");
}

TEST_F(Satchel, SelectionCases) {
  inv = {"blank journal", "sealed plastic bag *7*", "engine diagram *5*", "item 40"};
  hud_->raiseInventory();
  settle();
  // Taps the icon's own place on the screen and lets everything finish, so the next tap does not
  // meet a lock or a moving bar.
  auto tapIcon = [&](int i) {
    auto& icon = *hud_->icons()[size_t(i)];
    const eng::Point c = icon.group().localToContent({0, 0});
    headless_.tap(c.x, c.y);
    settle();
  };
  tapIcon(0);  // no journal page yet: selected like any item
  EXPECT_EQ(currentInv, "blank journal");
  tapIcon(0);
  EXPECT_EQ(currentInv, "");
  tapIcon(1);
  EXPECT_EQ(currentInv, "sealed plastic bag *7*");
  EXPECT_EQ(currentInventoryPop, "inventorypop_7");
  EXPECT_EQ(hudstate, 3);
  tapIcon(2);  // another pop-up item: the open one is cleaned up and replaced
  EXPECT_EQ(Counted::cleanUps, 1);
  EXPECT_EQ(currentInventoryPop, "inventorypop_5");
  tapIcon(3);  // an ordinary item leaves the pop-up and the state alone
  EXPECT_EQ(currentInv, "item 40");
  EXPECT_EQ(currentInventoryPop, "inventorypop_5");
  EXPECT_EQ(hudstate, 3);
  tapIcon(3);  // tapped again: deselected, the pop-up stays
  EXPECT_EQ(currentInv, "");
  EXPECT_EQ(currentInventoryPop, "inventorypop_5");
  tapIcon(2);  // the same pop-up item again: selected, not reopened
  EXPECT_EQ(currentInv, "engine diagram *5*");
  EXPECT_EQ(Counted::cleanUps, 1);
  // With a page unlocked the journal no longer acts as an ordinary item: the tap opens it and
  // leaves nothing selected.
  unlockedJournalPages = {"page1"};
  tapIcon(0);
  EXPECT_EQ(stager_->lastScene(), "journal_page1");
  EXPECT_EQ(hudstate, 1);
  EXPECT_EQ(currentInv, "");
}

TEST_F(Satchel, IconTapNeverReachesTheBarBelowEvenWhileInputIsLocked) {
  inv = {"item 40"};
  hud_->raiseInventory();
  settle();
  // Something has to be selected first, or a deselect by the bar would leave no trace.
  hud_->selectItem("item 40", {eng::Phase::Began});
  const InputLock held = InputLock::take();
  const eng::Point c = hud_->icons()[0]->group().localToContent({0, 0});
  headless_.tap(c.x, c.y);
  EXPECT_EQ(currentInv, "item 40");  // the bar's deselect did not run
}

// The fixture's bar picture is narrower than the arrows' spacing, as the "@3x" pictures are at
// multiplier 3: what lies under an arrow is the scene, not the bar.
TEST_F(Satchel, ArrowTapsTurnThePageAndNeverReachTheSceneBeneath) {
  scenes().add("wh_testroom", [] { return std::make_unique<Room>(); });
  go("wh_testroom");
  // The counter is static and may hold taps from earlier tests.
  Room::taps = 0;
  fill(7);
  hud_->raiseInventory();
  settle();
  ASSERT_TRUE(arrow(E::NextArrow));
  tapElement(E::NextArrow);
  EXPECT_EQ(hud_->inventoryPage(), 1);
  EXPECT_EQ(Room::taps, 0);
  ASSERT_TRUE(arrow(E::PrevArrow));
  {
    const InputLock held = InputLock::take();  // locked: the arrow does nothing, and still keeps the touch
    tapElement(E::PrevArrow);
  }
  EXPECT_EQ(hud_->inventoryPage(), 1);
  EXPECT_EQ(Room::taps, 0);
  tapElement(E::PrevArrow);
  EXPECT_EQ(hud_->inventoryPage(), 0);
  EXPECT_EQ(Room::taps, 0);
  ASSERT_FALSE(arrow(E::PrevArrow));
  tapElement(E::PrevArrow);  // a hidden arrow is no obstacle
  EXPECT_EQ(Room::taps, 1);
}

TEST_F(Satchel, SpecialIconShowsItsSecondPictureOnceTheFlagIsSet) {
  inv = {"whaling harpoon base *6$*"};
  hud_->raiseInventory();
  auto& group = hud_->icons()[0]->group();
  // Child 0 is the first picture and child 3 the second; they trade places through their alpha, so
  // both are present from the start.
  EXPECT_EQ(group.child(0)->alpha, 1);
  EXPECT_EQ(group.child(3)->alpha, 0);
  gameData[386] = true;
  updateInventoryItemIcon("whaling harpoon base *6$*");
  EXPECT_EQ(group.child(0)->alpha, 0);
  EXPECT_EQ(group.child(3)->alpha, 1);
  // Rebuilds the icons, so the reference taken above must not be used from here on; the next line
  // fetches the new group.
  hud_->setInventoryItems();
  EXPECT_EQ(hud_->icons()[0]->group().child(3)->alpha, 1);  // built after: at once
}

TEST_F(Satchel, ASpecialMarkerWithNoIconModuleDrawsTheOrdinaryIcon) {
  // The name would lead to invitem_special_99. As there is no such module, the item still has to
  // appear, with the badge its pop-up number calls for.
  inv = {"strange thing *99$*"};
  hud_->raiseInventory();
  ASSERT_EQ(hud_->icons().size(), 1u);
  EXPECT_EQ(hud_->icons()[0]->badge->alpha, 1);
}

TEST_F(Satchel, IconFrameIsTheFirstMatchingRow) {
  inv = {invName(33), "no such item"};
  hud_->raiseInventory();
  // The frame is the item's row in the name table, and a name found in no row gets frame 1.
  EXPECT_EQ(static_cast<eng::Sprite&>(*hud_->icons()[0]->group().child(0)).sheetFrame(), 33);
  EXPECT_EQ(static_cast<eng::Sprite&>(*hud_->icons()[1]->group().child(0)).sheetFrame(), 1);
}

TEST_F(Satchel, BarTimingFollowsTheMultiplier) {
  const double M = m();
  hud_->raiseInventory();
  // The slide lasts 150 + 50 * M ms, so 250 ms at a multiplier of 2. The bar is looked at 20 ms
  // before the end and 20 ms after it.
  settle(150 + 50 * M - 20);
  EXPECT_NE(hud_->inventoryGroup->y, -56 * M);
  settle(40);
  EXPECT_EQ(hud_->inventoryGroup->y, -56 * M);
}
