// The seashell shop: the front with its hour gate, the shop with the owner's trades, her four
// talks and the UV flashlight's close-up.
#include "world/coast/seashell.h"

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "world/kit/steps.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"

namespace wh::coast::seashell {

namespace {
using namespace kit;

// ----- the front -----

const Exit kIntoTheShop = walkExit(scene::kInterior, sfx::kDoorIn);

// The gate uses checkTime(): a value of 8 takes the exit into the shop, while 9 or more shows the
// closed text. The refusal also returns true, so it reports the touch as acted on just as entering
// does. The exit taken here is the same one the hotspot lists beside this step.
bool door(WorldScene& front, const Hotspot&) {
  if (checkTime() < 9) return front.take(kIntoTheShop);
  popText(text::kClosed);
  return true;
}

SceneSpec exterior() {
  SceneSpec s;
  s.name = scene::kExterior;
  s.background = Background::byHour();
  s.overlays = {{"images/wh_seashellshop_exterior_cook.jpg", 103, 426, isSet(slot::kCookOutside)}};
  s.lights = Lights{{{1060, 300, 0.5}, {520, 250, 0.2}, {530, 230, 0.2}, {653, 256, 0.2}, {730, 230, 0.2}}};
  s.clouds = Clouds::town(160, 0.4, cloudMask(s.name));
  s.hotspots = {
      {.w = 1100, .h = 600, .x = 860, .y = 240, .claim = Claim::WhenActing, .action = {door, {kIntoTheShop}}},
      {.w = 600, .h = 750, .x = 10, .y = 165, .claim = Claim::WhenActing, .action = walk(scene::kDiner, sfx::kSand)},
      bottomStrip(walk(scene::kCandyShop, sfx::kSand)),
  };
  s.mapLocation = 121;
  return s;
}

// ----- the shop and its owner -----

void giveSandDollar(WorldScene&, const Hotspot&) {
  // The item leaves and the flag is set before advanceClockAndSave, so the save holds both. The
  // owner's stage is left alone: given at stage 1 or 2, the sand dollar leaves that stage standing
  // until talk3 ends and writes stage 3. Flag set with an old stage is how an unfinished hand-over
  // is recognised.
  updateInventory(invName(item::kSandDollar), 0);
  gameData[slot::kSandDollarGiven] = true;
  advanceClockAndSave();
  solveHint(hint::kSandDollar);
}

// Same order as for the sand dollar: item and flag first, then the save. The stage stays at 4
// until talk6 ends and writes 5.
void giveLobster(WorldScene&, const Hotspot&) {
  updateInventory(invName(item::kBlueLobster), 0);
  gameData[slot::kBlueLobsterGiven] = true;
  advanceClockAndSave();
}

// The owner's answer by her stage and the item held. A trade whose talk was cut short (the game
// closed during it) opens that talk first, whatever is held.
Action owner() {
  const auto at = [](int stage) { return atStage(slot::kSeashellOwnerStage, stage); };
  // Shared by the first two stages, so a player who already holds the sand dollar can trade it at
  // once and skip talk1.
  const ItemStep sandDollar = handOverThenTalk(item::kSandDollar, giveSandDollar, {scene::kTalk3});
  // The order matters: the owed talk has to come before the stages, because after a cut-short
  // trade the stage still has its old value and would match its ordinary answer. Stages 3 and 5
  // reopen the close-up whatever is held, so a player who backed out can still fetch the item.
  // Stage 6 matches none of the stage entries and falls through to the thanks.
  return firstChoice({
      owedTalk(slot::kSeashellOwnerStage),
      {at(stage::kFirstTalk), useItem(zoomToTalk(scene::kTalk1), {sandDollar})},
      {at(stage::kAwaitsSandDollar), useItem(showText(text::kBringSandDollar), {sandDollar})},
      {at(stage::kTicketWaits), leave(changeExit(scene::kTicket))},
      {at(stage::kAwaitsLobster),
       useItem(showText(text::kBringLobster), {handOverThenTalk(item::kBlueLobster, giveLobster, {scene::kTalk6})})},
      {at(stage::kFlashlightWaits), leave(changeExit(scene::kFlashlight))},
      {always(), showText(text::kThanks)},
  });
}

SceneSpec interior() {
  SceneSpec s;
  s.name = scene::kInterior;
  s.background = Background::fixed("images/wh_seashellshop_interior_bg.jpg");
  // The ticket and the flashlight share the spot at 557, 288. They do not meet there: the lobster
  // is accepted only at stage 4, which is reached by taking the ticket, and that hides the
  // ticket's picture.
  s.overlays = {
      {"images/wh_seashellshop_interior_sanddollar.jpg", 707, 404, isSet(slot::kSandDollarGiven)},
      {"images/wh_seashellshop_interior_boatticket.jpg", 557, 288,
       allOf({isSet(slot::kSandDollarGiven), isNotSet(slot::kBoatTicketTaken)})},
      {"images/wh_seashellshop_interior_flashlight.jpg", 557, 288,
       allOf({isSet(slot::kBlueLobsterGiven), isNotSet(slot::kUvFlashlightTaken)})},
      {"images/wh_seashellshop_interior_lobster.jpg", 574, 429, isSet(slot::kBlueLobsterGiven)},
  };
  // The list runs from back to front, so the full-size shop text must stay first; placed later, it
  // would cover the owner.
  s.hotspots = {
      {.w = kFullW, .h = kFullH, .x = 650, .y = 240, .claim = Claim::WhenActing, .action = showText(text::kShop)},
      // She takes every touch that begins on her, above the shop's own text.
      {.w = 500, .h = 400, .x = 650, .y = 240, .claim = Claim::EveryBegan, .action = owner()},
      bottomStrip(walk(scene::kExterior, sfx::kDoorOut)),
  };
  s.mapLocation = 130;
  return s;
}

// ----- the talks -----

constexpr const char* kOwnerPicture = "images/wh_closeup_sally_bg.jpg";
constexpr const char* kTrayPicture = "images/wh_closeup_sanddollartray_bg.jpg";
constexpr const char* kTraySandDollar = "images/wh_closeup_sanddollartray_sanddollar.png";
// Used for the tray in both talk1 and talk3, so a change here alters the two together.
constexpr double kTrayFadeMs = 400;

TalkSpec talk1() {
  return {.background = kOwnerPicture,
          .pictures = {kTrayPicture},
          .lines = {{50}, {51}, {52, {fade(1, 1, kTrayFadeMs)}}, {53, {fade(1, 0, kTrayFadeMs)}}},
          .writes = {{slot::kSeashellOwnerStage, stage::kAwaitsSandDollar}},
          .destination = scene::kInterior};
}

// The sand dollar drops into its tray, then the ticket is offered.
TalkSpec talk3() {
  return {.background = kOwnerPicture,
          .pictures = {kTrayPicture, kTraySandDollar},
          .lines = {{54, {placeAt(2, 480, 216)}},
                    {55,
                     {fade(1, 1, kTrayFadeMs), fade(2, 1, 200, 500), moveTo(2, 480, 316, 1000, 500, eng::ease::outBounce),
                      soundAfter(sfx::kPlaceSandDollar, 500)}},
                    {56, {fade(1, 0, kTrayFadeMs), fade(2, 0, kTrayFadeMs)}}},
          .writes = {{slot::kSeashellOwnerStage, stage::kTicketWaits}},
          .destination = scene::kTicket,
          .handOver = HandOver{slot::kSandDollarGiven, slot::kSeashellOwnerStage}};
}

// Follows the ticket taken; the ticket's close-up has already moved the stage on.
TalkSpec talk4() {
  return {.background = kOwnerPicture, .lines = {{57}, {58}}, .destination = scene::kInterior};
}

TalkSpec talk6() {
  return {.background = kOwnerPicture,
          .lines = {{59}, {60}},
          .writes = {{slot::kSeashellOwnerStage, stage::kFlashlightWaits}},
          .destination = scene::kFlashlight,
          .handOver = HandOver{slot::kBlueLobsterGiven, slot::kSeashellOwnerStage}};
}

SceneSpec flashlight() {
  // Taking the flashlight must also move the stage from 5 to 6; otherwise the owner would keep
  // opening this close-up instead of thanking.
  return itemCloseUp({.name = scene::kFlashlight,
                      .background = "images/wh_closeup_uvflashlight_bg.jpg",
                      .takenPicture = "images/wh_closeup_uvflashlight_flashlight.jpg",
                      .takenSlot = slot::kUvFlashlightTaken,
                      .itemRow = item::kUvFlashlight,
                      .textRow = text::kFlashlightTaken,
                      .alsoSets = [] { gameData[slot::kSeashellOwnerStage] = stage::kDone; }});
}

}  // namespace

void registerSeashellScenes() {
  // The spec functions run inside the factories, so a scene's table is made anew each time the
  // scene is built, not at registration.
  scenes().add(scene::kExterior, [] { return std::make_unique<WorldScene>(exterior()); });
  scenes().add(scene::kInterior, [] { return std::make_unique<WorldScene>(interior()); });
  scenes().add(scene::kFlashlight, [] { return std::make_unique<WorldScene>(flashlight()); });
  addTalk(scene::kTalk1, talk1);
  addTalk(scene::kTalk3, talk3);
  addTalk(scene::kTalk4, talk4);
  addTalk(scene::kTalk6, talk6);
}

}  // namespace wh::coast::seashell
