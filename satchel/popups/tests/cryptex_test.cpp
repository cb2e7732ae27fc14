// The cryptex: strips, the clue gate, the check after building, the card and the doubloon.
#include <array>

#include "satchel/popups/popup_ids.h"
#include "satchel/popups/tests/popup_fixture.h"

namespace wh::popups {
namespace {

// Takes the cryptex from its locked strips to the last thing inside it. Strip positions, the found
// card and the open state are put into the slots before the game enters the room; taps at the
// column centres then turn strips or, once it is open, take the contents. Opening needs both the
// combination and the found card, and is checked when the pop-up has been built and again after a
// turn. The strips have to be brought into view with showStrips() before turn() can reach them.
constexpr std::array<int, 5> kSolution = {1, 2, 2, 4, 1};
// The columns stand 128 apart around the centre; strip n is at index n - 1, so strip 5 is tapped
// at x 256.
constexpr std::array<double, 5> kColumnX = {-256, -128, 0, 128, 256};
// The strip view stands at y -70 and its columns at y -60 of it.
constexpr double kColumnY = -130;

class Cryptex : public test::PopUpFixture {
 protected:
  static std::function<void()> strips(std::array<int, 5> at, bool cardFound) {
    // The values are captured by copy, because start() runs the closure after this function has
    // returned.
    return [at, cardFound] {
      // Strip 1 is kept in the slot after the base and strip 5 in the fifth after it.
      for (int i = 0; i < 5; ++i) gameData[kCryptexStripBase + 1 + i] = at[size_t(i)];
      gameData[slot::kEmbossedCardTaken] = cardFound;
    };
  }
  void showStrips() {
    // The first tap on the closed cryptex only fades the strip view in; no strip turns.
    tapPop(0, 0);
    advance(400);
    ASSERT_EQ(part("strips").alpha, 1);
    ASSERT_EQ(busy, 0);
  }
  void turn(int strip) {
    tapPop(kColumnX[size_t(strip - 1)], kColumnY);
    // Waits out a whole turn, including the longer way round from the last symbol to the first.
    advance(600);
  }
  // Two slots record the opening, and both must have reached the progress file.
  bool isOpen() { return savedSlot(slot::kCryptexOpen) == "true" && savedSlot(slot::kCryptexOpenToo) == "true"; }
  bool hintOpen() { return removedHints[size_t(hint::kCryptex - 1)] == 1; }
};

TEST_F(Cryptex, TheRightCombinationCountsOnlyOnceTheEmbossedCardIsFound) {
  start({item::kCryptex}, strips(kSolution, false));
  open(item::kCryptex);
  EXPECT_EQ(part("closed").alpha, 1);
  EXPECT_EQ(part("strips").alpha, 0);
  showStrips();
  EXPECT_FALSE(isOpen());
  // A full turn of a strip brings it back to the combination: still nothing.
  for (int i = 0; i < 5; ++i) turn(1);
  // Five turns lead from 1 through 2, 3, 4 and 0 back to 1.
  EXPECT_EQ(gameData[kCryptexStripBase + 1], 1);
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(starts("wh_sfx_unlock"), 0);
  EXPECT_EQ(busy, 0);
  close();

  // The card is found at the candy machine; the next opening opens the cryptex by itself.
  gameData[slot::kEmbossedCardTaken] = true;
  // The slot and the item are set by hand, so the save and the raising of the bar that normal play
  // would bring are made here too.
  saveGameData();
  inv.push_back(invName(item::kEmbossedCard));
  hud().raiseInventory();
  advance(400);
  const std::string clockBefore = gameData[slot::kClock].text();
  tapItem(item::kCryptex);
  // tapItem() is used because the wait in open() would run past the moment of interest: still shut
  // at 1030 ms, open by 1130 ms without another tap.
  advance(1030);
  EXPECT_FALSE(isOpen());
  advance(100);
  EXPECT_TRUE(isOpen());
  // The card served as the clue and is used up by the opening.
  EXPECT_EQ(slotOf(item::kEmbossedCard), -1);
  EXPECT_FALSE(hintOpen());
  EXPECT_NE(gameData[slot::kClock].text(), clockBefore);
  EXPECT_EQ(starts("wh_sfx_unlock"), 1);
  advance(1300);
  EXPECT_EQ(starts("wh_sfx_opencryptex"), 1);
  EXPECT_EQ(part("cryptex_businesscard").alpha, 1);
  expectLockHeldFor(1700, 150);
  EXPECT_EQ(part("closed").x, 100);
  EXPECT_EQ(part("closed").y, -100);
  EXPECT_EQ(part("cryptex_top").x, -160);
  EXPECT_EQ(part("cryptex_topshadow").y, 45);
  EXPECT_EQ(part("strips").alpha, 0);
}

TEST_F(Cryptex, EachStripCyclesThroughFiveSymbolsAndJumpsBackToTheSameOne) {
  start({item::kCryptex}, strips({0, 0, 3, 0, 0}, false));
  open(item::kCryptex);
  eng::DisplayObject& strip = part("cryptex_strip3");
  // Each symbol is 128 high and position 0 sits at -320, so position 3 gives 64.
  EXPECT_EQ(strip.y, -320 + 3 * 128);
  showStrips();
  const int clicks = starts(sfx::kClick);  // the satchel's own click for the selection
  // Starting from 3, the strip passes 4 and wraps to 0, so these five turns cover the jump and end
  // where they began.
  for (int expected : {4, 0, 1, 2, 3}) {
    tapPop(kColumnX[2], kColumnY);
    EXPECT_GT(busy, 0);
    // The new position is saved at the tap, while the strip is still moving.
    EXPECT_EQ(savedSlot(kCryptexStripBase + 3), std::to_string(expected));
    if (expected == 0) {
      advance(450);
      EXPECT_GT(strip.y, 192);  // on its way down to 320, which shows what -320 shows
    }
    // The wrapping turn has already had 450 ms, so 150 more gives it the same 600 as the others.
    advance(expected == 0 ? 150 : 600);
    EXPECT_EQ(busy, 0);
    EXPECT_EQ(strip.y, -320 + 128 * expected);
  }
  EXPECT_EQ(starts(sfx::kClick) - clicks, 5);
  // The other strips never moved.
  EXPECT_EQ(part("cryptex_strip2").y, -320);
}

TEST_F(Cryptex, TurningTheLastStripIntoPlaceOpensIt) {
  // Only the fifth strip is off, at 0 where 1 is needed, so the check made on opening fails and a
  // single turn completes the combination.
  start({item::kEmbossedCard, item::kCryptex}, strips({1, 2, 2, 4, 0}, true));
  open(item::kCryptex);
  EXPECT_FALSE(isOpen());
  showStrips();
  turn(5);
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(inv, (std::vector<std::string>{invName(item::kCryptex)}));
  advance(3200);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(part("cryptex_businesscard").alpha, 1);
}

TEST_F(Cryptex, OpenedItGivesTheCardThenTheDoubloonAndNeverTurnsAStripAgain) {
  start({item::kCryptex, 1}, [] {
    // strips() only returns a closure; the second pair of parentheses runs it here.
    strips(kSolution, true)();
    gameData[slot::kCryptexOpen] = true;
    gameData[slot::kCryptexOpenToo] = true;
  });
  open(item::kCryptex);
  // Reopened open: nothing plays, the clock stays.
  EXPECT_EQ(part("closed").x, 100);
  EXPECT_EQ(part("cryptex_top").x, -160);
  EXPECT_EQ(part("cryptex_businesscard").alpha, 1);
  // The doubloon stays hidden as long as the card lies on top of the contents.
  EXPECT_EQ(part("cryptex_doubloon").alpha, 0);
  EXPECT_EQ(starts("wh_sfx_unlock") + starts("wh_sfx_opencryptex"), 0);
  EXPECT_EQ(gameData[slot::kClock], "5:00");
  EXPECT_EQ(busy, 0);
  const int clicks = starts(sfx::kClick);

  // A tap where the fifth column was takes the card.
  tapPop(kColumnX[4], kColumnY);
  EXPECT_EQ(savedSlot(slot::kFancyCardTaken), "true");
  EXPECT_EQ(banner(), text::kTakeFancyCard);
  EXPECT_EQ(part("cryptex_businesscard").alpha, 0);
  EXPECT_EQ(inv.back(), invName(item::kFancyCard));
  EXPECT_EQ(starts(sfx::kTakeItem), 1);
  // The doubloon comes into view between 700 and 850 ms after the card is taken, and then rolls
  // under the lock.
  advance(700);
  EXPECT_EQ(part("cryptex_doubloon").alpha, 0);
  advance(150);
  EXPECT_EQ(part("cryptex_doubloon").alpha, 1);
  EXPECT_EQ(starts("wh_sfx_rolldoubloon"), 1);
  expectLockHeldFor(2280);
  const eng::DisplayObject& d = part("cryptex_doubloon");
  EXPECT_EQ(d.x, -40);
  EXPECT_EQ(d.y, 120);
  // One full turn backwards; the angle is left at -360 and not set back to 0.
  EXPECT_EQ(d.rotation, -360);
  EXPECT_EQ(d.corners.x1, -10);
  EXPECT_EQ(d.corners.x4, -10);
  EXPECT_EQ(d.corners.x2, 0);

  // Then where the first column was: the doubloon takes the cryptex's place in the satchel.
  tapPop(kColumnX[0], kColumnY);
  EXPECT_EQ(savedSlot(slot::kDoubloonTaken), "true");
  EXPECT_EQ(banner(), text::kTakeDoubloon);
  EXPECT_EQ(part("cryptex_doubloon").alpha, 0);
  EXPECT_EQ(busy, 0);
  // The doubloon takes slot 0 from the cryptex, while the card taken earlier was added at the end.
  EXPECT_EQ(inv, (std::vector<std::string>{invName(item::kGoldDoubloon), invName(1), invName(item::kFancyCard)}));
  clearBanner();
  tapPop(0, 0);
  EXPECT_EQ(banner(), 0);
  // The taps fell where columns 1 and 5 had been, yet neither the positions nor the click count
  // changed.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(gameData[kCryptexStripBase + i], kSolution[size_t(i - 1)]);
  EXPECT_EQ(starts(sfx::kClick), clicks);
}

TEST_F(Cryptex, ReopenedWithTheDoubloonLyingOut) {
  start({item::kCryptex}, [] {
    // The strips are not set to the combination here: the saved open state alone decides what is
    // shown.
    gameData[slot::kCryptexOpen] = true;
    gameData[slot::kCryptexOpenToo] = true;
    gameData[slot::kFancyCardTaken] = true;
  });
  open(item::kCryptex);
  const eng::DisplayObject& d = part("cryptex_doubloon");
  EXPECT_EQ(d.alpha, 1);
  EXPECT_EQ(d.x, -40);
  EXPECT_EQ(d.y, 120);
  EXPECT_EQ(d.corners.x1, -10);
  EXPECT_EQ(part("cryptex_businesscard").alpha, 0);
}

TEST_F(Cryptex, AStripPositionOutsideItsFiveSymbolsIsReadAsOneOfThem) {
  start({item::kCryptex}, [] {
    // 7 is read as 2 and -1 as 4. A plain remainder would leave -1 negative, so the wrap has to
    // cover values below zero as well.
    gameData[kCryptexStripBase + 1] = 7;
    gameData[kCryptexStripBase + 2] = -1;
  });
  open(item::kCryptex);
  EXPECT_EQ(part("cryptex_strip1").y, -320 + 2 * 128);
  EXPECT_EQ(part("cryptex_strip2").y, -320 + 4 * 128);
  showStrips();
  turn(1);
  // The turn counts on from the corrected 2, so 3 is saved and the out-of-range 7 is gone from the
  // file.
  EXPECT_EQ(savedSlot(kCryptexStripBase + 1), "3");
  EXPECT_EQ(part("cryptex_strip1").y, -320 + 3 * 128);
}

}  // namespace
}  // namespace wh::popups
