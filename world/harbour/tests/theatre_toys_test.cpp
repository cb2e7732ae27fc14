// The toy display played as a player would: the check at entry over arrangements and the
// festival ticket, selecting, deselecting and swapping figures, the front row drawn and touched
// over the back row, the solving swap, the drawer with the 3-D glasses, the counter's miniatures,
// arrangements read back that are none, and restarts in the middle of the timed steps.
#include "world/harbour/theatre.h"

#include <gtest/gtest.h>

#include "world/harbour/tests/harbour_fixture.h"

namespace wh::test {
namespace {

namespace th = harbour::theatre;
using th::Places;

class ToyDisplay : public HarbourPlace {
 protected:
  ToyDisplay() : HarbourPlace(TownSetup{.afterTheBell = true}) {}
  void SetUp() override {
    HarbourPlace::SetUp();
    gameData[2] = "7:10";
  }
  void arrange(const Places& places) {
    for (int i = 0; i < th::kFigures; ++i) gameData[slot::kToyFigure1Place + i] = places[size_t(i)];
  }
  Places stored() const {
    Places out{};
    for (int i = 0; i < th::kFigures; ++i) out[size_t(i)] = gameData[slot::kToyFigure1Place + i].integer();
    return out;
  }
  // From the counter's display case, as a player opens it; returns once the zoom has ended, with
  // the entry check still to come.
  void open() {
    enter(th::scene::kConcessions);
    tapDesign(th::concessions::kToyCase.x, th::concessions::kToyCase.y);
    settle(1040);
  }
  // The close-up's figure i, the group that holds its pictures and hit area.
  eng::DisplayObject& figure(int i) {
    auto* pic = picture("wh_closeup_sharkmantoydisplay_sm" + std::to_string(i) + ".png");
    EXPECT_NE(pic, nullptr);
    return *pic->parent();
  }
  double glow(int i) { return alphaOf("wh_closeup_sharkmantoydisplay_sm" + std::to_string(i) + "hl.png"); }
  // Taps the figure standing in place `at`.
  void touchPlace(int at, double settleMs = 200) {
    const auto pt = th::kDisplayPlaces[size_t(at - 1)];
    tap({pt.x, pt.y}, settleMs);
  }
  // Whether every figure of the front row is drawn over every figure of the back row.
  static bool frontRowOnTop(eng::Group& figures, const std::function<int(const eng::DisplayObject&)>& placeOf) {
    size_t lowestFront = figures.numChildren(), highestBack = 0;
    for (size_t k = 0; k < figures.numChildren(); ++k) {
      if (placeOf(*figures.child(k)) <= th::kFrontRowLast)
        lowestFront = std::min(lowestFront, k);
      else
        highestBack = std::max(highestBack, k);
    }
    return lowestFront > highestBack;
  }
  int displayPlaceOf(const eng::DisplayObject& fig) {
    for (int at = 1; at <= th::kFigures; ++at)
      if (fig.x == th::kDisplayPlaces[size_t(at - 1)].x && fig.y == th::kDisplayPlaces[size_t(at - 1)].y) return at;
    return 0;
  }
};

constexpr Places kSolved{1, 2, 3, 4, 5, 6, 7};

TEST(ToyRules, TheNewGameArrangementIsUnsolvedAndFiveSwapsAway) {
  for (int i = 0; i < th::kFigures; ++i) EXPECT_NE(th::kNewGamePlaces[size_t(i)], i + 1) << "figure " << i + 1;
  // Each cycle of n figures takes n - 1 swaps.
  std::array<bool, th::kFigures> seen{};
  int swaps = 0;
  for (int i = 0; i < th::kFigures; ++i) {
    int length = 0;
    for (int f = i; !seen[size_t(f)]; f = th::kNewGamePlaces[size_t(f)] - 1, ++length) seen[size_t(f)] = true;
    if (length > 0) swaps += length - 1;
  }
  EXPECT_EQ(swaps, 5);
  EXPECT_FALSE(th::allInTheirPlaces(th::kNewGamePlaces));
  EXPECT_TRUE(th::allInTheirPlaces(kSolved));
}

// The check 1100 ms after the close-up is built, with input held until then.
TEST_F(ToyDisplay, TheCheckAtEntry) {
  struct Case {
    Places places;
    bool ticket;
    bool solves;
  } cases[] = {
      {kSolved, true, true},
      {kSolved, false, false},  // made before the ticket: it stays and waits
      {{2, 1, 3, 4, 5, 6, 7}, true, false},  // one swap off
      {th::kNewGamePlaces, true, false},
  };
  for (const auto& c : cases) {
    arrange(c.places);
    gameData[slot::kFestivalTicketTaken] = c.ticket;
    gameData[slot::kToyDisplaySolved] = false;
    const std::string before = gameData[2].text();
    open();
    ASSERT_EQ(scene(), th::scene::kToyDisplay);
    EXPECT_EQ(busy, 1) << "held until the check";
    settle(100);
    if (c.solves) {
      EXPECT_TRUE(gameData[slot::kToyDisplaySolved].truthy());
      EXPECT_EQ(removedHints[size_t(hint::kToyDisplay - 1)], 0);
      EXPECT_NE(gameData[2].text(), before);
      settle(1500);
      EXPECT_EQ(scene(), th::scene::kConcessions);
      EXPECT_EQ(starts(th::sfx::kDrawerOpens), 1);
      EXPECT_EQ(alphaOf("wh_movietheatre_concessions_draweropen.png"), 1);
    } else {
      EXPECT_EQ(busy, 0);
      EXPECT_FALSE(gameData[slot::kToyDisplaySolved].truthy());
      EXPECT_EQ(stored(), c.places);
      EXPECT_EQ(scene(), th::scene::kToyDisplay);
    }
  }
}

TEST_F(ToyDisplay, SelectingDeselectingAndSwapping) {
  open();
  settle(600);
  // Figure 1 stands in place 4: selected, then deselected with no slot changed.
  touchPlace(4);
  EXPECT_EQ(glow(1), 1);
  EXPECT_EQ(starts(th::sfx::kClick), 1);
  touchPlace(4);
  EXPECT_EQ(glow(1), 0);
  EXPECT_EQ(stored(), th::kNewGamePlaces);
  // Figure 1 (place 4) and figure 3 (place 1) change places; the other five stay.
  touchPlace(4);
  touchPlace(1);
  Places expected = th::kNewGamePlaces;
  expected[0] = 1;
  expected[2] = 4;
  EXPECT_EQ(stored(), expected);
  EXPECT_EQ(fileLine("gamedata.txt", slot::kToyFigure1Place), "1");
  EXPECT_EQ(fileLine("gamedata.txt", slot::kToyFigure3Place), "4");
  for (int i = 1; i <= th::kFigures; ++i) {
    EXPECT_EQ(displayPlaceOf(figure(i)), expected[size_t(i - 1)]) << "figure " << i;
    EXPECT_EQ(glow(i), 0) << "figure " << i;
  }
  EXPECT_EQ(busy, 0) << "the gate is closed: the swap solves nothing";
  EXPECT_TRUE(frontRowOnTop(*figure(1).parent(), [this](const eng::DisplayObject& f) { return displayPlaceOf(f); }));
  // The next visit keeps the arrangement and forgets the selection.
  touchPlace(2);
  EXPECT_EQ(glow(5), 1);
  back();
  open();
  settle(600);
  EXPECT_EQ(stored(), expected);
  EXPECT_EQ(glow(5), 0);
}

// The front row's hit areas lie over the back row's where they overlap.
TEST_F(ToyDisplay, TheFrontRowTakesTheTouchWhereTheRowsOverlap) {
  open();
  settle(600);
  EXPECT_TRUE(frontRowOnTop(*figure(1).parent(), [this](const eng::DisplayObject& f) { return displayPlaceOf(f); }));
  // (290, 300) lies in the hit areas of place 1 (figure 3) and place 5 (figure 6).
  tap({290, 300}, 200);
  EXPECT_EQ(glow(3), 1);
  EXPECT_EQ(glow(6), 0);
}

TEST_F(ToyDisplay, TheSwapThatSolvesOpensTheDrawerAndTheGlassesAreGivenOnce) {
  arrange({2, 1, 3, 4, 5, 6, 7});
  gameData[slot::kFestivalTicketTaken] = true;
  open();
  settle(600);
  touchPlace(1);  // figure 2
  touchPlace(2);  // figure 1
  EXPECT_TRUE(gameData[slot::kToyDisplaySolved].truthy());
  EXPECT_EQ(busy, 1) << "held until the way back";
  settle(100);
  EXPECT_EQ(scene(), th::scene::kToyDisplay);
  settle(1500);
  ASSERT_EQ(scene(), th::scene::kConcessions);
  EXPECT_EQ(starts(th::sfx::kDrawerOpens), 1);
  EXPECT_EQ(alphaOf("wh_movietheatre_concessions_draweropen.png"), 1);
  // The case now opens the drawer; the glasses are taken once.
  tap({th::concessions::kToyCase.x, th::concessions::kToyCase.y});
  ASSERT_EQ(scene(), th::scene::kToyDrawer);
  EXPECT_EQ(alphaOf("wh_closeup_sharkmantoydrawer_glasses.jpg"), 0);
  tap(kWholePicture);
  EXPECT_TRUE(holds(item::kGlasses));
  EXPECT_TRUE(gameData[slot::kGlassesTaken].truthy());
  EXPECT_EQ(banner(), th::text::kGlassesTaken);
  EXPECT_EQ(alphaOf("wh_closeup_sharkmantoydrawer_glasses.jpg"), 1);
  tap(kWholePicture);
  EXPECT_EQ(std::count(inv.begin(), inv.end(), invName(item::kGlasses)), 1);
  back();
  ASSERT_EQ(scene(), th::scene::kConcessions);
  // With the display solved and the glasses taken the case does nothing.
  tap({th::concessions::kToyCase.x, th::concessions::kToyCase.y});
  EXPECT_EQ(scene(), th::scene::kConcessions);
}

// A game closed in the wait after the solving swap, or during the entry check, comes back with
// input free and the display as it was stored.
TEST_F(ToyDisplay, RestartsInTheTimedSteps) {
  arrange({2, 1, 3, 4, 5, 6, 7});
  gameData[slot::kFestivalTicketTaken] = true;
  open();
  settle(600);
  touchPlace(1);
  touchPlace(2);
  restart();
  EXPECT_TRUE(gameData[slot::kToyDisplaySolved].truthy());
  EXPECT_EQ(stored(), kSolved);
  resumeIn(th::scene::kConcessions);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(alphaOf("wh_movietheatre_concessions_draweropen.png"), 1);
  tap({th::concessions::kToyCase.x, th::concessions::kToyCase.y});
  EXPECT_EQ(scene(), th::scene::kToyDrawer);

  // Closed during the entry check of an unsolved display.
  gameData[slot::kToyDisplaySolved] = false;
  arrange(th::kNewGamePlaces);
  saveGameData();
  open();
  EXPECT_EQ(busy, 1);
  restart();
  resumeIn(th::scene::kConcessions);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(stored(), th::kNewGamePlaces);
}

// The miniatures repeat the arrangement, front row over back row.
TEST_F(ToyDisplay, TheCounterShowsTheArrangementInMiniature) {
  for (const Places& places : {th::kNewGamePlaces, kSolved, Places{7, 6, 5, 4, 3, 2, 1}}) {
    arrange(places);
    enter(th::scene::kConcessions);
    auto* first = picture("wh_movietheatre_concessions_sm1.png");
    ASSERT_NE(first, nullptr);
    auto placeOf = [](const eng::DisplayObject& mini) {
      for (int at = 1; at <= th::kFigures; ++at)
        if (mini.x == th::kMiniaturePlaces[size_t(at - 1)].x && mini.y == th::kMiniaturePlaces[size_t(at - 1)].y)
          return at;
      return 0;
    };
    for (int i = 1; i <= th::kFigures; ++i)
      EXPECT_EQ(placeOf(*picture("wh_movietheatre_concessions_sm" + std::to_string(i) + ".png")), places[size_t(i - 1)]);
    EXPECT_TRUE(frontRowOnTop(*first->parent(), placeOf));
  }
}

// Values that are not a permutation of the seven places take the new-game arrangement: when read
// back from the save file, and wherever the display and the miniatures read them.
TEST_F(ToyDisplay, AnArrangementThatIsNoneTakesTheNewGameOne) {
  const Places broken[] = {{1, 1, 3, 4, 5, 6, 7}, {0, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 8}};
  for (const Places& places : broken) {
    arrange(places);
    saveGameData();
    restart();
    EXPECT_EQ(stored(), th::kNewGamePlaces);
  }
  // A fraction or a text in the file does the same.
  for (const char* line : {"2.5", "true", "place"}) {
    arrange(kSolved);
    saveGameData();
    putSavedSlot(slot::kToyFigure4Place, line);
    restart();
    EXPECT_EQ(stored(), th::kNewGamePlaces) << line;
  }
  // Set in play: the counter draws the new-game arrangement, the display stores it.
  arrange({3, 3, 3, 3, 3, 3, 3});
  EXPECT_EQ(th::storedPlaces(), th::kNewGamePlaces);
  open();
  settle(600);
  EXPECT_EQ(stored(), th::kNewGamePlaces);
  EXPECT_EQ(displayPlaceOf(figure(1)), 4);
}

}  // namespace
}  // namespace wh::test
