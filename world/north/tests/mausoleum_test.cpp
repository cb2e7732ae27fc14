// The candle ring: its check as a table, the candles' answers to what is selected, the flames
// shown near and far, values read back from a save; the mausoleum's doors and sarcophagus.
#include <gtest/gtest.h>

#include <array>

#include "world/north/cemetery.h"
#include "world/north/tests/north_fixture.h"

namespace wh::test {
namespace {

namespace c = north::cemetery;
using Candles = std::array<bool, c::kCandles>;

// The candles are numbered from 1 and this array from 0, so candle 4 is kCandleAt[3], at {460,
// 300}.
constexpr eng::Point kCandleAt[] = {{90, 300}, {320, 140}, {280, 370}, {460, 300},
                                    {680, 150}, {650, 410}, {850, 250}};
constexpr eng::Point kRing{480, 350};
const std::string kUnlitTorchName = "mechanical torch *14*";

class Mausoleum : public NorthPlace {
 protected:
  Mausoleum()
      : NorthPlace(TownSetup{.popUps = {"inventorypop_14", "inventorypop_16"},
                             .itemNames = {{item::kUnlitTorch, kUnlitTorchName},
                                           {item::kOldPaper, "old piece of paper *16*"}}}) {}
  // Candle n is kept in slot kCandle1Lit + n - 1, so the seven slots have to stay consecutive. An
  // empty initializer in a table puts out all seven.
  void setCandles(const Candles& lit) {
    for (int n = 1; n <= c::kCandles; ++n) gameData[slot::kCandle1Lit + n - 1] = lit[size_t(n - 1)];
  }
  bool burns(int n) const { return gameData[slot::kCandle1Lit + n - 1].truthy(); }
};

TEST_F(Mausoleum, TheRingSolvesOnlyToThePapersPatternOnceThePaperIsTaken) {
  struct Case {
    const char* what;
    Candles lit;
    bool paperTaken;
    bool solves;
  } cases[] = {
      {"1, 2, 4 and 6 with the paper", {true, true, false, true, false, true, false}, true, true},
      {"1, 2, 4 and 6 before the paper", {true, true, false, true, false, true, false}, false, false},
      {"every candle out", {}, true, false},
      {"every candle burning", {true, true, true, true, true, true, true}, true, false},
      {"the pattern and candle 7", {true, true, false, true, false, true, true}, true, false},
      {"the pattern without candle 6", {true, true, false, true, false, false, false}, true, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // A solve takes both the torch and the paper, so whichever is missing is given back before the
    // next case. Without this the checks that an unsolved ring leaves them in place would fail.
    for (int row : {item::kLitTorch, item::kOldPaper})
      if (!holds(row)) give(row);
    setCandles(k.lit);
    gameData[slot::kOldPaperTaken] = k.paperTaken;
    gameData[slot::kCandleRingSolved] = false;
    arriveAt(c::scene::kCandleRing);
    tap(kRing, 1050);
    ASSERT_EQ(scene(), c::scene::kCandleRingCloseUp);
    EXPECT_EQ(busy, 1) << "input held for the check after building";
    run(100);
    EXPECT_EQ(gameData[slot::kCandleRingSolved].truthy(), k.solves);
    EXPECT_EQ(holds(item::kLitTorch), !k.solves);
    EXPECT_EQ(holds(item::kOldPaper), !k.solves);
    // The wait is long enough for a solve to pass through the doors' opening and come back to the
    // ring with input free. An unsolved ring just stays in its close-up for that time.
    settle(7000);
    EXPECT_EQ(busy, 0);
    EXPECT_EQ(scene(), k.solves ? c::scene::kCandleRing : c::scene::kCandleRingCloseUp)
        << "a solve leads through the doors' opening back to the ring";
  }
}

TEST_F(Mausoleum, ACandleAnswersBySelectedItemAndWhetherItBurns) {
  struct Case {
    const char* what;
    int selected;  // a row of the item names, 0 for nothing
    bool burnsBefore, burnsAfter;
    int banner;
    const char* sound;
  } cases[] = {
      {"nothing on a burning candle", 0, true, false, 0, "wh_sfx_dousecandle"},
      {"nothing on a candle that is out", 0, false, false, c::text::kCandleOut, nullptr},
      {"the torch on a candle that is out", item::kLitTorch, false, true, 0, "wh_sfx_lightcandle"},
      {"the torch on a burning candle", item::kLitTorch, true, false, 0, "wh_sfx_dousecandle"},
      {"the unlit torch on a candle that is out", item::kUnlitTorch, false, false, 1, nullptr},
      {"the unlit torch on a burning candle", item::kUnlitTorch, true, true, 2, nullptr},
      {"the gasoline can", item::kGasolineCan, true, true, 3, nullptr},
  };
  arriveAt(c::scene::kCandleRingCloseUp);
  settle(1200);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Index 3 is candle 4, the one tapped below. It is set before the close-up is built again, so
    // that its flame is built from this case's state and not from the last one's.
    gameData[slot::kCandle1Lit + 3] = k.burnsBefore;
    arriveAt(c::scene::kCandleRing);
    arriveAt(c::scene::kCandleRingCloseUp);
    // The close-up holds input for its check of the ring shortly after it is built. The tap has to
    // wait until that is over.
    settle(1200);
    hud_->releaseText();
    const std::string clock = gameData[2].text();
    const int douses = starts("wh_sfx_dousecandle"), lights = starts("wh_sfx_lightcandle");
    currentInv = k.selected ? invName(k.selected) : "";
    tapDesign(kCandleAt[3].x, kCandleAt[3].y);
    // The selection is cleared straight after the tap, so the next case does not walk through its
    // scenes with an item still in hand.
    currentInv.clear();
    EXPECT_EQ(burns(4), k.burnsAfter);
    if (k.banner) {
      EXPECT_EQ(banner(), k.banner);
    }
    // The increases of both sounds are added, so a case with a sound expects 1 whichever of the
    // two it is, and a case with nullptr expects 0.
    EXPECT_EQ(starts("wh_sfx_dousecandle") - douses + starts("wh_sfx_lightcandle") - lights, k.sound ? 1 : 0);
    EXPECT_EQ(gameData[2].text(), clock) << "a candle moves no minute";
    EXPECT_EQ(busy, 0);
    // The close-up's flame follows within one flicker step.
    run(120);
    // The close-up has a flame picture for each candle, in candle order, and shows a burning one
    // by its alpha. The flicker changes that alpha, so the test asks only whether it is above
    // zero.
    EXPECT_EQ(pictures("images/wh_closeup_candlering_flame.png").at(3)->alpha > 0, k.burnsAfter);
  }
}

TEST_F(Mausoleum, TheRingShowsADistantFlameForEachBurningCandle) {
  struct Case {
    Candles lit;
    size_t flames;
  } cases[] = {{{}, 0}, {{true, true, false, true, false, true, false}, 4}, {{true, true, true, true, true, true, true}, 7}};
  // The far view differs from the close-up: a candle that is out gets no picture at all, so
  // counting the pictures counts the burning candles. Going out to the exterior first makes the
  // ring build again with the new values.
  for (const auto& k : cases) {
    setCandles(k.lit);
    arriveAt(c::scene::kMausoleumExterior);
    arriveAt(c::scene::kCandleRing);
    EXPECT_EQ(pictures("images/wh_candlering_flame.png").size(), k.flames);
  }
  gameData[slot::kCandleRingSolved] = true;
  arriveAt(c::scene::kMausoleumExterior);
  arriveAt(c::scene::kCandleRing);
  tap(kRing);
  EXPECT_EQ(scene(), c::scene::kCandleRing) << "the solved ring opens no close-up";
  EXPECT_EQ(place().overlay(0).alpha, 1) << "the mausoleum stands open";
}

// Candles read back as anything but true or false start out again.
TEST_F(Mausoleum, CandleValuesThatAreNotBooleansFallBackAtLoad) {
  gameData[slot::kCandle1Lit] = true;
  // The number 1 and the text are rejected for their type, although 1 would pass as true
  // elsewhere. The real true beside them shows that loading does not simply put out all the
  // candles.
  gameData[slot::kCandle1Lit + 1] = 1;
  gameData[slot::kCandle1Lit + 2] = "lit";
  gameData[slot::kCandle1Lit + 3] = false;
  saveGameData();
  restartGame();
  EXPECT_EQ(gameData[slot::kCandle1Lit], true);
  EXPECT_EQ(gameData[slot::kCandle1Lit + 1], false);
  EXPECT_EQ(gameData[slot::kCandle1Lit + 2], false);
  EXPECT_EQ(gameData[slot::kCandle1Lit + 3], false);
}

TEST_F(Mausoleum, TheSarcophagusRisesOnceAfterTheMedallionAndHandsOverTheKey) {
  struct Case {
    const char* what;
    bool placed, raised, keyTaken;
    bool opensCloseUp;
  } cases[] = {
      {"before the medallion", false, false, false, false},
      {"raised, the key there", true, true, false, true},
      {"raised, the key taken", true, true, true, false},
  };
  gameData[slot::kCandleRingSolved] = true;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    gameData[slot::kMedallionPlaced] = k.placed;
    gameData[slot::kSarcophagusRaised] = k.raised;
    gameData[slot::kOrnateKeyTaken] = k.keyTaken;
    arriveAt(c::scene::kMausoleumExterior);
    arriveAt(c::scene::kMausoleumInterior);
    // The sarcophagus stands at y 583 and rises by 150 to 433. A visit with the raised flag
    // already set has to show it up at once, without playing the rise.
    EXPECT_EQ(picture("images/wh_mausoleum_interior_sarcophagus.png")->y, k.raised ? 433 : 583);
    EXPECT_EQ(picture("images/wh_mausoleum_interior_key.jpg")->alpha, k.keyTaken ? 0 : 1);
    tap({600, 435});
    EXPECT_EQ(scene(), k.opensCloseUp ? c::scene::kSarcophagus : c::scene::kMausoleumInterior);
  }
  // The medallion placed: the next visit raises it, with input held until the key is up.
  gameData[slot::kMedallionPlaced] = true;
  // The table's last case left the sarcophagus raised and the key taken, and either would keep the
  // rise from being tested from its start.
  gameData[slot::kSarcophagusRaised] = false;
  gameData[slot::kOrnateKeyTaken] = false;
  arriveAt(c::scene::kMausoleumExterior);
  const double built = now();
  stager_->changeScene(c::scene::kMausoleumInterior, "fade");
  // The flag is read before any frame has run, so it is set as the rise begins. A visit broken off
  // during the 4000 ms does not play it a second time.
  EXPECT_TRUE(gameData[slot::kSarcophagusRaised].truthy());
  while (busy > 0 && now() - built < 8000) run(17);
  EXPECT_NEAR(now() - built, 4000, 50);
  EXPECT_EQ(picture("images/wh_mausoleum_interior_key.jpg")->y, 455);
  EXPECT_EQ(group().x, 0);
  // The count covers the whole test, so 1 also shows that none of the table's visits started the
  // rise.
  EXPECT_EQ(starts("wh_sfx_openwindmillpanel"), 1);
}

}  // namespace
}  // namespace wh::test
