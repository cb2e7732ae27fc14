// The two town squares around the clock tower. The first holds the mother with her crying
// toddler; both carry the tower clock's tick and the crying on from the library exterior.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/steps.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"
#include "world/town/town_slots.h"

namespace wh::town {

namespace {
using namespace kit;

// Where the mother stands in the first square: her pictures and her hotspot.
constexpr double kMomX = 420, kMomY = 400;

void giveLollipop(WorldScene&, const Hotspot&) {
  stopLoopingSFX(sfx::kToddlerCrying);
  updateInventory(invName(item::kLollipop), 0);
  gameData[slot::kToddlerCalmed] = true;
  advanceClockAndSave();
  solveHint(hint::kCalmTheToddler);
}

// The mother's answer by her stage until the ticket is taken (a talk a hand-over still owes
// first), her thanks until it is scanned; the touch falls through once she has gone.
Action mother() {
  const Condition ticketWaits = [] { return gameData[slot::kMomStage].integer() >= 3; };
  const Action emptyHanded = firstChoice({{atStage(slot::kMomStage, 2), showText(text::kMomWaitsForLollipop)},
                                          {always(), leave(talkExit(scene::kMom1))}});
  const Action beforeTheTicket =
      firstChoice({owedTalk(slot::kMomStage),
                   {ticketWaits, leave(changeExit(scene::kTicketCloseUp))},
                   {always(), useItem(emptyHanded, {handOverThenTalk(item::kLollipop, giveLollipop, {scene::kMom2})})}});
  return firstChoice({{isNotSet(slot::kTicketTaken), answered(beforeTheTicket)},
                      {isNotSet(slot::kTicketScanned), showText(text::kMomThanksAgain)}});
}

SceneSpec townSquare1() {
  const Condition crying = isNotSet(slot::kToddlerCalmed);
  SceneSpec s;
  s.name = scene::kTownSquare1;
  s.overlays = {
      {"images/wh_townsquare1_mom1.png", kMomX, kMomY, crying},
      {"images/wh_townsquare1_mom2.png", kMomX, kMomY,
       allOf({isSet(slot::kToddlerCalmed), isNotSet(slot::kTicketScanned)})},
  };
  s.lights = Lights{{{160, 300, 0.2}, {330, 290, 0.2}}};
  s.clouds = Clouds::town(60, 0.4, cloudMask(s.name));
  s.hands = ClockHands{713, 70, 0.15, 0.5};
  s.layers = {Layer::Overlays, Layer::Lights, Layer::Clouds, Layer::Hands};
  s.hotspots = {
      {.w = 360, .h = 600, .x = 480, .y = 240, .claim = Claim::WhenActing, .action = walk(scene::kTownSquare2, sfx::kFootstepsStone)},
      {.w = 300, .h = 600, .x = 810, .y = 240, .claim = Claim::WhenActing, .action = walk(scene::kPirateMuseumExterior, sfx::kFootstepsStone)},
      // The clock keeps the game state of the heads-up display and the loops.
      {.w = 150, .h = 220, .x = 713, .y = 70, .claim = Claim::Always, .action = zoom(scene::kClockCloseUp)},
      {.w = 180, .h = 260, .x = kMomX, .y = kMomY, .claim = Claim::WhenActing,
       .action = mother(),
       .rotation = 0, .ellipse = false, .corners = {.x1 = 55, .y1 = 29, .y4 = -50}},
      bottomStrip(walk(scene::kLibraryExterior, sfx::kFootstepsStone)),
  };
  s.ambience = {{sfx::kClockTick, 0.3}, {sfx::kToddlerCrying, 0.5, crying}};
  s.mapLocation = 22;
  return s;
}

SceneSpec townSquare2() {
  const Condition crying = isNotSet(slot::kToddlerCalmed);
  // The ways out of the town centre take its sounds away.
  const std::vector<LoopStop> leavingTheCentre = {{sfx::kToddlerCrying, crying}, {sfx::kClockTick}};
  SceneSpec s;
  s.name = scene::kTownSquare2;
  s.lights = Lights{{{250, 280, 0.2}, {330, 290, 0.2}, {520, 250, 0.4}, {700, 270, 0.2}, {760, 285, 0.2}, {840, 300, 0.2}}};
  s.clouds = Clouds::town(120, 0.4, cloudMask(s.name));
  s.hotspots = {
      {.w = 280, .h = 600, .x = 160, .y = 240, .claim = Claim::WhenActing, .action = walk(scene::kGarageExterior, sfx::kFootstepsStone, leavingTheCentre)},
      {.w = 300, .h = 600, .x = 620, .y = 240, .claim = Claim::WhenActing, .action = walk(scene::kArcadeExterior, sfx::kFootstepsStone, leavingTheCentre)},
      bottomStrip(walk(scene::kTownSquare1, sfx::kFootstepsStone)),
  };
  s.ambience = {{sfx::kToddlerCrying, 0.2, crying}, {sfx::kClockTick, 0.1}};
  s.mapLocation = 51;
  return s;
}
}  // namespace

void registerTownSquares() {
  scenes().add(scene::kTownSquare1, [] { return std::make_unique<WorldScene>(townSquare1()); });
  scenes().add(scene::kTownSquare2, [] { return std::make_unique<WorldScene>(townSquare2()); });
}

}  // namespace wh::town
