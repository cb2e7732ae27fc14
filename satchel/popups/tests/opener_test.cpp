// Open-and-take pop-ups: one-tap handovers and the stepwise openers.
#include "satchel/popups/popup_ids.h"
#include "satchel/popups/tests/popup_fixture.h"

namespace wh::popups {
namespace {

using Openers = test::PopUpFixture;

// Puts four containers through one script: a tap starts the animation, and only its end saves the
// slot and exchanges the container for its content. Reading just before and just after that end
// shows that the exchange waits, and a second tap shows that it happens once.
TEST_F(Openers, OneTapHandoversSwapTheContainerOnceWhenTheirAnimationEnds) {
  const struct {
    int container, content, slot;
    const char* sound;
    // Milliseconds from the tap to the exchange. The test reads 150 before and 50 after it, so for
    // 2100 at 1950 and at 2150.
    double ends;
    int laterText;  // a tap after the swap
  } handovers[] = {
      {item::kSewingKit, item::kSewingNeedle, slot::kNeedleTaken, "wh_sfx_opensewingkit", 2100, 0},
      {item::kBoxOfCrackers, item::kCracker, slot::kCrackerTaken, "wh_sfx_openboxofcrackers", 2600, 0},
      {item::kSealedPlasticBag, item::kLifeguardKey, slot::kLifeguardKeyTaken, "wh_sfx_openziplocbag", 2000, 0},
      {item::kPrizeEnvelope, item::kEyepatch, slot::kEyepatchTaken, "wh_sfx_openprizeenvelope", 2000,
       text::kEnvelopeEmpty},
  };
  for (const auto& h : handovers) {
    SCOPED_TRACE(h.sound);
    // Items 1 and 49 stand on either side, so content landing anywhere but in the container's own
    // slot would show.
    start({1, h.container, 49});
    open(h.container);
    // Kept because the pop-up must outlast the item that opened it.
    const std::string pop = currentInventoryPop;
    tapHotArea();
    EXPECT_EQ(starts(h.sound), 1);
    EXPECT_GT(busy, 0);
    advance(h.ends - 150);
    // Nothing is written before the animation ends.
    EXPECT_EQ(savedSlot(h.slot), "false");
    EXPECT_EQ(inv[1], invName(h.container));
    EXPECT_GT(busy, 0);
    advance(200);
    EXPECT_EQ(busy, 0);
    EXPECT_EQ(savedSlot(h.slot), "true");
    EXPECT_EQ(inv, (std::vector<std::string>{invName(1), invName(h.content), invName(49)}));
    EXPECT_EQ(savedInventory(), inv);
    EXPECT_EQ(starts(sfx::kTakeItem), 1);
    EXPECT_EQ(banner(), 0);
    // The pop-up stays up with its last picture until the player closes it.
    EXPECT_EQ(currentInventoryPop, pop);
    // Gives the content's icon time to appear in the bar before its badge is read.
    advance(500);
    EXPECT_EQ(icon(h.content)->badge->alpha, 0);  // the content opens no pop-up
    tapHotArea();
    // Longer than the longest of the four animations, 2600 ms, so a second run would have finished
    // and been counted.
    advance(3000);
    EXPECT_EQ(banner(), h.laterText);
    EXPECT_EQ(starts(h.sound), 1);
    EXPECT_EQ(starts(sfx::kTakeItem), 1);
  }
}

TEST_F(Openers, TheSewingKitFliesApartAndLeavesTheNeedleWhereItLay) {
  start({item::kSewingKit});
  open(item::kSewingKit);
  tapHotArea();
  advance(500);
  // Read in mid-flight, as the needle ends at 0 again and the final position alone could not show
  // that it moved.
  EXPECT_GT(part("sewingkit_needle").x, 0);  // out towards the right first
  // 2200 ms in all, just past the kit's end at 2100.
  advance(1700);
  for (const char* p : {"sewingkit_top1", "sewingkit_top2", "sewingkit_bottom"}) EXPECT_EQ(part(p).alpha, 0) << p;
  EXPECT_EQ(part("sewingkit_top1").x, -400);
  EXPECT_EQ(part("sewingkit_top1").rotation, 10);
  EXPECT_EQ(part("sewingkit_needle").x, 0);
  EXPECT_EQ(part("sewingkit_needle").y, 0);
  EXPECT_EQ(part("sewingkit_needle").alpha, 1);
}

TEST_F(Openers, TheCrackerTravelsOutWhileTheBoxSlidesAway) {
  start({item::kBoxOfCrackers});
  open(item::kBoxOfCrackers);
  EXPECT_EQ(part("crackers_cracker").alpha, 0);
  EXPECT_EQ(part("crackers_cracker").rotation, 90);
  tapHotArea();
  // The handover ends at 2600 ms, so the positions below are final.
  advance(2700);
  const eng::DisplayObject& cracker = part("crackers_cracker");
  EXPECT_EQ(cracker.alpha, 1);
  EXPECT_EQ(cracker.x, 350);
  EXPECT_EQ(cracker.y, -90);
  EXPECT_EQ(cracker.xScale, 1.3);
  EXPECT_EQ(part("crackers_box").alpha, 0);
  EXPECT_EQ(part(kArtwork).x, -300);
}

TEST_F(Openers, TheMetalBoxKeepsItsStageAcrossOpenings) {
  start({item::kMetalBox, 49});
  open(item::kMetalBox);
  tapHotArea();
  EXPECT_EQ(busy, 0);  // no animation, no lock
  EXPECT_EQ(savedSlot(slot::kAmmoBoxOpened), "true");
  EXPECT_EQ(starts("wh_sfx_openammobox"), 1);
  EXPECT_EQ(part("ammobox_bg1").alpha, 0);
  EXPECT_EQ(part("ammobox_bg2").alpha, 1);
  EXPECT_EQ(banner(), 0);
  // The opened stage has to come back from the saved slot, since reopening builds the pop-up anew.
  close();
  open(item::kMetalBox);
  EXPECT_EQ(part("ammobox_bg1").alpha, 0);
  EXPECT_EQ(part("ammobox_bg2").alpha, 1);
  EXPECT_EQ(part("ammobox_bg3").alpha, 0);
  // The second tap takes the parchment: the first picture went with the opening, and the third now
  // shows the box without its content.
  tapHotArea();
  EXPECT_EQ(savedSlot(slot::kParchmentTaken), "true");
  EXPECT_EQ(part("ammobox_bg3").alpha, 1);
  EXPECT_EQ(banner(), text::kTakeParchment);
  EXPECT_EQ(starts(sfx::kTakeItem), 1);
  advance(500);  // the new icon pops in
  EXPECT_EQ(inv, (std::vector<std::string>{invName(item::kOldParchment), invName(49)}));
  // The parchment lands in the box's slot of the bar, and opens its own viewer.
  EXPECT_EQ(hud().icons().front()->name(), invName(item::kOldParchment));
  clearBanner();
  // The box is no longer in the satchel but its pop-up is still up; another tap must neither speak
  // nor take anything again.
  tapHotArea();
  EXPECT_EQ(banner(), 0);
  EXPECT_EQ(starts(sfx::kTakeItem), 1);
  tapItem(item::kOldParchment);
  EXPECT_EQ(currentInventoryPop, "inventorypop_15");
}

TEST_F(Openers, TheDiaryGivesUpItsFabricInThreeTapsAndTheFabricTheMedallionHalf) {
  start({1, item::kPirateDiary});
  open(item::kPirateDiary);
  EXPECT_EQ(part("piratediary_fabric").alpha, 0);
  tapHotArea();
  EXPECT_EQ(savedSlot(slot::kDiaryOpened), "true");
  EXPECT_EQ(part("piratediary_bg1").alpha, 0);
  EXPECT_EQ(part("piratediary_fabric").alpha, 1);
  // The opening of the diary is saved at once, while the fabric's appearance still holds the lock.
  EXPECT_GT(busy, 0);
  advance(1000);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(part("piratediary_fabric").xScale, 1);

  // Second tap: drawn out under the mask, then laid on the open diary unclipped.
  const eng::Group* holder = part("piratediary_fabric").parent();
  // The holder's mask clips the fabric to the part that has come out; without a mask there would
  // be nothing to draw it out from.
  ASSERT_TRUE(holder->mask.has_value());
  tapHotArea();
  EXPECT_EQ(savedSlot(slot::kFabricPulledOut), "true");
  // The fabric stays in the masked holder for the first part of the movement and is moved to the
  // artwork by 450 ms, where it can lie across the diary uncut.
  EXPECT_EQ(part("piratediary_fabric").parent(), holder);
  advance(450);
  EXPECT_EQ(part("piratediary_fabric").parent(), &part(kArtwork));
  // The shadow stays hidden until the fabric is being laid down, and is fully visible at the end.
  EXPECT_EQ(part("piratediary_fabricshadow").alpha, 0);
  advance(1100);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(part("piratediary_fabric").x, -60);
  EXPECT_EQ(part("piratediary_fabricshadow").y, -100);
  EXPECT_EQ(part("piratediary_fabricshadow").alpha, 1);

  // Reopened at this stage: the fabric lies out with its shadow, on top and unclipped.
  close();
  open(item::kPirateDiary);
  // Looked up afresh, because the reopened pop-up has parts of its own.
  const eng::DisplayObject& fabric = part("piratediary_fabric");
  EXPECT_EQ(fabric.parent(), &part(kArtwork));
  const auto& artwork = static_cast<eng::Group&>(part(kArtwork));
  // The last child is drawn on top, so the fabric must close the list or the diary would cover it.
  EXPECT_EQ(artwork.child(artwork.numChildren() - 1).get(), &fabric);
  EXPECT_EQ(fabric.x, -60);
  EXPECT_EQ(fabric.y, -100);
  EXPECT_EQ(fabric.alpha, 1);
  EXPECT_EQ(part("piratediary_fabricshadow").alpha, 1);
  EXPECT_EQ(part("piratediary_fabricshadow").x, -60);

  tapHotArea();
  EXPECT_EQ(savedSlot(slot::kFabricTaken), "true");
  EXPECT_EQ(banner(), text::kTakeFabric);
  EXPECT_EQ(part("piratediary_fabric").alpha, 0);
  advance(500);
  // The fabric takes slot 1, where the diary was.
  EXPECT_EQ(inv[1], invName(item::kRolledFabric2));

  // The fabric carries a pop-up of its own: unrolled, it gives the second medallion half.
  tapItem(item::kRolledFabric2);
  EXPECT_EQ(currentInventoryPop, "inventorypop_21");
  // The same wait as in open(), made by hand so that the change of pop-up could be checked right
  // after the tap.
  advance(1500);
  tapHotArea();
  EXPECT_EQ(starts("wh_sfx_openfabric"), 1);
  // Unrolling is a widening: the width starts below the height's scale and grows to 1.
  EXPECT_LT(part("rolledfabric_bg2b").xScale, part("rolledfabric_bg2b").yScale);  // narrow at first
  advance(1000);
  EXPECT_EQ(part("rolledfabric_bg2b").xScale, 1);
  EXPECT_EQ(busy, 0);
  tapHotArea();
  EXPECT_EQ(banner(), text::kTakeMedallion);
  EXPECT_EQ(part("rolledfabric_bg3b").alpha, 1);
  advance(100);
  EXPECT_EQ(inv, (std::vector<std::string>{invName(1), invName(item::kBrokenMedallion2)}));
}

TEST_F(Openers, TheFirstFabricGivesTheMedallionHalfThatOpensTheMedallion) {
  start({item::kRolledFabric1});
  open(item::kRolledFabric1);
  tapHotArea();
  // Lets the unrolling finish, so the next tap takes the medallion half.
  advance(1000);
  tapHotArea();
  advance(500);
  EXPECT_EQ(inv, (std::vector<std::string>{invName(item::kBrokenMedallion1)}));
  EXPECT_EQ(savedSlot(slot::kFabric1Unrolled), "true");
  EXPECT_EQ(savedSlot(slot::kMedallionHalf1Taken), "true");
  // The two fabrics work alike but keep separate slots; unrolling one must leave the other's
  // untouched.
  EXPECT_EQ(savedSlot(slot::kFabric2Unrolled), "false");
  // The half taken here opens a pop-up, the one in which the other half can later be joined to it.
  tapItem(item::kBrokenMedallion1);
  EXPECT_EQ(currentInventoryPop, "inventorypop_22");
}

TEST_F(Openers, ContainersAreNamedInTheLanguageOfTheGame) {
  start({item::kSewingKit}, nullptr, "de");
  // start() wrote the settings file before the game booted; this confirms it was read, as
  // otherwise the test would pass in English without proving anything.
  ASSERT_EQ(userSettings[setting::kLanguage], "de");
  open(item::kSewingKit);
  // The pop-up is found from the German item name but keeps a name that does not depend on the
  // language.
  EXPECT_EQ(currentInventoryPop, "inventorypop_2");
  tapHotArea();
  advance(2200);
  EXPECT_EQ(inv, (std::vector<std::string>{invName(item::kSewingNeedle)}));
}

}  // namespace
}  // namespace wh::popups
