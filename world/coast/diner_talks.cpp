// The diner's talks: the waitress along her order chain, the snooty customer, the cook; the
// wordless pour of the ketchup over the onion rings; and the close-ups where the cook's badge,
// the love letter and the second onion rings are taken.
#include <memory>

#include "shell/globals.h"
#include "shell/savefiles.h"
#include "world/coast/diner.h"
#include "world/coast/diner_scenes.h"
#include "world/kit/ambient.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"

namespace wh::coast::diner {

namespace {
using namespace kit;
using eng::Prop;

std::string waitressPicture(int n) { return "images/wh_closeup_waitress_bg" + std::to_string(n) + ".jpg"; }
constexpr double kPictureFadeMs = 300;

// A talk of the dining room: its pictures, its lines, what it writes and back to the room.
TalkSpec roomTalk(std::string background, std::vector<TalkLine> lines, std::vector<SlotWrite> writes,
                  std::optional<HandOver> handOver = std::nullopt) {
  return {.background = std::move(background),
          .lines = std::move(lines),
          .writes = std::move(writes),
          .destination = scene::kInterior,
          .handOver = handOver};
}

TalkSpec waitress1() {
  return roomTalk(waitressPicture(1), {{419}, {420}}, {{slot::kWaitressMet, true}, {slot::kCookOutside, true}});
}

// At the kitchen door; the room has already sent the cook outside.
TalkSpec waitress1a() { return roomTalk(waitressPicture(1), {{230}, {231}}, {{slot::kWaitressMet, true}}); }

// After the coupon: she shows the love letter on the counter, then the player takes it there.
TalkSpec waitress2() {
  return {.background = waitressPicture(1),
          .pictures = {waitressPicture(2)},
          .lines = {{234}, {235}, {236}, {237, {fade(1, 1, kPictureFadeMs, 2000)}}, {238}},
          .writes = {{slot::kWaitressStage, waitress::kLetterWaits}},
          .destination = scene::kLoveLetter,
          .handOver = HandOver{slot::kCoffeeCouponGiven, slot::kWaitressStage}};
}

// After the popcorn: the cook is free to hand over his badge.
TalkSpec waitress3() {
  return roomTalk(waitressPicture(2), {{241}, {242}, {243}},
                  {{slot::kCookStage, cook::kAwaitsWaitress}, {slot::kWaitressStage, waitress::kAwaitsOnionRings}},
                  HandOver{slot::kPopcornGiven, slot::kWaitressStage});
}

TalkSpec waitress4() {
  return roomTalk(waitressPicture(2), {{244}, {245}}, {{slot::kWaitressStage, waitress::kAwaitsKetchup}},
                  HandOver{slot::kOnionRings1Given, slot::kWaitressStage});
}

// After the chocolates, which already moved her stage to the end: what shows the talk unheard is
// the cinema clerk's stage, which it moves on. It is the waitress who owes it, not the clerk.
TalkSpec waitress6() {
  TalkSpec t = roomTalk(waitressPicture(5),
                        {{249}, {250}, {251, {fade(1, 1, kPictureFadeMs, 1000)}}, {252, {fade(2, 1, kPictureFadeMs)}}},
                        {{slot::kWaitressStage, waitress::kDone}, {cinema::kClerkStage, cinema::kClerkAfterChocolates}},
                        HandOver{.recordSlot = slot::kChocolatesGiven,
                                 .stageSlot = cinema::kClerkStage,
                                 .askedBy = slot::kWaitressStage});
  t.pictures = {waitressPicture(4), waitressPicture(3)};
  return t;
}

TalkSpec customer1() {
  return roomTalk("images/wh_closeup_snootycustomer_bg.jpg", {{text::kCustomerFirstLine}},
                  {{slot::kCustomerStage, customer::kTalked}});
}

// After the perfect salad: he brightens up a moment after the talk opens.
TalkSpec customer2() {
  TalkSpec t = roomTalk("images/wh_closeup_snootycustomer_bg2.jpg", {{225, {fade(1, 1, kPictureFadeMs, 1500)}}}, {});
  t.pictures = {"images/wh_closeup_snootycustomer_bg3.jpg"};
  return t;
}

constexpr const char* kCookPicture = "images/wh_closeup_cook_bg.jpg";

TalkSpec cookTalk(std::vector<TalkLine> lines, std::vector<SlotWrite> writes, const char* destination) {
  return {.background = kCookPicture, .lines = std::move(lines), .writes = std::move(writes), .destination = destination};
}

// ----- the pour -----

// The ketchup poured over the onion rings: no lines and no button. The bottle comes in and tips,
// the sauced rings are uncovered from left to right under a moving mask as the bottle passes over
// them, and the rings' close-up follows. It plays once: slot kKetchupPoured is set as it starts.
class Pour : public Talk {
 public:
  using Talk::Talk;
  eng::Group& sauced() { return *sauced_; }
  eng::Image& bottle() { return *bottle_; }

 protected:
  void buildPictures(eng::Group& group) override {
    auto rings = eng::newImageRect(&group, "images/wh_closeup_onionrings_bg1.jpg", kFullW, kFullH);
    rings->x = kCentreX;
    rings->y = kCentreY;
    sauced_ = eng::newGroup(&group);
    sauced_->setMask("images/wh_closeup_onionrings_ketchupmask.jpg");
    sauced_->mask->x = 0;
    sauced_->mask->y = kCentreY;
    auto saucedRings = eng::newImageRect(sauced_.get(), "images/wh_closeup_onionrings_bg2.jpg", kFullW, kFullH);
    saucedRings->x = kCentreX;
    saucedRings->y = kCentreY;
    bottle_ = eng::newImage(&group, "images/wh_closeup_onionrings_ketchup.png", 480, 420);
    bottle_->alpha = 0;
    pictures_ = {rings, sauced_, bottle_};
  }

  void build(eng::Group& group) override {
    Talk::build(group);
    if (gameData[slot::kKetchupPoured].truthy()) return;
    gameData[slot::kKetchupPoured] = true;
    saveGameData();
    later(1000, [this, lock = lockInput()] { tip(lock); });
  }

 private:
  void tip(SharedInputLock lock) {
    tween(bottle_, {{Prop::Alpha, 1}}, {.time = 300});
    tween(bottle_, {{Prop::Rotation, -90}, {Prop::X, 370}, {Prop::Y, 220}},
          {.time = 500, .onComplete = [this, lock] { pour(lock); }});
  }
  void pour(SharedInputLock lock) {
    tween(sauced_, {{Prop::MaskX, kCentreX}}, {.time = 2000, .easing = eng::ease::inOutQuad});
    tween(bottle_, {{Prop::Alpha, 0}, {Prop::Rotation, 0}}, {.time = 300, .delay = 2000});
    tween(bottle_, {{Prop::X, 860}, {Prop::Y, 180}},
          {.time = 2000, .easing = eng::ease::inOutQuad, .onComplete = [this, lock] {
             lock.release();
             finish();
           }});
  }

  std::shared_ptr<eng::Group> sauced_;
  std::shared_ptr<eng::Image> bottle_;
};

TalkSpec pourTalk() { return {.background = "images/wh_closeup_onionrings_bg1.jpg", .destination = scene::kOnionRings}; }

// ----- the items handed out -----

SceneSpec badge() {
  return itemCloseUp({.name = scene::kBadge,
                      .background = "images/wh_closeup_cookidbadge_bg.jpg",
                      .takenPicture = "images/wh_closeup_cookidbadge_badge.jpg",
                      .takenSlot = slot::kCookBadgeTaken,
                      .itemRow = item::kBadge,
                      .textRow = text::kBadgeTaken});
}

SceneSpec loveLetter() {
  return itemCloseUp({.name = scene::kLoveLetter,
                      .background = "images/wh_closeup_loveletter_bg.jpg",
                      .takenPicture = "images/wh_closeup_loveletter_letter.jpg",
                      .takenSlot = slot::kLoveLetterTaken,
                      .itemRow = item::kLoveLetter,
                      .textRow = text::kLetterTaken,
                      .alsoSets = [] { gameData[slot::kWaitressStage] = waitress::kAwaitsPopcorn; }});
}

// Its background is the picture the pour ends on, so the two join without a change.
SceneSpec onionRings() {
  return itemCloseUp({.name = scene::kOnionRings,
                      .background = "images/wh_closeup_onionrings_bg2.jpg",
                      .takenPicture = "images/wh_closeup_onionrings_bg3.jpg",
                      .takenSlot = slot::kOnionRings2Taken,
                      .itemRow = item::kOnionRings2,
                      .textRow = text::kOnionRingsTaken,
                      .alsoSets = [] { gameData[slot::kWaitressStage] = waitress::kAwaitsChocolates; }});
}

}  // namespace

void registerDinerTalks() {
  addTalk(scene::kWaitress1, waitress1);
  addTalk(scene::kWaitress1a, waitress1a);
  addTalk(scene::kWaitress2, waitress2);
  addTalk(scene::kWaitress3, waitress3);
  addTalk(scene::kWaitress4, waitress4);
  addTalk(scene::kPour, pourTalk, [](TalkSpec s) { return std::make_unique<Pour>(std::move(s)); });
  addTalk(scene::kWaitress6, waitress6);
  addTalk(scene::kCustomer1, customer1);
  addTalk(scene::kCustomer2, customer2);
  addTalk(scene::kCook1, [] {
    return cookTalk({{218}, {219}, {220}}, {{slot::kCookStage, cook::kAwaitsServedCustomer}, {slot::kKitchenOpen, true}},
                    scene::kExterior);
  });
  addTalk(scene::kCook2,
          [] { return cookTalk({{229}}, {{slot::kCookStage, cook::kAwaitsWaitress}}, scene::kExterior); });
  addTalk(scene::kCook3, [] { return cookTalk({{411}}, {{slot::kCookStage, cook::kBadgeOffered}}, scene::kBadge); });
  scenes().add(scene::kBadge, [] { return std::make_unique<WorldScene>(badge()); });
  scenes().add(scene::kLoveLetter, [] { return std::make_unique<WorldScene>(loveLetter()); });
  scenes().add(scene::kOnionRings, [] { return std::make_unique<WorldScene>(onionRings()); });
}

}  // namespace wh::coast::diner
