#pragma once
// The police station: its street, the office with the sleeping detective, the office seen from
// the holding cell during the harpoon sequence and the office after the police call; the
// detective's talks and the station's close-ups; the holding cell beside the office.
#include "shell/game_ids.h"
#include "shell/game_slots.h"
#include "world/town/town_slots.h"

namespace wh::town::police {

// The harpoon sequence's steps in slot::kHarpoonStep.
constexpr int kHarpoonReaching = 1;
constexpr int kKeyringHooked = 2;
// The detective's stages.
constexpr int kFirstTalk = 1, kSecondTalk = 2, kPaintingShown = 3, kPaintingSeen = 4;
// The gallery owner's stage from which the detective's second talk opens.
constexpr int kGalleryOwnerReady = 3;

namespace text {
constexpr int kSurfboardTaken = 273;
constexpr int kKeysOutOfReach = 274;
constexpr int kKeyringTaken = 275;
constexpr int kOfficeLeftSide = 276;
constexpr int kDeskLook = 277;
constexpr int kDetectiveBusy = 281;
constexpr int kPaintingLook = 301;
constexpr int kSurfboardNotForYou = 352;
constexpr int kKeysGone = 354;
constexpr int kCell = 410;
constexpr int kDoorLocked = 38;
constexpr int kDoorUnlocked = 255;
}  // namespace text

namespace sfx {
constexpr const char* kWater = "wh_sfx_water1";
constexpr const char* kFootstepsStone = town::sfx::kFootstepsStone;  // the booth and the way back
constexpr const char* kStoneFootsteps = "wh_sfx_stone_footsteps";   // through the station door
constexpr const char* kUnlockDoor = "wh_sfx_unlock_door";
constexpr const char* kDoorWaking = "wh_sfx_policedoor1";
constexpr const char* kDoorOut = "wh_sfx_policedoor2";
constexpr const char* kDoorIn = "wh_sfx_policedoor3";
constexpr const char* kSnoring = "wh_sfx_snoring";
constexpr const char* kHarpoonKeys = "wh_sfx_harpoonkeys";
constexpr const char* kClimbRungs = "wh_sfx_climbmetalrungs";
constexpr const char* kOpenSlab = "wh_sfx_openslabincell";
}  // namespace sfx

namespace scene {
constexpr const char* kInterior = "wh_policestation_interior";
constexpr const char* kInterior2 = "wh_policestation_interior2";
constexpr const char* kInterior3 = "wh_policestation_interior3";
constexpr const char* kDetective1 = "wh_closeup_detective1";
constexpr const char* kDetective1a = "wh_closeup_detective1a";
constexpr const char* kDetective2 = "wh_closeup_detective2";
constexpr const char* kPainting = "wh_closeup_painting";
constexpr const char* kDesk = "wh_closeup_policestationdesk";
constexpr const char* kDesk2 = "wh_closeup_policestationdesk2";
constexpr const char* kSurfboard = "wh_closeup_surfboard";
constexpr const char* kHoldingCell = "wh_holdingcell";
constexpr const char* kTunnelUnderCell = "wh_tunnel_underjailcell";
constexpr const char* kPirateMuseumExterior = town::scene::kPirateMuseumExterior;
}  // namespace scene

constexpr int kExteriorLocation = 34, kOfficeLocation = 33, kCellLocation = 32;
constexpr const char* kJournalPage = "page5";

void registerPoliceScenes();

// Registration of each file's scenes.
void registerStation();
void registerStationCloseUps();
void registerHoldingCell();

}  // namespace wh::town::police
