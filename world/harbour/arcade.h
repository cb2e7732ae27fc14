#pragma once
// The arcade: the street in front of it (the harbour quarter's hub), the hall with the pinball
// machine and the broken machine, the office with its button panel, drawer and computer, and the
// hidden closet behind the broken machine that prints the computer receipt.
//
// The arcade's chain runs in one order only: the doubloon into the pinball machine, the patch
// taken and put on the office door's lock, the panel solved, the drawer shown open, the plugs
// connected, the computer booted, the machine slid aside, the closet's button pressed, the
// receipt printed and taken.
#include <array>

#include "shell/game_ids.h"
#include "shell/game_slots.h"

namespace wh::harbour::arcade {

namespace text {
constexpr int kOpensAtSix = 6;
constexpr int kPinball = 288;
constexpr int kPatchTaken = 289;
constexpr int kLock = 290;
constexpr int kOfficeLocked = 291;
constexpr int kBrokenMachine = 292;
constexpr int kComputerDark = 293;
constexpr int kReceiptTaken = 294;
constexpr int kPolaroids = 430;
}  // namespace text

namespace sfx {
constexpr const char* kFootstepsStone = "wh_sfx_footsteps_stone";
constexpr const char* kFootstepsInterior = "wh_sfx_footsteps_interior";
constexpr const char* kDoorIn = "wh_sfx_policedoor3";
constexpr const char* kDoorOut = "wh_sfx_policedoor2";
constexpr const char* kOfficeDoor = "wh_sfx_movietheatreinnerdoors";
constexpr const char* kInsertCoin = "wh_sfx_insertcoin2";
constexpr const char* kPlacePatch = "wh_sfx_placeirononpatch";
constexpr const char* kUnlockDoor = "wh_sfx_unlock_door";
constexpr const char* kMoveMachine = "wh_sfx_movearcademachine";
constexpr const char* kOpenDrawer = "wh_sfx_opendrawer";
constexpr const char* kTurnOnComputer = "wh_sfx_turnoncomputer";
constexpr const char* kConnectPlugs = "wh_sfx_connectplugs";
constexpr const char* kPushButton = "wh_sfx_pushbutton";
constexpr const char* kOpenPanel = "wh_sfx_opensmallpanel";
constexpr const char* kClosePanel = "wh_sfx_closesmallpanel";
constexpr const char* kPrintReceipt = "wh_sfx_printreceipt";
constexpr const char* kClosetLoop = "wh_sfx_hackercloset";
constexpr double kClosetLoopFactor = 0.3;
}  // namespace sfx

namespace scene {
constexpr const char* kTownSquare2 = "wh_townsquare2";
constexpr const char* kCandyShopExterior = "wh_candyshop_exterior";
constexpr const char* kMovieTheatreExterior = "wh_movietheatre_exterior";
constexpr const char* kExterior = "wh_arcade_exterior";
constexpr const char* kSign = "wh_closeup_arcadesign";
constexpr const char* kHall = "wh_arcade_interior";
constexpr const char* kPinball = "wh_closeup_pinballmachine";
constexpr const char* kLock = "wh_closeup_irononpatchlock";
constexpr const char* kBrokenMachine = "wh_closeup_brokenarcademachine";
constexpr const char* kOffice = "wh_arcade_office";
constexpr const char* kPanel = "wh_closeup_arcadeofficepuzzle";
constexpr const char* kDrawer = "wh_closeup_arcadeofficedrawer";
constexpr const char* kComputer = "wh_closeup_arcadecomputer";
constexpr const char* kCloset = "wh_hackercloset";
constexpr const char* kButton = "wh_closeup_hackerbutton";
constexpr const char* kReceipt = "wh_closeup_hackerreceipt";
constexpr const char* kPolaroids = "wh_closeup_polaroids";
}  // namespace scene

namespace map {
constexpr int kExterior = 60;
constexpr int kHall = 70;
constexpr int kOffice = 79;
constexpr int kCloset = 69;
}  // namespace map

// The hour the arcade opens, and the hour the receipt moves the evening to.
constexpr int kOpeningHour = 6;
constexpr int kReceiptHour = 7;

// Where the hotspots lie: the scripts and tests tap these.
struct At {
  double x, y;
};
namespace street {
constexpr At kCandySide{100, 240}, kTheatreSide{870, 240}, kDoor{455, 240};
}
namespace hall {
constexpr At kMachine{130, 340}, kMachineBase{275, 475}, kLock{460, 220}, kOfficeDoor{585, 280}, kPinball{830, 320};
// The broken machine's place, and its place aside from the closet door.
constexpr double kMachineX = 191, kMachineAsideX = 391, kMachineY = 340;
}  // namespace hall
namespace office {
constexpr At kDesk{210, 360}, kComputer{700, 360};
}
namespace closet {
constexpr At kButton{570, 460}, kPrinter{210, 360}, kPolaroids{750, 280};
}
constexpr At kBottom{480, 610}, kWholePicture{480, 320};

// The button panel: buttons 1 to 9 by rows, seen at an angle.
namespace panel {
constexpr std::array<At, 9> kButtons{
    {{175, 258}, {376, 171}, {547, 97}, {286, 373}, {489, 273}, {674, 180}, {422, 504}, {632, 380}, {813, 278}}};
constexpr int kOpenFromStart = 5;  // the one button without a cover
constexpr int kSolvingButton = 1;  // the last press, once every button is uncovered
constexpr int kSteps = 5;
}  // namespace panel

// Each file's part.
void registerArcadeHall();
void registerArcadeOffice();
void registerArcadeCloset();

}  // namespace wh::harbour::arcade

namespace wh::harbour {
void registerArcadeScenes();
}
