// The sheet of stamps: its two sides, the flip and the glow around the flip button.
#include "satchel/popups/popup_ids.h"
#include "satchel/popups/tests/popup_fixture.h"

namespace wh::popups {
namespace {

class Stamps : public test::PopUpFixture {
 protected:
  void SetUp() override {
    PopUpFixture::SetUp();
    start({item::kSheetOfStamps});
  }
  void tapButton() { tapPop(400, -40); }
  bool flat(const eng::DisplayObject& side) { return !side.corners.any(); }
  eng::DisplayObject& front() { return part("stamps_front"); }
  eng::DisplayObject& back() { return part("stamps_back"); }
  eng::DisplayObject& glow() { return part("flipglow"); }
};

TEST_F(Stamps, TheFirstOpeningBringsInTheButtonAndPulsesItsGlow) {
  tapItem(item::kSheetOfStamps);  // built during the first of the tap's two frames
  EXPECT_EQ(front().alpha, 1);
  EXPECT_EQ(back().alpha, 0);
  EXPECT_EQ(part("flipbtn").alpha, 0);
  EXPECT_EQ(part("flipbtn").xScale, 1.5);
  advance(450);
  EXPECT_EQ(part("flipbtn").alpha, 0);
  advance(300);
  EXPECT_GT(part("flipbtn").alpha, 0);
  EXPECT_EQ(glow().alpha, 0);
  advance(300);
  EXPECT_GT(glow().alpha, 0);
  EXPECT_GT(glow().xScale, 1);
  EXPECT_EQ(glow().blend, eng::BlendMode::Add);
  tapHotArea();  // still springing in
  EXPECT_EQ(banner(), 0);
  advance(400);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(part("flipbtn").alpha, 1);
  tapHotArea();
  EXPECT_EQ(banner(), text::kStampsFront);
}

TEST_F(Stamps, FlippingTurnsTheSheetOverLikeACardAndTheSideIsRemembered) {
  open(item::kSheetOfStamps);
  tapButton();
  EXPECT_EQ(banner(), 0);  // the button takes its tap alone
  EXPECT_GT(busy, 0);
  EXPECT_EQ(savedSlot(slot::kFlipButtonUsed), "true");
  EXPECT_EQ(starts(sfx::kButton), 1);
  advance(250);
  // Folding away about the centre line, the right edge shortening.
  EXPECT_GT(front().corners.x1, 0);
  EXPECT_LT(front().corners.x1, 568);
  EXPECT_LT(front().corners.y3, 0);
  EXPECT_GT(front().corners.y4, 0);
  EXPECT_EQ(back().alpha, 0);
  advance(270);
  EXPECT_EQ(front().alpha, 0);
  EXPECT_EQ(back().alpha, 1);
  EXPECT_GT(back().corners.x1, 0);
  EXPECT_GT(back().corners.y1, 0);  // opening out with its left edge short
  EXPECT_LT(back().corners.y2, 0);
  EXPECT_EQ(savedSlot(slot::kStampsSide), "1");
  advance(500);
  EXPECT_EQ(busy, 0);
  EXPECT_TRUE(flat(back()));
  EXPECT_EQ(savedSlot(slot::kStampsSide), "0");
  tapHotArea();
  EXPECT_EQ(banner(), text::kStampsBack);

  // Flipping again brings the front back.
  tapButton();
  advance(1050);
  EXPECT_EQ(front().alpha, 1);
  EXPECT_EQ(back().alpha, 0);
  EXPECT_TRUE(flat(front()));
  EXPECT_EQ(savedSlot(slot::kStampsSide), "1");

  // Reopened after one more flip: the back, flat.
  tapButton();
  advance(1050);
  close();
  open(item::kSheetOfStamps);
  EXPECT_EQ(back().alpha, 1);
  EXPECT_EQ(front().alpha, 0);
  EXPECT_TRUE(flat(back()));
  tapHotArea();
  EXPECT_EQ(banner(), text::kStampsBack);
}

TEST_F(Stamps, ClosingBeforeTheButtonIsUsedStopsTheGlowAtOnceAndTheNextOpeningPulsesAgain) {
  open(item::kSheetOfStamps);
  advance(300);  // a pulse is running
  close(0);
  const double alpha = glow().alpha, scale = glow().xScale;
  EXPECT_GT(alpha, 0);
  advance(200);
  EXPECT_EQ(glow().alpha, alpha);
  EXPECT_EQ(glow().xScale, scale);
  advance(300);
  EXPECT_EQ(busy, 0);
  tapItem(item::kSheetOfStamps);
  advance(950);
  EXPECT_EQ(glow().alpha, 0);
  advance(100);
  EXPECT_GT(glow().alpha, 0);
}

TEST_F(Stamps, AfterTheFirstFlipThePulseInProgressRunsOutAndNoneFollows) {
  open(item::kSheetOfStamps);
  advance(100);  // 600 ms into the first pulse
  tapButton();
  advance(800);
  EXPECT_GT(glow().xScale, 1);  // still running out
  EXPECT_LT(glow().xScale, 1.8);
  advance(400);
  EXPECT_EQ(glow().alpha, 0);
  EXPECT_EQ(glow().xScale, 1.8);
  advance(3000);
  EXPECT_EQ(glow().alpha, 0);
  EXPECT_EQ(glow().xScale, 1.8);
  close();
  open(item::kSheetOfStamps);
  advance(2000);
  EXPECT_EQ(glow().alpha, 0);
  EXPECT_EQ(glow().xScale, 1);
}

}  // namespace
}  // namespace wh::popups
