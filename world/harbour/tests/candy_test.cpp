// The candy shop played as a player would: the owner's and the counter's rules over every hour
// and stage, the street door and its key, the jellybean counter's keypad with its gates, stored
// digits and close button, the candy machine's levers, the kitchen's and the office's
// overlapping hotspots, and restarts in the middle of the timed steps.
#include "world/harbour/candy.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "shell/slot_table.h"
#include "world/harbour/tests/harbour_fixture.h"

namespace wh::test {
namespace {

namespace cs = harbour::candy;
using cs::At;

// Turns a spot from the candy shop's header into the engine's point type, so the tests can touch
// the named spots instead of repeating coordinates.
eng::Point p(At a) { return {a.x, a.y}; }

// Every test starts at 5:30, outside hour 6. A test that needs the owner away, the street door
// locked or the kitchen open has to write gameData[2] itself, and does so before entering the
// scene concerned.
class CandyShop : public HarbourPlace {
 protected:
  CandyShop() : HarbourPlace(TownSetup{.neighbours = {"wh_boatrental_exterior"}, .afterTheBell = true}) {}
  void SetUp() override {
    // The clock is written after the base set-up, so 5:30 stands whatever the base left in the
    // slot.
    HarbourPlace::SetUp();
    gameData[2] = "5:30";
  }
  // The digit sprites of the counter's display (small) and the panel's (large), by position.
  std::vector<eng::Sprite*> digits(const std::string& sheet) {
    // The order of the result is the order of the walk through the scene's tree. shown() relies on
    // it to read the digits from left to right.
    std::vector<eng::Sprite*> out;
    collect(group(), "images/wh_imagesheet_jellybeannumbers_" + sheet + ".png", out);
    return out;
  }
  // Walks the tree depth first and appends to out, so a nested group's sprites land at that
  // group's place among its siblings. The pointers are borrowed from the scene and must not be
  // used after it changes.
  static void collect(eng::Group& g, const std::string& path, std::vector<eng::Sprite*>& out) {
    for (const auto& c : g.children()) {
      // The kind is tested before the cast: static_cast checks nothing itself, and reading sheet()
      // from a child of another kind would be undefined.
      if (c->kind() == eng::Kind::Sprite && static_cast<eng::Sprite&>(*c).sheet().path == path)
        out.push_back(static_cast<eng::Sprite*>(c.get()));
      if (c->kind() == eng::Kind::Group) collect(static_cast<eng::Group&>(*c), path, out);
    }
  }
  // What a display shows: the digit at each shown position, "-" where nothing shows.
  std::string shown(const std::string& sheet) {
    std::string out;
    // The remainder folds frame 10 onto the digit 0, while frames 1 to 9 read as themselves. A
    // cleared display, with one visible zero and two hidden positions, therefore reads "0--".
    for (auto* d : digits(sheet)) out += d->alpha > 0 ? std::to_string(d->sheetFrame() % 10) : "-";
    return out;
  }

  // Leaves the keypad panel up, with the clock in hour 6. At that hour the counter answers with
  // its own scene even before the counter talk, so no talk has to be heard first. It does not work
  // once the talk is heard and the counter is open, because the drawer comes up instead. A failed
  // ASSERT here ends only this helper, not the test that called it.
  void openCounter() {
    gameData[2] = "6:10";
    enter(cs::scene::kFloor);
    tap(p(cs::floor::kCounter));
    ASSERT_EQ(scene(), cs::scene::kCounter);
    tap(p(cs::counter::kCounterSpot), 600);
  }
  // Keys are numbered from 1 and the spots from 0, so key 7 is kKeySpots[6]. Key 10 is the zero
  // key; k must stay within 1 to 10.
  void key(int k, double settleMs = 300) { tap(p(cs::counter::kKeySpots[size_t(k - 1)]), settleMs); }
  // The 800 ms after each key outlasts the reset that follows a wrong code, so input is free again
  // on return. It is shorter than the opening after a right code, and callers wait on for that.
  void keys(const std::vector<int>& ks) {
    for (int k : ks) key(k, 800);
  }
  // Sets the two story slots only and gives no items. Tests that check the receipt or the plans
  // being taken away give those items separately.
  void gates(bool receipt, bool plans) {
    gameData[slot::kComputerReceiptPrinted] = receipt;
    gameData[slot::kJellybeanPlansRead] = plans;
  }
  std::string clock() const { return gameData[2].text(); }
};

// ----- the rules, whole -----

TEST(CandyRules, TheOwnerAnswersByHourStageAndItem) {
  // The rows call the rule function directly, without a scene. Together they fix its precedence:
  // hour 6 beats the key, and the key beats the stage. In the second row the key is selected at
  // stage 2 during hour 6, and the response is still empty.
  struct Case {
    int hour, stage;
    bool key, lollipop, open, coupon;
    cs::Response r;
  } cases[] = {
      // Away during hour 6, whatever else holds.
      {6, 1, false, false, false, false, {}},
      {6, 2, true, true, true, true, {}},
      {6, 3, false, true, true, true, {}},
      // The key is refused with a line of its own at every stage.
      {5, 1, true, false, false, false, {.text = 398}},
      {7, 2, true, false, false, false, {.text = 398}},
      {9, 3, true, true, true, true, {.text = 398}},
      // Stage 1: the first talk, at any hour but 6.
      {5, 1, false, false, false, false, {.scene = cs::scene::kOwner1, .talk = true}},
      {10, 1, false, false, true, true, {.scene = cs::scene::kOwner1, .talk = true}},
      // Stage 2: the lollipop until taken, then a line by the hour and the counter.
      {5, 2, false, false, false, false, {.scene = cs::scene::kLollipop}},
      {8, 2, false, false, true, false, {.scene = cs::scene::kLollipop}},
      {5, 2, false, true, false, false, {.text = 169}},
      {5, 2, false, true, true, false, {.text = 169}},
      {7, 2, false, true, false, false, {.text = 395}},
      {7, 2, false, true, true, false, {.text = 396}},
      {10, 2, false, true, true, true, {.text = 396}},
      // Stage 3: the counter, then the coupon at the diner.
      {5, 3, false, true, false, false, {.text = 395}},
      {7, 3, false, false, true, false, {.text = 396}},
      {9, 3, false, true, true, true, {.text = 109}},
  };
  for (const auto& c : cases) {
    // The fields are filled by position, and most are bools, so swapping two would still compile.
    // The last two, the counter talk heard and the coupon taken, stay false here; the counter's
    // test below varies them.
    const cs::ShopState s{c.hour, c.stage, c.key, c.lollipop, c.open, c.coupon, false, false};
    EXPECT_EQ(cs::ownerResponse(s), c.r) << "hour " << c.hour << " stage " << c.stage << " key " << c.key
                                         << " lollipop " << c.lollipop << " open " << c.open;
  }
}

TEST(CandyRules, TheCounterAnswersByHourAndItsSlots) {
  // Until the counter talk is heard, hour 6 gives the counter and the other hours give the talk.
  // Once it is heard the hour no longer matters: a closed counter shows itself, an open one its
  // drawer, and a taken coupon leaves an empty response.
  struct Case {
    int hour;
    bool talkHeard, open, couponTaken;
    cs::Response r;
  } cases[] = {
      {6, false, false, false, {.scene = cs::scene::kCounter}},
      {6, false, true, false, {.scene = cs::scene::kCounter}},  // also once open: the drawer waits
      {5, false, false, false, {.scene = cs::scene::kOwner3, .talk = true}},
      {7, false, true, false, {.scene = cs::scene::kOwner3, .talk = true}},
      {5, true, false, false, {.scene = cs::scene::kCounter}},
      {6, true, false, false, {.scene = cs::scene::kCounter}},
      {7, true, true, false, {.scene = cs::scene::kCounterDrawer}},
      {6, true, true, false, {.scene = cs::scene::kCounterDrawer}},
      {8, true, true, true, {}},
  };
  for (const auto& c : cases) {
    const cs::ShopState s{c.hour, 1, false, false, c.open, false, c.talkHeard, c.couponTaken};
    EXPECT_EQ(cs::counterResponse(s), c.r) << "hour " << c.hour << " heard " << c.talkHeard << " open " << c.open;
  }
}

// The shop floor follows the rules; an item other than the key counts as none and stays.
TEST_F(CandyShop, TheFloorFollowsTheOwnerRulesAndKeepsOtherItems) {
  // Given once, before the loop, and checked after each row, so a row that spent the item would
  // fail at once.
  give(49);
  // An item of 0 means nothing is selected, and a banner of 0 means no text is expected.
  struct Case {
    const char* clock;
    int stage;
    bool lollipop;
    int item;
    const char* scene;
    int banner;
  } cases[] = {
      {"5:10", 1, false, 49, cs::scene::kOwner1, 0},
      {"5:10", 2, false, 49, cs::scene::kLollipop, 0},
      {"5:10", 2, true, 0, cs::scene::kFloor, 169},
      {"6:10", 1, false, 0, cs::scene::kFloor, 0},
      {"7:10", 3, true, 49, cs::scene::kFloor, 395},
  };
  // The slots are written before the floor is entered, so the row holds whether the scene reads
  // them when built or when touched.
  for (const auto& c : cases) {
    gameData[2] = c.clock;
    gameData[slot::kCandyOwnerStage] = c.stage;
    gameData[slot::kLollipopTaken] = c.lollipop;
    enter(cs::scene::kFloor);
    if (c.item) select(c.item);
    tap(p(cs::floor::kOwner));
    EXPECT_EQ(scene(), c.scene) << c.clock << " stage " << c.stage;
    // The banner is compared only where the player stays on the floor; the other rows move to a
    // talk or a close-up. Wrapping the constant in std::string makes this a comparison of
    // characters, not of addresses.
    if (scene() == std::string(cs::scene::kFloor)) {
      EXPECT_EQ(banner(), c.banner) << c.clock << " stage " << c.stage;
    }
    EXPECT_TRUE(holds(49));
  }
}

// ----- the street -----

TEST_F(CandyShop, TheStreetDoorByTheHourAndTheKey) {
  give(item::kCandyShopKey);
  give(49);
  // At 5 the key is refused and kept; with nothing selected the door opens.
  enter(cs::scene::kStreet);
  EXPECT_EQ(userSettings[setting::kMapLocation], cs::map::kStreet);
  // It is still 5:30, when the door is not locked, so the key has nothing to do. It must be
  // refused without being spent, since hour 6 needs it below.
  use(item::kCandyShopKey, p(cs::street::kDoorOnly));
  EXPECT_EQ(banner(), cs::text::kKeyRefused);
  EXPECT_EQ(scene(), cs::scene::kStreet);
  EXPECT_TRUE(holds(item::kCandyShopKey));
  // During hour 6 the door is locked: no item, a wrong item, then the key.
  gameData[2] = "6:10";
  enter(cs::scene::kStreet);
  tap(p(cs::street::kDoorOnly));
  EXPECT_EQ(banner(), cs::text::kDoorLocked);
  use(49, p(cs::street::kDoorOnly));
  // The wrong item's text is not pinned to a number. It only has to be some text other than the
  // one for a locked door touched with empty hands.
  EXPECT_NE(banner(), 0) << "a wrong item";
  EXPECT_NE(banner(), cs::text::kDoorLocked);
  EXPECT_TRUE(holds(49));
  // Unlocking and entering are two touches. The first spends the key, sets the slot, moves the
  // clock and leaves the player in the street; the second walks in.
  use(item::kCandyShopKey, p(cs::street::kDoorOnly));
  EXPECT_EQ(scene(), cs::scene::kStreet) << "the player stays outside";
  EXPECT_TRUE(gameData[slot::kCandyShopDoorUnlocked].truthy());
  EXPECT_FALSE(holds(item::kCandyShopKey));
  EXPECT_EQ(banner(), cs::text::kDoorUnlocked);
  // Hints are numbered from 1 and the array from 0, hence the minus one. An entry of 0 is what the
  // tests expect once the step that hint belongs to is done.
  EXPECT_EQ(removedHints[size_t(hint::kDoorUnlocked - 1)], 0);
  EXPECT_EQ(starts(cs::sfx::kUnlockDoor), 1);
  EXPECT_NE(clock(), "6:10");
  tap(p(cs::street::kDoorOnly));
  EXPECT_EQ(scene(), cs::scene::kFloor);
  EXPECT_GE(starts(cs::sfx::kDoorIn), 1);
  EXPECT_EQ(picture("wh_candyshop_interior_bg2.jpg") != nullptr, true) << "the owner away";
  // Once unlocked, an item at the door is not used and the door opens.
  enter(cs::scene::kStreet);
  use(49, p(cs::street::kDoorOnly));
  EXPECT_EQ(scene(), cs::scene::kFloor);
  EXPECT_TRUE(holds(49));
}

// The picture needs both slots. The four rows are the whole truth table, so showing it for either
// slot alone would fail the second or third row.
TEST_F(CandyShop, TheBoatShowsOnlyWhileRentedAndAtTheDock) {
  struct Case {
    bool rented, atHome;
    double alpha;
  } cases[] = {{false, false, 0}, {true, false, 0}, {false, true, 0}, {true, true, 1}};
  for (const auto& c : cases) {
    gameData[slot::kBoatRented] = c.rented;
    gameData[slot::kBoatAtHome] = c.atHome;
    enter(cs::scene::kStreet);
    EXPECT_EQ(alphaOf("wh_candyshop_exterior_boat.png"), c.alpha) << c.rented << c.atHome;
  }
}

TEST_F(CandyShop, TheChalkboardOpensOverTheDoorAndTheStrip) {
  gameData[2] = "6:10";  // the door locked: a touch falling through would show text 345
  for (At at : {cs::street::kChalkboard, At{320, 590}}) {
    enter(cs::scene::kStreet);
    tap(p(at));
    ASSERT_EQ(scene(), cs::scene::kChalkboard);
    EXPECT_EQ(banner(), 0);
    tap(kWholePicture);
    EXPECT_EQ(banner(), cs::text::kChalkboard);
    back();
    EXPECT_EQ(scene(), cs::scene::kStreet);
  }
}

// ----- the shop floor -----

TEST_F(CandyShop, TheKitchenDoorOpensOnlyDuringHourSix) {
  // At 5:30 the door answers with a text and the player stays. The same touch at 6:20 leads
  // through.
  enter(cs::scene::kFloor);
  tap(p(cs::floor::kKitchenDoor));
  EXPECT_EQ(banner(), cs::text::kKitchenShut);
  EXPECT_EQ(scene(), cs::scene::kFloor);
  gameData[2] = "6:20";
  enter(cs::scene::kFloor);
  tap(p(cs::floor::kKitchenDoor));
  EXPECT_EQ(scene(), cs::scene::kKitchen);
  EXPECT_EQ(userSettings[setting::kMapLocation], cs::map::kKitchen);
  // Two touches at the bottom walk out one scene at a time, from kitchen to floor and from floor
  // to street. The outward door sound is checked after the second.
  tap(kBottom);
  EXPECT_EQ(scene(), cs::scene::kFloor);
  tap(kBottom);
  EXPECT_EQ(scene(), cs::scene::kStreet);
  EXPECT_GE(starts(cs::sfx::kDoorOut), 1);
}

TEST_F(CandyShop, TheFirstTalkEndsAtTheLollipopWhichIsGivenOnce) {
  enter(cs::scene::kFloor);
  // The lollipop's picture is hidden at both ends: here at stage 1, before the talk, and again
  // below once it has been taken.
  EXPECT_EQ(alphaOf("wh_candyshop_interior_lollipop.jpg"), 0);
  tap(p(cs::floor::kOwner));
  ASSERT_EQ(scene(), cs::scene::kOwner1);
  hearToTheEnd();
  ASSERT_EQ(scene(), cs::scene::kLollipop);
  EXPECT_EQ(gameData[slot::kCandyOwnerStage], 2);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kLollipop));
  EXPECT_EQ(banner(), cs::text::kLollipopTaken);
  // Taking the lollipop moves the clock, and the clock text is kept to show that a second touch
  // does not move it again.
  const std::string after = clock();
  EXPECT_NE(after, "5:30");
  tap(kWholePicture);
  EXPECT_EQ(clock(), after);
  back();
  EXPECT_EQ(scene(), cs::scene::kFloor);
  EXPECT_EQ(alphaOf("wh_candyshop_interior_lollipop.jpg"), 0);
  // The clock, though moved on, must still stand in hour 5 for this line. During hour 6 the
  // owner's response is empty and no text would show.
  tap(p(cs::floor::kOwner));
  EXPECT_EQ(banner(), cs::text::kOwnerAfterLollipop);
}

// At 5:30 the first touch starts the talk and the second, with the talk heard and the counter
// still closed, opens the counter. The owner's stage must stay at 1, or the first talk with the
// owner would be skipped.
TEST_F(CandyShop, TheCounterTalkCanComeFirstAndChangesOnlyItsSlot) {
  enter(cs::scene::kFloor);
  tap(p(cs::floor::kCounter));
  ASSERT_EQ(scene(), cs::scene::kOwner3);
  hearToTheEnd();
  EXPECT_EQ(scene(), cs::scene::kFloor);
  EXPECT_TRUE(gameData[slot::kCandyCounterTalkHeard].truthy());
  EXPECT_EQ(gameData[slot::kCandyOwnerStage], 1);
  tap(p(cs::floor::kCounter));
  EXPECT_EQ(scene(), cs::scene::kCounter);
}

// ----- the jellybean counter -----

TEST_F(CandyShop, TheCodeOpensTheCounterOnlyWithBothGates) {
  // The right code is tried with neither gate and with each one alone. With both gates set, a
  // wrong last digit and the right digits in another order must also fail. Only the last row opens
  // the counter.
  struct Case {
    bool receipt, plans;
    std::vector<int> code;
    bool opens;
  } cases[] = {
      {false, false, {2, 2, 3}, false}, {true, false, {2, 2, 3}, false}, {false, true, {2, 2, 3}, false},
      {true, true, {2, 2, 4}, false},   {true, true, {3, 2, 2}, false},  {true, true, {2, 2, 3}, true},
  };
  for (const auto& c : cases) {
    gameData[slot::kJellybeanCounterOpen] = false;
    gates(c.receipt, c.plans);
    openCounter();
    // starts() counts over the whole test, so the count is taken before the keys and each refusal
    // is expected to add exactly one.
    const int wrong = starts(cs::sfx::kIncorrect);
    // The last key settles for only 200 ms, so the lock is still held when the checks run. The
    // further 600 ms below completes the reset and frees the input.
    for (size_t i = 0; i < c.code.size(); ++i) key(c.code[i], i + 1 < c.code.size() ? 300 : 200);
    if (!c.opens) {
      EXPECT_EQ(starts(cs::sfx::kIncorrect), wrong + 1) << c.receipt << c.plans;
      EXPECT_EQ(busy, 1) << "held for the reset";
      settle(600);
      EXPECT_EQ(busy, 0);
      EXPECT_EQ(shown("lg"), "0--");
      EXPECT_EQ(banner(), 0);
      EXPECT_FALSE(gameData[slot::kJellybeanCounterOpen].truthy());
      EXPECT_EQ(scene(), cs::scene::kCounter);
    } else {
      EXPECT_TRUE(gameData[slot::kJellybeanCounterOpen].truthy());
      settle(2200);
      EXPECT_EQ(scene(), cs::scene::kOwner2);
    }
  }
}

// Follows the opening along its timeline. At 200 ms after the last key the slot is set and the
// items are gone, at 1700 ms the counter has sounded but the scene is unchanged, and by 2500 ms
// the owner's talk is up.
TEST_F(CandyShop, OpeningTakesTheReceiptAndPlansThenTheOwnerTalks) {
  give(item::kComputerReceipt);
  give(item::kJellybeanPlans);
  gates(true, true);
  openCounter();
  key(2);
  key(2);
  EXPECT_EQ(shown("lg"), "22-");
  key(3, 200);
  EXPECT_TRUE(gameData[slot::kJellybeanCounterOpen].truthy());
  EXPECT_FALSE(holds(item::kComputerReceipt));
  EXPECT_FALSE(holds(item::kJellybeanPlans));
  EXPECT_EQ(removedHints[size_t(hint::kCounterOpen - 1)], 0);
  EXPECT_EQ(starts(cs::sfx::kCorrect), 1);
  // Input is held from the right code on, so a touch cannot leave the counter while the opening
  // plays.
  EXPECT_EQ(busy, 1);
  settle(1500);
  EXPECT_EQ(starts(cs::sfx::kCounterOpens), 1);
  EXPECT_EQ(scene(), cs::scene::kCounter);
  settle(800);
  ASSERT_EQ(scene(), cs::scene::kOwner2);
  settle(1000);
  EXPECT_EQ(talk().picture(1).alpha, 1) << "the second picture shows over the first line";
  settle(3000);
  pressContinue();
  settle(600);
  EXPECT_EQ(talk().picture(1).alpha, 0) << "it fades with the first press";
  hearToTheEnd();
  EXPECT_EQ(scene(), cs::scene::kFloor);
  EXPECT_EQ(gameData[slot::kCandyOwnerStage], 3);
  EXPECT_EQ(alphaOf("wh_candyshop_interior_draweropen.jpg"), 1);
  // The value 10 stands for a cleared position. A right code leaves its digits in the slots,
  // unlike the close button, which puts all three back to 10.
  for (int s : {slot::kJellybeanDigit1, slot::kJellybeanDigit2, slot::kJellybeanDigit3})
    EXPECT_NE(gameData[s], 10);
}

TEST_F(CandyShop, TheReceiptNeedNotHaveBeenTaken) {
  // Only the plans are given, although the receipt's slot is set. The opening must work when one
  // of the two items it takes away is not held.
  give(item::kJellybeanPlans);
  gates(true, true);
  openCounter();
  keys({2, 2, 3});
  EXPECT_TRUE(gameData[slot::kJellybeanCounterOpen].truthy());
  EXPECT_FALSE(holds(item::kJellybeanPlans));
}

TEST_F(CandyShop, StoredDigitsShowOnTheCounterOnLaterVisits) {
  // Each key writes its own position's slot and leaves the later ones alone. With 1, 2, 3 stored,
  // keying 7 and 8 changes the first two and keeps the 3, so the next visit shows 783.
  struct Case {
    std::vector<int> keyed;
    const char* before;  // slots 274 to 276 before the visit
    const char* next;    // the counter's display on the next visit
  } cases[] = {
      {{4, 5, 6}, "101010", "456"},  // a wrong code: the panel clears, the slots keep it
      {{4}, "101010", "400"},        // later positions from the slots, 0 where they hold 10
      {{7, 8}, "123", "783"},
      {{10, 5}, "123", "0--"},       // a first 0 reads as cleared
  };
  for (const auto& c : cases) {
    const std::string b = c.before;
    // "101010" stands for three slots of 10 and cannot be read one character at a time like the
    // other strings, so it has its own branch. Slots are written for each row because the row
    // before left its own digits there.
    if (b == "101010") {
      for (int s : {slot::kJellybeanDigit1, slot::kJellybeanDigit2, slot::kJellybeanDigit3}) gameData[s] = 10;
    } else {
      // Counts on the three digit slots having consecutive numbers.
      for (int i = 0; i < 3; ++i) gameData[slot::kJellybeanDigit1 + i] = b[size_t(i)] - '0';
    }
    openCounter();
    keys(c.keyed);
    settle(700);
    back();
    ASSERT_EQ(scene(), cs::scene::kFloor);
    tap(p(cs::floor::kCounter));
    EXPECT_EQ(shown("sm"), c.next) << c.before;
    EXPECT_EQ(shown("lg"), c.next) << "the panel shows the same";
  }
}

// The code is checked when a key is pressed, not when the counter is built. 2, 2, 3 is refused and
// stays in the slots; with both gates then set, the next visit shows 223 but must not open.
TEST_F(CandyShop, AKeyedCodeIsNotCountedOnceTheGatesAreSet) {
  gates(false, false);
  openCounter();
  keys({2, 2, 3});
  back();
  gates(true, true);
  tap(p(cs::floor::kCounter));
  ASSERT_EQ(scene(), cs::scene::kCounter);
  EXPECT_EQ(shown("sm"), "223");
  // Longer than the whole opening takes after a right code, so one started by the build would have
  // shown itself by now.
  settle(3000);
  EXPECT_FALSE(gameData[slot::kJellybeanCounterOpen].truthy()) << "no check when built";
  EXPECT_EQ(scene(), cs::scene::kCounter);
}

TEST_F(CandyShop, TheCloseButtonClearsTheSlotsAndItsSpringEndsWithTheCloseUp) {
  gameData[slot::kJellybeanDigit1] = 4;
  openCounter();
  key(5);
  // No settling time, so the checks see the moment of the press: the lock is taken, and the
  // display and slots are already cleared before the panel has fallen.
  tap(p(cs::counter::kClose), 0);
  EXPECT_EQ(busy, 1);
  EXPECT_EQ(shown("sm"), "0--");
  for (int s : {slot::kJellybeanDigit1, slot::kJellybeanDigit2, slot::kJellybeanDigit3})
    EXPECT_EQ(gameData[s], 10);
  settle(450);
  EXPECT_EQ(busy, 0) << "the lock goes back with the panel's fall";
  // The pointer belongs to the counter scene and is read only before back() leaves it. ASSERT
  // stops the test on null, since the next check reads through it.
  auto* button = picture("wh_closeup_boatcontrols_xbutton.png");
  ASSERT_NE(button, nullptr);
  EXPECT_NE(button->xScale, 1) << "the spring-back runs on";
  // Leaves while the button is still springing back. The lock must stay at 0 through the wait that
  // follows: a leftover step that took or released it again would show there.
  back();
  EXPECT_EQ(scene(), cs::scene::kFloor);
  settle(2000);
  EXPECT_EQ(busy, 0);
  // The keypad comes up again and takes keys as before.
  tap(p(cs::floor::kCounter));
  tap(p(cs::counter::kCounterSpot), 600);
  key(7);
  EXPECT_EQ(shown("lg"), "7--");
}

TEST_F(CandyShop, TheKeypadTakesNoTouchesWhileDownAndTheVeilSwallowsWhileUp) {
  gameData[2] = "6:10";
  enter(cs::scene::kFloor);
  tap(p(cs::floor::kCounter));
  // The key's spot is touched without raising the panel first. The slot must keep its 10 and no
  // key sound may play.
  tap(p(cs::counter::kKeySpots[6]));  // key 7 while the panel is down
  EXPECT_EQ(gameData[slot::kJellybeanDigit1], 10);
  EXPECT_EQ(starts(cs::sfx::kKey), 0);
  tap(p(cs::counter::kCounterSpot), 600);
  tap({100, 600});  // off every key: the veil takes it
  EXPECT_EQ(starts(cs::sfx::kKey), 0);
  EXPECT_EQ(busy, 0);
  // The zero key is stored as 10, the same value as a cleared position, so the slot does not
  // change although a key was pressed.
  key(10);
  EXPECT_EQ(shown("lg"), "0--");
  EXPECT_EQ(gameData[slot::kJellybeanDigit1], 10);
}

TEST_F(CandyShop, DuringHourSixTheCodeCanBeReplayedBeforeTheCounterTalk) {
  gates(true, true);
  openCounter();
  keys({2, 2, 3});
  settle(2500);
  ASSERT_EQ(scene(), cs::scene::kOwner2);
  hearToTheEnd();
  // The counter is open, but the counter talk has not been heard and it is still hour 6, so the
  // rule gives the keypad again. The right code then plays the opening a second time.
  tap(p(cs::floor::kCounter));
  ASSERT_EQ(scene(), cs::scene::kCounter) << "the drawer waits for the counter talk";
  tap(p(cs::counter::kCounterSpot), 600);
  keys({2, 2, 3});
  settle(2500);
  EXPECT_EQ(scene(), cs::scene::kOwner2);
}

TEST_F(CandyShop, ARestartBeforeTheOwnersTalkKeepsTheOpening) {
  give(item::kComputerReceipt);
  give(item::kJellybeanPlans);
  gates(true, true);
  openCounter();
  keys({2, 2});
  // Stops 1000 ms into the opening, before the scene changes to the owner's talk. The counter's
  // slot and the loss of the items are already saved by then. The stage moves to 3 only through
  // that talk, so it is still 1 after the restart.
  key(3, 1000);
  restart();
  EXPECT_EQ(gameData[slot::kCandyOwnerStage], 1);
  EXPECT_TRUE(gameData[slot::kJellybeanCounterOpen].truthy());
  EXPECT_FALSE(holds(item::kComputerReceipt));
  EXPECT_FALSE(holds(item::kJellybeanPlans));
  EXPECT_EQ(busy, 0);
  // From 7 the owner speaks of the open counter; the drawer follows the counter talk.
  gameData[2] = "7:10";
  // Stage and lollipop are set by hand. At stage 1 the owner would start the first talk, and at
  // stage 2 without the lollipop he would offer it, so neither would reach the line about the open
  // counter.
  gameData[slot::kCandyOwnerStage] = 2;
  gameData[slot::kLollipopTaken] = true;
  continueIn(cs::scene::kFloor);
  tap(p(cs::floor::kOwner));
  EXPECT_EQ(banner(), cs::text::kCounterOpen);
  tap(p(cs::floor::kCounter));
  ASSERT_EQ(scene(), cs::scene::kOwner3);
  hearToTheEnd();
  tap(p(cs::floor::kCounter));
  ASSERT_EQ(scene(), cs::scene::kCounterDrawer);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kCoffeeCoupon));
  EXPECT_EQ(banner(), cs::text::kCouponTaken);
  back();
  // With the talk heard, the counter open and the coupon taken, the counter's response is empty
  // and the player stays on the floor.
  tap(p(cs::floor::kCounter));
  EXPECT_EQ(scene(), cs::scene::kFloor) << "nothing left at the counter";
}

TEST_F(CandyShop, TheDisplaySlotsFallBackToClearedWhenLoaded) {
  // A loaded digit is kept only if it is a whole number from 1 to 10. Zero also becomes 10,
  // because that is how the zero key is stored; 11, 2.5 and words fall back the same way.
  struct Case {
    const char* line;
    Value expected;
  } cases[] = {{"3", 3}, {"10", 10}, {"1", 1}, {"0", 10}, {"11", 10}, {"2.5", 10}, {"x", 10}, {"true", 10}};
  EXPECT_EQ(defaultGameData()[slot::kJellybeanDigit1], 10);
  for (const auto& c : cases) {
    Slots s = defaultGameData();
    std::string out;
    // The saved game has one line per slot, in order from slot 1. Only the second digit's line is
    // replaced and the rest keep their defaults, so the slot under test is still read from its own
    // line.
    for (int i = 1; i <= wh::slot::kCount; ++i)
      out += (i == slot::kJellybeanDigit2 ? std::string(c.line) : s[i].text()) + "\n";
    put("gamedata.txt", out);
    loadGameData();
    EXPECT_EQ(gameData[slot::kJellybeanDigit2], c.expected) << c.line;
  }
}

// ----- the kitchen, the office and the machine -----

TEST_F(CandyShop, EitherLeverFitsEitherSocketAndTheSecondOpensTheDrawer) {
  // The second round swaps the levers between the sockets. It runs in the same game, so the slots
  // are put back and the levers, spent in the first round, are given again.
  for (bool crossed : {false, true}) {
    for (int s : {slot::kCandyLeftSocketFilled, slot::kCandyRightSocketFilled, slot::kCandyMachineComplete,
                  slot::kCandyDrawerShown})
      gameData[s] = false;
    give(item::kLever1);
    give(item::kLever2);
    enter(cs::scene::kMachine);
    tap(p(cs::machine::kLeft));
    EXPECT_EQ(banner(), cs::text::kMachineEmpty);
    give(49);
    use(49, p(cs::machine::kLeft));
    EXPECT_NE(banner(), 0) << "a wrong item";
    EXPECT_NE(banner(), cs::text::kMachineEmpty);
    EXPECT_FALSE(gameData[slot::kCandyLeftSocketFilled].truthy());
    use(crossed ? item::kLever2 : item::kLever1, p(cs::machine::kLeft));
    EXPECT_TRUE(gameData[slot::kCandyLeftSocketFilled].truthy());
    EXPECT_EQ(scene(), cs::scene::kMachine) << "one lever leaves the player here";
    EXPECT_EQ(busy, 0);
    use(crossed ? item::kLever1 : item::kLever2, p(cs::machine::kRight));
    EXPECT_TRUE(gameData[slot::kCandyMachineComplete].truthy());
    EXPECT_EQ(removedHints[size_t(hint::kMachineComplete - 1)], 0);
    EXPECT_FALSE(holds(item::kLever1));
    EXPECT_FALSE(holds(item::kLever2));
    ASSERT_EQ(scene(), cs::scene::kKitchen);
    // Finishing the machine leads back to the kitchen, where the drawer opens with input held. The
    // lock must be gone and the drawer marked as shown after 1600 ms.
    EXPECT_GE(busy, 1) << "the drawer opens";
    settle(1600);
    EXPECT_EQ(busy, 0);
    EXPECT_TRUE(gameData[slot::kCandyDrawerShown].truthy());
    EXPECT_EQ(alphaOf("wh_candyshop_kitchen_drawer.jpg"), 1);
    EXPECT_GE(starts(cs::sfx::kOpenDrawer), 1);
  }
}

TEST_F(CandyShop, OneSeatedLeverShowsInTheKitchenAndOnTheNextVisit) {
  give(item::kLever2);
  enter(cs::scene::kKitchen);
  tap(p(cs::kitchen::kMachine));
  ASSERT_EQ(scene(), cs::scene::kMachine);
  use(item::kLever2, p(cs::machine::kRight));
  back();
  ASSERT_EQ(scene(), cs::scene::kKitchen);
  auto* group = &this->group();
  // The images are found by path, and the same path may occur more than once, so the ones at full
  // alpha are counted. One seated lever must show exactly one handle.
  int shownHandles = 0;
  for (const auto& c : group->children())
    if (c->kind() == eng::Kind::Image && static_cast<eng::Image&>(*c).path == "images/wh_candyshop_kitchen_handle.png")
      shownHandles += c->alpha == 1 ? 1 : 0;
  EXPECT_EQ(shownHandles, 1);
  tap(p(cs::kitchen::kMachine));
  ASSERT_EQ(scene(), cs::scene::kMachine);
  // Nothing is selected. An empty socket would answer with its text, so a banner of 0 shows that
  // the filled one is recognised on a later visit.
  tap(p(cs::machine::kRight));
  EXPECT_EQ(banner(), 0) << "a filled socket does nothing";
}

// Both sockets are saved as filled when the second lever goes in, the machine's completion only
// when its placing has played: a game closed in between finishes the machine on the next visit.
TEST_F(CandyShop, AGameClosedWhileTheSecondLeverIsSeatedFinishesTheMachineNextTime) {
  give(item::kLever1);
  give(item::kLever2);
  enter(cs::scene::kMachine);
  use(item::kLever1, p(cs::machine::kLeft));
  ASSERT_EQ(busy, 0);
  select(item::kLever2);
  // A short wait in place of the usual one, to stop while the lever is still being placed. The
  // lock still being held confirms that the restart falls inside that step.
  tap(p(cs::machine::kRight), 500);
  ASSERT_GE(busy, 1) << "the second lever is being seated";
  restart();
  // These three are ASSERTs because the rest of the test has meaning only from this state: both
  // sockets filled and the machine not complete.
  ASSERT_TRUE(gameData[slot::kCandyLeftSocketFilled].truthy());
  ASSERT_TRUE(gameData[slot::kCandyRightSocketFilled].truthy());
  ASSERT_FALSE(gameData[slot::kCandyMachineComplete].truthy());
  gameData[2] = "6:20";
  continueIn(cs::scene::kKitchen);
  tap(p(cs::kitchen::kMachine), 1000);
  ASSERT_EQ(scene(), cs::scene::kMachine);
  EXPECT_GE(busy, 1) << "input is held until the machine is finished";
  // By 1000 ms the machine is still holding input; by 2200 ms it has completed itself and led to
  // the kitchen. The drawer then needs its own 1600 ms before it can be touched.
  settle(1200);
  EXPECT_TRUE(gameData[slot::kCandyMachineComplete].truthy());
  EXPECT_EQ(removedHints[size_t(hint::kMachineComplete - 1)], 0);
  EXPECT_GE(starts(cs::sfx::kMachineDone), 1);
  ASSERT_EQ(scene(), cs::scene::kKitchen);
  settle(1600);
  EXPECT_TRUE(gameData[slot::kCandyDrawerShown].truthy());
  EXPECT_EQ(busy, 0);
  tap(p(cs::kitchen::kDrawerUpper));
  EXPECT_EQ(scene(), cs::scene::kMachineDrawer) << "the card can be taken";
}

// A machine with one lever seated, or none, holds no input when it opens.
TEST_F(CandyShop, AnUnfinishedMachineOpensWithInputFree) {
  for (bool oneSeated : {false, true}) {
    // The right socket stays empty in both rounds. Finishing on opening must need both sockets; if
    // one were enough, the second round would find input held.
    gameData[slot::kCandyLeftSocketFilled] = oneSeated;
    enter(cs::scene::kKitchen);
    tap(p(cs::kitchen::kMachine));
    ASSERT_EQ(scene(), cs::scene::kMachine);
    EXPECT_EQ(busy, 0) << oneSeated;
    EXPECT_FALSE(gameData[slot::kCandyMachineComplete].truthy());
    back();
  }
}

TEST_F(CandyShop, TheKitchensLowerDrawerSpotClaimsOnlyWhenItOpens) {
  // Two drawer spots overlap other targets, the strip that leads to the floor and the bowl. While
  // the drawer is closed or its card is gone, the touch must pass through to them. A completed
  // machine no longer opens its close-up, so the last row stays in the kitchen.
  struct Case {
    bool complete, cardTaken;
    At at;
    const char* goes;
  } cases[] = {
      {false, false, cs::kitchen::kDrawerOverStrip, cs::scene::kFloor},
      {true, true, cs::kitchen::kDrawerOverStrip, cs::scene::kFloor},
      {false, false, cs::kitchen::kDrawerOverBowl, cs::scene::kBowl},
      {true, false, cs::kitchen::kDrawerOverStrip, cs::scene::kMachineDrawer},
      {true, false, cs::kitchen::kDrawerUpper, cs::scene::kMachineDrawer},
      {true, false, cs::kitchen::kMachine, cs::scene::kKitchen},
  };
  for (const auto& c : cases) {
    gameData[slot::kCandyMachineComplete] = c.complete;
    // Marked as shown together with completion. Otherwise entering the kitchen would play the
    // drawer's opening and hold input while the row makes its touch.
    gameData[slot::kCandyDrawerShown] = c.complete;
    gameData[slot::kEmbossedCardTaken] = c.cardTaken;
    enter(cs::scene::kKitchen);
    tap(p(c.at));
    EXPECT_EQ(scene(), c.goes) << c.at.x << "," << c.at.y << " complete " << c.complete;
  }
  // The card, once.
  enter(cs::scene::kMachineDrawer);
  gameData[slot::kEmbossedCardTaken] = false;
  enter(cs::scene::kMachineDrawer);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kEmbossedCard));
  EXPECT_EQ(banner(), cs::text::kCardTaken);
}

// Each touch gives at most one thing: the plans, then the lever, then nothing. Only the lever
// moves the clock, so the time is kept after it to show that the third touch costs none.
TEST_F(CandyShop, TheDeskGivesThePlansThenTheLeverThenNothing) {
  enter(cs::scene::kDesk);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kJellybeanPlans));
  EXPECT_FALSE(holds(item::kLever2));
  EXPECT_EQ(clock(), "5:30") << "the plans do not move the clock";
  EXPECT_EQ(banner(), cs::text::kPlansTaken);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kLever2));
  EXPECT_NE(clock(), "5:30");
  EXPECT_EQ(banner(), cs::text::kLeverTaken);
  const std::string after = clock();
  tap(kWholePicture);
  EXPECT_EQ(clock(), after);
  // The office: the desk is empty now, so the desk front walks back to the kitchen.
  enter(cs::scene::kOffice);
  EXPECT_EQ(alphaOf("wh_candyshop_office_desk1.jpg"), 0);
  tap(p(cs::office::kRoom));
  EXPECT_EQ(scene(), cs::scene::kOffice);
  // This spot lies on the desk front where it overlaps the strip leading back. With both items
  // taken the desk no longer claims it, so the touch reaches the strip.
  tap(p(cs::office::kDeskOverStrip));
  EXPECT_EQ(scene(), cs::scene::kKitchen);
}

TEST_F(CandyShop, TheOfficeDeskFrontOpensTheDeskWhileItHoldsSomething) {
  // The plans are gone but the lever is still there. One remaining item is enough for the desk
  // front to claim the touch ahead of the strip.
  gameData[slot::kCandyPlansTaken] = true;
  enter(cs::scene::kOffice);
  tap(p(cs::office::kDeskOverStrip));
  EXPECT_EQ(scene(), cs::scene::kDesk);
}

// The street's ways to the arcade street and back, and to the boat rental dock.
TEST_F(CandyShop, TheStreetLeadsToTheArcadeStreetAndTheDock) {
  // Walks to the arcade street and returns before trying the dock, so the return path is tested as
  // well as the way out.
  enter(cs::scene::kStreet);
  tap(kBottom);
  EXPECT_EQ(scene(), cs::scene::kArcadeStreet);
  tap({100, 240});
  EXPECT_EQ(scene(), cs::scene::kStreet);
  tap(p(cs::street::kRentalSide));
  EXPECT_EQ(scene(), cs::scene::kBoatRental);
}

}  // namespace
}  // namespace wh::test
