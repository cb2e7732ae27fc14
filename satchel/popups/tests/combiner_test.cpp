// Combining pop-ups: the partner selected in the bar and applied with a tap.
#include "satchel/popups/popup_ids.h"
#include "satchel/popups/tests/popup_fixture.h"

namespace wh::popups {
namespace {

// Plays the pop-ups that need a second item from the bar. A test boots a game holding a base item
// and its partner, opens the base, selects the partner and taps the open pop-up, then reads the
// inventory, the save files, the sounds and the resting places of the parts. start() has to come
// first because it creates the game, and open() before apply() because the tap lands on whichever
// pop-up is up. Timed steps are followed through the shared busy count, which is above zero while
// an animation holds the input lock.
class Combiners : public test::PopUpFixture {
 protected:
  // Selects the partner in the bar and applies it to the open pop-up.
  void apply(int partner) {
    tapItem(partner);
    // A failed assertion leaves only this helper, so the calling test still runs on; the message
    // shows that the selection failed and not the joining.
    ASSERT_EQ(currentInv, invName(partner));
    tapHotArea();
  }
  // The opacity of one of a special icon's pictures.
  double iconPicture(int row, const std::string& path) {
    // Only direct children are searched, and those that are not images are passed over. The item
    // must have an icon in the bar, as the result of icon() is used unchecked.
    for (const auto& c : icon(row)->group().children())
      if (auto* i = dynamic_cast<eng::Image*>(c.get()); i && i->path == path) return i->alpha;
    // The -1 lies outside the range of an opacity, so the caller's comparison fails as well.
    ADD_FAILURE() << "no " << path;
    return -1;
  }
  // Hints count from 1 and the vector from 0: hint 3 is read at index 2.
  bool hintOpen(int hint) { return removedHints[size_t(hint - 1)] == 1; }
  std::string clock() const { return gameData[slot::kClock].text(); }
};

TEST_F(Combiners, WithNothingOrTheirOwnItemSelectedTheyTellWhatIsMissing) {
  const struct {
    int own, text;
  } cases[] = {{item::kHarpoonBase, text::kHarpoonLacksMiddle},
               {item::kUnlitTorch, text::kTorchLacksHandle},
               {item::kBrokenMedallion1, text::kHalfMedallion},
               {item::kGravestoneRubbing, text::kRubbingIncomplete},
               {item::kEmptyTrimmer, text::kTrimmerDry}};
  for (const auto& c : cases) {
    SCOPED_TRACE(invName(c.own));
    // Each case gets a game of its own; from the second on, start() empties the save folder first.
    // Item 2 serves as the partner that fits none of the five.
    start({c.own, 2});
    open(c.own);
    // open() tapped the item's icon, so the item itself is still the selected one here.
    tapHotArea();
    EXPECT_EQ(banner(), c.text);
    tapItem(c.own);  // deselects; the pop-up stays
    ASSERT_EQ(currentInv, "");
    // Without this the next check would pass on the text left by the first tap.
    clearBanner();
    tapHotArea();
    EXPECT_EQ(banner(), c.text);
    // Any other item gets the three "no effect" texts in turn and changes nothing.
    tapItem(2);
    // Each case expects the texts from row 1 on, so the turn has to stand at its beginning again
    // when the next case runs.
    for (int row : {1, 2, 3}) {
      tapHotArea();
      EXPECT_EQ(banner(), row);
    }
    EXPECT_EQ(inv.size(), 2u);
    EXPECT_EQ(busy, 0);
  }
}

TEST_F(Combiners, TheHarpoonTakesItsMiddleSectionFirstAndThenItsHook) {
  start({item::kHarpoonBase, item::kHarpoonHook, item::kHarpoonMiddleSection});
  const std::string harpoon1 = "images/wh_invitem_special_harpoon1.png";
  const std::string harpoon2 = "images/wh_invitem_special_harpoon2.png";
  EXPECT_EQ(iconPicture(item::kHarpoonBase, harpoon1), 1);
  open(item::kHarpoonBase);
  EXPECT_EQ(part(kArtwork).x, 240);
  EXPECT_EQ(part("harpoon_middle").alpha, 0);

  apply(item::kHarpoonHook);
  // The hook is refused while the middle section is missing: it keeps slot 1 of the satchel (slots
  // count from 0) and nothing is saved for it.
  EXPECT_EQ(banner(), text::kHookTooEarly);
  EXPECT_EQ(slotOf(item::kHarpoonHook), 1);
  EXPECT_EQ(savedSlot(slot::kHarpoonHookAttached), "false");

  apply(item::kHarpoonMiddleSection);
  // slotOf() gives -1 for an item that is gone. The item and the slot change with the tap itself,
  // before any of the animation has run.
  EXPECT_EQ(slotOf(item::kHarpoonMiddleSection), -1);
  EXPECT_EQ(savedSlot(slot::kHarpoonMiddleAttached), "true");
  EXPECT_EQ(starts("wh_sfx_attach_harpoonpart"), 1);
  // The base's icon shows its middle section at once.
  EXPECT_EQ(iconPicture(item::kHarpoonBase, harpoon2), 1);
  EXPECT_EQ(iconPicture(item::kHarpoonBase, harpoon1), 0);
  // Still locked after 1900 ms and free by 2050 ms; the positions below are therefore final values
  // and can be compared exactly.
  expectLockHeldFor(1900, 150);
  EXPECT_EQ(part(kArtwork).x, 140);
  EXPECT_EQ(part(kArtwork).xScale, 0.9);
  EXPECT_EQ(part("harpoon_middleshadow").alpha, 1);
  tapHotArea();
  // The same tap now names the next missing part, so the text follows the stage reached.
  EXPECT_EQ(banner(), text::kHarpoonLacksHook);

  apply(item::kHarpoonHook);
  EXPECT_EQ(savedSlot(slot::kHarpoonHookAttached), "true");
  EXPECT_FALSE(hintOpen(hint::kWhalingHarpoon));
  EXPECT_EQ(starts(sfx::kTakeItem), 1);
  // Comparing the whole list proves three things at once: the hook is used up, the base is gone
  // and just one finished harpoon has come in.
  EXPECT_EQ(inv, (std::vector<std::string>{invName(item::kWhalingHarpoon)}));
  EXPECT_EQ(savedInventory(), inv);
  advance(2050);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(part(kArtwork).y, -70);
  EXPECT_EQ(part(kArtwork).xScale, 0.75);
  EXPECT_EQ(part("harpoon_point").alpha, 1);
  // The finished harpoon says nothing, which shows only if no earlier text is left standing.
  clearBanner();
  tapHotArea();
  EXPECT_EQ(banner(), 0);
}

TEST_F(Combiners, TheHarpoonBaseOpensAtTheStageItReached) {
  // The slot is set before the room is entered and the satchel raised, as if the middle section
  // had been attached in earlier play.
  start({item::kHarpoonBase}, [] { gameData[slot::kHarpoonMiddleAttached] = true; });
  EXPECT_EQ(iconPicture(item::kHarpoonBase, "images/wh_invitem_special_harpoon2.png"), 1);
  open(item::kHarpoonBase);
  // These are the values the joining animation ends on, x 140 and scale 0.9, so a reopened pop-up
  // looks like one that was left open.
  EXPECT_EQ(part(kArtwork).x, 140);
  EXPECT_EQ(part(kArtwork).y, -160);
  EXPECT_EQ(part(kArtwork).xScale, 0.9);
  EXPECT_EQ(part("harpoon_middle").alpha, 1);
  EXPECT_EQ(part("harpoon_point").alpha, 0);
  tapHotArea();
  EXPECT_EQ(banner(), text::kHarpoonLacksHook);
}

TEST_F(Combiners, TheTorchLightsWithItsHandleAndItsFlameGoesOutWithThePopUp) {
  start({item::kUnlitTorch, item::kBrassHandle});
  open(item::kUnlitTorch);
  apply(item::kBrassHandle);
  EXPECT_EQ(slotOf(item::kBrassHandle), -1);
  EXPECT_EQ(savedSlot(slot::kTorchHandleAttached), "true");
  // The lit state is saved at the tap, but the satchel keeps the unlit torch until the flame
  // starts. A game closed in between is the case of the next test.
  EXPECT_EQ(savedSlot(slot::kTorchLit), "true");
  EXPECT_NE(savedSlot(slot::kClock), "5:00");
  auto& flame = static_cast<eng::Group&>(part("flame"));
  // 2550 and then 200 more put one reading on each side of the change at 2700 ms.
  advance(2550);
  EXPECT_EQ(inv[0], invName(item::kUnlitTorch));
  EXPECT_EQ(flame.numChildren(), 0u);
  EXPECT_FALSE(looping(sfx::kFire));
  advance(200);
  // At 2700 the flame starts and the torch becomes the lit one.
  EXPECT_EQ(inv[0], invName(item::kLitTorch));
  ASSERT_EQ(flame.numChildren(), 1u);
  // Holding a shared pointer keeps the emitter alive, so it can still be examined after the pop-up
  // is told to close.
  auto emitter = std::dynamic_pointer_cast<eng::ParticleEmitter>(flame.child(0));
  ASSERT_NE(emitter, nullptr);
  EXPECT_TRUE(emitter->isEmitting());
  EXPECT_TRUE(looping(sfx::kFire));
  EXPECT_GT(busy, 0);
  advance(1000);
  EXPECT_EQ(busy, 0);
  EXPECT_FALSE(emitter->particles().empty());
  EXPECT_EQ(part("mechanicaltorch_handle").x, -10);
  EXPECT_EQ(part("mechanicaltorch_handle").y, 168);
  tapHotArea();
  EXPECT_EQ(banner(), text::kTorchBurns);

  // Closing puts the flame out at once, while the pop-up fades, and fades the fire loop away.
  close(0);
  // close(0) lets no time pass, so the emitter still exists and has to be emptied and stopped by
  // the closing itself. The loop leaves the list of playing loops just as promptly.
  EXPECT_FALSE(emitter->destroyed());
  EXPECT_TRUE(emitter->particles().empty());
  EXPECT_FALSE(emitter->isEmitting());
  EXPECT_FALSE(looping(sfx::kFire));
  advance(500);
  EXPECT_EQ(busy, 0);
}

TEST_F(Combiners, ALitTorchReopensWithItsHandleAndNoFlame) {
  // The lit torch has no pop-up of its own; a game closed during the lighting, before the torch
  // turned into the lit one, still holds the unlit one, which becomes the lit torch as it opens.
  start({2, item::kUnlitTorch}, [] {
    // Both slots set with the unlit torch still held is what the save contains between the tap and
    // the 2700 ms mark.
    gameData[slot::kTorchHandleAttached] = true;
    gameData[slot::kTorchLit] = true;
  });
  open(item::kUnlitTorch);
  ASSERT_EQ(inv.size(), 2u);
  EXPECT_EQ(inv[1], invName(item::kLitTorch));
  // The exchange is written to the file too, so it is not left to be made again at the next start.
  EXPECT_EQ(savedInventory().at(1), invName(item::kLitTorch));
  // A reopened torch has its handle at -150, 115, while the lighting leaves it at -10, 168.
  EXPECT_EQ(part("mechanicaltorch_handle").x, -150);
  EXPECT_EQ(part("mechanicaltorch_handle").y, 115);
  EXPECT_EQ(part("mechanicaltorch_handle").rotation, 0);
  EXPECT_EQ(part("mechanicaltorch_handle").alpha, 1);
  EXPECT_EQ(static_cast<eng::Group&>(part("flame")).numChildren(), 0u);
  tapHotArea();
  EXPECT_EQ(banner(), text::kTorchBurns);
  close();
  EXPECT_FALSE(looping(sfx::kFire));
}

TEST_F(Combiners, TheMedallionHalvesJoinAtOnce) {
  start({item::kBrokenMedallion1, item::kBrokenMedallion2});
  open(item::kBrokenMedallion1);
  apply(item::kBrokenMedallion2);
  EXPECT_EQ(inv, (std::vector<std::string>{invName(item::kPirateMedallion)}));
  EXPECT_EQ(savedSlot(slot::kMedallionJoined), "true");
  EXPECT_EQ(starts("wh_sfx_joinmedallion"), 1);
  // No time has passed since the tap: the pictures change places at once, and only the movement
  // that follows holds the lock.
  EXPECT_EQ(part("piratemedallion1").alpha, 0);
  EXPECT_EQ(part("piratemedallion2").alpha, 1);
  expectLockHeldFor(1450);
  EXPECT_EQ(part("piratemedallion2").xScale, 1);
  clearBanner();
  tapHotArea();
  EXPECT_EQ(banner(), 0);
}

TEST_F(Combiners, TheFragmentCompletesTheRubbingWhichStaysInTheSatchel) {
  start({item::kGravestoneRubbing, item::kRubbingFragment});
  const std::string rubbing2 = "images/wh_invitem_special_rubbing2.png";
  EXPECT_EQ(iconPicture(item::kGravestoneRubbing, rubbing2), 0);
  open(item::kGravestoneRubbing);
  // The whole picture answers: a tap near its edge, outside the standard area.
  tapItem(item::kRubbingFragment);
  // apply() would tap the standard spot at 0, -40, so the two steps are made separately here.
  tapPop(400, 150);
  EXPECT_EQ(savedSlot(slot::kRubbingFragmentLaid), "true");
  EXPECT_EQ(inv, (std::vector<std::string>{invName(item::kGravestoneRubbing)}));
  EXPECT_EQ(iconPicture(item::kGravestoneRubbing, rubbing2), 1);
  EXPECT_FALSE(hintOpen(hint::kGravestoneRubbing));
  // The paper sound belongs to a later step of the animation: none at the tap, one within 500 ms.
  EXPECT_EQ(starts("wh_sfx_place_paper"), 0);
  advance(500);
  EXPECT_EQ(starts("wh_sfx_place_paper"), 1);
  // Counted after the 500 ms above, so the lock lasts beyond 2350 ms and is free by 2450 ms.
  expectLockHeldFor(1850);
  clearBanner();
  tapHotArea();
  EXPECT_EQ(banner(), text::kRubbingWhole);

  // Reopening builds the pop-up from the saved slot, with no animation to bring the papers to
  // their places.
  close();
  open(item::kGravestoneRubbing);
  EXPECT_EQ(part(kArtwork).xScale, 1.2);
  EXPECT_EQ(part(kArtwork).x, -30);
  EXPECT_EQ(part("gravestonerubbing_rightpaper").alpha, 1);
  EXPECT_EQ(part("gravestonerubbing_rightpaper").x, 96);
  EXPECT_EQ(part("gravestonerubbing_rightpaper").rotation, -10);
  EXPECT_EQ(part("gravestonerubbing_leftpaper").rotation, 10);
  tapHotArea();
  EXPECT_EQ(banner(), text::kRubbingWhole);
}

TEST_F(Combiners, TheBarShowsTheFilledTrimmerOnlyOnceTheFillingIsOver) {
  start({item::kEmptyTrimmer, item::kGasolineCan});
  open(item::kEmptyTrimmer);
  apply(item::kGasolineCan);
  EXPECT_EQ(slotOf(item::kGasolineCan), -1);
  // The inventory holds the filled trimmer from the tap on, while the bar goes on showing the
  // empty one; hence the icon names are checked apart from inv.
  EXPECT_EQ(inv, (std::vector<std::string>{invName(item::kFilledTrimmer)}));
  EXPECT_EQ(savedSlot(slot::kHedgeTrimmerFilled), "true");
  EXPECT_FALSE(hintOpen(hint::kHedgeTrimmer));
  EXPECT_NE(clock(), "5:00");
  EXPECT_EQ(part("hedgetrimmer_gas").wobble, 20);
  // The icon changes between 3700 and 3900 ms, with the lock still held; by 4650 ms it is free.
  advance(3700);
  EXPECT_EQ(hud().icons().front()->name(), invName(item::kEmptyTrimmer));
  advance(200);
  EXPECT_EQ(hud().icons().front()->name(), invName(item::kFilledTrimmer));
  EXPECT_GT(busy, 0);
  advance(750);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(part("hedgetrimmer_gas").wobble, 0);
  EXPECT_EQ(part("hedgetrimmer_gascap").x, 0);
  EXPECT_EQ(part("hedgetrimmer_gascan").alpha, 0);
  clearBanner();
  tapHotArea();
  EXPECT_EQ(banner(), 0);
}

TEST_F(Combiners, AnItemWithAPopUpOfItsOwnReplacesTheOpenPopUpInsteadOfJoiningIt) {
  start({item::kHarpoonBase, item::kEngineDiagram});
  open(item::kHarpoonBase);
  tapItem(item::kEngineDiagram);
  EXPECT_EQ(currentInventoryPop, "inventorypop_5");
  EXPECT_EQ(currentInv, invName(item::kEngineDiagram));
  // Long enough for the new pop-up to spring in, so a joining started by mistake would have left
  // its mark in the slot or the inventory.
  advance(1500);
  EXPECT_EQ(savedSlot(slot::kHarpoonMiddleAttached), "false");
  EXPECT_EQ(inv.size(), 2u);
}

}  // namespace
}  // namespace wh::popups
