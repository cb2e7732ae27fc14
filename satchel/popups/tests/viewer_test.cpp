// The form every pop-up shares (opening from its item, the veil, the input lock) and the viewers.
#include "satchel/popups/popup_ids.h"
#include "satchel/popups/tests/popup_fixture.h"
#include "shell/item_names.h"

namespace wh::popups {
namespace {

using test::Room;
using PopUps = test::PopUpFixture;

// Finds the pop-up items by asking popUpNumber for each name row from 1 to 89 and runs one full
// open and close for each row that has a number.
TEST_F(PopUps, EveryPopUpItemOpensItsOwnPopUpOverTheVeil) {
  start({});
  int opened = 0;
  for (int row = 1; row <= 89; ++row) {
    const auto n = popUpNumber(invName(row));
    if (!n) continue;
    inv = {invName(row)};
    hud().raiseInventory();
    advance(400);
    auto& e = eng::engine();
    // The baseline for the comparison at the end of the loop. It is taken after the bar has had
    // its 400 ms and before open(), so anything the pop-up starts and does not stop shows up as a
    // surplus.
    const size_t timers = e.timerCount(), tweens = e.tweenCount(), listeners = e.frameListenerCount();
    open(row);
    SCOPED_TRACE(invName(row));
    EXPECT_EQ(currentInventoryPop, "inventorypop_" + std::to_string(*n));
    EXPECT_EQ(currentInv, invName(row));
    EXPECT_EQ(hudstate, 3);
    ASSERT_NE(popUp(), nullptr);
    // Bottom of the group: the black veil that covers every screen shape.
    const auto& first = *popUp()->group().child(0);
    EXPECT_EQ(first.kind(), eng::Kind::Rect);
    EXPECT_EQ(first.width, 2272);
    EXPECT_EQ(first.height, 1452);
    EXPECT_DOUBLE_EQ(first.alpha, 0.6);
    // Three channels adding up to 0 mean black, as long as none of them is negative.
    EXPECT_DOUBLE_EQ(first.tint.r + first.tint.g + first.tint.b, 0);
    advance(1000);
    EXPECT_EQ(busy, 0);
    close();
    EXPECT_EQ(currentInventoryPop, "");
    EXPECT_EQ(busy, 0);
    // Closed, it leaves nothing running.
    advance(2000);
    EXPECT_EQ(e.timerCount(), timers);
    EXPECT_EQ(e.tweenCount(), tweens);
    EXPECT_EQ(e.frameListenerCount(), listeners);
    EXPECT_TRUE(current_loops_playing.empty());
    ++opened;
  }
  // Without this count the test would also pass if popUpNumber knew no row at all, since the
  // continue above skips every check. A pop-up item added or dropped changes the number.
  EXPECT_EQ(opened, 25);
}

// Probes the input lock from both sides: a tap about 1200 ms after the opening must show no text,
// and one about 300 ms later must.
TEST_F(PopUps, TheFirstTapIsTakenOnlyOnceTheSpringInHasEnded) {
  start({item::kEngineDiagram});
  tapItem(item::kEngineDiagram);
  advance(1200);
  tapHotArea();
  EXPECT_EQ(banner(), 0);
  advance(300);
  EXPECT_EQ(busy, 0);
  tapHotArea();
  EXPECT_EQ(banner(), text::kEngineDiagram);
}

TEST_F(PopUps, TheVeilSwallowsEveryTouchSoTheSceneBelowNeverReacts) {
  start({item::kBrochure});
  // The point is given in the pop-up view's own coordinates and converted, because headless_ takes
  // touches in content coordinates.
  open(item::kBrochure);
  // Outside the hot area, over the room's floor: in every phase, locked or not.
  const eng::Point p = stager().invPopUpView->localToContent({420, 150});
  // Each phase goes out alone with a frame of its own, so a veil that caught only one of them
  // would let the others through to the room.
  for (auto phase : {eng::Phase::Began, eng::Phase::Moved, eng::Phase::Ended}) {
    headless_.touch(phase, p.x, p.y);
    headless_.frame();
  }
  // Takes the lock by hand while the pop-up stands open: a locked veil must still keep the tap
  // from the room, not merely leave it unanswered itself.
  InputLock held = InputLock::take();
  headless_.tap(p.x, p.y);
  held.release();
  EXPECT_EQ(Room::taps, 0);
  EXPECT_EQ(banner(), 0);
  // Once the pop-up is gone the floor answers again.
  close();
  // The cross-check: the same point now reaches the floor, so the 0 above came from the veil and
  // not from a point that misses the floor.
  headless_.tap(p.x, p.y);
  EXPECT_EQ(Room::taps, 1);
}

// Owns a second, plain item so that the selection can change while the receipt is open;
// ViewerPopUp::tapped() shows its row without reading currentInv.
TEST_F(PopUps, AViewerAnswersEveryTapWithItsRowWhateverIsSelected) {
  start({item::kComputerReceipt, item::kBrassHandle});
  open(item::kComputerReceipt);
  for (int i = 0; i < 10; ++i) {
    // Clearing before each tap makes the tap itself bring the row back; otherwise the text of the
    // tap before would satisfy the check.
    clearBanner();
    tapHotArea();
    ASSERT_EQ(banner(), text::kReceipt) << "tap " << i + 1;
  }
  // A plain item selected in the bar leaves the pop-up open; the viewer does not look at it.
  tapItem(item::kBrassHandle);
  // The selection and the open pop-up are separate state: currentInv moves to the handle while
  // currentInventoryPop keeps its value.
  EXPECT_EQ(currentInv, invName(item::kBrassHandle));
  EXPECT_EQ(currentInventoryPop, "inventorypop_13");
  clearBanner();
  tapHotArea();
  EXPECT_EQ(banner(), text::kReceipt);
}

// The rows repeat picture, scale, y and text of kViewers in viewers.cpp on purpose, so a change to
// a viewer there has to be made here as well.
TEST_F(PopUps, ViewersShowTheirPictureAtTheirPlaceAndAnswerTheirRow) {
  const struct {
    int row;
    const char* picture;
    double scale, y;
    int text;
  } viewers[] = {
      {item::kJellybeanPlans, "jellybeanblueprint", 0.8, -70, text::kJellybeanPlans},
      {item::kEngineDiagram, "engineblueprint", 0.7, -70, text::kEngineDiagram},
      {item::kBrochure, "brochure", 0.75, -85, text::kBrochure},
      {item::kFoldedPaper, "kitecode", 0.7, -90, text::kKiteCode},
      {item::kComputerReceipt, "receipt", 0.7, -80, text::kReceipt},
      {item::kOldParchment, "pipevalvecode_paper", 0.8, -70, text::kValveCode},
      {item::kOldPaper, "candlecode_paper", 0.8, -70, text::kCandleCode},
      {item::kEmbossedCard, "embossedcard", 0.8, -70, text::kEmbossedCard},
      {item::kFancyCard, "businesscard", 0.8, -70, text::kFancyCard},
      {item::kMailboxPoster, "mailboxposter", 0.8, -70, text::kMailboxPoster},
  };
  start({});
  for (const auto& v : viewers) {
    SCOPED_TRACE(v.picture);
    inv = {invName(v.row)};
    hud().raiseInventory();
    advance(400);
    open(v.row);
    // The cast is unchecked, so each picture name in the table must belong to an image part.
    const auto& picture = static_cast<eng::Image&>(part(v.picture));
    // The path is derived from the part's name: "brochure" gives
    // "images/wh_superitem_brochure.png".
    EXPECT_EQ(picture.path, "images/wh_superitem_" + std::string(v.picture) + ".png");
    EXPECT_EQ(picture.width, 1440);
    const eng::DisplayObject& art = part(kArtwork);
    // Scale and y belong to the artwork group and not to the picture inside it, which is where
    // ViewerPopUp's constructor puts them.
    EXPECT_DOUBLE_EQ(art.xScale, v.scale);
    EXPECT_DOUBLE_EQ(art.y, v.y);
    clearBanner();
    tapHotArea();
    EXPECT_EQ(banner(), v.text);
    close();
  }
}

// Covers the guard in ViewerPopUp::opened(), which sets the read slot only while it is still
// unset.
TEST_F(PopUps, ThePlansAreMarkedReadAtTheFirstOpeningOnly) {
  start({item::kJellybeanPlans});
  ASSERT_EQ(savedSlot(slot::kJellybeanPlansRead), "false");
  open(item::kJellybeanPlans);
  EXPECT_EQ(savedSlot(slot::kJellybeanPlansRead), "true");
  close();
  // A second opening writes nothing: the progress file stays away.
  std::filesystem::remove(dir_ / "gamedata.txt");
  open(item::kJellybeanPlans);
  EXPECT_FALSE(exists("gamedata.txt"));
  // The flag is still set in memory although the file is gone, which is why the second opening had
  // nothing to write.
  EXPECT_TRUE(gameData[slot::kJellybeanPlansRead].truthy());
}

TEST_F(PopUps, AReopenedViewerIsBuiltAfreshWithNothingOfTheLastOpening) {
  start({item::kMailboxPoster});
  open(item::kMailboxPoster);
  // Keeps the serial number and not a reference, since the picture does not outlive close().
  const uint64_t first = part("mailboxposter").serial();
  tapHotArea();
  close();
  EXPECT_EQ(stager().invPopUpView->numChildren(), 0u);
  open(item::kMailboxPoster);
  EXPECT_EQ(stager().invPopUpView->numChildren(), 1u);
  EXPECT_NE(part("mailboxposter").serial(), first);
  EXPECT_DOUBLE_EQ(part("mailboxposter").alpha, 1);
  // Veil, artwork group and hot area, nothing more.
  EXPECT_EQ(popUp()->group().numChildren(), 3u);
}

TEST_F(PopUps, SelectingThePopUpsItemAgainNeitherRebuildsNorLocks) {
  start({item::kBrochure, item::kEngineDiagram});
  open(item::kBrochure);
  // An unchanged serial later proves that the very same picture object is still shown, not an
  // equal one built again.
  const uint64_t shown = part("brochure").serial();
  tapItem(item::kBrochure);  // deselects
  EXPECT_EQ(currentInv, "");
  tapItem(item::kBrochure);  // selects again, the same pop-up is open
  // Checked with no advance in between: a rebuilt pop-up would hold the lock for its spring-in at
  // this moment.
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(part("brochure").serial(), shown);
  // Another pop-up item replaces it at once.
  tapItem(item::kEngineDiagram);
  EXPECT_EQ(currentInventoryPop, "inventorypop_5");
  // One child means the brochure's pop-up has already left the view, without a close() and before
  // the new one has finished springing in.
  EXPECT_EQ(stager().invPopUpView->numChildren(), 1u);
  advance(1500);
  EXPECT_EQ(busy, 0);
}

TEST_F(PopUps, NewGameValuesOfTheSlotsThePopUpsOwn) {
  start({});
  EXPECT_EQ(gameData[slot::kStampsSide], 1);
  // The strips sit in five consecutive slots, kCryptexStripBase + 1 to + 5; the base itself is not
  // one of them.
  for (int s = 1; s <= 5; ++s) EXPECT_EQ(gameData[kCryptexStripBase + s], 0) << s;
  for (int s : {slot::kFlipButtonUsed, slot::kNeedleTaken, slot::kTorchLit, slot::kCrackerTaken,
                slot::kHarpoonHookAttached, slot::kCryptexOpen, slot::kFancyCardTaken, slot::kDoubloonTaken,
                slot::kJellybeanPlansRead, slot::kFabricTaken, slot::kRubbingFragmentLaid, slot::kHedgeTrimmerFilled})
    EXPECT_EQ(gameData[s], false) << s;
  // The binary search below needs ascending numbers, which holds as long as the list keeps the
  // order of the slot table.
  const auto& open = provisionalGameDataSlots();
  for (int s : {382, 393, 394, 395, 396, 397}) EXPECT_FALSE(std::binary_search(open.begin(), open.end(), s)) << s;
}

}  // namespace
}  // namespace wh::popups
