// The first stretch of the main road played as a player would: the story, the library, the
// squares, the clock, the mother's talks and the ticket, and a restart in the middle of a talk.
#include <gtest/gtest.h>

#include "world/town/tests/town_fixture.h"

namespace wh::test {
namespace {

using Kind = eng::AudioEvent::Kind;
// These literals repeat sfx::kClockTick and sfx::kToddlerCrying of town_slots.h, so a loop renamed
// there must be renamed here too.
constexpr const char* kClockTick = "wh_sfx_clock";
constexpr const char* kCrying = "wh_sfx_toddlercrying";
// Hotspot centres in the design space.
constexpr eng::Point kLibraryLeft{70, 240}, kLibraryRight{890, 220}, kLibraryDoor{480, 100};
// The last two are the hotspot centres in townSquare1(). The way to the second square spans x 300
// to 660 and y -60 to 540, so the mother at (420, 400) stands on top of it. y 200 keeps the middle
// tap above her hotspot, whose plain box starts at 400 - 130 = 270.
constexpr eng::Point kSquareMiddle{480, 200}, kClockFace{713, 70}, kMother{420, 400};

class Town : public TownPlace {
 protected:
  Town()
      : TownPlace(TownSetup{.standIns = {"wh_artgallery_exterior", "wh_piratemuseum_exterior"},
                            .itemNames = {kGravestoneRubbing}}) {}
  // The main menu's Start and Continue.
  void newGame() {
    playMusic({4});
    stager_->changeScene("wh_story", "fadetocolor");
    hud_->changeHUDfromGameToMenu();
    settle();
  }
  // Takes the scene from the settings, so a test either sets kContinueScene first or gets what the
  // last arrival or the defaults left there. The display goes to its game state before the scene
  // changes, as in resumeIn().
  void continueGame() {
    hud_->changeHUDtoGame();
    playMusic({2, 3, 4});
    stager_->changeScene(userSettings[setting::kContinueScene].text(), "fadetocolor");
    settle();
  }
};

// Slot 273 has to begin at 1: the mother's answers look for 2 (she waits for the lollipop) and for
// 3 or more (the ticket waits), so 1 falls through to her first talk. The false slots keep her in
// the squares with the toddler crying.
TEST_F(Town, ANewGameStartsTheTownSlotsAtTheValuesItsScenesTest) {
  const Slots fresh = defaultGameData();
  struct Case {
    int slot;
    Value value;
  } cases[] = {{2, "5:00"}, {147, false}, {237, false}, {271, false}, {272, false}, {273, 1}};
  for (const auto& c : cases) EXPECT_EQ(fresh[c.slot], c.value) << "slot " << c.slot;
}

TEST_F(Town, ANewGameTellsTheStoryAndBeginsAtTheLibraryAtFive) {
  newGame();
  ASSERT_EQ(scene(), "wh_story");
  EXPECT_EQ(hudstate, 4);
  EXPECT_EQ(banner(), 457);
  auto& story = dynamic_cast<kit::Talk&>(*stager_->currentScene());
  for (int line = 458; line <= 466; ++line) {
    pressContinue();
    EXPECT_FALSE(userSettings[setting::kStorySeen].truthy()) << "nothing is stored before the end";
    headless_.advance(2100);
    EXPECT_EQ(banner(), line);
    EXPECT_EQ(story.caption().alpha, 0);
    if (line == 465) {
      headless_.advance(3200);  // 5300 ms after the press
      EXPECT_EQ(story.button().alpha, 0) << "the compartment keeps the button away";
      EXPECT_EQ(story.picture(6).alpha, 1) << "picture 7 has come in";
      EXPECT_EQ(story.picture(8).x, 420) << "the wood has slid";
    }
  }
  EXPECT_EQ(starts("wh_sfx_secretcompartment"), 1);

  pressContinue();  // the tenth press
  // Read right after the press, which does not settle, so the times below count from the end of
  // the story.
  const double t0 = eng::engine().now();
  EXPECT_TRUE(userSettings[setting::kStorySeen].truthy());
  EXPECT_NE(file("userdata.txt").find("true"), std::string::npos);
  EXPECT_EQ(currentSongList, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(hudstate, 5);
  EXPECT_EQ(starts("wh_sfx_policedoor2"), 1);
  EXPECT_EQ(scene(), "wh_library_exterior");
  EXPECT_EQ(starts("wh_sfx_clockbell"), 1) << "the first stroke at once";
  EXPECT_TRUE(gameData[147].truthy());
  EXPECT_EQ(gameData[2], "5:00");

  while (eng::engine().now() < t0 + 950) headless_.frame();
  // Brackets the arrival text: still absent about 950 ms after the press and up 100 ms later,
  // which puts it near one second.
  EXPECT_NE(banner(), 403);
  headless_.advance(100);
  EXPECT_EQ(banner(), 403);
  headless_.advance(8500);
  // Five strokes for five o'clock: the first came with the press, and the other four fall within
  // the roughly 9.6 seconds run so far.
  EXPECT_EQ(starts("wh_sfx_clockbell"), 5);
  for (const auto& e : audio_.log()) {
    if (e.kind == Kind::Start && e.sound == "wh_sfx_clockbell") {
      // Reads the last volume set on the stroke's channel, so a stroke that starts louder and is
      // then turned down still counts as half.
      EXPECT_EQ(eventsOn(e.channel, Kind::Volume).back().volume, 0.5) << "the library hears the bell at half";
    }
  }
  EXPECT_EQ(userSettings[setting::kMapLocation], 21);
  EXPECT_EQ(unlockedMapLocations, std::vector<int>{21});
  EXPECT_EQ(userSettings[setting::kContinueScene], "wh_library_exterior");
  EXPECT_TRUE(playing(kClockTick));
  EXPECT_TRUE(playing(kCrying));

  // Later arrivals ring nothing.
  tap(kLibraryRight);
  tap(kBottom);
  ASSERT_EQ(scene(), "wh_library_exterior");
  // Ten seconds is longer than the first ringing was given, so a second one would show in the
  // count.
  headless_.advance(10000);
  EXPECT_EQ(starts("wh_sfx_clockbell"), 5);
}

TEST_F(Town, WalkingBetweenTheLibraryAndTheSquaresCarriesTheLoopsOver) {
  // With the bell marked as rung, the arrival at the library does not ring it. No continue scene
  // is set here: the test relies on the default being the library.
  gameData[147] = true;
  continueGame();
  ASSERT_EQ(scene(), "wh_library_exterior");
  // The channel numbers are kept to tell a loop that was carried over from one that was stopped
  // and started again, which could sound the same but would add a start.
  const int tick = loopChannel(kClockTick), crying = loopChannel(kCrying);
  ASSERT_NE(tick, 0);
  ASSERT_NE(crying, 0);
  EXPECT_EQ(audio_.volume(tick), 0.2);
  EXPECT_EQ(audio_.volume(crying), 0.2);

  // The factors are the volumes in each scene's ambience, for example 0.3 and 0.5 in
  // townSquare1(). A change to an ambience there has to be made here as well.
  struct Step {
    eng::Point where;
    const char* arrives;
    double tickFactor, cryingFactor;
    int mapLocation;
  } walk[] = {
      {kLibraryRight, "wh_townsquare1", 0.3, 0.5, 22},
      {kSquareMiddle, "wh_townsquare2", 0.1, 0.2, 51},
      {kBottom, "wh_townsquare1", 0.3, 0.5, 22},
      {kBottom, "wh_library_exterior", 0.2, 0.2, 21},
  };
  int steps = 0;
  for (const auto& s : walk) {
    tap(s.where);
    ++steps;
    ASSERT_EQ(scene(), s.arrives);
    EXPECT_EQ(loopChannel(kClockTick), tick) << "the tick goes on in " << s.arrives;
    EXPECT_EQ(loopChannel(kCrying), crying) << "the crying goes on in " << s.arrives;
    EXPECT_EQ(lastFade(kClockTick), s.tickFactor) << s.arrives;
    EXPECT_EQ(lastFade(kCrying), s.cryingFactor) << s.arrives;
    EXPECT_EQ(userSettings[setting::kMapLocation], s.mapLocation);
    EXPECT_EQ(starts("wh_sfx_footsteps_stone"), steps);
  }
  EXPECT_EQ(starts(kClockTick), 1);
  EXPECT_EQ(starts(kCrying), 1);
  // The walk reports 21, 22, 51, 22 and 21 again, and a place seen twice is listed once.
  EXPECT_EQ(unlockedMapLocations, (std::vector<int>{21, 22, 51}));

  // The library's door only speaks; the way to the gallery leaves both sounds behind.
  tap(kLibraryDoor);
  EXPECT_EQ(banner(), 4);
  tap(kLibraryLeft);
  EXPECT_EQ(scene(), "wh_artgallery_exterior");
  EXPECT_EQ(eventsOn(tick, Kind::FadeOut).size(), 1u);
  EXPECT_EQ(eventsOn(crying, Kind::FadeOut).size(), 1u);
  EXPECT_TRUE(current_loops_playing.empty());
}

// The rows follow the story: toddler crying, toddler calmed, ticket scanned and the pair gone. The
// library and the first square must agree on each, since both read the same slots.
TEST_F(Town, TheLibraryShowsTheMotherByHerChain) {
  struct Case {
    bool calmed, scanned;
    double mom1, mom2;
    bool crying;
  } cases[] = {{false, false, 1, 0, true}, {true, false, 0, 1, false}, {true, true, 0, 0, false}};
  gameData[147] = true;
  for (const auto& c : cases) {
    // Done before each case because the first one ends with the crying loop on, while the next two
    // expect silence.
    setUpSound(&audio_);
    gameData[271] = c.calmed;
    gameData[237] = c.scanned;
    stager_->changeScene("wh_library_exterior", "fade");
    settle();
    EXPECT_EQ(place().overlay(0).alpha, c.mom1);
    EXPECT_EQ(place().overlay(1).alpha, c.mom2);
    EXPECT_EQ(playing(kCrying), c.crying);
    stager_->changeScene("wh_townsquare1", "fade");
    settle();
    EXPECT_EQ(place().overlay(0).alpha, c.mom1);
    EXPECT_EQ(place().overlay(1).alpha, c.mom2);
    EXPECT_EQ(playing(kCrying), c.crying);
  }
}

TEST_F(Town, TheClockCloseUpTellsTheTimeOfTheMomentItWasOpened) {
  gameData[147] = true;
  // Set before the close-up opens. At 7:05 the hour hand stands at 7 * 30 + 5 * 0.5 = 212.5
  // degrees and the minute hand at 5 * 6 = 30.
  gameData[2] = "7:05";
  userSettings[setting::kContinueScene] = "wh_townsquare1";
  continueGame();
  touchDesign(eng::Phase::Moved, kClockFace.x, kClockFace.y);  // claimed and ignored
  headless_.frame();
  tap(kClockFace);
  ASSERT_EQ(scene(), "wh_closeup_clock");
  EXPECT_EQ(hudstate, 5) << "the heads-up display stays in its game state";
  EXPECT_TRUE(isCloseUp);
  EXPECT_EQ(place().background().path, "images/wh_closeup_clock_bg_7.jpg");
  const auto& h = place().hands();
  EXPECT_EQ(h.hour->rotation, 212.5);
  EXPECT_EQ(h.minute->rotation, 30);
  EXPECT_EQ(h.hourShadow->rotation, 212.5);
  EXPECT_EQ(h.minuteShadow->y, 330);
  EXPECT_EQ(lastFade(kClockTick), 0.5);
  EXPECT_EQ(userSettings[setting::kMapLocation], 22) << "a close-up reports no map location";

  tap(kWholePicture);
  EXPECT_EQ(banner(), 5);
  EXPECT_NE(hud_->bannerText().find("7:05"), std::string::npos);
  EXPECT_EQ(hud_->bannerText().find('$'), std::string::npos);

  tapElement(Hud::Element::Back);
  settle();
  EXPECT_EQ(scene(), "wh_townsquare1");
  EXPECT_EQ(lastFade(kClockTick), 0.3);
}

// Follows slot 273 through mother(): 1 opens the first talk, 2 makes her wait for the lollipop, 3
// leads to the ticket. After that slot 272 (taken) and slot 237 (scanned) decide what a touch
// does.
TEST_F(Town, TheMothersTalksEarnTheMuseumTicket) {
  gameData[147] = true;
  userSettings[setting::kContinueScene] = "wh_townsquare1";
  continueGame();
  // The lollipop is in the satchel but not selected, so the first touch still takes the
  // empty-handed answer.
  updateInventory(58);
  settle();

  // The first talk: the crying stops at the word "lollipop" and starts again.
  tap(kMother);
  ASSERT_EQ(scene(), "wh_closeup_mom1");
  EXPECT_EQ(hudstate, 4);
  EXPECT_EQ(banner(), 150);
  auto* talk = dynamic_cast<kit::Talk*>(stager_->currentScene());
  pressContinue();
  pressContinue();
  EXPECT_FALSE(playing(kCrying));
  EXPECT_EQ(starts("wh_sfx_toddlercrying2"), 1);
  headless_.advance(450);
  EXPECT_EQ(talk->picture(1).alpha, 1);
  pressContinue();
  EXPECT_TRUE(playing(kCrying));
  EXPECT_EQ(starts(kCrying), 2);
  headless_.advance(450);
  EXPECT_EQ(talk->picture(1).alpha, 0);
  pressContinue();
  settle();
  EXPECT_EQ(gameData[273], 2);
  EXPECT_EQ(scene(), "wh_townsquare1");
  EXPECT_EQ(hudstate, 5);
  EXPECT_EQ(starts(kCrying), 3) << "the talk stopped its loop and the square started it again";
  // Asks for the playing volume and not the last fade, because the square started this loop afresh
  // at its own 0.5.
  EXPECT_EQ(audio_.volume(loopChannel(kCrying)), 0.5);

  tap(kMother);
  EXPECT_EQ(banner(), 153);

  select(22);
  tap(kMother);
  EXPECT_EQ(banner(), 1) << "a wrong item";

  // The lollipop: the toddler is calmed and the thanks follow after half a second.
  select(58);
  // A bare tapDesign, since tap() settles for two seconds and would run past the half-second pause
  // that is checked below.
  tapDesign(kMother.x, kMother.y);
  EXPECT_FALSE(playing(kCrying));
  EXPECT_FALSE(holds(58));
  EXPECT_TRUE(gameData[271].truthy());
  EXPECT_NE(gameData[2], "5:00");
  EXPECT_EQ(removedHints[5], 0);
  EXPECT_EQ(busy, 1);
  headless_.advance(450);
  EXPECT_EQ(scene(), "wh_townsquare1");
  // The talk is still closed at 450 ms and open at 550 ms, which brackets the pause of half a
  // second.
  headless_.advance(100);
  EXPECT_EQ(scene(), "wh_closeup_mom2");
  EXPECT_EQ(hudstate, 4);
  headless_.advance(1500);
  // Fetched again because the earlier pointer belongs to the first talk's scene, which has been
  // left.
  talk = dynamic_cast<kit::Talk*>(stager_->currentScene());
  ASSERT_NE(talk, nullptr);
  EXPECT_EQ(talk->picture(1).alpha, 1);
  pressContinue();
  EXPECT_EQ(starts("wh_sfx_toddlerhappy"), 1);
  hearToTheEnd();
  EXPECT_EQ(gameData[273], 3);
  ASSERT_EQ(scene(), "wh_closeup_piratemuseumticket");
  EXPECT_EQ(hudstate, 5);
  EXPECT_TRUE(isCloseUp) << "the back button shows";

  tap(kWholePicture);
  EXPECT_TRUE(gameData[272].truthy());
  EXPECT_TRUE(holds(48));
  EXPECT_EQ(banner(), 149);
  EXPECT_EQ(place().overlay(0).alpha, 1);
  // The second tap must not add another ticket, so the satchel's size is compared and not just its
  // contents.
  const size_t items = inv.size();
  tap(kWholePicture);
  EXPECT_EQ(inv.size(), items);

  tapElement(Hud::Element::Back);
  settle();
  ASSERT_EQ(scene(), "wh_townsquare1");
  tap(kMother);
  EXPECT_EQ(banner(), 78);

  // Once the ticket has been used at the museum the pair has gone, and the touch walks on.
  gameData[237] = true;
  // The slot was set directly while the square was showing, so the square is left and entered
  // again before its pictures are read.
  stager_->changeScene("wh_library_exterior", "fade");
  settle();
  stager_->changeScene("wh_townsquare1", "fade");
  settle();
  EXPECT_EQ(place().overlay(1).alpha, 0);
  // With the ticket taken and scanned, neither branch of mother() applies. Her hotspot claims a
  // touch only when it acts, so this one reaches the way to the second square beneath her.
  tap(kMother);
  EXPECT_EQ(scene(), "wh_townsquare2");
}

TEST_F(Town, AtStageThreeTheTicketWaitsWhateverIsSelected) {
  gameData[147] = true;
  gameData[271] = true;
  gameData[273] = 3;
  userSettings[setting::kContinueScene] = "wh_townsquare1";
  continueGame();
  updateInventory(22);
  settle();
  // The ticket check comes before useItem in mother(), so the selected item is not judged as a
  // wrong one.
  select(22);
  tap(kMother);
  EXPECT_EQ(scene(), "wh_closeup_piratemuseumticket");
  tapElement(Hud::Element::Back);
  settle();
  EXPECT_FALSE(gameData[272].truthy()) << "left without taking it";
  tap(kMother);
  EXPECT_EQ(scene(), "wh_closeup_piratemuseumticket");
}

// The game closed during the thanks, after the lollipop was taken and saved: the mother owes
// her talk, whatever her stage was when the lollipop came.
TEST_F(Town, ARestartDuringTheThanksOpensThemAgain) {
  // Stage 1 is a lollipop handed over without the first talk, stage 2 one handed over after it.
  for (int stage : {1, 2}) {
    SCOPED_TRACE(stage);
    restart();
    // Comes after restart(), which brings back the saved state; otherwise the second round would
    // begin with the toddler calmed and the ticket taken.
    resetGame();
    gameData[147] = true;
    gameData[273] = stage;
    userSettings[setting::kContinueScene] = "wh_townsquare1";
    continueGame();
    updateInventory(58);
    settle();
    select(58);
    tap(kMother);
    ASSERT_EQ(scene(), "wh_closeup_mom2");
    // One press leaves the talk unfinished, so the stage has not moved on when the game closes.
    pressContinue();

    restart();
    continueGame();
    ASSERT_EQ(scene(), "wh_townsquare1");
    // giveLollipop() sets this slot before it calls advanceClockAndSave(), so the saved game
    // already has the toddler calmed and the lollipop gone.
    EXPECT_TRUE(gameData[271].truthy());
    EXPECT_EQ(gameData[273], stage);
    EXPECT_FALSE(holds(58));
    EXPECT_FALSE(playing(kCrying));
    EXPECT_EQ(place().overlay(1).alpha, 1) << "the calmed pair stands there";

    // Without the owed talk, which mother() tries first, stage 1 would open the first talk again
    // and stage 2 would show that she waits for a lollipop she already has.
    tap(kMother);
    ASSERT_EQ(scene(), "wh_closeup_mom2");
    EXPECT_EQ(hudstate, 4);
    hearToTheEnd();
    EXPECT_EQ(gameData[273], 3);
    ASSERT_EQ(scene(), "wh_closeup_piratemuseumticket");
    tap(kWholePicture);
    EXPECT_TRUE(holds(48));
  }
}


// Every town place's hotspots where the town's services put them: size, then centre. A spot
// placed off its picture takes taps meant for its neighbour, or none at all.
class PlacedHotspots : public TownPlace {
 protected:
  PlacedHotspots() : TownPlace(TownSetup{.afterTheBell = true}) {}
};

TEST_F(PlacedHotspots, EachPlacesHotspotsHaveTheirSizeAndCentre) {
  struct Case {
    const char* scene;
    const char* what;
    double w, h, x, y;
  };
  // The numbers are copies of those in the scene specs, so moving or resizing a listed hotspot
  // means changing its row too. The way to the garage, for one, is the first hotspot of
  // townSquare2().
  const Case cases[] = {
      {"wh_townsquare2", "the way to the garage", 280, 600, 160, 240},
      {"wh_postoffice_exterior", "the mailbox", 150, 200, 600, 380},
      {"wh_postoffice_interior", "the counter", 300, 420, 580, 330},
      {"wh_policestation_exterior", "the booth", 240, 360, 840, 360},
      {"wh_policestation_interior3", "the surfboard", 160, 400, 885, 240},
      {"wh_piratemuseum_exterior", "the door", 500, 600, 520, 240},
      {"wh_piratemuseum_exterior", "the way to the cemetery", 300, 600, 920, 240},
      {"wh_piratemuseum_interior", "the docent and the rack", 200, 300, 460, 390},
      {"wh_piratemuseum_interior", "the flag display case", 200, 260, 260, 280},
      {"wh_piratemuseum_basement", "the lever", 250, 200, 740, 320},
      {"wh_piratemuseum_topfloor", "the banner", 160, 440, 440, 260},
      {"wh_tailor_interior", "the tailor", 400, 400, 600, 340},
      {"wh_tailor_interior", "the costume", 400, 500, 200, 290},
      {"wh_tattooparlor_exterior", "the viewfinder", 200, 400, 80, 265},
      {"wh_tattooparlor_frontroom", "the artist", 500, 400, 620, 340},
      {"wh_tattooparlor_frontroom", "the doorway", 260, 400, 240, 280},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + ": " + c.what);
    arriveAt(c.scene);
    // A scene that does not open ends the test here, while a misplaced hotspot is reported and the
    // loop goes on.
    ASSERT_EQ(scene(), c.scene);
    const auto& spots = place().spec().hotspots;
    // Looks through all the hotspots, so their order in the spec does not matter. Exact comparison
    // works because both sides are plain literals.
    const bool found = std::any_of(spots.begin(), spots.end(), [&](const kit::Hotspot& s) {
      return s.w == c.w && s.h == c.h && s.x == c.x && s.y == c.y;
    });
    EXPECT_TRUE(found);
  }
}

}  // namespace
}  // namespace wh::test
