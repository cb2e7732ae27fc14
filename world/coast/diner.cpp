// The diner's five places: the approach on the sand, the front with the cook, the dining room
// with the waitress's order chain and the snooty customer, the kitchen and the office.
#include "world/coast/diner.h"

#include <algorithm>
#include <memory>

#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/coast/diner_scenes.h"
#include "world/kit/steps.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"

namespace wh::coast::diner {

namespace {
using namespace kit;
using eng::Prop;

int stageOf(int s) { return gameData[s].integer(); }
bool holding(int row) { return currentInv == invName(row); }

// ----- the approach and the front -----

SceneSpec approach() {
  SceneSpec s;
  s.name = scene::kApproach;
  s.background = Background::byHour();
  s.overlays = {{.picture = "images/wh_diner_approach_cook.jpg", .x = 845, .y = 252, .shows = isSet(slot::kCookOutside)}};
  s.clouds = Clouds::town(60, 0.2, cloudMask(s.name));
  s.hotspots = {
      {.w = 800, .h = 600, .x = 880, .y = 240, .claim = Claim::Never, .action = walk(scene::kExterior, sfx::kSand)},
      {.w = 800, .h = 750, .x = 80, .y = 165, .claim = Claim::Never, .action = walk(scene::kBeachFork, sfx::kSand)},
      bottomStrip(walk(scene::kSeashellShop, sfx::kSand, {{sfx::kWaves}})),
  };
  s.ambience = {{sfx::kWaves, 0.05}};
  s.loopsBeforeArrival = true;
  s.mapLocation = 120;
  return s;
}

// The cook answers by his stage, whatever is selected. Only a talk or a close-up leaves: his
// texts let the touch go on to the way back below him.
Action cook() {
  const auto at = [](int stage) { return stageIs(slot::kCookStage, stage); };
  return firstChoice({
      {at(cook::kFirstTalk), zoomToTalk(scene::kCook1)},
      {allOf({at(cook::kAwaitsServedCustomer), isSet(slot::kCustomerServed)}), zoomToTalk(scene::kCook2)},
      {at(cook::kAwaitsServedCustomer), showText(text::kCustomerNotServed)},
      {allOf({at(cook::kAwaitsWaitress), stageIs(slot::kWaitressStage, waitress::kAwaitsOnionRings)}),
       zoomToTalk(scene::kCook3)},
      {at(cook::kAwaitsWaitress), showText(text::kCookBusy)},
      {isNotSet(slot::kCookBadgeTaken), zoom(scene::kBadge)},
      {always(), showText(text::kCookBusy)},
  });
}

SceneSpec exterior() {
  SceneSpec s;
  s.name = scene::kExterior;
  s.background = Background::byHour();
  s.overlays = {
      {.picture = "images/wh_diner_exterior_cook1.jpg", .x = 495, .y = 419, .shows = isSet(slot::kCookOutside)},
      {.picture = "images/wh_diner_exterior_cook2.jpg", .x = 495, .y = 419,
       .shows = allOf({stageIs(slot::kCookStage, cook::kBadgeOffered), isNotSet(slot::kCookBadgeTaken)})},
  };
  s.lights = Lights{{{.x = 1050, .y = 270},
                     {.x = 370, .y = 83, .picture = "images/wh_diner_exterior_jakelight.png"},
                     {.x = 900, .y = 273, .picture = "images/wh_diner_exterior_eatlight.png"}}};
  s.clouds = Clouds::town(160, 0.4, cloudMask(s.name));
  s.hotspots = {
      {.w = 180, .h = 320, .x = 770, .y = 330, .claim = Claim::Never, .action = walk(scene::kInterior, sfx::kDoorIn)},
      bottomStrip(walk(scene::kApproach, sfx::kSand)),
      // Above the way back, which it overlaps from y 540 to 570.
      {.w = 200, .h = 300, .x = 500, .y = 420, .claim = Claim::Never,
       .action = onlyWhile(isSet(slot::kCookOutside), cook())},
  };
  s.mapLocation = 129;
  return s;
}

// ----- the dining room -----

// An item the dining room accepts: it leaves the satchel, the slots are set, the clock moves on
// and the progress is saved, then the talk that follows opens after input was held 500 ms.
ItemStep accept(int itemRow, std::vector<std::pair<int, Value>> sets, const char* talk, int hintSolved = 0) {
  return handOverThenTalk(
      itemRow,
      [=](WorldScene&, const Hotspot&) {
        updateInventory(invName(itemRow), 0);
        for (const auto& [s, v] : sets) gameData[s] = v;
        advanceClockAndSave();
        if (hintSolved != 0) solveHint(hintSolved);
      },
      {talk});
}

// Served, the customer only smiles; before, he talks once, then repeats his line, and takes the
// salad.
Action customer() {
  const Action emptyHanded = firstChoice({{atStage(slot::kCustomerStage, customer::kFirstTalk), zoomToTalk(scene::kCustomer1)},
                                          {always(), showText(text::kCustomerFirstLine)}});
  return firstChoice({
      {isSet(slot::kCustomerServed),
       [](WorldScene&, const Hotspot&) {
         popText(isOn(slot::kPopcornGiven) ? text::kCustomerHappier : text::kCustomerHappy);
         return true;
       }},
      {always(), useItem(emptyHanded, {accept(item::kSalad,
                                              {{slot::kCustomerServed, true}, {slot::kWaitressStage, waitress::kAwaitsCoupon}},
                                              scene::kCustomer2)})},
  });
}

const Exit kWaitressFirstTalk = talkExit(scene::kWaitress1);

// Before the customer is served: the waitress's first talk, then her texts; the coupon counts as
// nothing held, with a text of its own.
bool waitressBeforeService(WorldScene& room, const Hotspot& spot) {
  if (!currentInv.empty() && !holding(item::kCoffeeCoupon)) {
    popText(0);
  } else if (isOn(slot::kKitchenOpen)) {
    popText(text::kKitchenOpenAlready);
  } else if (!isOn(slot::kWaitressMet)) {
    room.take(kWaitressFirstTalk, spot.x, spot.y);
  } else {
    popText(currentInv.empty() ? text::kWaitressBusy : text::kCouponTooEarly);
  }
  return true;
}

// The order chain: what the waitress wants at her stage and what follows when she gets it. A talk
// a hand-over still owes (the game was closed during it) opens first, whatever is held.
Action waitress() {
  const auto at = [](int stage) { return atStage(slot::kWaitressStage, stage); };
  return firstChoice({
      owedTalk(slot::kWaitressStage),
      {at(waitress::kAwaitsServedCustomer), {waitressBeforeService, {kWaitressFirstTalk}}},
      {at(waitress::kAwaitsCoupon),
       useItem(showText(text::kBringCoupon),
               {accept(item::kCoffeeCoupon, {{slot::kCoffeeCouponGiven, true}}, scene::kWaitress2)})},
      {at(waitress::kLetterWaits), onlyWhile(isNotSet(slot::kLoveLetterTaken), zoom(scene::kLoveLetter))},
      // The popcorn is her answer to the letter, which must have reached the clerk first.
      {allOf({at(waitress::kAwaitsPopcorn), isNotSet(cinema::kLetterWithClerk)}), showText(text::kLetterNotDelivered)},
      {at(waitress::kAwaitsPopcorn),
       useItem(showText(text::kBringPopcorn),
               {accept(item::kPopcorn, {{slot::kPopcornGiven, true}}, scene::kWaitress3, hint::kPopcorn)})},
      {at(waitress::kAwaitsOnionRings),
       useItem(showText(text::kBringOnionRings),
               {accept(item::kOnionRings1, {{slot::kOnionRings1Given, true}}, scene::kWaitress4)})},
      {at(waitress::kAwaitsKetchup),
       useItem(showText(text::kBringKetchup),
               {accept(item::kKetchup, {{slot::kKetchupGiven, true}, {slot::kWaitressStage, waitress::kOnionRingsWait}},
                       scene::kPour)})},
      {at(waitress::kOnionRingsWait), onlyWhile(isNotSet(slot::kOnionRings2Taken), leave(changeExit(scene::kOnionRings)))},
      {at(waitress::kAwaitsChocolates),
       useItem(showText(text::kBringChocolates),
               {accept(item::kChocolates, {{slot::kChocolatesGiven, true}, {slot::kWaitressStage, waitress::kDone}},
                       scene::kWaitress6)})},
      {always(), showText(text::kThanks)},
  });
}

const Exit kIntoTheKitchen = walkExit(scene::kKitchen, sfx::kKitchenDoor);
const Exit kWaitressAtTheDoor = talkExit(scene::kWaitress1a);

bool kitchenDoor(WorldScene& room, const Hotspot& spot) {
  if (isOn(slot::kKitchenOpen)) return room.take(kIntoTheKitchen);
  if (!isOn(slot::kWaitressMet) && !isOn(slot::kCookOutside)) {
    gameData[slot::kCookOutside] = true;
    saveGameData();
    room.take(kWaitressAtTheDoor, spot.x, spot.y);
    return true;
  }
  popText(text::kKitchenDoor);
  return true;
}

SceneSpec interior() {
  const auto stageIn = [](std::initializer_list<int> stages) -> Condition {
    std::vector<int> all(stages);
    return [all] {
      const int now = stageOf(slot::kWaitressStage);
      return std::find(all.begin(), all.end(), now) != all.end();
    };
  };
  SceneSpec s;
  s.name = scene::kInterior;
  s.background = Background::fixed(isOn(slot::kCustomerServed) ? "images/wh_diner_interior_bg2.jpg"
                                                                : "images/wh_diner_interior_bg.jpg");
  constexpr double kWaitressX = 538, kWaitressY = 172, kCustomerX = 133, kCustomerY = 296;
  s.overlays = {
      {.picture = "images/wh_diner_interior_waitress1.jpg", .x = kWaitressX, .y = kWaitressY,
       .shows = stageIn({waitress::kAwaitsServedCustomer, waitress::kAwaitsCoupon, waitress::kAwaitsPopcorn,
                         waitress::kAwaitsOnionRings, waitress::kAwaitsChocolates})},
      {.picture = "images/wh_diner_interior_waitress2.jpg", .x = kWaitressX, .y = kWaitressY,
       .shows = allOf({stageIs(slot::kWaitressStage, waitress::kLetterWaits), isNotSet(slot::kLoveLetterTaken)})},
      {.picture = "images/wh_diner_interior_waitress3.jpg", .x = kWaitressX, .y = kWaitressY,
       .shows = allOf({isSet(slot::kOnionRings1Given), isNotSet(slot::kKetchupGiven)})},
      {.picture = "images/wh_diner_interior_waitress4.jpg", .x = kWaitressX, .y = kWaitressY,
       .shows = allOf({isSet(slot::kOnionRings1Given), isSet(slot::kKetchupGiven), isNotSet(slot::kOnionRings2Taken)})},
      {.picture = "images/wh_diner_interior_waitress5.jpg", .x = kWaitressX, .y = kWaitressY,
       .shows = stageIs(slot::kWaitressStage, waitress::kDone)},
      {.picture = "images/wh_diner_interior_happycustomer.jpg", .x = kCustomerX, .y = kCustomerY,
       .shows = allOf({isSet(slot::kCustomerServed), isNotSet(slot::kPopcornGiven)})},
      {.picture = "images/wh_diner_interior_happycustomer2.jpg", .x = kCustomerX, .y = kCustomerY,
       .shows = allOf({isSet(slot::kCustomerServed), isSet(slot::kPopcornGiven)})},
  };
  s.lights = Lights{{{.x = 120, .y = 60}, {.x = 470, .y = 120, .scale = 0.6}, {.x = 640, .y = 45, .scale = 0.4}}};
  s.hotspots = {
      {.w = 250, .h = 370, .x = 160, .y = 355, .claim = Claim::Never,
       .action = customer()},
      {.w = 320, .h = 280, .x = 520, .y = 180, .claim = Claim::Never, .action = waitress()},
      {.w = 300, .h = 420, .x = 960, .y = 220, .claim = Claim::Never,
       .action = {kitchenDoor, {kIntoTheKitchen, kWaitressAtTheDoor}}},
      bottomStrip(walk(scene::kExterior, sfx::kDoorOut)),
  };
  s.mapLocation = 138;
  return s;
}

// ----- the kitchen -----

// The counter offers the salad bar, else the finished salad; then, on its own, the fried onion
// rings. When a touch asks for two changes the first is made: the second finds input held by it.
bool counter(WorldScene& kitchen, const Hotspot& spot) {
  bool acted = false;
  if (!isOn(slot::kSaladSolved))
    acted = kitchen.openCloseUp(scene::kSaladBar, spot.x, spot.y);
  else if (!isOn(slot::kSaladTaken))
    acted = kitchen.openCloseUp(scene::kSaladTaken, spot.x, spot.y);
  if (isOn(slot::kOnionsFried) && !isOn(slot::kOnionRings1Taken))
    acted = kitchen.openCloseUp(scene::kOnionRingsCounter, spot.x, spot.y) || acted;
  return acted;
}

SceneSpec kitchen() {
  SceneSpec s;
  s.name = scene::kKitchen;
  s.background = Background::fixed(isOn(slot::kOfficeDoorOpen) ? "images/wh_diner_kitchen_bg2.jpg"
                                                                : "images/wh_diner_kitchen_bg1.jpg");
  s.overlays = {
      {.picture = "images/wh_diner_kitchen_guestcheck.jpg", .x = 553, .y = 196, .shows = isNotSet(slot::kSaladSolved)},
      {.picture = "images/wh_diner_kitchen_salad.jpg", .x = 482, .y = 294,
       .shows = allOf({isSet(slot::kSaladSolved), isNotSet(slot::kSaladTaken)})},
      {.picture = "images/wh_diner_kitchen_onionrings.jpg", .x = 374, .y = 298,
       .shows = allOf({isSet(slot::kOnionsFried), isNotSet(slot::kOnionRings1Taken)})},
  };
  s.hotspots = {
      {.w = 250, .h = 370, .x = 140, .y = 355, .claim = Claim::Never,
       .action = onlyWhile(isNotSet(slot::kOnionsFried), zoom(scene::kFryer))},
      {.w = 450, .h = 450, .x = 490, .y = 315, .claim = Claim::Never,
       .action = {counter, {closeUpExit(scene::kSaladBar), closeUpExit(scene::kSaladTaken),
                            closeUpExit(scene::kOnionRingsCounter)}}},
      {.w = 180, .h = 360, .x = 880, .y = 280, .claim = Claim::Never,
       .action = eitherWay(isSet(slot::kOfficeDoorOpen), walkExit(scene::kOffice, sfx::kFloor),
                           closeUpExit(scene::kScanner))},
      bottomStrip(walk(scene::kInterior, sfx::kKitchenDoor)),
  };
  s.mapLocation = 147;
  return s;
}

// ----- the office -----

constexpr double kDispenserY = 186, kDispenserOpenY = 76;
constexpr double kShadowY = 373, kShadowOpenY = 263;
// The dispenser and its shadow lean back as they open: their corners drop by these.
constexpr eng::Corners kOpenCorners{.y1 = 20, .y2 = 15, .y3 = 10, .y4 = -5};

// The dispenser's panel until it is solved, then the ketchup inside until it is taken.
Action dispenser() {
  return firstWay({{isNotSet(slot::kDispenserSolved), closeUpExit(scene::kPanel)},
                   {isNotSet(slot::kKetchupTaken), closeUpExit(scene::kKetchup)}});
}

class Office : public WorldScene {
 public:
  Office() : WorldScene(table()) {}
  eng::Image& dispenserPicture() { return overlay(kDispenser); }
  eng::Image& shadow() { return *shadow_; }

 private:
  static constexpr size_t kDispenser = 2;

  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kOffice;
    s.background = Background::fixed("images/wh_diner_office_bg.jpg");
    s.overlays = {
        {.picture = "images/wh_diner_office_onions.jpg", .x = 417, .y = 336, .shows = isNotSet(slot::kOnionsTaken)},
        {.picture = "images/wh_diner_office_ketchup.jpg", .x = 760, .y = 293, .shows = isNotSet(slot::kKetchupTaken)},
        {.picture = "images/wh_diner_office_dispenser.png", .x = 770, .y = kDispenserY, .late = true},
    };
    s.lights = Lights{{{.x = 50, .y = 100}, {.x = 780, .y = -30}}};
    s.layers = {Layer::Overlays, Layer::Own, Layer::Lights, Layer::LateOverlays};
    s.hotspots = {
        {.w = 200, .h = 200, .x = 420, .y = 340, .claim = Claim::Never,
         .action = onlyWhile(isNotSet(slot::kOnionsTaken), zoom(scene::kOnions))},
        {.w = 240, .h = 400, .x = 760, .y = 200, .claim = Claim::Never,
         .action = dispenser()},
        bottomStrip(walk(scene::kKitchen, sfx::kFloor)),
    };
    s.mapLocation = 156;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    auto masked = maskedGroup(group, "images/wh_diner_office_shadowmask.jpg");
    shadow_ = eng::newImage(masked.get(), "images/wh_diner_office_shadow.png", 901, kShadowY);
    shadow_->alpha = 0.49;
  }

  void arrive() override {
    // Opened on an earlier visit: it stands open.
    if (isOn(slot::kDispenserSolved) && isOn(slot::kDispenserOpenShown)) {
      for (eng::DisplayObject* o : {static_cast<eng::DisplayObject*>(&dispenserPicture()),
                                    static_cast<eng::DisplayObject*>(shadow_.get())})
        o->corners = kOpenCorners;
      dispenserPicture().y = kDispenserOpenY;
      shadow_->y = kShadowOpenY;
    }
    revealOnEntry(slot::kDispenserSolved, slot::kDispenserOpenShown,
                  [this](std::function<void()> done) { open(std::move(done)); });
  }

  // The dispenser jolts down, then rises open while it leans back; input is free again when the
  // shadow has leant.
  void open(std::function<void()> done) {
    playSFX(sfx::kOpenDispenser);
    auto lean = [this](const eng::ObjectPtr& o, double joltY, double openY, std::function<void()> end) {
      tween(o, {{Prop::Y, joltY}}, {.time = 100});
      tween(o, {{Prop::Y, openY}}, {.time = 1400, .delay = 100, .easing = eng::ease::inOutQuad});
      tween(o,
            {{Prop::CornerY1, kOpenCorners.y1}, {Prop::CornerY2, kOpenCorners.y2}, {Prop::CornerY3, kOpenCorners.y3},
             {Prop::CornerY4, kOpenCorners.y4}},
            {.time = 1000, .delay = 100, .easing = eng::ease::inOutQuad, .onComplete = std::move(end)});
    };
    lean(dispenserPicture().shared_from_this(), 190, kDispenserOpenY, nullptr);
    lean(shadow_, 377, kShadowOpenY, std::move(done));
  }

  std::shared_ptr<eng::Image> shadow_;
};

}  // namespace

void registerDinerScenes() {
  registerDinerTalks();
  registerDinerCloseUps();
  scenes().add(scene::kApproach, [] { return std::make_unique<WorldScene>(approach()); });
  scenes().add(scene::kExterior, [] { return std::make_unique<WorldScene>(exterior()); });
  scenes().add(scene::kInterior, [] { return std::make_unique<WorldScene>(interior()); });
  scenes().add(scene::kKitchen, [] { return std::make_unique<WorldScene>(kitchen()); });
  scenes().add(scene::kOffice, [] { return std::make_unique<Office>(); });
}

}  // namespace wh::coast::diner
