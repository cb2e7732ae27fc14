// The police station played as a player would: the sleeping detective and his talks, the
// painting, the harpoon sequence from the holding cell, the locked door after the police call
// and the surfboard.
#include <gtest/gtest.h>

#include "world/town/tests/town_fixture.h"

namespace wh::test {
namespace {

// Kept as one constant because the tests ask three things of this loop by its name: whether it
// plays, how often it has started and how loud it is.
constexpr const char* kSnoring = "wh_sfx_snoring";
// Hotspot points in the design space.
constexpr eng::Point kDoor{300, 240}, kBooth{840, 360};
constexpr eng::Point kDetective{680, 300}, kSurfboard{885, 240}, kLeftSide{160, 280}, kDesk{440, 370};
constexpr eng::Point kKeys{100, 240}, kCellRest{700, 240};

class Police : public TownPlace {
 protected:
  Police()
      : TownPlace(TownSetup{
            .neighbours = {"wh_piratemuseum_exterior", "wh_tunnel_underjailcell", "wh_lostandfoundbooth"},
            .itemNames = {kGravestoneRubbing},
        }) {}
  // The n-th child of the scene group (0 the background).
  eng::DisplayObject& layer(int n) { return *group().child(n); }
  // Walks in from the street and waits for the detective to be fully awake.
  void walkInAndWait() {
    // The two waits add up to 4000, past the 3100 ms mark at which the wake-up test finds input
    // free again. With a shorter wait the next tap could fall while input is still held.
    tap(kDoor, 1000);
    settle(3000);
  }
};

// Layers of the office with the detective: background, lights, keyring, surfboard, body group,
// arms, three Zs, painting.
constexpr int kBody = 4, kArms = 5, kFirstZ = 6, kPaintingLayer = 9;

// Slot 340 is the detective's stage. It starts at 1, turns 2 after his first talk, 3 after the
// second and 4 once the painting has been seen, so a new game must begin at 1.
TEST_F(Police, ANewGameStartsTheStationsSlotsAtTheValuesItsScenesTest) {
  const Slots fresh = defaultGameData();
  for (int s : {251, 336, 337, 339, 341, 405, 414, 416, 432, 433, 55, 56, 263}) EXPECT_EQ(fresh[s], false) << s;
  EXPECT_EQ(fresh[340], 1);
  // Slot 338 may start as anything except 1 or 2. Those are the running steps of the harpoon
  // sequence, 1 from the cast and 2 once the keyring is caught, and a new game holding either
  // would begin in the middle of it.
  EXPECT_FALSE(fresh[338] == 1 || fresh[338] == 2);
}

TEST_F(Police, TheDetectiveWakesWithAStartEachTimeThePlayerComesInFromTheStreet) {
  resumeIn("wh_policestation_exterior");
  EXPECT_EQ(userSettings[setting::kMapLocation], 34);
  EXPECT_TRUE(playing("wh_sfx_water1"));

  // Two visits are needed to show that leaving for the street clears slot 339, so that he is
  // asleep again next time. The sound counts are compared with the visit number because they add
  // up over both rounds.
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    // A bare tapDesign runs no settling time, so the advances below count from the tap itself:
    // 1000, 1600, 2900 and 3100 ms. A settling tap would run past the startled moment.
    tapDesign(kDoor.x, kDoor.y);
    EXPECT_EQ(starts("wh_sfx_stone_footsteps"), visit);
    headless_.advance(1000);  // the transition ends; the office was built at the tap
    ASSERT_EQ(scene(), "wh_policestation_interior");
    EXPECT_EQ(starts("wh_sfx_policedoor1"), visit);
    EXPECT_TRUE(playing(kSnoring));
    EXPECT_TRUE(gameData[339].truthy());
    EXPECT_FALSE(gameData[432].truthy());
    // The body group holds three pictures of him in one place: child 0 awake, child 1 asleep,
    // child 2 startled. The scene switches between them by alpha, so the checks read alpha and not
    // which children exist.
    auto& body = dynamic_cast<eng::Group&>(layer(kBody));
    EXPECT_EQ(body.child(0)->alpha, 0) << "asleep";
    EXPECT_EQ(body.child(1)->alpha, 1);
    EXPECT_GT(layer(kFirstZ).alpha, 0) << "the first Z has risen";
    EXPECT_GT(busy, 0);
    headless_.advance(600);  // 1600 ms: startled
    EXPECT_FALSE(playing(kSnoring));
    EXPECT_GT(busy, 0) << "input is held until the startled picture has grown";
    headless_.advance(1300);
    // This is 2900 ms after the tap and the next check is at 3100 ms, so the two together pin the
    // release of input to that gap.
    EXPECT_GT(busy, 0);
    headless_.advance(200);  // 3100 ms
    EXPECT_EQ(busy, 0);
    EXPECT_EQ(body.child(0)->alpha, 1) << "awake";
    EXPECT_EQ(body.child(1)->alpha, 0);
    EXPECT_EQ(body.child(2)->alpha, 0) << "the startled picture has gone";
    EXPECT_EQ(layer(kArms).alpha, 1);
    headless_.advance(5000);
    for (int z = 0; z < 3; ++z) EXPECT_EQ(layer(kFirstZ + z).alpha, 0) << "no Z once he is awake";
    EXPECT_EQ(userSettings[setting::kMapLocation], 33);

    tap(kBottom);
    EXPECT_EQ(scene(), "wh_policestation_exterior");
    EXPECT_EQ(starts("wh_sfx_policedoor2"), visit);
    EXPECT_FALSE(gameData[339].truthy());
  }

  // Back from a close-up or the map he is awake: no sound and no lock.
  walkInAndWait();
  tap(kDesk);
  ASSERT_EQ(scene(), "wh_closeup_policestationdesk");
  tap(kWholePicture);
  EXPECT_EQ(banner(), 277);
  tapElement(Hud::Element::Back);
  headless_.advance(1000);
  ASSERT_EQ(scene(), "wh_policestation_interior");
  EXPECT_EQ(busy, 0);
  // Three starts are the two visits of the loop and the one in walkInAndWait. The return from the
  // desk adds none, because slot 339 is still set and he is taken as awake.
  EXPECT_EQ(starts("wh_sfx_policedoor1"), 3);
  EXPECT_EQ(dynamic_cast<eng::Group&>(layer(kBody)).child(0)->alpha, 1);
  tap(kLeftSide);
  EXPECT_EQ(banner(), 276);
}

TEST_F(Police, TheDetectivesTalksWaitForTheGalleryOwnerAndEndWithThePainting) {
  struct Case {
    int galleryStage;
    bool backToBack;
  } cases[] = {{2, false}, {3, true}};
  // Slot 172 decides what follows the first talk. At 2 the player is put back in the office and
  // the detective answers with banner 281 until the slot reaches 3. At 3 the second talk opens
  // directly after the first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.galleryStage);
    resetGame();
    gameData[172] = c.galleryStage;
    gameData[339] = true;  // he is awake already
    resumeIn("wh_policestation_interior");
    tap(kDetective);
    ASSERT_EQ(scene(), "wh_closeup_detective1");
    // Talks run with hudstate 4 and ordinary play with 5. The checks after each talk make sure the
    // display is handed back, which matters most when two talks follow one another without the
    // office between them.
    EXPECT_EQ(hudstate, 4);
    EXPECT_FALSE(isCloseUp) << "no back button in a talk";
    pressContinue();
    settle();
    EXPECT_EQ(gameData[340], 2);
    if (c.backToBack) {
      ASSERT_EQ(scene(), "wh_closeup_detective2");
      EXPECT_EQ(hudstate, 4) << "the display stays in its menu state";
    } else {
      ASSERT_EQ(scene(), "wh_policestation_interior");
      EXPECT_EQ(hudstate, 5);
      tap(kDetective);
      EXPECT_EQ(banner(), 281);
      gameData[172] = 3;
      tap(kDetective);
      ASSERT_EQ(scene(), "wh_closeup_detective2");
    }
    EXPECT_EQ(banner(), 282);
    hearToTheEnd();
    EXPECT_EQ(gameData[340], 3);
    ASSERT_EQ(scene(), "wh_policestation_interior");
    EXPECT_EQ(hudstate, 5);
    EXPECT_EQ(layer(kPaintingLayer).alpha, 1) << "the painting on his spot";
  }

  // Stage 3 from the street: the painting, the sleeping picture, no sleep and a door sound.
  tap(kBottom);
  setUpSound(&audio_);
  // The state is what the last round of the loop left: slots 340 and 172 are both 3. Slot 339 was
  // cleared by the walk out to the street, yet at this stage he does not go through the startled
  // wake-up again.
  tapDesign(kDoor.x, kDoor.y);
  headless_.advance(1000);
  ASSERT_EQ(scene(), "wh_policestation_interior");
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(starts("wh_sfx_policedoor3"), 1);
  EXPECT_EQ(starts("wh_sfx_policedoor1"), 0);
  EXPECT_FALSE(playing(kSnoring));
  EXPECT_EQ(dynamic_cast<eng::Group&>(layer(kBody)).child(1)->alpha, 1);
  EXPECT_EQ(layer(kFirstZ).alpha, 0);
  EXPECT_EQ(layer(kPaintingLayer).alpha, 1);

  tap(kDetective, 500);
  ASSERT_EQ(scene(), "wh_closeup_painting");
  EXPECT_EQ(hudstate, 5);
  EXPECT_TRUE(gameData[341].truthy());
  EXPECT_EQ(gameData[340], 4);
  // Opening the painting moves two stages at once, the detective's from 3 to 4 and the gallery
  // owner's from 3 to 4. Setting the slot to 4 on every arrival would undo later progress, which
  // the return with 5 below checks.
  EXPECT_EQ(gameData[172], 4);
  EXPECT_NE(gameData[2], "5:00");
  EXPECT_EQ(unlockedJournalPages, std::vector<std::string>{"page5"});
  settle(5000);
  tap(kWholePicture);
  EXPECT_EQ(banner(), 301);
  // The gallery owner moves on; a return to the painting from the map changes no stage back.
  gameData[172] = 5;
  stager_->changeScene("map", "fade");
  settle();
  stager_->changeScene("wh_closeup_painting", "fade");
  settle();
  EXPECT_EQ(gameData[172], 5);
  tapElement(Hud::Element::Back);
  settle();
  ASSERT_EQ(scene(), "wh_policestation_interior");
  EXPECT_EQ(layer(kPaintingLayer).alpha, 0);
  tap(kDetective);
  EXPECT_EQ(banner(), 281);
}

TEST_F(Police, TheSurfboardInTheOfficeOpensItsTalkOnceAndNeverGivesTheBoard) {
  gameData[339] = true;
  resumeIn("wh_policestation_interior");
  tap(kSurfboard);
  ASSERT_EQ(scene(), "wh_closeup_detective1a");
  EXPECT_EQ(hudstate, 4);
  hearToTheEnd();
  EXPECT_TRUE(gameData[433].truthy());
  ASSERT_EQ(scene(), "wh_policestation_interior");
  EXPECT_EQ(hudstate, 5);
  tap(kSurfboard);
  EXPECT_EQ(banner(), 352);
  // Hearing the talk sets slot 433 and changes the answer to banner 352, but item 47 stays out of
  // the inventory. The board is picked up in the close-up reached from wh_policestation_interior3.
  EXPECT_FALSE(holds(47));
}

TEST_F(Police, TheHarpoonFishesTheKeyringOffTheDeskFromTheCell) {
  resumeIn("wh_holdingcell");
  // The first arrival opens the slab with input held.
  EXPECT_TRUE(gameData[251].truthy());
  EXPECT_GT(busy, 0);
  headless_.advance(4000);
  EXPECT_EQ(starts("wh_sfx_openslabincell"), 1);
  EXPECT_EQ(userSettings[setting::kMapLocation], 32);
  EXPECT_TRUE(playing(kSnoring));
  // The same loop plays at 0.2 in the cell and at 0.5 in the office. The sequence below changes
  // the volume on the running loop, so its start count must stay at 1 throughout.
  EXPECT_EQ(loopVolume(kSnoring), 0.2);

  tap(kKeys);
  EXPECT_EQ(banner(), 274);
  updateInventory(22);
  updateInventory(54);
  settle();
  select(22);
  tap(kKeys);
  EXPECT_EQ(banner(), 1) << "a wrong item";
  tap(kCellRest);
  EXPECT_EQ(banner(), 410);
  // The index is taken before the harpoon is used, because item 54 then leaves the list. Item 75
  // must turn up at this same index and not at the end.
  const auto harpoonAt = std::find(inv.begin(), inv.end(), invName(54)) - inv.begin();

  select(54);
  // From here the sequence plays without further taps: cell, office, desk, office, cell. With the
  // 1000 of this tap, the later checks fall at 5600, 9600, 11100, 16100 and 17700 ms.
  tap(kKeys, 1000);
  EXPECT_EQ(gameData[338], 1);
  ASSERT_EQ(scene(), "wh_policestation_interior2");
  EXPECT_EQ(hudstate, 4);
  EXPECT_EQ(loopVolume(kSnoring), 0.5);
  EXPECT_EQ(place().overlay(0).alpha, 1) << "the keyring on the desk";
  headless_.advance(4600);
  ASSERT_EQ(scene(), "wh_closeup_policestationdesk2");
  EXPECT_FALSE(isCloseUp);
  headless_.advance(4000);
  EXPECT_EQ(starts("wh_sfx_harpoonkeys"), 1);
  EXPECT_GT(busy, 0);
  headless_.advance(1500);
  // The office picture appears twice in the sequence, and slot 338 tells the two passes apart. At
  // 1 the keyring lies on the desk and the desk comes next; at 2 it is gone and the cell comes
  // next.
  EXPECT_EQ(gameData[338], 2);
  ASSERT_EQ(scene(), "wh_policestation_interior2");
  EXPECT_EQ(place().overlay(0).alpha, 0) << "the keyring hangs on the harpoon";
  EXPECT_EQ(hudstate, 4);
  headless_.advance(5000);
  ASSERT_EQ(scene(), "wh_holdingcell");
  EXPECT_EQ(hudstate, 5);
  EXPECT_TRUE(playing(kSnoring)) << "the snoring runs through the sequence";
  EXPECT_EQ(starts(kSnoring), 1);
  EXPECT_EQ(loopVolume(kSnoring), 0.2);
  EXPECT_EQ(place().overlay(0).alpha, 0) << "the keys are gone from the wall";
  headless_.advance(1600);
  EXPECT_EQ(busy, 0);
  EXPECT_TRUE(gameData[337].truthy());
  EXPECT_FALSE(holds(54));
  ASSERT_TRUE(holds(75));
  EXPECT_EQ(std::find(inv.begin(), inv.end(), invName(75)) - inv.begin(), harpoonAt) << "in the harpoon's place";
  EXPECT_EQ(banner(), 275);
  EXPECT_EQ(starts("sfx_takeitem"), 1);

  select(75);
  tap(kKeys);
  EXPECT_EQ(banner(), 274) << "once taken, whatever is selected";
  gameData[405] = true;
  tap(kKeys);
  EXPECT_EQ(banner(), 354);
  // Cleared again so that the rest of the test runs with the slot as it was before the banner 354
  // check.
  gameData[405] = false;

  // Down to the tunnel: the snoring fades out.
  hud_->lowerInventory();
  settle();
  tap(kBottom);
  EXPECT_EQ(scene(), "wh_tunnel_underjailcell");
  EXPECT_EQ(starts("wh_sfx_climbmetalrungs"), 1);
  EXPECT_FALSE(playing(kSnoring));

  // The office no longer shows the keyring, and its desk does nothing.
  gameData[339] = true;
  resumeIn("wh_policestation_interior");
  EXPECT_EQ(place().overlay(0).alpha, 0);
  tap(kDesk);
  EXPECT_EQ(scene(), "wh_policestation_interior");
}

// A game closed in the middle of the sequence goes on from where it was.
TEST_F(Police, ARestartDuringTheHarpoonSequenceGoesOnFromItsStep) {
  gameData[251] = true;
  // Step 2 is written straight into the slot to start on the second office pass, after the catch.
  // Item 54 is still held then, because the exchange for item 75 happens back in the cell.
  gameData[338] = 2;
  saveGameData();
  updateInventory(54);
  resumeIn("wh_policestation_interior2");  // 2000 ms of it
  // A resumed game shows this scene with hudstate 5, whereas the uninterrupted sequence has 4
  // here. The sequence must carry on in either state.
  EXPECT_EQ(hudstate, 5);
  headless_.advance(2600);
  ASSERT_EQ(scene(), "wh_holdingcell");

  // Closed during the wait for the keyring: it comes on the next visit all the same.
  restart();
  EXPECT_FALSE(gameData[337].truthy());
  resumeIn("wh_holdingcell");
  EXPECT_TRUE(gameData[337].truthy());
  EXPECT_TRUE(holds(75));
  EXPECT_FALSE(holds(54));
}

TEST_F(Police, AfterThePoliceCallTheKeyringOpensTheDoorOntoTheSurfboard) {
  gameData[414] = true;
  resumeIn("wh_policestation_exterior");
  // The second round shows that trying the locked door changes nothing: the same banner comes up
  // again and the player stays in the street.
  for (int i = 0; i < 2; ++i) {
    tap(kDoor);
    EXPECT_EQ(banner(), 38);
  }
  updateInventory(22);
  updateInventory(75);
  settle();
  select(22);
  tap(kDoor);
  EXPECT_EQ(banner(), 1);
  select(75);
  tap(kDoor);
  EXPECT_EQ(scene(), "wh_policestation_exterior") << "unlocking does not walk in";
  // The unlocking is kept in slot 416 and the keyring is used up, so from now on a plain tap opens
  // the door with nothing selected.
  EXPECT_TRUE(gameData[416].truthy());
  EXPECT_FALSE(holds(75));
  EXPECT_EQ(starts("wh_sfx_unlock_door"), 1);
  EXPECT_EQ(banner(), 255);

  tap(kDoor);
  ASSERT_EQ(scene(), "wh_policestation_interior3");
  EXPECT_EQ(starts("wh_sfx_policedoor3"), 1);
  EXPECT_EQ(userSettings[setting::kMapLocation], 33);
  tap(kSurfboard);
  ASSERT_EQ(scene(), "wh_closeup_surfboard");
  tap(kWholePicture);
  EXPECT_TRUE(gameData[336].truthy());
  EXPECT_TRUE(holds(47));
  EXPECT_EQ(banner(), 273);
  tapElement(Hud::Element::Back);
  settle();
  ASSERT_EQ(scene(), "wh_policestation_interior3");
  EXPECT_EQ(starts("wh_sfx_policedoor3"), 1) << "no sound back from the close-up";
  EXPECT_EQ(place().overlay(0).alpha, 0);
  tap(kSurfboard);
  EXPECT_EQ(scene(), "wh_policestation_interior3");
  tap(kBottom);
  EXPECT_EQ(scene(), "wh_policestation_exterior");
  tap(kDoor);
  EXPECT_EQ(scene(), "wh_policestation_interior3");
  // The count went to 1 on the first entry, stayed there on the return from the close-up and rises
  // to 2 now, so the sound belongs to arrivals from the street.
  EXPECT_EQ(starts("wh_sfx_policedoor3"), 2);
}

TEST_F(Police, TheStreetShowsTheBoothsDrawerAndWalksToTheBooth) {
  struct Case {
    bool shown, unlocked, taken;
    double withCryptex, empty;
  } cases[] = {{false, true, false, 0, 0}, {true, true, false, 1, 0}, {true, true, true, 0, 1}};
  // Slot 263 decides whether the drawer is drawn at all: the first case is unlocked, yet both
  // overlays stay at 0. Once shown, slot 55 picks between the full picture and the empty one.
  for (const auto& c : cases) {
    gameData[263] = c.shown;
    gameData[56] = c.unlocked;
    gameData[55] = c.taken;
    // The flags are changed behind the scene's back, so the test leaves for another scene and
    // returns. The street is then set up afresh and reads the new values.
    stager_->changeScene("wh_policestation_interior3", "fade");
    settle();
    stager_->changeScene("wh_policestation_exterior", "fade");
    settle();
    EXPECT_EQ(place().overlay(0).alpha, c.withCryptex);
    EXPECT_EQ(place().overlay(1).alpha, c.empty);
  }
  tap(kBooth);
  EXPECT_EQ(scene(), "wh_lostandfoundbooth");
  EXPECT_EQ(starts("wh_sfx_footsteps_stone"), 1);
}

}  // namespace
}  // namespace wh::test
