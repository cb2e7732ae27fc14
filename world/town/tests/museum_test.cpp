// The pirate museum played as a player would: the door and the scanner, the docent and the
// legend, the basement's lever and the secret passage, the rack, the glass and the flag, and the
// banner on the top floor.
#include <gtest/gtest.h>

#include <cmath>

#include "world/town/tests/town_fixture.h"

namespace wh::test {
namespace {

// Walks through the museum by setting the clock in slot 2 and the progress slots, then entering a
// place and checking what it shows and allows. Six o'clock shuts the street door, and seven locks
// the hall from inside and puts the rack in the docent's place. The glass, the bookcase and the
// cabinet share one pattern: a solved slot starts the reveal on the next arrival, and a second
// slot records it as shown. Reveals are timed from the arrival, and held input tells when they
// end.
constexpr const char* kClockTick = "wh_sfx_clock";
constexpr const char* kCrying = "wh_sfx_toddlercrying";
constexpr const char* kStairsUp = "wh_sfx_stairs_wooden_up";
// Hotspot centres in the design space.
constexpr eng::Point kDoor{520, 240};
constexpr eng::Point kDocent{460, 390}, kCase{260, 280}, kCabinet{100, 330}, kStairs{760, 150};
constexpr eng::Point kBookcase{303, 320}, kLever{740, 320}, kBanner{440, 260}, kTopFloor{800, 200};

class Museum : public TownPlace {
 protected:
  Museum()
      : TownPlace(TownSetup{.standIns = {"wh_tunnel_piratemuseumentrance", "wh_policestation_exterior"},
                            .itemNames = {kGravestoneRubbing},
                            .afterTheBell = true,
                            .talkPresses = 14}) {}
  // Arrives in a place at a time, as a continued game does.
  void arriveIn(const char* place, const char* clock = "5:00") {
    // Set before the change of scene, because a place chooses its pictures and exits by the hour
    // when it is built.
    gameData[2] = clock;
    hud_->changeHUDtoGame();
    // By way of a neighbour, so that a place is built anew also when it is the one shown.
    stager_->changeScene("wh_policestation_exterior", "fade");
    settle();
    stager_->changeScene(place, "fade");
    settle();
  }
};

TEST_F(Museum, ANewGameStartsTheMuseumClosedToThePlayerWithTheDocentsTalkDue) {
  const Slots fresh = defaultGameData();
  for (int s : {89, 237, 238, 239, 240, 241, 242, 244, 335}) EXPECT_EQ(fresh[s], false) << "slot " << s;
  // The docent's stage: 1 means her talk is still due, and hearing it makes it 2.
  EXPECT_EQ(fresh[243], 1);
}

TEST_F(Museum, TheDoorLeadsToTheScannerUntilTheTicketIsUsedAndIsShutFromSix) {
  struct Case {
    const char* clock;
    bool scanned;
    const char* arrives;
    int text;
    bool loopsGoOn;
  } cases[] = {
      {"5:30", false, "wh_closeup_piratemuseumscanner", 0, true},
      {"5:30", true, "wh_piratemuseum_interior", 0, false},
      {"6:00", false, "wh_piratemuseum_exterior", 415, true},
      {"6:10", true, "wh_piratemuseum_exterior", 415, true},
  };
  // Covers both sides of six o'clock with and without the ticket used: after closing, a scanned
  // ticket does not help.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.clock) + (c.scanned ? " scanned" : ""));
    gameData[237] = c.scanned;
    arriveIn("wh_piratemuseum_exterior", c.clock);
    ASSERT_TRUE(playing(kClockTick));
    ASSERT_TRUE(playing(kCrying));
    EXPECT_EQ(userSettings[setting::kMapLocation], 26);
    // Counts add up over the cases, so each case compares with the count before its own tap.
    const int doors = starts("wh_sfx_policedoor3");
    tap(kDoor);
    EXPECT_EQ(scene(), c.arrives);
    // A text of 0 in the table means that no line is expected, so the banner is not looked at.
    if (c.text) {
      EXPECT_EQ(banner(), c.text);
    }
    // The street's loops play on in the scanner's close-up and at a shut door, and stop once the
    // player is in the hall.
    EXPECT_EQ(playing(kClockTick), c.loopsGoOn);
    EXPECT_EQ(playing(kCrying), c.loopsGoOn);
    // The comparison adds 1 when the hall is reached, so the door sound is expected for that case
    // alone.
    EXPECT_EQ(starts("wh_sfx_policedoor3"), doors + (std::string(c.arrives) == "wh_piratemuseum_interior"));
  }
}

TEST_F(Museum, TheScannerTakesOnlyTheTicketAndLetsThePlayerIn) {
  updateInventory(48);
  updateInventory(22);
  arriveIn("wh_piratemuseum_exterior");
  tap(kDoor);
  ASSERT_EQ(scene(), "wh_closeup_piratemuseumscanner");
  EXPECT_TRUE(isCloseUp);

  tap(kWholePicture);
  EXPECT_EQ(banner(), 122);
  select(22);
  for (int wrong : {1, 2, 3}) {
    tap(kWholePicture);
    EXPECT_EQ(banner(), wrong) << "the wrong-item messages in turn";
  }
  EXPECT_FALSE(gameData[237].truthy());

  select(48);
  const double t0 = eng::engine().now() + 1000.0 / 60;  // the touch arrives with the next frame
  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_TRUE(gameData[237].truthy());
  EXPECT_EQ(removedHints[6], 0);
  EXPECT_NE(gameData[2], "5:00");
  EXPECT_EQ(starts("wh_sfx_insertpiratemuseumticket"), 1);
  auto& scanner = place();
  eng::Image& check = scanner.overlay(0);
  // The slot is the last child of the scene's group, and the part that shakes is the first child
  // inside it.
  auto* shake = scanner.group().child(scanner.group().numChildren() - 1).get();  // the ticket's slot
  auto* shakeGroup = static_cast<eng::Group*>(shake)->child(0).get();
  bool shook = false;
  double brightest = 0;
  // Steps to a time after the touch frame by frame, so that a short shake or flash is not missed.
  // The brightest value starts afresh with each call and covers that stretch alone, while the
  // shaking flag stays set once raised.
  auto at = [&](double ms) {
    brightest = 0;
    while (eng::engine().now() < t0 + ms) {
      headless_.frame();
      for (double v : {shakeGroup->x, shakeGroup->y}) {
        // Each axis is either at rest or exactly 2 away from it, with nothing in between.
        EXPECT_TRUE(v == 0 || std::abs(v) == 2) << v;
        shook = shook || v != 0;
      }
      brightest = std::max(brightest, check.alpha);
    }
  };
  at(900);
  EXPECT_FALSE(shook) << "no shaking before the scanner takes hold";
  at(2900);
  EXPECT_TRUE(shook);
  EXPECT_EQ(busy, 1);
  // The shake has ended with the group back at its origin, and the check light has not yet come
  // on.
  at(3050);
  EXPECT_EQ(shakeGroup->x, 0);
  EXPECT_EQ(shakeGroup->y, 0);
  EXPECT_EQ(brightest, 0);
  // Looks at the stretch from 3050 to 3200 ms; the light is dark again at 3240 and fully on at
  // 3400.
  at(3200);
  EXPECT_GT(brightest, 0.5) << "the first flash";
  at(3240);
  EXPECT_EQ(check.alpha, 0);
  at(3400);
  EXPECT_EQ(check.alpha, 1);
  EXPECT_EQ(scene(), "wh_closeup_piratemuseumscanner");
  // The hall replaces the scanner between 3400 and 3540 ms after the touch.
  at(3540);
  EXPECT_EQ(scene(), "wh_piratemuseum_interior");
  settle();
  // The ticket is used up, so the way in depends on slot 237 from now on.
  EXPECT_FALSE(holds(48));
  EXPECT_EQ(starts("wh_sfx_policedoor3"), 1);
  EXPECT_FALSE(playing(kClockTick));
  EXPECT_FALSE(playing(kCrying));
  EXPECT_EQ(userSettings[setting::kMapLocation], 35);
}

TEST_F(Museum, TheDocentTalksOnceAndAfterSevenTheRackStandsInHerPlace) {
  // The ticket counts as used, as it would for a player already in the hall.
  gameData[237] = true;
  arriveIn("wh_piratemuseum_interior", "5:10");
  EXPECT_EQ(place().background().path, "images/wh_piratemuseum_interior_bg1.jpg");
  tap(kDocent);
  ASSERT_EQ(scene(), "wh_closeup_piratemuseumdocent1");
  EXPECT_EQ(hudstate, 4);
  EXPECT_EQ(banner(), 123);
  pressContinue();
  // Long enough for the next line to follow the press.
  headless_.advance(2100);
  EXPECT_EQ(banner(), 124);
  hearToTheEnd();
  EXPECT_EQ(gameData[243], 2);
  ASSERT_EQ(scene(), "wh_piratemuseum_interior");
  EXPECT_EQ(hudstate, 5);
  // At stage 2 she repeats her last line as a banner and opens no talk.
  tap(kDocent);
  EXPECT_EQ(banner(), 124);
  EXPECT_EQ(scene(), "wh_piratemuseum_interior");

  // From seven the front door is locked and the rack waits until its wheel is turned.
  arriveIn("wh_piratemuseum_interior", "7:00");
  EXPECT_EQ(place().background().path, "images/wh_piratemuseum_interior_bg2.jpg");
  tap(kBottom);
  EXPECT_EQ(banner(), 38);
  EXPECT_EQ(scene(), "wh_piratemuseum_interior");
  // The docent's spot now leads to the rack, which is a close-up with the usual HUD and not a
  // talk.
  tap(kDocent);
  ASSERT_EQ(scene(), "wh_closeup_piratemuseumrack");
  EXPECT_EQ(hudstate, 5);
  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_TRUE(gameData[238].truthy());
  EXPECT_EQ(starts("wh_sfx_turnpiratemuseumwheel"), 1);
  auto* rack = dynamic_cast<kit::WorldScene*>(stager_->currentScene());
  // After 1100 ms the wheel, the last child, stands at about -22 degrees. Input is still held at
  // 2250 ms and the hall is there by 2350 ms.
  headless_.advance(1100);
  EXPECT_NEAR(rack->group().child(rack->group().numChildren() - 1)->rotation, -22, 0.5) << "the wheel";
  headless_.advance(1150);
  EXPECT_EQ(busy, 1) << "held until the wheel comes to rest";
  EXPECT_EQ(scene(), "wh_closeup_piratemuseumrack");
  headless_.advance(100);
  EXPECT_EQ(scene(), "wh_piratemuseum_interior");

  // The glass rises on this arrival, not in the close-up, 1000 ms after the hall is built.
  EXPECT_EQ(starts("wh_sfx_slideglass"), 0);
  const double changed = eng::engine().now();
  while (starts("wh_sfx_slideglass") == 0 && eng::engine().now() < changed + 3000) headless_.frame();
  EXPECT_GE(eng::engine().now() - changed, 900);
  EXPECT_LT(eng::engine().now() - changed, 1600) << "the scene is built during the fade";
  eng::Image& glass = place().overlay(2);
  // The glass starts at 276 and ends at 76, a rise of 200, with input held for about 4000 ms.
  EXPECT_NEAR(glass.y, 276, 0.1);
  EXPECT_TRUE(gameData[239].truthy()) << "marked shown before it plays";
  EXPECT_GT(busy, 0);
  headless_.advance(3900);
  EXPECT_GT(busy, 0);
  headless_.advance(200);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(glass.y, 76);
  EXPECT_EQ(glass.corners.y2, -65);
  tap(kDocent);
  EXPECT_EQ(scene(), "wh_piratemuseum_interior") << "the spot does nothing once the wheel is turned";

  // A new arrival plays nothing: the sound count stays at 1 and the glass is simply left out.
  arriveIn("wh_piratemuseum_interior", "7:20");
  EXPECT_EQ(place().overlay(2).alpha, 0) << "the raised glass is not drawn";
  EXPECT_EQ(starts("wh_sfx_slideglass"), 1);
}

TEST_F(Museum, TheCaseTellsTheLegendOnceBeforeSixAndGivesTheFlagOnceTheGlassIsUp) {
  arriveIn("wh_piratemuseum_interior", "5:10");
  tap(kCase);
  ASSERT_EQ(scene(), "wh_closeup_flagdisplaycase");
  EXPECT_EQ(place().background().path, "images/wh_closeup_flagdisplaycase_bg1.jpg");
  tap(kWholePicture);
  ASSERT_EQ(scene(), "wh_closeup_legendofwrenhollow");
  EXPECT_EQ(hudstate, 4);
  auto& legend = dynamic_cast<kit::Talk&>(*stager_->currentScene());
  // The picture on top at each line.
  auto shown = [&] {
    // Counts down to 1 and leaves out 0, the picture underneath, which is the answer when none
    // above it is visible.
    for (size_t i = legend.spec().pictures.size(); i > 0; --i)
      if (legend.picture(i).alpha > 0) return static_cast<eng::Image&>(legend.picture(i)).path;
    return static_cast<eng::Image&>(legend.picture(0)).path;
  };
  const std::string docent = "images/wh_closeup_piratemuseumdocent_bg.jpg";
  const std::string second = "images/wh_closeup_legendofwrenhollow_bg2.jpg";
  EXPECT_EQ(shown(), docent);
  for (int line = 2; line <= 12; ++line) {
    pressContinue();
    headless_.advance(2100);
    EXPECT_EQ(banner(), 431 + line);
    const std::string expected = line == 9 || line == 12  ? docent
                                 : line == 2 || line == 10 ? second
                                 : line == 6               ? "images/wh_shipwreck_exterior_bg_8.jpg"
                                                           : shown();
    EXPECT_EQ(shown(), expected) << "line " << line;
  }
  // The last line is on screen but not yet finished: the legend counts as heard when the talk
  // ends, not when that line appears.
  EXPECT_FALSE(gameData[335].truthy());
  hearToTheEnd();
  EXPECT_TRUE(gameData[335].truthy());
  ASSERT_EQ(scene(), "wh_piratemuseum_interior");
  EXPECT_EQ(hudstate, 5);

  // Heard, or after six: only a line.
  for (bool heard : {true, false}) {
    gameData[335] = heard;
    arriveIn("wh_piratemuseum_interior", heard ? "5:40" : "6:00");
    tap(kCase);
    tap(kWholePicture);
    EXPECT_EQ(scene(), "wh_closeup_flagdisplaycase");
    EXPECT_EQ(banner(), 126);
  }

  // Wheel turned and glass already shown, so the hall has no reveal to play and the case can be
  // used at once.
  gameData[238] = gameData[239] = true;
  arriveIn("wh_piratemuseum_interior", "8:00");
  tap(kCase);
  ASSERT_EQ(scene(), "wh_closeup_flagdisplaycase");
  // With the glass up, the same case has its second background and gives the flag where it told
  // the legend before.
  EXPECT_EQ(place().background().path, "images/wh_closeup_flagdisplaycase_bg2.jpg");
  EXPECT_EQ(place().overlay(0).alpha, 0);
  tap(kWholePicture);
  EXPECT_TRUE(gameData[244].truthy());
  EXPECT_TRUE(holds(26));
  EXPECT_EQ(removedHints[34], 0);
  EXPECT_EQ(banner(), 125);
  EXPECT_EQ(place().overlay(0).alpha, 1) << "the empty case at once";
  const size_t items = inv.size();
  tap(kWholePicture);
  EXPECT_EQ(inv.size(), items);
  tapElement(Hud::Element::Back);
  settle();
  ASSERT_EQ(scene(), "wh_piratemuseum_interior");
  EXPECT_EQ(place().overlay(1).alpha, 0) << "the flag has gone from the hall";
  // With the flag taken, the case in the hall no longer opens.
  tap(kCase);
  EXPECT_EQ(scene(), "wh_piratemuseum_interior");
}

TEST_F(Museum, TheLeverOpensTheWayFromTheBasementIntoTheHall) {
  arriveIn("wh_piratemuseum_basement", "7:30");
  EXPECT_EQ(userSettings[setting::kMapLocation], 8);
  tap(kBookcase);
  EXPECT_EQ(scene(), "wh_piratemuseum_basement") << "the bookcase is still shut";
  tap(kLever);
  ASSERT_EQ(scene(), "wh_closeup_piratemuseumlever");
  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_TRUE(gameData[240].truthy());
  EXPECT_EQ(starts("wh_sfx_pullpiratemuseumlever"), 1);
  // A second pull while the close-up is still up: the slot is already set, so no further sound
  // starts.
  tap(kWholePicture);
  EXPECT_EQ(starts("wh_sfx_pullpiratemuseumlever"), 1) << "it acts once";
  settle();
  ASSERT_EQ(scene(), "wh_piratemuseum_basement");

  // The bookcase moves on this arrival with the floor shaking harder and harder.
  while (stager_->isAnimating()) headless_.frame();
  EXPECT_TRUE(gameData[241].truthy());
  auto& basement = place();
  eng::Image& bookcase = basement.overlay(0);
  const double t0 = eng::engine().now();
  while (eng::engine().now() < t0 + 1000) headless_.frame();
  EXPECT_EQ(starts("wh_sfx_openwindmillpanel"), 1);
  double largest = 0;
  // Input is held for the whole reveal, which makes it the measure of its length. The floor's
  // offset is read on each frame to catch its peak.
  while (busy > 0) {
    headless_.frame();
    largest = std::max({largest, std::abs(basement.group().x), std::abs(basement.group().y)});
  }
  EXPECT_NEAR(largest, 4.5, 0.1);
  // The shake moves the whole scene, so it has to end exactly at 0 or the picture would stay
  // displaced.
  EXPECT_EQ(basement.group().x, 0);
  // The bookcase's final pose: moved, enlarged and with two corners shifted.
  EXPECT_EQ(bookcase.x, 0);
  EXPECT_EQ(bookcase.y, 334);
  EXPECT_EQ(bookcase.xScale, 1.08);
  EXPECT_EQ(bookcase.corners.y2, 20);
  EXPECT_EQ(bookcase.corners.y3, 10);
  tap(kLever);
  EXPECT_EQ(scene(), "wh_piratemuseum_basement") << "the pulled lever offers nothing";

  // The first passage: no stairs in the basement; the hall's cabinet moves and ends with them.
  tapDesign(kBookcase.x, kBookcase.y);
  EXPECT_EQ(starts(kStairsUp), 0);
  settle(1000);
  ASSERT_EQ(scene(), "wh_piratemuseum_interior");
  EXPECT_TRUE(gameData[242].truthy());
  // Waits out the cabinet's move; the stairs sound belongs to its end.
  settle(3200);
  EXPECT_EQ(starts(kStairsUp), 1);
  eng::Image& cabinet = place().overlay(0);
  EXPECT_EQ(cabinet.x, -100);
  EXPECT_EQ(cabinet.y, 412);
  EXPECT_EQ(cabinet.xScale, 1.2);
  tap(kBottom);
  EXPECT_EQ(banner(), 38) << "after seven the only way out is back down";
  tap(kCabinet);
  ASSERT_EQ(scene(), "wh_piratemuseum_basement");
  EXPECT_EQ(starts("wh_sfx_stairs_wooden_down"), 1);
  EXPECT_EQ(place().overlay(0).alpha, 0) << "the moved bookcase is not drawn";
  tap(kBookcase);
  // One from the end of the cabinet's reveal and one from this passage.
  EXPECT_EQ(starts(kStairsUp), 2) << "later passages play the stairs in the basement";
  ASSERT_EQ(scene(), "wh_piratemuseum_interior");
  EXPECT_EQ(place().overlay(0).x, -100) << "drawn moved at once";
  EXPECT_EQ(busy, 0);
  // One for the bookcase and one for the cabinet: this second passage has added none.
  EXPECT_EQ(starts("wh_sfx_openwindmillpanel"), 2);
  // The hall's front door is locked at this hour, so the first tap leaves the player there. The
  // cabinet then leads down, and the basement's own way out leads to the tunnel.
  tap(kBottom);
  tap(kCabinet);
  tap(kBottom);
  EXPECT_EQ(scene(), "wh_tunnel_piratemuseumentrance");
}

TEST_F(Museum, ARevealCutShortByClosingTheGameIsNotPlayedAgain) {
  struct Case {
    const char* place;
    // Slot 241 has two parts: it records the bookcase as shown and is also what lets the cabinet's
    // reveal start.
    int solved, shown;
  } cases[] = {{"wh_piratemuseum_basement", 240, 241}, {"wh_piratemuseum_interior", 241, 242}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    gameData[c.solved] = true;
    arriveIn(c.place, "8:00");
    ASSERT_GT(busy, 0) << "the reveal is under way";
    // The game is closed and loaded again in mid-reveal, so the slot read next comes from the save
    // and not from memory.
    restart();
    EXPECT_TRUE(gameData[c.shown].truthy()) << "saved before it played";
    EXPECT_EQ(busy, 0);
    // Counted after the restart, so that the coming arrival can be seen to add nothing.
    const int passages = starts("wh_sfx_openwindmillpanel");
    arriveIn(c.place, "8:00");
    EXPECT_EQ(busy, 0);
    EXPECT_EQ(starts("wh_sfx_openwindmillpanel"), passages);
  }
  // The loop ends in the hall, so this reads the cabinet; the basement has to be entered again for
  // the bookcase.
  EXPECT_EQ(place().overlay(0).x, -100) << "the cabinet in its final place";
  arriveIn("wh_piratemuseum_basement", "8:00");
  EXPECT_EQ(place().overlay(0).alpha, 0) << "the bookcase is not drawn";
}

TEST_F(Museum, TheTopFloorsBannerNotesTheFirstJournalPageOnce) {
  // The first page is already unlocked, to show that the banner notes it without adding it twice.
  unlockedJournalPages = {"page1", "page4"};
  userSettings[setting::kJournalPagePosition] = 1;
  arriveIn("wh_piratemuseum_interior");
  tap(kStairs);
  ASSERT_EQ(scene(), "wh_piratemuseum_topfloor");
  EXPECT_EQ(starts(kStairsUp), 1);
  EXPECT_EQ(userSettings[setting::kMapLocation], 44);
  tap(kTopFloor);
  EXPECT_EQ(banner(), 393);
  tap(kBanner);
  ASSERT_EQ(scene(), "wh_closeup_windmillbanner");
  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_TRUE(gameData[89].truthy());
  EXPECT_GT(busy, 0) << "the new-entry animation plays for a page already unlocked";
  // The position moves from 1 to 2 while the list keeps its two pages.
  EXPECT_EQ(userSettings[setting::kJournalPagePosition], 2);
  EXPECT_EQ(unlockedJournalPages.size(), 2u);
  settle(5000);
  EXPECT_EQ(busy, 0);
  // Slot 89 is set by now, so another touch starts no animation and holds no input.
  tap(kWholePicture);
  EXPECT_EQ(busy, 0) << "later touches do nothing";
  tapElement(Hud::Element::Back);
  settle();
  ASSERT_EQ(scene(), "wh_piratemuseum_topfloor");
  tap(kBottom);
  EXPECT_EQ(scene(), "wh_piratemuseum_interior");
  EXPECT_EQ(starts("wh_sfx_stairs_wooden_down"), 1);
}

}  // namespace
}  // namespace wh::test
