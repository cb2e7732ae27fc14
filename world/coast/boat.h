#pragma once
// The boat: the rental dock and office where it is rented, the console that sails it by
// position codes, the crane claw at sea. The rules of the console and the crane are pure
// functions of the progress slots, so they can be checked row by row without a scene.
#include <array>
#include <string>
#include <vector>

#include "shell/game_ids.h"
#include "shell/globals.h"
#include "shell/value.h"
#include "world/kit/talk.h"

namespace wh::coast::boat {

namespace stage {
constexpr int kAgentNew = 1;
constexpr int kAgentMet = 2;
constexpr int kAgentRented = 3;
constexpr int kShopOwnerTicketTaken = 4;
}  // namespace stage

namespace text {
constexpr int kTicketTaken = 11;
constexpr int kCatchTaken = 70;
constexpr int kBrochureTaken = 103;
constexpr int kAgentWaitsForTicket = 107;
constexpr int kAgentDone = 109;
constexpr int kAlreadyHome = 110;
constexpr int kNoCraneHere = 111;
constexpr int kCatchWaits = 112;
constexpr int kEmptyDive = 113;
constexpr int kAlreadyThere = 114;
constexpr int kTideChart = 356;
}  // namespace text

namespace sfx {
constexpr const char* kWater = "wh_sfx_water1";
constexpr double kWaterFactor = 0.2;
constexpr const char* kDoorIn = "wh_sfx_policedoor3";
constexpr const char* kDoorOut = "wh_sfx_policedoor2";
constexpr const char* kFootstepsStone = "wh_sfx_footsteps_stone";
constexpr const char* kPushButton = "wh_sfx_pushbutton";
constexpr const char* kKeypadButton = "wh_sfx_keypadbutton";
constexpr const char* kTakeItem = "sfx_takeitem";
}  // namespace sfx

namespace scene {
constexpr const char* kDock = "wh_boatrental_exterior";
constexpr const char* kOffice = "wh_boatrental_interior";
constexpr const char* kAgent1 = "wh_closeup_boatrentalagent1";
constexpr const char* kAgent2 = "wh_closeup_boatrentalagent2";
constexpr const char* kSign = "wh_closeup_boatrentalsign";
constexpr const char* kTicket = "wh_closeup_boatticket";
constexpr const char* kBrochureRack = "wh_closeup_brochurerack";
constexpr const char* kTideChart = "wh_closeup_tidechart";
constexpr const char* kConsole = "wh_closeup_boatcontrols";
constexpr const char* kCraneClaw = "wh_closeup_craneclaw";
// Reached by the boat.
constexpr const char* kOpenSea = "wh_secretfishinglocation";
constexpr const char* kMuseumJetty = "wh_maritimemuseum_exterior";
constexpr const char* kIslandApproach = "wh_secretislandapproach";
constexpr const char* kIsland1 = "wh_secretisland1";
// Next door, built elsewhere.
constexpr const char* kCandyShopStreet = "wh_candyshop_exterior";
constexpr const char* kShopOwnerTalk = "wh_closeup_sally4";
}  // namespace scene

constexpr int kDockMapLocation = 78;
constexpr int kOfficeMapLocation = 87;

// ----- places the layout leaves open, chosen once -----
// The dock.
constexpr double kDoorX = 740, kDoorY = 250;
constexpr double kBoatX = 330, kBoatY = 430;
constexpr double kSignX = 880, kSignY = 170;
// The office.
constexpr double kAgentX = 480, kAgentY = 300;
constexpr double kRackX = 190, kRackY = 330;
constexpr double kTideChartX = 700, kTideChartY = 180;
// The console: its navigator between the home and crane buttons.
constexpr double kHomeX = 270, kHomeY = 210;
constexpr double kCraneX = 815, kCraneY = 334;
constexpr double kNavigatorX = 545, kNavigatorY = 330;
// The keypad: key 1's centre; keys 110 apart in a row, rows 136 apart, all rows from one edge.
constexpr double kKey1X = 230, kKey1Y = 200, kKeyStep = 110, kRowStep = 136;
constexpr double kXButtonX = 760, kXButtonY = 230;
constexpr double kCheckX = 760, kCheckY = 440;

// ----- position codes -----
// Keys 1 to 10 (10 is the digit 0); key 11 deletes.
constexpr int kZeroKey = 10;
constexpr int kDeleteKey = 11;
using Code = std::array<int, 4>;
constexpr Code kHomeCode{10, 10, 10, 10};
constexpr Code kTreasureCode{2, 3, 5, 6};
constexpr Code kMuseumCode{4, 2, 3, 7};
constexpr Code kIslandCode{1, 7, 10, 8};

// The key at a keypad place: row 1 holds keys 1 to 3, row 2 keys 4 to 7, row 3 keys 8 to 11.
struct KeyPlace {
  int key;
  double x, y;
};
std::vector<KeyPlace> keypad();

// The rules below read the slots they are given, the game's own by default, and change none.

// The boat's position from slots 225 to 228.
Code positionCode(const Slots& g = gameData);
// At the dock all four keys are 10: each pair of the display reads as a single 0.
inline bool isHomeCode(const Code& c) { return c == kHomeCode; }

// What a check of the shown digits does: where the boat goes and what it writes, or, when the
// boat is there already, only a text.
struct Trip {
  std::string destination;  // "" when the boat stays
  std::vector<kit::SlotWrite> writes;
  int text = 0;             // shown when the boat stays
  int hint = 0;             // solved with the trip, 0 for none
};
// The code table, over the slots it reads (the position, 199, 398, 148, 391).
Trip checkCode(const Code& shown, const Slots& g = gameData);

// The crane button: a text and the button springs back, or a run at sea.
struct CraneUse {
  int text = 0;  // 0: the boat dives (the open sea plays the run)
  std::vector<kit::SlotWrite> writes;
};
CraneUse useCrane(const Slots& g = gameData);

// What the open sea plays as it is built: the crane run it owes, the arrival it owes.
enum class Dive { None, Empty, Catch };
struct SeaVisit {
  Dive dive = Dive::None;
  bool arrival = false;
  std::vector<kit::SlotWrite> writes;
};
SeaVisit visitSea(const Slots& g = gameData);

// Whether the catch waits in the claw (raised, not taken).
bool catchWaits(const Slots& g = gameData);

void apply(const std::vector<kit::SlotWrite>& writes, Slots& g = gameData);

void registerBoatScenes();
void registerRentalScenes();
void registerConsoleScenes();

}  // namespace wh::coast::boat
