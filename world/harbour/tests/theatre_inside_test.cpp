// Inside the movie theatre played as a player would: what the hour decides, the janitor's
// cabinet and block lock with its gate and its check on entry, the drawer's items, the projector's
// run, the glasses on the screen and journal page 9, the full auditorium's three states and the
// items it takes on the way out, and restarts in the middle of each timed step.
#include "world/harbour/theatre_inside.h"

#include <gtest/gtest.h>

#include "shell/hud.h"
#include "shell/slot_table.h"
#include "world/harbour/tests/harbour_fixture.h"

namespace wh::test {
namespace {

namespace ci = harbour::cinema;
using ci::At;

eng::Point p(At a) { return {a.x, a.y}; }

// Puts the player inside the theatre with the helpers the tests share. The lock helpers treat the
// four block slots as one run starting at kJanitorBlock1, so those slot numbers must stay
// consecutive.
class TheatreInside : public HarbourPlace {
 protected:
  TheatreInside()
      : HarbourPlace(TownSetup{.neighbours = {"wh_movietheatre_lobby", "wh_closeup_movieclerk6"},
                               .itemNames = {{19, "sewing kit *2*"}, {65, "prize envelope *11*"}},
                               .afterTheBell = true}) {}
  // The clock is set after the base class has prepared the game. 7:10 lies before 8, so a test
  // that leaves the clock alone finds the empty auditorium and the booth open.
  void SetUp() override {
    HarbourPlace::SetUp();
    gameData[2] = "7:10";
  }
  void faces(std::array<int, 4> f) {
    for (int b = 0; b < 4; ++b) gameData[slot::kJanitorBlock1 + b] = f[size_t(b)];
  }
  std::array<int, 4> storedFaces() const {
    std::array<int, 4> f{};
    for (int b = 0; b < 4; ++b) f[size_t(b)] = gameData[slot::kJanitorBlock1 + b].integer();
    return f;
  }
  // Blocks count from 1 as in the slot names, while the column table counts from 0. The default
  // 600 ms lets a turn finish; the tests of the opening lock pass 450 to look before the way back
  // to the room.
  void turn(int block, double settleMs = 600) { tap({ci::lock::kColumnX[size_t(block - 1)], 320}, settleMs); }
  bool noted(const std::string& page) const {
    return std::find(unlockedJournalPages.begin(), unlockedJournalPages.end(), page) != unlockedJournalPages.end();
  }
};

// ----- what the hour decides -----

TEST(TheatreInsideRules, TheHourDecidesPicturesDoorsAndTheCrowd) {
  // Hours 7, 8 and 9 stand on both sides of the two changes, and 5 and 10 show that nothing else
  // shifts further out. At 8 the pictures, the auditorium and the booth door change and the crowd
  // starts; at 9 the crowd stops, and the full picture and the last number change.
  struct Case {
    int hour;
    const char* hallway;
    const char* auditorium;
    double hallwayCrowd, auditoriumCrowd;
    const char* stairs;
    bool boothOpen;
    const char* full;
    int afterPrize;
  } cases[] = {
      {5, "hallway1_bg1", "wh_movietheatre_empty", 0, 0, "topofstairs_bg1", true, "full_bg", 195},
      {7, "hallway1_bg1", "wh_movietheatre_empty", 0, 0, "topofstairs_bg1", true, "full_bg", 195},
      {8, "hallway1_bg2", "wh_movietheatre_full", 0.1, 0.2, "topofstairs_bg2", false, "full_bg", 195},
      {9, "hallway1_bg2", "wh_movietheatre_full", 0, 0, "topofstairs_bg2", false, "full_bg2", 431},
      {10, "hallway1_bg2", "wh_movietheatre_full", 0, 0, "topofstairs_bg2", false, "full_bg2", 431},
  };
  // Builds the image path from the short name in the table. The auditorium column goes without it,
  // because it holds a scene name and not a picture.
  const auto picture = [](const char* name) { return std::string("images/wh_movietheatre_") + name + ".jpg"; };
  for (const auto& c : cases) {
    // The whole rule set is compared at once, and the braces fill it by position, so the order
    // here has to follow the order of its members.
    EXPECT_EQ(ci::rulesAt(c.hour), (ci::HourRules{picture(c.hallway), c.auditorium, c.hallwayCrowd, c.auditoriumCrowd,
                                                 picture(c.stairs), c.boothOpen, picture(c.full), c.afterPrize}))
        << "hour " << c.hour;
  }
}

// The edges of the hour as a player walks them: 7:59 and 8:00, 8:59 and 9:00.
TEST_F(TheatreInside, HallwayOneFollowsTheHourToTheMinute) {
  struct Case {
    const char* clock;
    const char* picture;
    const char* auditorium;
    double hallwayCrowd, auditoriumCrowd;  // -1: not playing
  } cases[] = {
      {"7:59", "images/wh_movietheatre_hallway1_bg1.jpg", ci::scene::kEmpty, -1, -1},
      {"8:00", "images/wh_movietheatre_hallway1_bg2.jpg", ci::scene::kFullAuditorium, 0.1, 0.2},
      {"8:59", "images/wh_movietheatre_hallway1_bg2.jpg", ci::scene::kFullAuditorium, 0.1, 0.2},
      {"9:00", "images/wh_movietheatre_hallway1_bg2.jpg", ci::scene::kFullAuditorium, -1, -1},
  };
  for (const auto& c : cases) {
    gameData[2] = c.clock;
    // Past the last talk and with the envelope taken, a tap in the full auditorium would give no
    // more than a text, so neither the talk nor the seat comes into this walk.
    gameData[slot::kCinemaClerkStage] = harbour::theatre::stage::kLastTalkHeld;
    gameData[slot::kPrizeEnvelopeTaken] = true;
    enter(ci::scene::kHallway1);
    EXPECT_EQ(place().background().path, c.picture) << c.clock;
    // A volume of -1 fails the test against 0 and so stands for silence. The volume itself is
    // asked for only where the loop is expected to play.
    EXPECT_EQ(playing(ci::sfx::kCrowd), c.hallwayCrowd > 0) << c.clock;
    if (c.hallwayCrowd > 0) {
      EXPECT_DOUBLE_EQ(loopVolume(ci::sfx::kCrowd), c.hallwayCrowd) << c.clock;
    }
    tap(p(ci::hallway1::kAuditoriumDoor));
    ASSERT_EQ(scene(), c.auditorium) << c.clock;
    // At 8:00 and 8:59 the same loop goes on through the door but rises from 0.1 to 0.2; at 7:59
    // and 9:00 it is silent on both sides.
    EXPECT_EQ(playing(ci::sfx::kCrowd), c.auditoriumCrowd > 0) << c.clock;
    if (c.auditoriumCrowd > 0) {
      EXPECT_DOUBLE_EQ(loopVolume(ci::sfx::kCrowd), c.auditoriumCrowd) << c.clock;
    }
    tap(kBottom);
    ASSERT_EQ(scene(), ci::scene::kHallway1) << c.clock;
    // Into hallway 2 the crowd stays behind.
    tap(p(ci::hallway1::kPassage));
    ASSERT_EQ(scene(), ci::scene::kHallway2) << c.clock;
    // Silence is expected 1200 ms into hallway 2, not at the moment of arrival.
    run(1200);
    EXPECT_FALSE(playing(ci::sfx::kCrowd)) << c.clock;
  }
}

// From 8 the booth door is locked and nothing shows through it; before 8 the reels run through it
// once the film is in.
TEST_F(TheatreInside, TheBoothDoorAndItsReelsByHourAndFilm) {
  // The two numbers are the alpha of the still picture of empty reels and of the moving sprite.
  // Before 8 exactly one of them is 1, depending on the film; from 8 both are 0, even with the
  // film loaded.
  struct Case {
    const char* clock;
    bool film;
    double empty, running;
    bool playing, walksIn;
  } cases[] = {
      {"7:30", false, 1, 0, false, true},
      {"7:30", true, 0, 1, true, true},
      {"8:00", true, 0, 0, false, false},
      {"9:10", false, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    gameData[2] = c.clock;
    gameData[slot::kFilmLoaded] = c.film;
    enter(ci::scene::kTopOfStairs);
    EXPECT_DOUBLE_EQ(alphaOf("wh_movietheatre_projectionbooth_emptyreels.png"), c.empty) << c.clock;
    // The sprite is found by its kind, not by a name. The walk goes through nested groups and
    // keeps the last sprite it meets, so a second sprite in this scene could be picked in place of
    // the reels.
    eng::Sprite* reels = nullptr;
    // Held in a std::function because the lambda has to call itself for the groups inside a group.
    std::function<void(eng::Group&)> findReels = [&](eng::Group& g) {
      for (const auto& ch : g.children()) {
        if (ch->kind() == eng::Kind::Sprite) reels = static_cast<eng::Sprite*>(ch.get());
        if (ch->kind() == eng::Kind::Group) findReels(static_cast<eng::Group&>(*ch));
      }
    };
    findReels(group());
    // Has to be an ASSERT: the lines below dereference the pointer.
    ASSERT_NE(reels, nullptr);
    EXPECT_DOUBLE_EQ(reels->alpha, c.running) << c.clock;
    EXPECT_EQ(reels->isPlaying(), c.playing) << c.clock;
    tap(p(ci::topofstairs::kBoothDoor));
    EXPECT_EQ(scene(), c.walksIn ? ci::scene::kBooth : ci::scene::kTopOfStairs) << c.clock;
    if (!c.walksIn) {
      EXPECT_EQ(banner(), ci::text::kBoothLocked) << c.clock;
    }
  }
}

// ----- the janitor's room -----

TEST_F(TheatreInside, TheCabinetOpensAtTheFirstTapAndGivesTheReelOnce) {
  enter(ci::scene::kJanitor);
  // The clock is kept to compare twice: opening the cabinet must leave it as it was, taking the
  // reel must move it.
  const std::string clock = gameData[2].text();
  tap(p(ci::janitor::kCabinet));
  EXPECT_EQ(scene(), ci::scene::kJanitor) << "the first tap only opens it";
  EXPECT_TRUE(gameData[slot::kJanitorCabinetOpen].truthy());
  EXPECT_EQ(gameData[2].text(), clock);
  EXPECT_EQ(starts(ci::sfx::kOpenCabinet), 1);
  // The open cabinet is a second picture shown in place of the room's background, whose alpha
  // drops to 0, with the reel as a picture of its own so that it can vanish alone.
  EXPECT_EQ(place().background().alpha, 0);
  EXPECT_EQ(alphaOf("wh_movietheatre_janitor_bg2.jpg"), 1);
  EXPECT_EQ(alphaOf("wh_movietheatre_janitor_filmreel.jpg"), 1);

  tap(p(ci::janitor::kCabinet));
  ASSERT_EQ(scene(), ci::scene::kCabinet);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kFilmReel));
  EXPECT_EQ(banner(), ci::text::kFilmReelTaken);
  EXPECT_NE(gameData[2].text(), clock);
  // The second tap falls on the place where the reel was; the count of 1 shows that it is not
  // handed out again.
  tap(kWholePicture);
  EXPECT_EQ(std::count(inv.begin(), inv.end(), invName(item::kFilmReel)), 1);
  back();
  ASSERT_EQ(scene(), ci::scene::kJanitor);
  EXPECT_EQ(alphaOf("wh_movietheatre_janitor_filmreel.jpg"), 0);
  tap(p(ci::janitor::kCabinet));
  EXPECT_EQ(scene(), ci::scene::kJanitor) << "the emptied cabinet does nothing";
}

// The drawer's picture in the room follows the items taken; the faces show what the slots hold.
TEST_F(TheatreInside, TheRoomShowsTheLockOrTheOpenDrawer) {
  // Picture 1 has both items in the drawer, 2 lacks the hook, 3 lacks the kit and 4 lacks both.
  // With both gone the drawer no longer takes the tap, hence the empty last column.
  struct Case {
    bool open, hook, kit;
    const char* picture;  // "" for the faces
    const char* opens;    // where the drawer leads, "" nowhere
  } cases[] = {
      {false, false, false, "", ci::scene::kLock},
      {true, false, false, "wh_movietheatre_janitor_draweropen1.jpg", ci::scene::kDrawer},
      {true, true, false, "wh_movietheatre_janitor_draweropen2.jpg", ci::scene::kDrawer},
      {true, false, true, "wh_movietheatre_janitor_draweropen3.jpg", ci::scene::kDrawer},
      {true, true, true, "wh_movietheatre_janitor_draweropen4.jpg", ""},
  };
  // Four different faces, so each of the four wood pictures must be in the room once while the
  // lock is shut. With a repeated face the loop below would miss a picture.
  faces({3, 1, 4, 2});
  // The cabinet beneath is open and empty, so a tap the drawer lets through does nothing.
  gameData[slot::kJanitorCabinetOpen] = true;
  gameData[slot::kFilmReelTaken] = true;
  for (const auto& c : cases) {
    gameData[slot::kJanitorDrawerOpen] = c.open;
    gameData[slot::kPirateHookTaken] = c.hook;
    gameData[slot::kSewingKitTaken] = c.kit;
    enter(ci::scene::kJanitor);
    for (int face = 1; face <= 4; ++face)
      EXPECT_EQ(picture("wh_movietheatre_janitor_wood" + std::to_string(face) + ".png") != nullptr, !c.open)
          << c.picture;
    if (c.open) {
      EXPECT_EQ(alphaOf(c.picture), 1);
    }
    // The tap lands where the drawer lies over the cabinet, so it also shows which of the two
    // takes the touch. In the last row it falls through to the cabinet.
    tap(p(ci::janitor::kDrawerOverCabinet));
    // An empty string has the terminating zero as its first character, so *c.opens is false for it
    // and the player is expected to stay in the room.
    EXPECT_EQ(scene(), *c.opens ? c.opens : ci::scene::kJanitor) << c.picture << ": over the cabinet";
    if (scene() != ci::scene::kJanitor) back();
  }
}

// ----- the lock -----

TEST(TheatreInsideRules, AStoredFaceIsOneToFourOrTakesOne) {
  // This test runs without the fixture, so it has to set up the game's globals itself before it
  // writes a slot.
  initGlobals();
  // Only a whole number from 1 to 4 counts as a face. The fraction 2.5, the text "2" and the value
  // true all give 1, although the text reads like a valid face.
  struct Case {
    Value stored;
    int face;
  } cases[] = {{1, 1}, {4, 4}, {3, 3}, {0, 1}, {5, 1}, {-2, 1}, {2.5, 1}, {"2", 1}, {true, 1}};
  for (const auto& c : cases) {
    gameData[slot::kJanitorBlock3] = c.stored;
    EXPECT_EQ(ci::blockFace(3), c.face) << c.stored.text();
  }
  EXPECT_EQ(ci::nextFace(1), 2);
  EXPECT_EQ(ci::nextFace(4), 1);
  EXPECT_EQ(ci::stripY(1), -55);
  EXPECT_EQ(ci::stripY(4), 245);
  // A save file's face out of range loads as 1, the new-game face.
  const Slots fresh = newGameSlots(slotTable());
  // The save has one line for each slot, and slot 1 is at index 0, which is why the block's slot
  // number is lowered by 1 when its line is replaced.
  std::vector<std::string> lines;
  for (int s = 1; s <= slot::kCount; ++s) lines.push_back(fresh[s].text());
  // 7 and 0 lie outside the range and x is no number, so those three blocks load as 1. The 4 is
  // valid and must survive, which shows that the faces are checked one by one.
  const std::vector<std::string> saved = {"7", "0", "x", "4"};
  for (int b = 0; b < 4; ++b) lines[size_t(slot::kJanitorBlock1 + b - 1)] = saved[size_t(b)];
  const Slots loaded = slotsFromLines(slotTable(), lines);
  for (int b = 0; b < 4; ++b) EXPECT_EQ(fresh[slot::kJanitorBlock1 + b], 1) << "block " << b + 1;
  EXPECT_EQ(loaded[slot::kJanitorBlock1], 1);
  EXPECT_EQ(loaded[slot::kJanitorBlock2], 1);
  EXPECT_EQ(loaded[slot::kJanitorBlock3], 1);
  EXPECT_EQ(loaded[slot::kJanitorBlock4], 4);
}

TEST_F(TheatreInside, FourTapsBringABlockRoundWithTheWrapSoundOnTheLastStep) {
  enter(ci::scene::kLock);
  // The lock holds input until its check 1100 ms after entry, so the first turn has to wait for
  // that.
  run(1200);
  ASSERT_EQ(busy, 0);
  for (int face : {2, 3, 4, 1}) {
    // The sound counts add up over the whole test, so each turn is judged by the difference. The
    // turns to 2, 3 and 4 each add one step sound; the turn from 4 to 1 adds one wrap sound and no
    // step.
    const int wraps = starts(ci::sfx::kBlockWrap), steps = starts(ci::sfx::kBlockStep);
    turn(2);
    EXPECT_EQ(gameData[slot::kJanitorBlock2], face);
    EXPECT_EQ(starts(ci::sfx::kBlockWrap) - wraps, face == 1 ? 1 : 0);
    EXPECT_EQ(starts(ci::sfx::kBlockStep) - steps, face == 1 ? 0 : 1);
  }
  // Block 2 is back at its new-game face and the taps on it have not moved its neighbours.
  EXPECT_EQ(storedFaces(), (std::array<int, 4>{1, 1, 1, 1}));
}

// The lock as a table of faces: the combination counts only once the film has been watched, on
// entry after 1100 ms or at the end of the tap that reaches it.
TEST_F(TheatreInside, TheLockOpensOnItsCombinationOnceTheFilmWasWatched) {
  struct Case {
    const char* what;
    std::array<int, 4> before;
    bool watched;
    int tapBlock;  // 0: no tap
    bool opens;
  } cases[] = {
      {"the combination, film watched: opens on entry without a tap", {4, 2, 1, 3}, true, 0, true},
      {"the combination before the film: stays shut", {4, 2, 1, 3}, false, 0, false},
      {"one tap short, film watched: opens with the tap", {3, 2, 1, 3}, true, 1, true},
      {"one tap short, film not watched", {3, 2, 1, 3}, false, 1, false},
      {"a wrong combination, film watched", {1, 1, 1, 1}, true, 4, false},
      {"the combination before the film, then a tap", {4, 2, 1, 3}, false, 3, false},
  };
  for (const auto& c : cases) {
    // True for the first row alone. That row must open with no tap, so the tap and the check for
    // free input are left out for it.
    const bool opensOnEntry = c.watched && c.before == ci::kCombination;
    faces(c.before);
    gameData[slot::kFilmWatched] = c.watched;
    // The rows share one game, so the drawer has to be shut again. Left open by an earlier row, it
    // would lead the tap below to the drawer and not to the lock.
    gameData[slot::kJanitorDrawerOpen] = false;
    // Hints count from 1 and the array from 0. The entry starts at 1 so that its change to 0 can
    // be put down to the opening lock.
    removedHints[hint::kOpenTheDrawer - 1] = 1;
    enter(ci::scene::kJanitor);
    // No settling time, so that the waits below count from the entry: at 1000 ms input is still
    // held, and at 1300 ms the check at 1100 ms is over.
    tap(p(ci::janitor::kDrawer), 0);
    ASSERT_EQ(scene(), ci::scene::kLock) << c.what;
    run(1000);
    EXPECT_EQ(busy, 1) << c.what << ": input held until the check on entry";
    run(300);
    if (!opensOnEntry) {
      ASSERT_EQ(busy, 0) << c.what;
      // 450 ms is long enough for the check at the end of the turn to store the result, and short
      // enough that the way back to the room has not yet begun.
      if (c.tapBlock != 0) turn(c.tapBlock, 450);
    }
    const bool opened = opensOnEntry || c.opens;
    EXPECT_EQ(gameData[slot::kJanitorDrawerOpen].truthy(), opened) << c.what;
    EXPECT_EQ(removedHints[hint::kOpenTheDrawer - 1], opened ? 0 : 1) << c.what;
    settle(1500);
    EXPECT_EQ(scene(), opened ? ci::scene::kJanitor : ci::scene::kLock) << c.what;
    if (opened) {
      EXPECT_EQ(starts(ci::sfx::kUnlock), 1) << c.what;
      EXPECT_EQ(starts(ci::sfx::kOpenDrawer), 1) << c.what;
      EXPECT_EQ(alphaOf("wh_movietheatre_janitor_draweropen1.jpg"), 1) << c.what;
      // Clears the counted sounds, so that the next row that opens the lock can again expect one
      // unlock and one drawer sound.
      audio_.clearLog();
    } else {
      EXPECT_EQ(busy, 0) << c.what;
      back();
    }
  }
}

// Closed in the 500 ms before the way back: the drawer is open on the next visit.
TEST_F(TheatreInside, ARestartBeforeTheWayBackKeepsTheDrawerOpen) {
  // One tap short of the combination: block 4 goes from 2 to 3, which gives 4, 2, 1, 3.
  faces({4, 2, 1, 2});
  gameData[slot::kFilmWatched] = true;
  enter(ci::scene::kJanitor);
  tap(p(ci::janitor::kDrawer), 300);
  ASSERT_EQ(scene(), ci::scene::kLock);
  run(1200);
  turn(4, 450);
  // Input still held proves that the restart falls inside the wait. Without this the test could
  // pass with the way back already finished.
  ASSERT_EQ(busy, 1);
  restart();
  EXPECT_EQ(busy, 0);
  // The flag is set before the wait and not on arrival in the room, so breaking off the wait loses
  // nothing.
  EXPECT_TRUE(gameData[slot::kJanitorDrawerOpen].truthy());
  continueIn(ci::scene::kJanitor);
  tap(p(ci::janitor::kDrawer));
  ASSERT_EQ(scene(), ci::scene::kDrawer);
}

// ----- the open drawer -----

TEST_F(TheatreInside, TheDrawerGivesTheHookAndTheKitEachOnce) {
  gameData[slot::kJanitorDrawerOpen] = true;
  enter(ci::scene::kJanitor);
  tap(p(ci::janitor::kDrawer));
  ASSERT_EQ(scene(), ci::scene::kDrawer);
  // The kit goes first and the hook must still be there afterwards: each item has its own flag,
  // and neither depends on the order.
  tap(p(ci::drawer::kSewingKit));
  EXPECT_TRUE(holds(item::kSewingKit));
  EXPECT_FALSE(holds(item::kPirateHook));
  EXPECT_EQ(banner(), ci::text::kSewingKitTaken);
  EXPECT_EQ(alphaOf("wh_closeup_janitordrawer2_sewingkit.png"), 0);
  tap(p(ci::drawer::kHook));
  EXPECT_TRUE(holds(item::kPirateHook));
  EXPECT_EQ(banner(), ci::text::kHookTaken);
  EXPECT_TRUE(gameData[slot::kPirateHookTaken].truthy());
  tap(p(ci::drawer::kHook));
  tap(p(ci::drawer::kSewingKit));
  EXPECT_EQ(std::count(inv.begin(), inv.end(), invName(item::kPirateHook)), 1);
  EXPECT_EQ(std::count(inv.begin(), inv.end(), invName(item::kSewingKit)), 1);
  back();
  tap(p(ci::janitor::kDrawer));
  EXPECT_EQ(scene(), ci::scene::kJanitor) << "the empty drawer opens nothing";
}

// ----- the projector -----

TEST_F(TheatreInside, TheProjectorTakesOnlyTheReelAndRunsIntoTheBooth) {
  give(item::kFilmReel);
  // The glasses serve as the wrong item: the projector must refuse them and leave them with the
  // player.
  give(item::kGlasses);
  enter(ci::scene::kBooth);
  tap(p(ci::booth::kProjectorOnly));
  ASSERT_EQ(scene(), ci::scene::kProjector);
  tap(kWholePicture);
  EXPECT_EQ(banner(), ci::text::kReelsEmpty);
  use(item::kGlasses, kWholePicture);
  // The refusal may be any of the texts 1 to 3, so the range is checked and not one number.
  EXPECT_TRUE(banner() >= 1 && banner() <= 3) << "a wrong-item text";
  EXPECT_TRUE(holds(item::kGlasses));
  EXPECT_FALSE(gameData[slot::kFilmLoaded].truthy());

  select(item::kFilmReel);
  // A bare tap and only 50 ms, to catch the state at the start of the run: the reel is gone, the
  // film counts as loaded and input is held, all before the reels stop.
  tapDesign(480, 320);
  settle(50);
  EXPECT_FALSE(holds(item::kFilmReel));
  EXPECT_TRUE(gameData[slot::kFilmLoaded].truthy());
  EXPECT_EQ(removedHints[hint::kLoadTheFilm - 1], 0);
  EXPECT_EQ(busy, 1);
  EXPECT_TRUE(playing(ci::sfx::kProjector));
  EXPECT_DOUBLE_EQ(loopVolume(ci::sfx::kProjector), 0.5);
  // Together with the first 50 ms this is 2050 ms into the run, still in the close-up; the change
  // to the booth has to come within the next 1500 ms.
  run(2000);
  EXPECT_EQ(scene(), ci::scene::kProjector) << "the reels still turn";
  settle(1500);
  ASSERT_EQ(scene(), ci::scene::kBooth);
  EXPECT_EQ(busy, 0);
  // The same loop carries on from the close-up into the booth but falls from 0.5 to 0.2.
  EXPECT_DOUBLE_EQ(loopVolume(ci::sfx::kProjector), 0.2);
  tap(p(ci::booth::kProjectorOnly));
  EXPECT_EQ(scene(), ci::scene::kBooth) << "the running projector opens nothing";
  tap(p(ci::booth::kStripOnly));
  ASSERT_EQ(scene(), ci::scene::kTopOfStairs);
  run(1200);
  EXPECT_FALSE(playing(ci::sfx::kProjector));
}

// The film is stored as loaded and the reel taken away when the run begins, so a restart in the
// middle can neither give the reel back nor lose the film.
TEST_F(TheatreInside, ARestartDuringTheProjectorsRunFindsItRunningInTheBooth) {
  give(item::kFilmReel);
  enter(ci::scene::kBooth);
  tap(p(ci::booth::kProjectorOnly));
  select(item::kFilmReel);
  tap(kWholePicture, 1000);
  ASSERT_EQ(busy, 1);
  restart();
  EXPECT_EQ(busy, 0);
  EXPECT_TRUE(gameData[slot::kFilmLoaded].truthy());
  EXPECT_FALSE(holds(item::kFilmReel));
  // The scene comes from the saved setting and is not named here, so this also checks that a run
  // broken off in the close-up continues in the booth.
  continueIn(userSettings[setting::kContinueScene].text());
  ASSERT_EQ(scene(), ci::scene::kBooth);
  EXPECT_TRUE(playing(ci::sfx::kProjector));
  EXPECT_DOUBLE_EQ(alphaOf("wh_movietheatre_projectionbooth_emptyreels.png"), 0);
}

// In the booth poster 24 lies over the projector and the strip where they meet.
TEST_F(TheatreInside, PosterTwentyFourTakesTheTouchesWhereItLies) {
  enter(ci::scene::kBooth);
  tap(p(ci::booth::kPoster24WhereTheyMeet));
  EXPECT_EQ(scene(), "wh_closeup_movieposter24");
}

// ----- the screen and page 9 -----

TEST_F(TheatreInside, TheGlassesOnTheScreenNotePageNineAfterTheEffect) {
  give(item::kGlasses);
  gameData[slot::kFilmLoaded] = true;
  enter(ci::scene::kEmpty);
  EXPECT_EQ(alphaOf("wh_movietheatre_empty_bg2.jpg"), 1);
  tap(p(ci::auditorium::kScreen));
  ASSERT_EQ(scene(), ci::scene::kScreen);
  tap(kWholePicture);
  EXPECT_EQ(banner(), ci::text::kScreenBlurry);
  select(item::kGlasses);
  tapDesign(480, 320);
  settle(50);
  EXPECT_TRUE(gameData[slot::kFilmWatched].truthy());
  // Reads the file itself and not the slot in memory: a restart during the effect can only keep
  // what is already written.
  EXPECT_EQ(fileLine("gamedata.txt", slot::kFilmWatched), "true") << "saved before the effect";
  EXPECT_FALSE(holds(item::kGlasses));
  EXPECT_EQ(busy, 1);
  // With the 50 ms above this is 1850 ms, too early for the page; 400 ms later, at 2250 ms, it
  // must be there.
  run(1800);
  EXPECT_FALSE(noted(ci::kJournalPage)) << "not before the effect ends";
  run(400);
  EXPECT_TRUE(noted(ci::kJournalPage));
  settle(6000);
  EXPECT_EQ(busy, 0);
  tap(kWholePicture);
  // Banner 0 means that no text is shown. The screen gave its blurry text before the film was
  // watched, so the same tap now tells the two states apart.
  EXPECT_EQ(banner(), 0) << "the screen no longer reacts";
  back();
  ASSERT_EQ(scene(), ci::scene::kEmpty);
  EXPECT_EQ(alphaOf("wh_movietheatre_empty_bg3.jpg"), 1);
  EXPECT_EQ(alphaOf("wh_movietheatre_empty_bg2.jpg"), 0);
  tap(p(ci::auditorium::kScreen));
  EXPECT_EQ(scene(), ci::scene::kEmpty);
}

// The film is stored as watched when the effect starts but the page is noted when it ends. A
// restart between the two leaves the page open, and entering the auditorium makes up for it.
TEST_F(TheatreInside, ARestartDuringTheGlassesEffectNotesThePageInTheAuditorium) {
  give(item::kGlasses);
  gameData[slot::kFilmLoaded] = true;
  enter(ci::scene::kEmpty);
  tap(p(ci::auditorium::kScreen));
  select(item::kGlasses);
  // 1000 ms is well inside the effect, whose end brings the page after about two seconds.
  tap(kWholePicture, 1000);
  ASSERT_EQ(busy, 1);
  restart();
  EXPECT_TRUE(gameData[slot::kFilmWatched].truthy());
  EXPECT_FALSE(noted(ci::kJournalPage));
  continueIn(ci::scene::kEmpty);
  EXPECT_TRUE(noted(ci::kJournalPage));
  tap(p(ci::auditorium::kScreen));
  EXPECT_EQ(scene(), ci::scene::kEmpty) << "the screen is not offered again";
  // Later visits note nothing twice.
  const auto pages = unlockedJournalPages;
  // The whole list is compared, so a second entry for page 9 would show as well as a wrong page.
  enter(ci::scene::kEmpty);
  EXPECT_EQ(unlockedJournalPages, pages);
}

// ----- the full auditorium -----

TEST_F(TheatreInside, TheFullAuditoriumTalksThenOffersTheSeatThenTheHourText) {
  gameData[2] = "8:20";
  // A stage before the last talk, so the first tap leads to the clerk and not to the seat.
  gameData[slot::kCinemaClerkStage] = 9;
  enter(ci::scene::kFullAuditorium);
  tap(kWholePicture);
  EXPECT_EQ(scene(), ci::scene::kClerk6);
  EXPECT_EQ(hudstate, 4) << "the talk opens with the heads-up display in its menu state";
  gameData[slot::kCinemaClerkStage] = harbour::theatre::stage::kLastTalkHeld;
  // The talk is not played to its end here, so the display is put back into its game state by hand
  // before the auditorium is entered again.
  hud_->changeHUDtoGame();
  enter(ci::scene::kFullAuditorium);
  tap(kWholePicture);
  ASSERT_EQ(scene(), ci::scene::kSeat);
  tap(p(ci::seat::kSpot));
  EXPECT_EQ(banner(), ci::text::kSeatSpot);
  EXPECT_FALSE(holds(item::kPrizeEnvelope)) << "the small spot never takes the envelope";
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kPrizeEnvelope));
  EXPECT_EQ(banner(), ci::text::kEnvelopeTaken);
  // The spot is tapped before and after the envelope is taken, to show that its text does not
  // depend on the envelope.
  tap(p(ci::seat::kSpot));
  EXPECT_EQ(banner(), ci::text::kSeatSpot);
  back();
  ASSERT_EQ(scene(), ci::scene::kFullAuditorium);
  tap(kWholePicture);
  EXPECT_EQ(banner(), ci::text::kAfterTheShow);
  // The clock moves past 9 without a new entry, so the text has to be chosen at the time of the
  // tap and not when the scene is built.
  gameData[2] = "9:05";
  tap(kWholePicture);
  EXPECT_EQ(banner(), ci::text::kAfterTheLateShow);
}

// The two items go on the way out of the auditorium and only with the prize taken. The first way
// out, without the prize, is the control: both must still be held afterwards.
TEST_F(TheatreInside, LeavingWithThePrizeTakesTheTicketAndTheCostume) {
  gameData[2] = "8:20";
  give(item::kFestivalTicket);
  give(item::kAlienCostume);
  enter(ci::scene::kFullAuditorium);
  tap(kBottom);
  ASSERT_EQ(scene(), ci::scene::kHallway1);
  EXPECT_TRUE(holds(item::kFestivalTicket)) << "kept before the prize";
  EXPECT_TRUE(holds(item::kAlienCostume));
  gameData[slot::kPrizeEnvelopeTaken] = true;
  gameData[slot::kCinemaClerkStage] = harbour::theatre::stage::kLastTalkHeld;
  tap(p(ci::hallway1::kAuditoriumDoor));
  // The inventory without the ticket and the costume, counted while both are still held. Comparing
  // sizes shows that nothing else is taken with them.
  const auto others = inv.size() - 2;
  tap(kBottom);
  ASSERT_EQ(scene(), ci::scene::kHallway1);
  EXPECT_FALSE(holds(item::kFestivalTicket));
  EXPECT_FALSE(holds(item::kAlienCostume));
  EXPECT_EQ(inv.size(), others);
  // A second way out with both items already gone must pass without trouble and leave the rest of
  // the inventory alone.
  tap(p(ci::hallway1::kAuditoriumDoor));
  tap(kBottom);
  EXPECT_EQ(scene(), ci::scene::kHallway1);
  EXPECT_EQ(inv.size(), others) << "nothing more goes";
}

}  // namespace
}  // namespace wh::test
