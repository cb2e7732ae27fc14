// The boat as a player meets it: the rental, the console's code table and keypad, the home and
// crane buttons, the open sea's dives and the crane claw, and restarts in their timed steps.
#include <gtest/gtest.h>

#include "world/coast/boat.h"
#include "world/coast/island.h"
#include "world/coast/tests/coast_fixture.h"
#include "world/kit/condition.h"

namespace wh::test {
namespace {

using namespace coast::boat;
namespace boat = coast::boat;

// Two table tests call checkCode, useCrane and visitSea on local slot copies, with no scene built.
// The other scene tests set up the global gameData, then tap these points and read back the scene,
// the banner, the satchel, the sounds and the busy count. Each journey or crane run goes the same
// way: a button at the console decides it, flags are written, and the next scene takes up a
// pending flag as it is built. The restart tests stop the clock between those steps, so what
// matters there is which flags are already in the save file.
constexpr eng::Point kAgent{kAgentX, kAgentY}, kBoat{kBoatX, kBoatY}, kDoor{kDoorX, kDoorY}, kRack{kRackX, kRackY},
    kChart{kTideChartX, kTideChartY}, kHome{kHomeX, kHomeY}, kCrane{kCraneX, kCraneY},
    kNavigator{kNavigatorX, kNavigatorY}, kX{kXButtonX, kXButtonY}, kCheck{kCheckX, kCheckY};
// Where these lead depends on the catch. With none waiting, kSeaBoat opens the console and
// kSeaClaw does nothing; while a catch waits, both open the crane claw.
constexpr eng::Point kSeaBoat{580, 380}, kSeaClaw{185, 380};
// The fixture finds pictures by comparing the whole path, so these strings must match the scenes'
// own paths exactly. A picture that isn't found makes seen() return -1, not 0.
constexpr const char* kKeypad = "images/wh_closeup_boatcontrols_popup_bg.png";
constexpr const char* kSmallDigits = "images/wh_imagesheet_boatcontrols_numbers_sm.png";
constexpr const char* kLargeDigits = "images/wh_imagesheet_boatcontrols_numbers_lg.png";
constexpr const char* kCheckPicture = "images/wh_closeup_boatcontrols_checkbutton.png";
constexpr const char* kDockBoat = "images/wh_boatrental_exterior_boat.png";

// Looks the key up in the keypad's own layout, so the tests follow the keys if they move. An
// unknown key gives a default point and no failure here; the mistake shows only in later
// expectations.
eng::Point keyAt(int key) {
  for (const auto& k : keypad())
    if (k.key == key) return {k.x, k.y};
  return {};
}

class Boat : public CoastPlace {
 protected:
  // The boat rented and lying at the dock.
  void rented() {
    // Puts the slots where the finished rental talk leaves them, without playing the office. They
    // are saved as well as set, because the tests that restart need the boat to come back from the
    // file.
    gameData[slot::kBoatAgentStage] = stage::kAgentRented;
    gameData[slot::kBoatRented] = true;
    gameData[slot::kBoatAtHome] = true;
    saveGameData();
  }
  // Goes to the console directly instead of tapping the boat, so it doesn't depend on the dock's
  // hotspot. The long settle first lets the starting place finish whatever it plays.
  void atConsole(const char* from = scene::kDock) {
    continueIn(from);
    settle(6000);
    stager_->changeScene(scene::kConsole, "zoomAndFade", 480, 320);
    settle();
  }
  void openKeypad() { tap(kNavigator, 500); }
  // Keys typed on the open keypad, then the check.
  void enter(const Code& code, bool check = true) {
    // Keys get a short wait each, but after the check the clock is left to the caller. That lets a
    // test look inside the journey's delay: 200 after the check the console still shows, and 450
    // after it the island approach does.
    for (int k : code) tap(keyAt(k), 50);
    if (check) tapDesign(kCheck.x, kCheck.y);
  }
  // Needs the console to be showing with the keypad closed. The wait covers the delay after the
  // check, the scene change and the arrival.
  void travel(const Code& code) {
    openKeypad();
    enter(code);
    settle(7000);
  }
  // The four keys lie in consecutive slots from kBoatCode1. This changes memory only, so callers
  // save afterwards if the code must outlive a restart.
  void setCode(const Code& c) {
    for (int i = 0; i < 4; ++i) gameData[slot::kBoatCode1 + i] = c[size_t(i)];
  }
};

// ----- new game and loading -----

TEST_F(Boat, ANewGameHasNoBoatAndTheDockCode) {
  const Slots fresh = defaultGameData();
  struct Case {
    int slot;
    Value value;
  } cases[] = {{21, false},  {220, false}, {221, 1},     {222, false}, {223, false}, {224, false},
               {225, 10},    {226, 10},    {227, 10},    {228, 10},    {229, false}, {230, false},
               {231, false}, {232, false}, {233, false}, {186, false}, {148, false}, {391, false},
               {370, false}, {372, false}, {389, false}, {390, false}, {145, false}, {146, false},
               {373, 2},     {374, 3},     {375, 1}};
  for (const auto& c : cases) EXPECT_EQ(fresh[c.slot], c.value) << "slot " << c.slot;
  // These slots must no longer be on the provisional list; a count of 0 means the slot isn't
  // there.
  for (int s : {223, 224, 225, 228, 229, 230, 233, 373, 375}) {
    const auto& open = provisionalGameDataSlots();
    EXPECT_EQ(std::count(open.begin(), open.end(), s), 0) << "slot " << s << " has its owner now";
  }
}

// The four code slots stand or fall together, while vine heights are judged one by one. So 2, 11,
// 5, 6 loads as 10, 10, 10, 10, although three of its keys are valid, but vines 1, 4, true load as
// 1, 3, 1: the good first height stays and the other two take their defaults.
TEST_F(Boat, AShownCodeOrVineHeightOutOfRangeFallsBackWhenLoaded) {
  // The lines hold raw file text rather than values, so that fractions, words and huge numbers
  // reach the loader as a damaged file would bring them.
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> lines;
    std::vector<std::pair<int, Value>> expected;
  } cases[] = {
      {"a whole code", {{225, "2"}, {226, "3"}, {227, "5"}, {228, "6"}}, {{225, 2}, {226, 3}, {227, 5}, {228, 6}}},
      {"one key too high", {{225, "2"}, {226, "11"}, {227, "5"}, {228, "6"}}, {{225, 10}, {226, 10}, {227, 10}, {228, 10}}},
      {"a zero key", {{225, "2"}, {226, "3"}, {227, "0"}, {228, "6"}}, {{225, 10}, {228, 10}}},
      {"a fraction", {{225, "2.5"}}, {{225, 10}, {226, 10}}},
      {"a text", {{228, "x"}}, {{225, 10}, {228, 10}}},
      {"a huge number", {{227, "1e300"}}, {{227, 10}}},
      {"vines kept", {{373, "1"}, {374, "1"}, {375, "3"}}, {{373, 1}, {374, 1}, {375, 3}}},
      {"one vine off", {{373, "1"}, {374, "4"}, {375, "true"}}, {{373, 1}, {374, 3}, {375, 1}}},
  };
  for (const auto& c : cases) {
    Slots s = defaultGameData();
    std::string out;
    // Slots count from 1 and the file has one line per slot, in order. Leaving a line out would
    // shift the slots after it, so a case replaces a line's text and keeps its place.
    for (int i = 1; i <= wh::slot::kCount; ++i) {
      std::string line = s[i].text();
      for (const auto& [n, v] : c.lines)
        if (n == i) line = v;
      out += line + "\n";
    }
    put("gamedata.txt", out);
    loadGameData();
    for (const auto& [n, v] : c.expected) EXPECT_EQ(gameData[n], v) << c.what << ", slot " << n;
  }
}

// ----- the code table -----

TEST_F(Boat, TheCodeTableDecidesEveryJourney) {
  // The rows show the order of the decisions. A code equal to the stored one stays put, even when
  // slot 199 was set since and the treasure code would now do more. The island code needs slot
  // 398, and without it sails to the open sea like any unknown code. Slot 391 then chooses between
  // the approach, on the first trip, and the island itself. In writes, a row names the slots worth
  // checking, not the full list.
  struct Case {
    const char* what;
    Code from;
    std::vector<int> flags;  // slots set beforehand
    Code shown;
    const char* destination;  // "" stays
    std::vector<std::pair<int, bool>> writes;
    int text;
    int hint;
  } cases[] = {
      {"home code at home", kHomeCode, {}, kHomeCode, "", {}, text::kAlreadyHome, 0},
      {"same sea code", {5, 5, 5, 5}, {}, {5, 5, 5, 5}, "", {}, text::kAlreadyThere, 0},
      {"treasure code while there, clue found since", kTreasureCode, {199}, kTreasureCode, "", {}, text::kAlreadyThere, 0},
      {"island code at the island", kIslandCode, {398, 391}, kIslandCode, "", {}, text::kAlreadyThere, 0},
      {"treasure without the clue", kHomeCode, {}, kTreasureCode, scene::kOpenSea,
       {{223, false}, {224, true}, {230, false}, {233, true}}, 0, 0},
      {"treasure, first time", kHomeCode, {199}, kTreasureCode, scene::kOpenSea,
       {{223, false}, {224, true}, {230, true}, {233, true}, {148, true}}, 0, hint::kTreasureSpot},
      {"treasure again", {5, 5, 5, 5}, {199, 148}, kTreasureCode, scene::kOpenSea, {{230, true}, {233, true}}, 0, 0},
      {"museum", kHomeCode, {}, kMuseumCode, scene::kMuseumJetty,
       {{223, false}, {224, false}, {230, false}, {233, true}}, 0, 0},
      {"home from sea", {5, 5, 5, 5}, {224}, kHomeCode, scene::kDock,
       {{223, true}, {224, false}, {230, false}, {233, true}}, 0, 0},
      {"island, first time", kHomeCode, {398}, kIslandCode, scene::kIslandApproach,
       {{223, false}, {224, false}, {233, true}, {391, true}}, 0, hint::kIsland},
      {"island again", kHomeCode, {398, 391}, kIslandCode, scene::kIsland1, {{224, false}, {233, true}}, 0, 0},
      {"island code without the card", kHomeCode, {}, kIslandCode, scene::kOpenSea,
       {{224, true}, {230, false}, {233, true}}, 0, 0},
      {"island code without the card, clue found", kHomeCode, {199}, kIslandCode, scene::kOpenSea, {{230, false}}, 0, 0},
      {"any other code", kMuseumCode, {398}, {9, 9, 1, 10}, scene::kOpenSea, {{224, true}, {230, false}}, 0, 0},
  };
  for (const auto& c : cases) {
    Slots g = defaultGameData();
    for (int i = 0; i < 4; ++i) g[wh::slot::kBoatCode1 + i] = c.from[size_t(i)];
    for (int s : c.flags) g[s] = true;
    // Kept from before the journey, so that slots a row doesn't mention can be shown to be
    // unchanged.
    const Slots before = g;
    // The decision comes back as a list of writes, applied separately below. The console can
    // therefore hold a journey back until its delay is over and store nothing before then.
    const Trip trip = boat::checkCode(c.shown, g);
    EXPECT_EQ(trip.destination, c.destination) << c.what;
    EXPECT_EQ(trip.text, c.text) << c.what;
    EXPECT_EQ(trip.hint, c.hint) << c.what;
    boat::apply(trip.writes, g);
    for (const auto& [s, v] : c.writes) EXPECT_EQ(g[s], v) << c.what << ", slot " << s;
    // A refused journey must write nothing at all; even an arrival flag would make the next scene
    // play an arrival that didn't happen.
    if (trip.destination.empty()) {
      EXPECT_TRUE(trip.writes.empty()) << c.what;
      continue;
    }
    EXPECT_EQ(positionCode(g), c.shown) << c.what << ": the journey stores the code";
    // Slots 148 and 391 mark first visits. Unless a row expects one to turn true, it must keep its
    // old value: the treasure code without slot 199 leaves 148 false, so the later trip with the
    // clue still counts as the first.
    for (int once : {148, 391}) {
      if (std::find(c.writes.begin(), c.writes.end(), std::pair{once, true}) == c.writes.end()) {
        EXPECT_EQ(g[once], before[once]) << c.what << ", slot " << once;
      }
    }
  }
}

// Follows one press through both halves: useCrane sets the pending slot 229, and visitSea turns it
// into a dive and clears it. The dive is a catch when 231 is set and 232 is not, wherever the boat
// now lies. At the spot with 224 and 230 set, the button adds 229 and 231, so the sea plays Catch
// and sets 232; once the catch is taken, the same press gives Empty.
TEST_F(Boat, TheCraneAndTheDivesFollowTheBoatsFlags) {
  struct Case {
    const char* what;
    std::vector<int> flags;
    int text;                    // of the button; 0 when the boat dives
    std::vector<int> sets;       // by the button
    Dive dive;                   // what the open sea then plays
  } cases[] = {
      {"at the dock", {223}, text::kNoCraneHere, {}, Dive::None},
      {"at the museum or island", {}, text::kNoCraneHere, {}, Dive::None},
      {"at sea", {224}, 0, {229}, Dive::Empty},
      {"treasure spot, first run", {224, 230}, 0, {229, 231}, Dive::Catch},
      {"treasure spot, catch waits", {224, 230, 231, 232}, text::kCatchWaits, {}, Dive::None},
      {"treasure spot, catch taken", {224, 230, 231, 232, 186}, 0, {229}, Dive::Empty},
      {"elsewhere at sea after the run began", {224, 231, 232, 186}, 0, {229}, Dive::Empty},
      {"elsewhere at sea, the run begun but not raised", {224, 231}, 0, {229}, Dive::Catch},
  };
  for (const auto& c : cases) {
    Slots g = defaultGameData();
    for (int s : c.flags) g[s] = true;
    const CraneUse use = useCrane(g);
    EXPECT_EQ(use.text, c.text) << c.what;
    std::vector<int> sets;
    for (const auto& w : use.writes) {
      EXPECT_EQ(w.value, true) << c.what;
      sets.push_back(w.slot);
    }
    // Sorted so that a row doesn't depend on the order in which the button lists its writes.
    std::sort(sets.begin(), sets.end());
    EXPECT_EQ(sets, c.sets) << c.what;
    boat::apply(use.writes, g);
    const SeaVisit visit = visitSea(g);
    EXPECT_EQ(visit.dive, c.dive) << c.what;
    EXPECT_FALSE(visit.arrival) << c.what << ": the crane sails nowhere";
    boat::apply(visit.writes, g);
    // The pending slot must be used up by the visit, or going back to the sea would dive again.
    EXPECT_FALSE(g[229].truthy()) << c.what;
    // Slot 232 is set when the dive is chosen, not when its animation ends. A game closed during
    // the run therefore finds the catch already up.
    if (c.dive == Dive::Catch) {
      EXPECT_TRUE(g[232].truthy()) << c.what;
    }
  }
  // An arrival alone is only an arrival; a build with nothing pending plays nothing.
  Slots g = defaultGameData();
  // Slot 233 is used up in the same way: the first visit reports the arrival and its writes clear
  // the slot, so the second visit finds nothing to play and nothing to write.
  g[233] = true;
  SeaVisit v = visitSea(g);
  EXPECT_EQ(v.dive, Dive::None);
  EXPECT_TRUE(v.arrival);
  boat::apply(v.writes, g);
  v = visitSea(g);
  EXPECT_EQ(v.dive, Dive::None);
  EXPECT_FALSE(v.arrival);
  EXPECT_TRUE(v.writes.empty());
}

// ----- the rental -----

TEST_F(Boat, TheTicketIsTakenOnceAndTheShopOwnerSpeaksAfter) {
  // The owner's stage moves from 3 to 4 on the tap itself, not after the talk.
  gameData[slot::kSeashellOwnerStage] = 3;
  arriveAt(scene::kTicket);
  EXPECT_EQ(place().overlay(0).alpha, 0);
  tapDesign(480, 320);
  EXPECT_TRUE(holds(item::kBoatRentalTicket));
  EXPECT_EQ(gameData[slot::kSeashellOwnerStage], 4);
  EXPECT_TRUE(kit::isOn(slot::kBoatTicketTaken));
  // Read from the file, not from memory: the ticket must be saved before the delayed talk begins.
  EXPECT_EQ(fileLine("gamedata.txt", slot::kBoatTicketTaken), "true");
  EXPECT_EQ(banner(), text::kTicketTaken);
  EXPECT_EQ(place().overlay(0).alpha, 1);
  EXPECT_EQ(busy, 1);
  // Brackets the delay: after 1450 the ticket still shows, and 100 later, at 1550, the talk has
  // opened.
  run(1450);
  EXPECT_EQ(scene(), scene::kTicket);
  run(100);
  EXPECT_EQ(scene(), scene::kShopOwnerTalk);
  EXPECT_EQ(hudstate, 4);
  settle();
  // Reached again, it shows the ticket gone and ignores taps.
  arriveAt(scene::kTicket);
  EXPECT_EQ(place().overlay(0).alpha, 1);
  tap(kWholePicture);
  EXPECT_EQ(std::count(inv.begin(), inv.end(), invName(item::kBoatRentalTicket)), 1);
  EXPECT_EQ(scene(), scene::kTicket);
}

TEST_F(Boat, AGameClosedBeforeTheShopOwnerSpeaksKeepsTheTicket) {
  gameData[slot::kSeashellOwnerStage] = 3;
  arriveAt(scene::kTicket);
  tapDesign(480, 320);
  // Stops inside the delay, at 700 of roughly 1500, when the ticket is taken but the talk hasn't
  // opened. Ticket and stage come back from the file, and the hold on input doesn't.
  run(700);
  restart();
  EXPECT_TRUE(holds(item::kBoatRentalTicket));
  EXPECT_TRUE(kit::isOn(slot::kBoatTicketTaken));
  EXPECT_EQ(gameData[slot::kSeashellOwnerStage], stage::kShopOwnerTicketTaken);
  EXPECT_EQ(busy, 0);
}

TEST_F(Boat, TheAgentTalksRentsAndThenOnlyAnswers) {
  give(item::kBoatRentalTicket);
  give(5);
  continueIn(scene::kOffice);
  EXPECT_EQ(userSettings[setting::kMapLocation], kOfficeMapLocation);
  use(5, kAgent);
  EXPECT_EQ(scene(), scene::kOffice) << "a wrong item at stage 1";
  EXPECT_EQ(banner(), 1);
  // Without this the next tap would offer the wrong item again instead of starting the talk.
  hud_->deselectItem();
  tap(kAgent);
  ASSERT_EQ(scene(), scene::kAgent1);
  EXPECT_EQ(hudstate, 4);
  hearToTheEnd();
  EXPECT_EQ(scene(), scene::kOffice);
  EXPECT_EQ(gameData[slot::kBoatAgentStage], stage::kAgentMet);
  tap(kAgent);
  EXPECT_EQ(banner(), text::kAgentWaitsForTicket);

  select(item::kBoatRentalTicket);
  tapDesign(kAgent.x, kAgent.y);
  // The ticket leaves the satchel and the boat is rented at the tap, about half a second before
  // the talk opens. The agent's stage moves only once that talk has been heard to its end.
  EXPECT_FALSE(holds(item::kBoatRentalTicket));
  EXPECT_TRUE(kit::isOn(slot::kBoatRented));
  EXPECT_TRUE(kit::isOn(slot::kBoatAtHome));
  EXPECT_EQ(fileLine("gamedata.txt", slot::kBoatAtHome), "true");
  EXPECT_EQ(busy, 1);
  run(550);
  ASSERT_EQ(scene(), scene::kAgent2);
  hearToTheEnd();
  EXPECT_EQ(gameData[slot::kBoatAgentStage], stage::kAgentRented);
  EXPECT_EQ(hudstate, 5);
  // Row 0 stands for nothing selected and 5 for an item that doesn't fit; after the rental both
  // get the same answer.
  for (int row : {0, 5}) {
    if (row) select(row);
    tap(kAgent);
    EXPECT_EQ(banner(), text::kAgentDone) << "with item " << row;
    EXPECT_EQ(scene(), scene::kOffice);
  }
}

TEST_F(Boat, TheTicketHandedOverBeforeAnyTalkRentsAtOnceAndSurvivesARestart) {
  give(item::kBoatRentalTicket);
  continueIn(scene::kOffice);
  use(item::kBoatRentalTicket, kAgent);
  ASSERT_EQ(scene(), scene::kAgent2);
  // Closes the game during the talk. The ticket is gone but the stage is still new, so a plain tap
  // must reopen the rental talk; starting the first talk instead would have him ask for a ticket
  // the player no longer has.
  restart();
  continueIn(scene::kOffice);
  EXPECT_FALSE(holds(item::kBoatRentalTicket));
  EXPECT_EQ(gameData[slot::kBoatAgentStage], stage::kAgentNew);
  tap(kAgent);
  ASSERT_EQ(scene(), scene::kAgent2) << "the rental talk is owed";
  hearToTheEnd();
  EXPECT_EQ(gameData[slot::kBoatAgentStage], stage::kAgentRented);
  tap(kAgent);
  EXPECT_EQ(banner(), text::kAgentDone);
}

TEST_F(Boat, TheOfficesCloseUps) {
  continueIn(scene::kOffice);
  tap(kChart);
  ASSERT_EQ(scene(), scene::kTideChart);
  tapDesign(480, 320);
  EXPECT_EQ(banner(), text::kTideChart);
  // The journal page is looked for once the text has run its time. The second touch repeats the
  // text but must not add the page again.
  settle(6000);
  EXPECT_EQ(unlockedJournalPages, std::vector<std::string>{"page10"});
  tapDesign(480, 320);
  EXPECT_EQ(banner(), text::kTideChart) << "the text on every touch";
  settle(6000);
  EXPECT_EQ(unlockedJournalPages.size(), 1u);
  back();
  ASSERT_EQ(scene(), scene::kOffice);

  tap(kRack);
  ASSERT_EQ(scene(), scene::kBrochureRack);
  tapDesign(480, 320);
  EXPECT_TRUE(holds(item::kBrochure));
  EXPECT_EQ(banner(), text::kBrochureTaken);
  EXPECT_EQ(busy, 1);
  // The hold on input ends within 1050 of taking the brochure. The tap after it gets through, so
  // the count of 1 shows that the rack gives nothing twice, not that the tap was blocked.
  run(1050);
  EXPECT_EQ(busy, 0);
  tap(kWholePicture);
  EXPECT_EQ(std::count(inv.begin(), inv.end(), invName(item::kBrochure)), 1);
  back();
  tap(kRack);
  EXPECT_EQ(scene(), scene::kOffice) << "the rack is empty";
  tap(kBottom);
  EXPECT_EQ(scene(), scene::kDock);
  EXPECT_EQ(userSettings[setting::kMapLocation], kDockMapLocation);
}

TEST_F(Boat, TheDockShowsTheBoatOnlyWhileItIsHomeAndPlaysItsArrivalOnce) {
  continueIn(scene::kDock);
  // 0 means the picture is built but invisible; a missing picture would give -1.
  EXPECT_EQ(seen(kDockBoat), 0);
  tap(kBoat);
  EXPECT_EQ(scene(), scene::kDock) << "no boat, no console";
  tap({kSignX, kSignY});
  EXPECT_EQ(scene(), scene::kSign);
  back();
  EXPECT_TRUE(playing(sfx::kWater));
  tap(kDoor);
  EXPECT_EQ(scene(), scene::kOffice);
  EXPECT_FALSE(playing(sfx::kWater));

  rented();
  gameData[slot::kBoatArrivalPending] = true;
  stager_->changeScene(scene::kDock, "fade");
  // The pending flag is cleared and saved as the dock is built, before the boat has sailed in.
  // Coming back from the console, or closing the game halfway, therefore shows the boat at rest.
  EXPECT_FALSE(kit::isOn(slot::kBoatArrivalPending));
  EXPECT_EQ(fileLine("gamedata.txt", slot::kBoatArrivalPending), "false");
  // The waits add up: at 1100 the boat is still faint, at 2900 input is still held, and at 3100 it
  // is released with the boat fully shown.
  settle(1100);
  EXPECT_GT(busy, 0) << "the boat sails in";
  EXPECT_LT(seen(kDockBoat), 0.5);
  settle(1800);
  EXPECT_GT(busy, 0);
  settle(200);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(seen(kDockBoat), 1);
  tap(kBoat);
  EXPECT_EQ(scene(), scene::kConsole);
  back();
  EXPECT_EQ(scene(), scene::kDock);
  EXPECT_EQ(busy, 0) << "walking in again shows the boat at rest";
  EXPECT_EQ(seen(kDockBoat), 1);
}

// ----- the console -----

TEST_F(Boat, TheKeypadTypesDeletesAndKeepsItsEntry) {
  rented();
  atConsole();
  // At home each pair of both displays reads as a single 0.
  for (const char* sheet : {kSmallDigits, kLargeDigits}) {
    // The four digits are two pairs. All hold the zero frame, but the first of each pair is
    // transparent, so a pair reads 0 and not 00.
    const auto d = sprites(sheet);
    ASSERT_EQ(d.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(d[i]->sheetFrame(), kZeroKey) << sheet;
      EXPECT_EQ(d[i]->alpha, i % 2 == 0 ? 0 : 1) << sheet << " digit " << i;
    }
  }
  EXPECT_EQ(seen(kKeypad), 0);
  openKeypad();
  EXPECT_EQ(seen(kKeypad), 1);
  // Traces one entry: 1 2 3 4 is full, so the 5 is dropped; two deletes leave 1 2, which outlives
  // closing and reopening the keypad; the 7 makes 1 2 7, one key short of a check.
  enter({1, 2, 3, 4}, false);
  tap(keyAt(5), 50);
  EXPECT_EQ(starts(sfx::kKeypadButton), 5) << "a fifth key still sounds";
  tap(keyAt(kDeleteKey), 50);
  tap(keyAt(kDeleteKey), 50);
  tap(kX, 500);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(seen(kKeypad), 0);
  openKeypad();
  tap(keyAt(7), 50);
  tap(kCheck, 50);
  EXPECT_EQ(scene(), scene::kConsole) << "three keys do not check";
  for (int i = 0; i < 4; ++i) tap(keyAt(kDeleteKey), 50);
  // Five typed keys, two deletes, the 7 and four more deletes make 12. The last delete meets an
  // empty entry and still sounds; the X and the check are not counted.
  EXPECT_EQ(starts(sfx::kKeypadButton), 12);
  // At the dock the home code only says so, and the digits stay for a second check.
  enter(kHomeCode);
  settle(500);
  EXPECT_EQ(banner(), text::kAlreadyHome);
  // Clears the first answer, so that the banner below can come only from the second check.
  hud_->clearText();
  tap(kCheck, 500);
  EXPECT_EQ(banner(), text::kAlreadyHome);
  EXPECT_EQ(scene(), scene::kConsole);
  EXPECT_TRUE(kit::isOn(slot::kBoatAtHome));
  EXPECT_EQ(picture(kCheckPicture)->alpha, 1) << "the check stays lit";
  // The next key starts a new entry of one key, with the cursor after it.
  tap(keyAt(5), 50);
  const auto d = sprites(kLargeDigits);
  EXPECT_EQ(d[0]->sheetFrame(), 5);
  EXPECT_EQ(d[0]->alpha, 1);
  // Frame 11 on this sheet is the cursor, shown right after the typed 5. The two digits behind it
  // stay hidden, and the check dims because the entry is no longer complete.
  EXPECT_EQ(d[1]->sheetFrame(), 11);
  EXPECT_EQ(d[2]->alpha, 0);
  EXPECT_EQ(d[3]->alpha, 0);
  EXPECT_EQ(picture(kCheckPicture)->alpha, 0.4);
}

TEST_F(Boat, TheHomeButtonAtTheDockOnlySaysSo) {
  rented();
  atConsole();
  tapDesign(kHome.x, kHome.y);
  EXPECT_EQ(banner(), text::kAlreadyHome);
  // The refusal holds input for a moment and must let go by itself, since no scene change follows
  // to release it.
  EXPECT_EQ(busy, 1);
  settle(1200);
  EXPECT_EQ(busy, 0);
  tap(kCrane);
  EXPECT_EQ(banner(), text::kNoCraneHere);
  EXPECT_EQ(scene(), scene::kConsole);
}

TEST_F(Boat, ARestartInTheWaitBeforeTheFirstIslandTripStrandsNothing) {
  rented();
  gameData[slot::kFancyCardTaken] = true;
  // Saved before the journey, because the second attempt after the restart still needs the card to
  // reach the island.
  saveGameData();
  atConsole();
  openKeypad();
  enter(kIslandCode);
  // Inside the delay nothing may be stored yet. If the boat had already left home, the game would
  // continue at a dock without it; if the island counted as reached, the next trip would skip the
  // approach.
  run(200);
  EXPECT_EQ(scene(), scene::kConsole);
  restart();
  EXPECT_TRUE(kit::isOn(slot::kBoatAtHome));
  EXPECT_FALSE(kit::isOn(slot::kIslandFirstReached));
  EXPECT_FALSE(kit::isOn(slot::kBoatArrivalPending));
  EXPECT_EQ(positionCode(), kHomeCode);
  // Hints count from 1 and this list from 0. The 1 turns to 0 when the journey is stored, so the
  // island's hint isn't released by a trip that never happened.
  EXPECT_EQ(removedHints[hint::kIsland - 1], 1);
  // The game continues at the dock, with the boat, and the island is still reached.
  atConsole(scene::kDock);
  openKeypad();
  enter(kIslandCode);
  run(450);
  EXPECT_EQ(scene(), scene::kIslandApproach);
  EXPECT_EQ(fileLine("gamedata.txt", slot::kIslandFirstReached), "true");
  EXPECT_EQ(fileLine("gamedata.txt", slot::kBoatAtHome), "false");
  EXPECT_EQ(removedHints[hint::kIsland - 1], 0);
}

TEST_F(Boat, TheTreasureSpotsCatchIsRaisedOnceAndTaken) {
  rented();
  // Without the token in the viewfinder the treasure code still sails to the open sea, but the
  // spot isn't marked and the crane brings up nothing.
  gameData[slot::kViewfinderTokenIn] = true;
  saveGameData();
  atConsole();
  travel(kTreasureCode);
  ASSERT_EQ(scene(), scene::kOpenSea);
  EXPECT_TRUE(kit::isOn(slot::kBoatAtTreasureSpot));
  EXPECT_TRUE(kit::isOn(slot::kTreasureSpotReached));
  EXPECT_EQ(removedHints[hint::kTreasureSpot - 1], 0);
  EXPECT_EQ(banner(), 0) << "an arrival dives not";
  EXPECT_EQ(starts(coast::island::sfx::kClaw), 0);

  tap(kSeaBoat);
  ASSERT_EQ(scene(), scene::kConsole);
  tapDesign(kCrane.x, kCrane.y);
  settle(500);
  ASSERT_EQ(scene(), scene::kOpenSea);
  // The catch already counts as raised while the claw is still moving and input is held.
  EXPECT_TRUE(kit::isOn(slot::kCatchRaised));
  EXPECT_GT(busy, 0);
  settle(4500);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(banner(), 0) << "the catch run ends with no text";
  EXPECT_EQ(starts(coast::island::sfx::kClaw), 1);

  // The catch waits: both hotspots open the claw.
  for (eng::Point p : {kSeaBoat, kSeaClaw}) {
    tap(p);
    ASSERT_EQ(scene(), scene::kCraneClaw);
    back();
    ASSERT_EQ(scene(), scene::kOpenSea);
    // Going back builds the sea anew. The pending run was used up by the first visit, so no second
    // dive starts, and the claw's sound count stays at 1.
    EXPECT_EQ(busy, 0) << "back from the claw: no dive";
  }
  EXPECT_EQ(starts(coast::island::sfx::kClaw), 1);
  tap(kSeaClaw);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kStoneMechanism));
  EXPECT_EQ(banner(), text::kCatchTaken);
  tap(kWholePicture);
  EXPECT_EQ(std::count(inv.begin(), inv.end(), invName(item::kStoneMechanism)), 1);
  back();
  tap(kSeaClaw);
  EXPECT_EQ(scene(), scene::kOpenSea) << "no catch waits now";
  tap(kSeaBoat);
  ASSERT_EQ(scene(), scene::kConsole);
  tapDesign(kCrane.x, kCrane.y);
  // The first wait covers the change to the sea, the second the dive itself. This one ends with a
  // text, unlike the run that raised the catch.
  settle(500);
  settle(4500);
  EXPECT_EQ(banner(), text::kEmptyDive);
  EXPECT_FALSE(kit::isOn(slot::kCraneRunPending));

  // Home and back to the spot: the crane raises no second catch.
  tap(kSeaBoat);
  tap(kHome, 6000);
  ASSERT_EQ(scene(), scene::kDock);
  // The begun run stays recorded through the journey home. On the return the spot is marked again,
  // but the crane has nothing left to raise and dives empty.
  EXPECT_TRUE(kit::isOn(slot::kTreasureRunBegun));
  EXPECT_EQ(positionCode(), kHomeCode);
  tap(kBoat);
  travel(kTreasureCode);
  tap(kSeaBoat);
  tapDesign(kCrane.x, kCrane.y);
  settle(5000);
  EXPECT_EQ(banner(), text::kEmptyDive);
}

TEST_F(Boat, AGameClosedDuringTheCatchRunFindsTheCatchWaiting) {
  // Sets up the moment between the crane button and the sea: the run is begun and pending, and the
  // catch isn't raised yet. Building the scene below must start the dive.
  for (int s : {slot::kBoatAtSea, slot::kBoatAtTreasureSpot, slot::kTreasureRunBegun, slot::kCraneRunPending})
    gameData[s] = true;
  setCode(kTreasureCode);
  saveGameData();
  arriveAt(scene::kOpenSea);
  run(500);
  EXPECT_GT(busy, 0) << "the claw is down";
  restart();
  continueIn(scene::kOpenSea);
  // By the time the claw is down the pending flag is cleared and the catch is stored, so
  // continuing shows the raised claw at once instead of playing the run again.
  EXPECT_EQ(busy, 0) << "no second run";
  EXPECT_TRUE(kit::isOn(slot::kCatchRaised));
  EXPECT_EQ(seen("images/wh_secretfishinglocation_claw2.png"), 1);
  EXPECT_EQ(seen("images/wh_secretfishinglocation_claw1.png"), 0);
  tap(kSeaClaw);
  EXPECT_EQ(scene(), scene::kCraneClaw);
}

TEST_F(Boat, TheOpenSeaDivesOnlyForAPendingCraneRun) {
  struct Case {
    const char* how;
    std::function<void()> reach;
  };
  rented();
  setCode({5, 5, 5, 5});
  // Undoes the dock position that rented() stored and puts the boat at sea. It is saved again so
  // that the file agrees when the game is continued.
  gameData[slot::kBoatAtHome] = false;
  gameData[slot::kBoatAtSea] = true;
  saveGameData();
  const Case cases[] = {
      {"continued", [&] { continueIn(scene::kOpenSea); }},
      {"from the map", [&] { arriveAt(scene::kOpenSea); }},
      {"back from the console", [&] {
         // Relies on the row before it having left the open sea showing. No catch waits here, so
         // the boat leads to the console and not to the claw.
         tap(kSeaBoat);
         back();
       }},
  };
  for (const auto& c : cases) {
    hud_->clearText();
    c.reach();
    settle(6000);
    EXPECT_EQ(scene(), scene::kOpenSea) << c.how;
    EXPECT_EQ(banner(), 0) << c.how;
    // The sound count runs on through the rows, so 0 also covers the ways of arriving tried
    // before.
    EXPECT_EQ(starts(coast::island::sfx::kClaw), 0) << c.how;
  }
}

}  // namespace
}  // namespace wh::test
