// The candy shop's places: the street with its chalkboard and the boat at the quay, the shop
// floor with the owner, the counter and the kitchen door, the kitchen with the candy machine and
// the office with the owner's desk; the lollipop on the counter and the owner's three talks.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/harbour/candy.h"
#include "world/kit/steps.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"

namespace wh::harbour::candy {

// Decides from the snapshot alone and reads or writes no saved data itself. The order of the tests
// matters: the owner's absence comes first and gives an empty Response, which respond() turns into
// an unclaimed touch, and a key in hand comes before every stage.
Response ownerResponse(const ShopState& s) {
  if (s.hour == kOwnerAwayHour) return {};
  if (s.keySelected) return {.text = text::kKeyAtOwner};
  // The talks move the stage on: the first writes 2 and the second writes 3. The default branch
  // takes 3 and any other value that is not 1 or 2.
  switch (s.ownerStage) {
    case 1:
      return {.scene = scene::kOwner1, .talk = true};
    case 2:
      // The lollipop is offered again at each touch until it is taken, so leaving its close-up
      // without it loses nothing.
      if (!s.lollipopTaken) return {.scene = scene::kLollipop};
      // The away hour itself has already been answered above, so this splits the hours before it
      // from those after. With the away hour at 6 and the lollipop taken, hour 5 gives the text
      // about the lollipop, while hour 7 gives one of the two counter texts.
      if (s.hour < kOwnerAwayHour) return {.text = text::kOwnerAfterLollipop};
      return {.text = s.counterOpen ? text::kCounterOpen : text::kCounterClosed};
    default:
      if (!s.counterOpen) return {.text = text::kCounterClosed};
      return {.text = s.couponGiven ? text::kCouponGiven : text::kCounterOpen};
  }
}

// Until the counter talk has been heard, the hour alone decides and neither counterOpen nor
// couponTaken counts. Afterwards the touch leads on in steps: the closed counter, then its drawer,
// then an empty Response once the coupon is gone.
Response counterResponse(const ShopState& s) {
  if (!s.counterTalkHeard) {
    if (s.hour == kOwnerAwayHour) return {.scene = scene::kCounter};
    return {.scene = scene::kOwner3, .talk = true};
  }
  if (!s.counterOpen) return {.scene = scene::kCounter};
  if (!s.couponTaken) return {.scene = scene::kCounterDrawer};
  return {};
}

// Both floor actions call this afresh at each touch, so a slot changed in a close-up or a talk
// counts from the next touch on. The designated initialisers have to keep the order in which
// ShopState declares its fields.
ShopState shopStateNow() {
  return {
      .hour = checkTime(),
      .ownerStage = gameData[slot::kCandyOwnerStage].integer(),
      .keySelected = !currentInv.empty() && currentInv == invName(item::kCandyShopKey),
      .lollipopTaken = gameData[slot::kLollipopTaken].truthy(),
      .counterOpen = gameData[slot::kJellybeanCounterOpen].truthy(),
      .couponGiven = gameData[slot::kCoffeeCouponGiven].truthy(),
      .counterTalkHeard = gameData[slot::kCandyCounterTalkHeard].truthy(),
      .couponTaken = gameData[slot::kJellybeanCouponTaken].truthy(),
  };
}

namespace {
using namespace kit;
using eng::Prop;

// The absence is one exact hour, not a threshold: with the away hour at 6, hours 5 and 7 both find
// the owner in.
bool ownerAway() { return checkTime() == kOwnerAwayHour; }

// A rule's answer: a text, or the way it names.
bool respond(WorldScene& floor, const Hotspot& spot, const Response& r) {
  // Row 0 stands for no text, so a Response cannot show that row. A text also wins over a scene if
  // a rule ever sets both.
  if (r.text != 0) {
    popText(r.text);
    return true;
  }
  // An empty answer returns false, which leaves the touch unclaimed by this hotspot.
  if (r.scene.empty()) return false;
  if (r.talk) return floor.openTalk(r.scene, "zoomAndFade", spot.x, spot.y);
  return floor.openCloseUp(r.scene, spot.x, spot.y);
}

// ----- the street -----

void unlockDoor(WorldScene&, const Hotspot&) {
  // The key's removal and the unlocked flag both come before the save, so the two are stored
  // together. The touch that unlocks does not also walk in; entering takes another touch, which
  // then finds the flag set.
  updateInventory(invName(item::kCandyShopKey), 0);
  gameData[slot::kCandyShopDoorUnlocked] = true;
  advanceClockAndSave();
  solveHint(hint::kDoorUnlocked);
  popText(text::kDoorUnlocked);
  playSFX(sfx::kUnlockDoor);
}

// The first handler gives the locked text and the pair ties the key to unlockDoor; decideItem
// chooses between them by what the player holds.
const ItemUse kLockedDoor{[](WorldScene&, const Hotspot&) { popText(text::kDoorLocked); },
                          {{item::kCandyShopKey, unlockDoor}}};

// One object serves both touchDoor, which takes this exit, and the hotspot's list of exits, so the
// two cannot name different ways.
const Exit kIntoTheShop = walkExit(scene::kFloor, sfx::kDoorIn);

// During hour 6 the door is locked until the key has turned in it once; at other hours the
// owner is in and the key is refused. Nothing but the key is ever used up here.
bool touchDoor(WorldScene& street, const Hotspot& spot) {
  if (ownerAway()) {
    // Once the flag is set, the away hour falls through to the walk at the end. While it is unset,
    // the touch counts as handled whatever decideItem makes of it.
    if (!gameData[slot::kCandyShopDoorUnlocked].truthy()) {
      decideItem(street, spot, kLockedDoor);
      return true;
    }
  } else if (!currentInv.empty() && currentInv == invName(item::kCandyShopKey)) {
    popText(text::kKeyRefused);
    return true;
  }
  // Reached during the away hour with the door unlocked, or at other hours without the key in
  // hand. Holding some other item does not stop the walk.
  return street.take(kIntoTheShop);
}

SceneSpec streetTable() {
  SceneSpec s;
  s.name = scene::kStreet;
  s.overlays = {{"images/wh_candyshop_exterior_boat.png", 946, 429,
                 allOf({isSet(slot::kBoatRented), isSet(slot::kBoatAtHome)})}};
  s.lights = Lights{{{190, 240, 1}, {270, 380, 0.6}, {650, 370, 0.6}}};
  // The cloud mask is looked up by the scene's name, so s.name has to be set before this line.
  s.clouds = Clouds::town(160, 0.4, cloudMask(s.name));
  s.layers = {Layer::Overlays, Layer::Lights, Layer::Clouds};
  // Later entries lie over earlier ones, so where two areas overlap the order of this list decides
  // which is asked first. Moving the chalkboard up would put it beneath the door and the strip.
  s.hotspots = {
      {.w = 200, .h = 600, .x = street::kSeashellSide.x, .y = street::kSeashellSide.y, .claim = Claim::WhenActing, .action = walk(scene::kSeashellShop, sfx::kFootstepsSand)},
      {.w = 300, .h = 600, .x = street::kRentalSide.x, .y = street::kRentalSide.y, .claim = Claim::WhenActing, .action = walk(scene::kBoatRental, sfx::kFootstepsStone)},
      {.w = 530, .h = 600, .x = street::kDoor.x, .y = street::kDoor.y, .claim = Claim::WhenActing, .action = {touchDoor, {kIntoTheShop}}},
      bottomStrip(walk(scene::kArcadeStreet, sfx::kFootstepsStone)),
      // Over the door's lower part and the strip: it always opens, and the change that begins
      // holds input, so nothing beneath acts on the same touch.
      {.w = 140, .h = 190, .x = street::kChalkboard.x, .y = street::kChalkboard.y, .claim = Claim::WhenActing, .action = zoom(scene::kChalkboard)},
  };
  s.mapLocation = map::kStreet;
  return s;
}

// ----- the shop floor -----

const Exit kIntoTheKitchen = walkExit(scene::kKitchen, sfx::kFootstepsInterior);

SceneSpec shopFloor() {
  SceneSpec s;
  s.name = scene::kFloor;
  // The picture is chosen while the table is built, by the hour at that moment. The touch rules
  // below ask the clock again at each touch.
  s.background = Background::fixed(ownerAway() ? "images/wh_candyshop_interior_bg2.jpg"
                                               : "images/wh_candyshop_interior_bg1.jpg");
  // The lollipop's condition is the same as the one under which ownerResponse opens its close-up,
  // stage 2 and not yet taken. Change them together, or the picture and the touch will disagree.
  s.overlays = {
      {"images/wh_candyshop_interior_draweropen.jpg", 685, 380, isSet(slot::kJellybeanCounterOpen)},
      {"images/wh_candyshop_interior_lollipop.jpg", 390, 340,
       allOf({stageIs(slot::kCandyOwnerStage, 2), isNotSet(slot::kLollipopTaken)})},
  };
  s.lights = Lights{{{550, 100, 0.8}, {660, 50, 0.5}, {700, 30, 1}, {740, 50, 0.5}, {860, 170, 0.5}}};
  s.layers = {Layer::Overlays, Layer::Lights};
  // The list beside the handler names the scenes that ownerResponse can return, here one talk and
  // one close-up. A scene added to that rule belongs in this list as well.
  const Action owner{[](WorldScene& f, const Hotspot& spot) { return respond(f, spot, ownerResponse(shopStateNow())); },
                     {talkExit(scene::kOwner1), closeUpExit(scene::kLollipop)}};
  // As with the owner, these three exits mirror the scenes that counterResponse can return.
  const Action counter{
      [](WorldScene& f, const Hotspot& spot) { return respond(f, spot, counterResponse(shopStateNow())); },
      {talkExit(scene::kOwner3), closeUpExit(scene::kCounter), closeUpExit(scene::kCounterDrawer)}};
  // The kitchen can be entered only during the away hour. At other hours the text still claims the
  // touch, so nothing beneath the door acts on it.
  const Action kitchenDoor{[](WorldScene& f, const Hotspot&) {
                             if (ownerAway()) return f.take(kIntoTheKitchen);
                             popText(text::kKitchenShut);
                             return true;
                           },
                           {kIntoTheKitchen}};
  s.hotspots = {
      {.w = 200, .h = 300, .x = floor::kOwner.x, .y = floor::kOwner.y, .claim = Claim::WhenActing, .action = owner},
      {.w = 220, .h = 320, .x = floor::kCounter.x, .y = floor::kCounter.y, .claim = Claim::WhenActing, .action = counter},
      {.w = 200, .h = 360, .x = floor::kKitchenDoor.x, .y = floor::kKitchenDoor.y, .claim = Claim::WhenActing, .action = kitchenDoor},
      bottomStrip(walk(scene::kStreet, sfx::kDoorOut)),
  };
  s.mapLocation = map::kFloor;
  return s;
}

// ----- the kitchen -----

const Condition kDrawerOffered = allOf({isSet(slot::kCandyMachineComplete), isSet(slot::kCandyDrawerShown),
                                        isNotSet(slot::kEmbossedCardTaken)});

class Kitchen : public WorldScene {
 public:
  // table() is static because it runs to make the base's argument, before there is a Kitchen
  // object to call it on.
  Kitchen() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kKitchen;
    s.background = Background::fixed("images/wh_candyshop_kitchen_bg.jpg");
    // The drawer has to stay first, since arrive() fades it in as overlay 0.
    s.overlays = {
        {"images/wh_candyshop_kitchen_drawer.jpg", 499, 550,
         allOf({isSet(slot::kCandyMachineComplete), isSet(slot::kCandyDrawerShown)})},
        {"images/wh_candyshop_kitchen_handle.png", 180, 384, isSet(slot::kCandyLeftSocketFilled)},
        {"images/wh_candyshop_kitchen_handle.png", 216, 378, isSet(slot::kCandyRightSocketFilled)},
    };
    // A dimmer light than the other lamps.
    s.lights = Lights{{{855, 280, 0.5}}};
    // The range is set through the Lights assigned just above, so these two lines cannot change
    // places.
    s.lights->range = {1, 25};
    s.layers = {Layer::Overlays, Layer::Lights};
    // Both drawer hotspots share this action. Before the drawer has opened, or once the card is
    // taken, it declines the touch, and a touch where the lower area overlaps the bowl can then
    // reach the bowl.
    const Action drawer = onlyWhile(kDrawerOffered, zoom(scene::kMachineDrawer));
    s.hotspots = {
        {.w = 170, .h = 600, .x = kitchen::kOfficeDoor.x, .y = kitchen::kOfficeDoor.y, .claim = Claim::WhenActing, .action = walk(scene::kOffice, sfx::kFootstepsInterior)},
        {.w = 200, .h = 300, .x = kitchen::kBowl.x, .y = kitchen::kBowl.y, .claim = Claim::WhenActing, .action = onlyWhile(isNotSet(slot::kCandyLever1Taken), zoom(scene::kBowl))},
        {.w = 200, .h = 600, .x = kitchen::kDrawerUpper.x, .y = kitchen::kDrawerUpper.y, .claim = Claim::WhenActing, .action = drawer},
        {.w = 250, .h = 600, .x = kitchen::kMachine.x, .y = kitchen::kMachine.y, .claim = Claim::WhenActing, .action = onlyWhile(isNotSet(slot::kCandyMachineComplete), zoom(scene::kMachine))},
        bottomStrip(walk(scene::kFloor, sfx::kFootstepsInterior)),
        // Over parts of the upper drawer, the bowl and the strip: it takes the touch only when
        // it opens the drawer.
        {.w = 250, .h = 200, .x = kitchen::kDrawerLower.x, .y = kitchen::kDrawerLower.y, .claim = Claim::WhenActing, .action = drawer},
    };
    s.mapLocation = map::kKitchen;
    return s;
  }

  // After both levers sit in the machine its drawer opens once.
  void arrive() override {
    // The first slot is what the reveal waits for and the second records that it has been seen.
    // The drawer's own overlay needs both, so on this one entry it is still hidden and has to be
    // faded in by hand.
    revealOnEntry(slot::kCandyMachineComplete, slot::kCandyDrawerShown, [this](std::function<void()> done) {
      playSFX(sfx::kOpenDrawer);
      // done is handed to the tween, so the reveal ends with the 500 ms fade and not when it
      // starts.
      tween(overlay(0).shared_from_this(), {{Prop::Alpha, 1}}, {.time = 500, .onComplete = done});
    });
  }
};

// ----- the office -----

SceneSpec officeTable() {
  SceneSpec s;
  s.name = scene::kOffice;
  s.background = Background::fixed("images/wh_candyshop_office_bg.jpg");
  // Both pictures sit on the same spot. The desk close-up gives the plans before the lever, so
  // desk1 goes first and desk2 stays until the lever follows.
  s.overlays = {
      {"images/wh_candyshop_office_desk2.jpg", 332, 545, isNotSet(slot::kCandyLever2Taken)},
      {"images/wh_candyshop_office_desk1.jpg", 332, 545, isNotSet(slot::kCandyPlansTaken)},
  };
  s.lights = Lights{{{680, 220, 1}}};
  s.layers = {Layer::Overlays, Layer::Lights};
  // Either thing left on the desk keeps it open: with the plans taken and the lever still there,
  // the close-up still zooms in. This is an "or", so it is written as a lambda and not with allOf.
  const Action desk = onlyWhile([] { return !gameData[slot::kCandyPlansTaken].truthy() ||
                                            !gameData[slot::kCandyLever2Taken].truthy(); },
                                zoom(scene::kDesk));
  s.hotspots = {
      bottomStrip(walk(scene::kKitchen, sfx::kFootstepsInterior)),
      {.w = 1440, .h = 600, .x = office::kRoom.x, .y = office::kRoom.y, .claim = Claim::WhenActing, .action = desk},
      // Over the strip: once the desk is empty a touch here walks back to the kitchen.
      {.w = 350, .h = 140, .x = office::kDeskFront.x, .y = office::kDeskFront.y, .claim = Claim::WhenActing, .action = desk},
  };
  s.mapLocation = map::kOffice;
  return s;
}

// ----- the owner's talks -----

constexpr const char* kOwnerPicture = "images/wh_closeup_candyshopowner_bg1.jpg";

// Builds a talk of two lines, given as text rows, with a single slot write and the scene to go to
// afterwards. That one write is what lets the rules above answer differently next time.
TalkSpec ownerTalk(int first, int second, SlotWrite write, const char* destination) {
  TalkSpec t;
  t.background = kOwnerPicture;
  t.lines = {{first}, {second}};
  t.writes = {write};
  t.destination = destination;
  return t;
}

// The second talk begins over a picture of its own, which fades with the first press.
TalkSpec afterTheCounterOpened() {
  TalkSpec t = ownerTalk(324, 325, {slot::kCandyOwnerStage, 3}, scene::kFloor);
  t.pictures = {"images/wh_closeup_candyshopowner_bg2.jpg"};
  // The picture number in these extras counts from 1, so 1 means the only entry of t.pictures,
  // whereas t.lines is indexed from 0. The picture is made visible for the first line and faded to
  // 0 with the second.
  t.lines[0].extras = {setAlpha(1, 1)};
  t.lines[1].extras = {fade(1, 0, kButtonFadeMs)};
  return t;
}
}  // namespace

// The lambdas run when a scene is made, not here, so choices made while a table is built, such as
// the floor's background, see the game as it is then.
void registerShopScenes() {
  scenes().add(scene::kStreet, [] { return std::make_unique<WorldScene>(streetTable()); });
  scenes().add(scene::kFloor, [] { return std::make_unique<WorldScene>(shopFloor()); });
  scenes().add(scene::kKitchen, [] { return std::make_unique<Kitchen>(); });
  scenes().add(scene::kOffice, [] { return std::make_unique<WorldScene>(officeTable()); });
  scenes().add(scene::kChalkboard, [] {
    return std::make_unique<WorldScene>(
        textCloseUp(scene::kChalkboard, "images/wh_closeup_chalkboard_bg.jpg", text::kChalkboard));
  });
  // Once kLollipopTaken is set, the floor's picture goes and ownerResponse moves on from this
  // close-up to its texts.
  scenes().add(scene::kLollipop, [] {
    return std::make_unique<WorldScene>(itemCloseUp({.name = scene::kLollipop,
                                                     .background = "images/wh_closeup_lollipop_bg.jpg",
                                                     .takenPicture = "images/wh_closeup_lollipop_lollipop.jpg",
                                                     .takenSlot = slot::kLollipopTaken,
                                                     .itemRow = item::kLollipop,
                                                     .textRow = text::kLollipopTaken}));
  });
  // This talk leads straight to the lollipop and not back to the floor. The stage 2 it writes
  // makes ownerResponse offer the same close-up again if the player leaves it there.
  addTalk(scene::kOwner1, [] { return ownerTalk(167, 168, {slot::kCandyOwnerStage, 2}, scene::kLollipop); });
  addTalk(scene::kOwner2, afterTheCounterOpened);
  // Writes only its own flag and leaves the owner's stage alone. Back on the floor, the next touch
  // on the counter gets past the first test in counterResponse.
  addTalk(scene::kOwner3, [] { return ownerTalk(424, 425, {slot::kCandyCounterTalkHeard, true}, scene::kFloor); });
}

}  // namespace wh::harbour::candy

namespace wh::harbour {
// The candy shop's single way in for the harbour's registration; a further group of candy scenes
// needs its call here.
void registerCandyScenes() {
  candy::registerShopScenes();
  candy::registerCounterScenes();
  candy::registerMachineScenes();
}
}  // namespace wh::harbour
