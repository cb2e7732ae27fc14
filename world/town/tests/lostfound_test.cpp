// The lost-and-found booth played as a player would: the keyhole takes only the keyring and
// keeps it, the drawer opens once on the next visit, and the cryptex is taken once.
#include <gtest/gtest.h>

#include "world/town/tests/town_fixture.h"

namespace wh::test {
namespace {

// Plays the booth in one pass: the locked drawer leads to the keyhole, the right item sets slot
// 56, and the rebuilt booth plays the drawer's opening and marks it in slot 263. Taking the
// cryptex sets slot 55, after which the booth and the street outside both show the drawer empty.
// The order matters, since each step starts from the state left by the one before.
constexpr eng::Point kDrawer{540, 240};

class Booth : public TownPlace {
 protected:
  Booth()
      : TownPlace(TownSetup{.neighbours = {"wh_piratemuseum_exterior"}, .itemNames = {kGravestoneRubbing}}) {}
  // The base set-up comes first because it provides the HUD and the stage used here; each test
  // then starts inside the booth with the game's HUD.
  void SetUp() override {
    TownPlace::SetUp();
    hud_->changeHUDtoGame();
    arriveAt("wh_lostandfoundbooth");
  }
};

TEST_F(Booth, TheKeyringUnlocksTheDrawerWhichOpensOnceAndHoldsTheCryptex) {
  EXPECT_EQ(userSettings[setting::kMapLocation], 43);
  EXPECT_NE(loopChannel("wh_sfx_water1"), 0);
  EXPECT_EQ(place().overlay(0).alpha, 0);

  tap(kDrawer);
  ASSERT_EQ(scene(), "wh_closeup_lostandfoundkeyhole");
  EXPECT_TRUE(isCloseUp);
  EXPECT_EQ(loopChannel("wh_sfx_water1"), 0) << "leaving the booth fades its water out";
  tap(kWholePicture);
  EXPECT_EQ(banner(), 272);
  updateInventory(22);
  updateInventory(75);
  settle();
  // Both items are held, so the refusal depends on which one is selected: item 22 gets the
  // wrong-item line and leaves the lock shut.
  select(22);
  tap(kWholePicture);
  EXPECT_EQ(banner(), 1);
  EXPECT_FALSE(gameData[56].truthy());

  select(75);
  tapDesign(kWholePicture.x, kWholePicture.y);
  EXPECT_TRUE(gameData[56].truthy());
  EXPECT_EQ(removedHints[12], 0);
  EXPECT_EQ(starts("wh_sfx_insert_key"), 1);
  EXPECT_GT(busy, 0);
  // The turn has two later sounds: the first within 1000 ms of the tap, the second within 2050 ms,
  // when the booth is already back.
  headless_.advance(1000);
  EXPECT_EQ(starts("wh_sfx_unlock_lostandfound"), 1);
  headless_.advance(1050);
  EXPECT_EQ(starts("wh_sfx_unlock"), 1);
  EXPECT_TRUE(holds(75)) << "the keyring stays in the satchel";

  // The booth, built at the end of the turn: the drawer opens with input held.
  ASSERT_EQ(scene(), "wh_lostandfoundbooth");
  // The mark is set while the opening is still to play, so returning from the drawer later does
  // not start it again.
  EXPECT_TRUE(gameData[263].truthy());
  EXPECT_GT(busy, 0);
  headless_.advance(1100);
  EXPECT_EQ(starts("wh_sfx_opendrawer"), 1);
  settle();
  EXPECT_EQ(busy, 0);
  // Overlay 0 is the open drawer with the cryptex in it, overlay 1 the open and empty one; taking
  // the cryptex swaps them.
  EXPECT_EQ(place().overlay(0).alpha, 1);

  hud_->lowerInventory();
  settle();
  tap(kDrawer);
  ASSERT_EQ(scene(), "wh_closeup_lostandfounddrawer");
  tap(kWholePicture);
  EXPECT_TRUE(gameData[55].truthy());
  EXPECT_TRUE(holds(20));
  EXPECT_EQ(banner(), 24);
  EXPECT_EQ(starts("sfx_takeitem"), 1);
  // The satchel's size is compared as well, since holding the item would not reveal a second copy.
  const size_t items = inv.size();
  tap(kWholePicture);
  EXPECT_EQ(inv.size(), items);

  tapElement(Hud::Element::Back);
  settle();
  ASSERT_EQ(scene(), "wh_lostandfoundbooth");
  EXPECT_EQ(starts("wh_sfx_opendrawer"), 1) << "the opening plays once";
  EXPECT_EQ(place().overlay(0).alpha, 0);
  EXPECT_EQ(place().overlay(1).alpha, 1);
  tap(kDrawer);
  EXPECT_EQ(scene(), "wh_lostandfoundbooth") << "the empty drawer does nothing";

  tap(kBottom);
  ASSERT_EQ(scene(), "wh_policestation_exterior");
  EXPECT_EQ(place().overlay(1).alpha, 1) << "the street shows the empty drawer too";
}

}  // namespace
}  // namespace wh::test
