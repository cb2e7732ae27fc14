// The diner as a player meets it: the salad bar's rules and the dispenser's triples on their own;
// the waitress's answer by stage and item, the cook's and the customer's, the kitchen door and the
// counter; the pour, the office's dispenser and the salad bar's order form; the talk the
// chocolates owe; and what a save file may bring back into the diner's slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "shell/slot_table.h"
#include "world/coast/diner.h"
#include "world/coast/tests/coast_fixture.h"
#include "world/kit/condition.h"
#include "world/kit/talk.h"

namespace wh::test {
namespace {

using namespace coast::diner;

// ----- the rules on their own -----

// The one arrangement that meets the order form, bin by bin.
const Arrangement kSolution = {"corn",     "tomatoes", "carrots", "beets", "radishes", "broccoli",
                               "lettuce",  "peppers",  "peas",    "onions", "beans",   "mushrooms"};

TEST(DinerRules, EachRuleOfTheOrderForm) {
  struct Case {
    std::vector<std::pair<int, int>> swaps;  // bins swapped from the solution
    std::set<int> broken;                     // rules from 1
  } cases[] = {
      {{}, {}},
      {{{0, 1}}, {1}},   // corn out of the peppers' column
      {{{1, 9}}, {3}},   // onions out of the beans' row
      {{{1, 4}}, {4}},   // radishes away from above the peas
      {{{1, 2}}, {5}},   // carrots out of the beans' column
      {{{0, 3}}, {7}},   // beets at row 1
      {{{1, 5}}, {8}},   // broccoli out of the lettuce's row
      // With all twelve in the bins, mushrooms below peppers and peas beside them break together.
      {{{0, 7}}, {2, 6}},
  };
  for (const auto& c : cases) {
    Arrangement a = kSolution;
    for (auto [x, y] : c.swaps) std::swap(a[size_t(x)], a[size_t(y)]);
    const auto rules = saladRules(a);
    for (int k = 1; k <= kRules; ++k)
      EXPECT_EQ(rules[size_t(k - 1)], !c.broken.count(k)) << "rule " << k << " after " << c.swaps.size() << " swaps";
    EXPECT_EQ(saladSolved(a), c.broken.empty());
  }
  // The new game's arrangement breaks all eight, so the check at building never solves it.
  const auto fresh = saladRules(newGameArrangement());
  EXPECT_TRUE(std::none_of(fresh.begin(), fresh.end(), [](bool r) { return r; }));
  // An arrangement without an ingredient meets none of that ingredient's rules.
  Arrangement missing = kSolution;
  missing[7] = "";
  EXPECT_FALSE(saladRules(missing)[0]);
  EXPECT_FALSE(saladSolved(missing));
}

TEST(DinerRules, TheBinsLieOnTheGridsUsedCells) {
  struct Case {
    int bin;
    double x, y;
  } cases[] = {{0, 663, 113}, {1, 833, 113}, {2, 493, 251}, {5, 323, 389}, {8, 833, 389}, {9, 323, 527}, {11, 663, 527}};
  for (const auto& c : cases) {
    EXPECT_EQ(binX(c.bin), c.x) << c.bin;
    EXPECT_EQ(binY(c.bin), c.y) << c.bin;
  }
}

TEST(DinerRules, TheDispenserBoardHoldsTenTriples) {
  int count[3] = {};
  for (int t = 0; t < kTiles; ++t) ++count[int(tileColour(t))];
  EXPECT_EQ(count[int(Colour::red)], 12);
  EXPECT_EQ(count[int(Colour::yellow)], 9);
  EXPECT_EQ(count[int(Colour::green)], 9);
  EXPECT_EQ(tileX(0), 198);
  EXPECT_EQ(tileY(0), 146);
  EXPECT_EQ(tileX(29), 198 + 116 * 5);
  EXPECT_EQ(tileY(29), 146 + 90 * 4);
  struct Case {
    std::vector<int> open;
    Turn turn;
  } cases[] = {
      {{}, Turn::goesOn},           {{0}, Turn::goesOn},        {{0, 2}, Turn::goesOn},
      {{0, 1, 3}, Turn::triple},    {{2, 4, 7}, Turn::triple},  {{5, 6, 11}, Turn::triple},
      {{0, 1, 2}, Turn::mismatch},  {{0, 2, 5}, Turn::mismatch}, {{5, 6, 7}, Turn::mismatch},
  };
  for (const auto& c : cases) EXPECT_EQ(judgeTurn(c.open), c.turn) << c.open.size();
}

// ----- the places -----

constexpr eng::Point kWaitress{520, 180}, kCustomer{160, 355}, kKitchenDoor{960, 220}, kCook{500, 420},
    kCounter{490, 315}, kDispenser{760, 200};
constexpr int kCracker = 25;

class Diner : public CoastPlace {
 protected:
  Diner() : CoastPlace(TownSetup{.talkSettlesFirst = true}) {}
  static int stageOf(int s) { return gameData[s].integer(); }
  void expectText(int text) {
    if (text == kNoEffect) {
      EXPECT_GE(banner(), 1);
      EXPECT_LE(banner(), 9);
    } else {
      EXPECT_EQ(banner(), text);
    }
  }
};

TEST_F(Diner, TheWaitressAnswersByStageAndItem) {
  struct Case {
    int stage;
    std::vector<int> set;  // flags set before
    int item;              // 0: nothing selected
    int text;              // 0: none
    const char* opens;     // "": she stays in the room
    bool taken;            // the item left the satchel
    int stageAfter;
  } cases[] = {
      {0, {}, 0, 0, scene::kWaitress1, false, 0},
      {0, {}, item::kCoffeeCoupon, 0, scene::kWaitress1, false, 0},
      {0, {slot::kWaitressMet}, 0, text::kWaitressBusy, "", false, 0},
      {0, {slot::kWaitressMet}, item::kCoffeeCoupon, text::kCouponTooEarly, "", false, 0},
      {0, {slot::kWaitressMet}, kCracker, kNoEffect, "", false, 0},
      {0, {slot::kWaitressMet, slot::kKitchenOpen}, 0, text::kKitchenOpenAlready, "", false, 0},
      {0, {slot::kWaitressMet, slot::kKitchenOpen}, item::kCoffeeCoupon, text::kKitchenOpenAlready, "", false, 0},
      {1, {}, 0, text::kBringCoupon, "", false, 1},
      {1, {}, item::kCoffeeCoupon, 0, scene::kWaitress2, true, 1},
      {1, {}, item::kPopcorn, kNoEffect, "", false, 1},
      {2, {}, 0, 0, scene::kLoveLetter, false, 2},
      {2, {}, kCracker, 0, scene::kLoveLetter, false, 2},
      {2, {slot::kLoveLetterTaken}, 0, 0, "", false, 2},
      {3, {}, 0, text::kLetterNotDelivered, "", false, 3},
      {3, {}, item::kPopcorn, text::kLetterNotDelivered, "", false, 3},
      {3, {cinema::kLetterWithClerk}, 0, text::kBringPopcorn, "", false, 3},
      {3, {cinema::kLetterWithClerk}, kCracker, kNoEffect, "", false, 3},
      {3, {cinema::kLetterWithClerk}, item::kPopcorn, 0, scene::kWaitress3, true, 3},
      {4, {}, 0, text::kBringOnionRings, "", false, 4},
      {4, {}, item::kKetchup, kNoEffect, "", false, 4},
      {4, {}, item::kOnionRings1, 0, scene::kWaitress4, true, 4},
      {5, {slot::kOnionRings1Given}, 0, text::kBringKetchup, "", false, 5},
      {5, {slot::kOnionRings1Given}, item::kOnionRings1, kNoEffect, "", false, 5},
      {5, {slot::kOnionRings1Given}, item::kKetchup, 0, scene::kPour, true, 6},
      {6, {slot::kKetchupGiven}, 0, 0, scene::kOnionRings, false, 6},
      {6, {slot::kKetchupGiven}, kCracker, 0, scene::kOnionRings, false, 6},
      {6, {slot::kKetchupGiven, slot::kOnionRings2Taken}, 0, 0, "", false, 6},
      {7, {}, 0, text::kBringChocolates, "", false, 7},
      {7, {}, kCracker, kNoEffect, "", false, 7},
      {7, {}, item::kChocolates, 0, scene::kWaitress6, true, 8},
      {8, {slot::kChocolatesGiven}, 0, text::kThanks, "", false, 8},
      {8, {slot::kChocolatesGiven}, kCracker, text::kThanks, "", false, 8},
      // A hand-over whose talk was cut short: the talk opens again, whatever is held.
      {1, {slot::kCoffeeCouponGiven}, kCracker, 0, scene::kWaitress2, false, 1},
      {3, {slot::kPopcornGiven}, 0, 0, scene::kWaitress3, false, 3},
      {4, {slot::kOnionRings1Given}, kCracker, 0, scene::kWaitress4, false, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stage " << c.stage << ", item " << c.item << ", " << c.set.size() << " flags");
    inv.clear();
    gameData = defaultGameData();
    gameData[slot::kWaitressStage] = c.stage;
    gameData[cinema::kClerkStage] = c.stage == 8 ? cinema::kClerkAfterChocolates : 5;
    for (int s : c.set) gameData[s] = true;
    if (c.item) give(c.item);
    continueIn(scene::kInterior);
    if (c.item) select(c.item);
    tapDesign(kWaitress.x, kWaitress.y);
    if (c.text) expectText(c.text);
    settle();
    EXPECT_EQ(scene(), *c.opens ? c.opens : scene::kInterior);
    if (c.item) {
      EXPECT_EQ(holds(c.item), !c.taken);
    }
    EXPECT_EQ(stageOf(slot::kWaitressStage), c.stageAfter) << "only the ketchup and the chocolates move her stage here";
  }
}

// The chocolates move her stage to the end at once; what shows her last talk unheard is the
// cinema clerk's stage, and it is she who owes the talk, not the clerk.
TEST_F(Diner, TheChocolatesTalkIsOwedByTheWaitress) {
  gameData[slot::kWaitressStage] = waitress::kAwaitsChocolates;
  gameData[cinema::kClerkStage] = 5;
  give(item::kChocolates);
  continueIn(scene::kInterior);
  use(item::kChocolates, kWaitress);
  ASSERT_EQ(scene(), scene::kWaitress6);
  pressContinue();
  restart();
  EXPECT_EQ(stageOf(slot::kWaitressStage), waitress::kDone);
  EXPECT_EQ(kit::interruptedTalk(slot::kWaitressStage).value_or(""), scene::kWaitress6);
  EXPECT_FALSE(kit::interruptedTalk(cinema::kClerkStage).has_value());
  continueIn(scene::kInterior);
  tap(kWaitress);
  ASSERT_EQ(scene(), scene::kWaitress6);
  hearToTheEnd();
  EXPECT_EQ(scene(), scene::kInterior);
  EXPECT_EQ(stageOf(cinema::kClerkStage), cinema::kClerkAfterChocolates);
  EXPECT_FALSE(kit::interruptedTalk(slot::kWaitressStage).has_value());
  tap(kWaitress);
  EXPECT_EQ(banner(), text::kThanks);
}

TEST_F(Diner, TheCustomerTakesTheSaladAtEitherStage) {
  struct Case {
    int stage;
    bool served, popcorn;
    int item;
    int text;
    const char* opens;
  } cases[] = {
      {1, false, false, 0, 0, scene::kCustomer1},
      {2, false, false, 0, text::kCustomerFirstLine, ""},
      {1, false, false, kCracker, kNoEffect, ""},
      {1, false, false, item::kSalad, 0, scene::kCustomer2},
      {2, false, false, item::kSalad, 0, scene::kCustomer2},
      {2, true, false, kCracker, text::kCustomerHappy, ""},
      {2, true, true, item::kSalad, text::kCustomerHappier, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stage " << c.stage << ", item " << c.item << (c.served ? ", served" : ""));
    inv.clear();
    gameData[slot::kCustomerStage] = c.stage;
    gameData[slot::kCustomerServed] = c.served;
    gameData[slot::kPopcornGiven] = c.popcorn;
    gameData[slot::kWaitressStage] = c.served ? 3 : 0;
    if (c.item) give(c.item);
    continueIn(scene::kInterior);
    if (c.item) select(c.item);
    tapDesign(kCustomer.x, kCustomer.y);
    if (c.text) expectText(c.text);
    settle();
    EXPECT_EQ(scene(), *c.opens ? c.opens : scene::kInterior);
    const bool served = c.opens == std::string(scene::kCustomer2);
    if (served) {
      EXPECT_FALSE(holds(item::kSalad));
      EXPECT_TRUE(kit::isOn(slot::kCustomerServed));
      EXPECT_EQ(stageOf(slot::kWaitressStage), waitress::kAwaitsCoupon);
    }
  }
}

TEST_F(Diner, TheCookAnswersByHisStage) {
  struct Case {
    bool outside;
    int stage;
    std::vector<int> set;
    int waitressStage;
    int text;
    const char* opens;
    int hud;  // a talk switches the heads-up display to its menu state; the badge does not
  } cases[] = {
      {false, 1, {}, 0, 0, "", 5},
      {true, 1, {}, 0, 0, scene::kCook1, 4},
      {true, 2, {}, 0, text::kCustomerNotServed, "", 5},
      {true, 2, {slot::kCustomerServed}, 1, 0, scene::kCook2, 4},
      {true, 3, {slot::kCustomerServed}, 3, text::kCookBusy, "", 5},
      {true, 3, {slot::kCustomerServed}, 4, 0, scene::kCook3, 4},
      {true, 4, {slot::kCustomerServed}, 4, 0, scene::kBadge, 5},
      {true, 4, {slot::kCustomerServed, slot::kCookBadgeTaken}, 5, text::kCookBusy, "", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stage " << c.stage << (c.outside ? ", outside" : ""));
    gameData = defaultGameData();
    gameData[slot::kCookOutside] = c.outside;
    gameData[slot::kCookStage] = c.stage;
    gameData[slot::kWaitressStage] = c.waitressStage;
    for (int s : c.set) gameData[s] = true;
    give(kCracker);
    continueIn(scene::kExterior);
    select(kCracker);
    tapDesign(kCook.x, kCook.y);
    if (!*c.opens) {
      EXPECT_EQ(banner(), c.text);
    }
    settle();
    EXPECT_EQ(scene(), *c.opens ? c.opens : scene::kExterior);
    EXPECT_EQ(hudstate, c.hud);
  }
}

TEST_F(Diner, TheCookOutsideIsShownWhereverHeStands) {
  for (bool outside : {false, true}) {
    gameData[slot::kCookOutside] = outside;
    for (const char* place : {scene::kApproach, scene::kExterior}) {
      continueIn(place);
      EXPECT_EQ(this->place().overlay(0).alpha > 0, outside) << place;
    }
  }
  // The badge in his hand shows while it is offered.
  gameData[slot::kCookStage] = cook::kBadgeOffered;
  continueIn(scene::kExterior);
  EXPECT_GT(place().overlay(1).alpha, 0);
  gameData[slot::kCookBadgeTaken] = true;
  continueIn(scene::kExterior);
  EXPECT_EQ(place().overlay(1).alpha, 0);
}

TEST_F(Diner, TheKitchenDoorOpensItsTalkOnceThenOnlyForTheCook) {
  continueIn(scene::kInterior);
  tap(kKitchenDoor);
  EXPECT_EQ(scene(), scene::kWaitress1a);
  EXPECT_TRUE(kit::isOn(slot::kCookOutside)) << "set before the talk";
  EXPECT_FALSE(kit::isOn(slot::kWaitressMet));
  hearToTheEnd();
  EXPECT_TRUE(kit::isOn(slot::kWaitressMet));
  ASSERT_EQ(scene(), scene::kInterior);
  tap(kKitchenDoor);
  EXPECT_EQ(banner(), text::kKitchenDoor);
  EXPECT_EQ(scene(), scene::kInterior);
  // Met at the door, the waitress does not open her first talk either.
  tap(kWaitress);
  EXPECT_EQ(banner(), text::kWaitressBusy);
  EXPECT_EQ(scene(), scene::kInterior);
  gameData[slot::kKitchenOpen] = true;
  tap(kKitchenDoor);
  EXPECT_EQ(scene(), scene::kKitchen);
  EXPECT_EQ(starts(sfx::kKitchenDoor), 1);
}

// One touch of the counter may ask for two close-ups: the first is opened, the second dropped.
TEST_F(Diner, TheCounterOpensTheFirstOfItsCloseUps) {
  struct Case {
    bool solved, saladTaken, fried, ringsTaken;
    const char* opens;
  } cases[] = {
      {false, false, false, false, scene::kSaladBar},
      {false, false, true, false, scene::kSaladBar},
      {true, false, true, false, scene::kSaladTaken},
      {true, true, true, false, scene::kOnionRingsCounter},
      {true, true, false, false, ""},
      {true, true, true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.solved << c.saladTaken << c.fried << c.ringsTaken);
    gameData[slot::kSaladSolved] = c.solved;
    gameData[slot::kSaladTaken] = c.saladTaken;
    gameData[slot::kOnionsFried] = c.fried;
    gameData[slot::kOnionRings1Taken] = c.ringsTaken;
    continueIn(scene::kKitchen);
    tap(kCounter);
    EXPECT_EQ(scene(), *c.opens ? c.opens : scene::kKitchen);
    EXPECT_EQ(busy, 0);
  }
}

TEST_F(Diner, ThePourPlaysOnceThenHandsTheRingsOver) {
  gameData[slot::kWaitressStage] = waitress::kAwaitsKetchup;
  gameData[slot::kOnionRings1Given] = true;
  give(item::kKetchup);
  continueIn(scene::kInterior);
  use(item::kKetchup, kWaitress);
  ASSERT_EQ(scene(), scene::kPour);
  EXPECT_TRUE(kit::isOn(slot::kKetchupPoured)) << "set as the pour starts";
  EXPECT_EQ(hudstate, 4);
  EXPECT_GT(busy, 0);
  settle(5000);
  EXPECT_EQ(scene(), scene::kOnionRings);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(hudstate, 5);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kOnionRings2));
  EXPECT_EQ(stageOf(slot::kWaitressStage), waitress::kAwaitsChocolates);
  // Opened again once poured, the pour starts nothing and holds nothing.
  go(scene::kPour);
  settle(3000);
  EXPECT_EQ(scene(), scene::kPour);
  EXPECT_EQ(busy, 0);
}

TEST_F(Diner, TheOfficeDispenserOpensOnceThenStandsOpen) {
  auto dispenserY = [this] { return picture("images/wh_diner_office_dispenser.png")->y; };
  continueIn(scene::kOffice);
  EXPECT_EQ(dispenserY(), 186);
  EXPECT_FALSE(kit::isOn(slot::kDispenserOpenShown));
  // The first visit after the panel was cleared: input is held from the build until the shadow
  // has leant back, 1100 ms after the sound that comes a second after the build.
  continueIn(scene::kKitchen);
  gameData[slot::kDispenserSolved] = true;
  const double t0 = now();
  stager_->changeScene(scene::kOffice);
  headless_.frame();
  EXPECT_TRUE(kit::isOn(slot::kDispenserOpenShown));
  EXPECT_EQ(dispenserY(), 186);
  EXPECT_GT(busy, 0);
  until(t0, 950);
  EXPECT_EQ(starts(sfx::kOpenDispenser), 0);
  until(t0, 1050);
  EXPECT_EQ(starts(sfx::kOpenDispenser), 1);
  until(t0, 2050);
  EXPECT_GT(busy, 0) << "until the shadow has leant back";
  until(t0, 2150);
  EXPECT_EQ(busy, 0);
  until(t0, 2600);
  EXPECT_EQ(dispenserY(), 76);
  continueIn(scene::kOffice);
  EXPECT_EQ(dispenserY(), 76);
  EXPECT_EQ(picture("images/wh_diner_office_shadow.png")->y, 263);
  EXPECT_EQ(picture("images/wh_diner_office_shadow.png")->corners.y1, 20);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(starts(sfx::kOpenDispenser), 1);
  // The dispenser leads to the ketchup, then nowhere.
  tap(kDispenser);
  EXPECT_EQ(scene(), scene::kKetchup);
  gameData[slot::kKetchupTaken] = true;
  continueIn(scene::kOffice);
  tap(kDispenser);
  EXPECT_EQ(scene(), scene::kOffice);
}

TEST_F(Diner, TheDispenserPanelStartsFullOnEveryVisit) {
  continueIn(scene::kOffice);
  tap(kDispenser);
  ASSERT_EQ(scene(), scene::kPanel);
  const auto doors = pictures("images/wh_closeup_condimentdispenser_tiledoor.jpg");
  ASSERT_EQ(doors.size(), size_t(kTiles));
  // Red, red, red: a triple leaves play; the tile then ignores taps.
  for (int t : {0, 1, 3}) tap({tileX(t), tileY(t)});
  EXPECT_EQ(starts(sfx::kTileMatch), 1);
  tapDesign(tileX(0), tileY(0));
  EXPECT_EQ(busy, 0);
  // Red, yellow, green: all three close again.
  for (int t : {6, 2, 5}) tap({tileX(t), tileY(t)});
  EXPECT_EQ(starts(sfx::kTileMismatch), 1);
  for (int t : {6, 2, 5}) EXPECT_EQ(doors[size_t(t)]->mask->y, 45) << t;
  // An open tile ignores a second tap.
  tap({tileX(6), tileY(6)});
  tapDesign(tileX(6), tileY(6));
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(starts(sfx::kTileButton), 7);
  back();
  tap(kDispenser);
  for (const auto* door : pictures("images/wh_closeup_condimentdispenser_tiledoor.jpg")) {
    EXPECT_EQ(door->mask->y, 45);
    EXPECT_EQ(door->parent()->alpha, 1);
  }
  EXPECT_FALSE(kit::isOn(slot::kDispenserSolved));
}

TEST_F(Diner, TheSaladBarShowsTheStoredTicksAndSolvesAStoredSolution) {
  auto ticks = [this] {
    std::vector<bool> shown;
    for (const auto* t : pictures("images/wh_closeup_salad_checkmark.png")) shown.push_back(t->alpha == 1);
    return shown;
  };
  // Half done: rules 1 and 7 hold.
  const Arrangement half = {"corn", "mushrooms", "peppers", "beets", "onions", "radishes",
                            "peas", "carrots", "lettuce", "broccoli", "beans", "tomatoes"};
  for (int b = 0; b < kBins; ++b) gameData[slot::kSaladBin0 + b] = half[size_t(b)];
  const auto rules = saladRules(half);
  continueIn(scene::kKitchen);
  tap(kCounter);
  ASSERT_EQ(scene(), scene::kSaladBar);
  EXPECT_EQ(ticks(), std::vector<bool>(rules.begin(), rules.end()));
  EXPECT_FALSE(kit::isOn(slot::kSaladSolved));
  // Stored solved: it solves again as it is built and goes back to the kitchen.
  for (int b = 0; b < kBins; ++b) gameData[slot::kSaladBin0 + b] = kSolution[size_t(b)];
  back();
  tap(kCounter);
  EXPECT_TRUE(kit::isOn(slot::kSaladSolved));
  EXPECT_EQ(removedHints[hint::kSalad - 1], 0);
  EXPECT_EQ(ticks(), std::vector<bool>(kRules, true));
  settle(3000);
  EXPECT_EQ(scene(), scene::kKitchen);
  EXPECT_EQ(busy, 0);
}

TEST_F(Diner, TheOrderFormIsInTheCheckedLanguage) {
  struct Case {
    const char* setting;
    const char* form;
  } cases[] = {{"de", "images/wh_closeup_salad_orderform_de.png"},
               {"zh_Hans", "images/wh_closeup_salad_orderform_zh_Hans.png"},
               {"../../etc", "images/wh_closeup_salad_orderform_en.png"},
               {"", "images/wh_closeup_salad_orderform_en.png"}};
  for (const auto& c : cases) {
    userSettings[setting::kLanguage] = c.setting;
    go(scene::kSaladBar);
    settle();
    EXPECT_NE(picture(c.form), nullptr) << c.setting;
    go(scene::kKitchen);
    settle();
  }
}

// Values read back that pick a picture or a talk fall back to the new game's.
TEST_F(Diner, TheDinersSlotsReadBackOnlyInRange) {
  struct Case {
    int slot;
    Value stored, kept;
  } cases[] = {
      {slot::kWaitressStage, 8, 8},   {slot::kWaitressStage, 9, 0},  {slot::kWaitressStage, -1, 0},
      {slot::kWaitressStage, 2.5, 0}, {slot::kCookStage, 4, 4},       {slot::kCookStage, 0, 1},
      {slot::kCookStage, 5, 1},       {slot::kCustomerStage, 2, 2},   {slot::kCustomerStage, 3, 1},
      {slot::kCustomerStage, "two", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(slotTable()[size_t(c.slot - 1)].name);
    gameData = defaultGameData();
    gameData[c.slot] = c.stored;
    saveGameData();
    restart();
    EXPECT_EQ(gameData[c.slot], c.kept);
  }
}

TEST_F(Diner, TheSaladBinsReadBackOnlyAsTheTwelveIngredients) {
  struct Case {
    int bin;
    const char* stored;
    bool kept;
  } cases[] = {{0, nullptr, true},       {0, "beets", false},   {3, "../../etc/passwd", false},
               {11, "tomatoes", true},   {5, "", false},        {7, "Peas", false}};
  const Arrangement swapped = {"mushrooms", "peppers", "corn",  "beans",   "onions", "radishes",
                               "peas",      "carrots", "lettuce", "broccoli", "beets", "tomatoes"};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bin << " " << (c.stored ? c.stored : "(a swap)"));
    for (int b = 0; b < kBins; ++b) gameData[slot::kSaladBin0 + b] = swapped[size_t(b)];
    if (c.stored) gameData[slot::kSaladBin0 + c.bin] = c.stored;
    saveGameData();
    restart();
    const Arrangement expected = c.kept ? swapped : newGameArrangement();
    EXPECT_EQ(storedArrangement(), expected);
  }
}

}  // namespace
}  // namespace wh::test
