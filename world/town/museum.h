#pragma once
// The pirate museum: the street before it, the hall, the top floor and the basement, with their
// close-ups and the docent's two talks. Its progress slots, texts and sounds by name.
#include <vector>

#include "shell/game_ids.h"
#include "shell/game_slots.h"

#include "world/kit/hotspot.h"
#include "world/town/town_slots.h"

namespace wh::town::museum {

// The museum admits visitors until six; from seven the hall's front door is locked and the
// docent has gone home.
constexpr int kClosingHour = 6;
constexpr int kDocentLeavesHour = 7;
constexpr int kDocentTalkDue = 1, kDocentTalkHeld = 2;

namespace text {
constexpr int kScannerWantsTicket = 122;
constexpr int kDocentHello = 123;
constexpr int kDocentAgain = 124;
constexpr int kFlagTaken = 125;
constexpr int kCaseLocked = 126;
constexpr int kDoorLocked = 38;
constexpr int kTopFloor = 393;
constexpr int kMuseumClosed = 415;
constexpr int kLegendFirst = 432, kLegendLast = 443;
}  // namespace text

namespace sfx {
constexpr const char* kFootstepsStone = town::sfx::kFootstepsStone;
constexpr const char* kFootstepsInterior = "wh_sfx_footsteps_interior";
constexpr const char* kFrontDoorIn = "wh_sfx_policedoor3";
constexpr const char* kFrontDoorOut = "wh_sfx_policedoor2";
constexpr const char* kStairsUp = "wh_sfx_stairs_wooden_up";
constexpr const char* kStairsDown = "wh_sfx_stairs_wooden_down";
constexpr const char* kSlideGlass = "wh_sfx_slideglass";
constexpr const char* kSecretPassage = "wh_sfx_openwindmillpanel";
constexpr const char* kInsertTicket = "wh_sfx_insertpiratemuseumticket";
constexpr const char* kTurnWheel = "wh_sfx_turnpiratemuseumwheel";
constexpr const char* kPullLever = "wh_sfx_pullpiratemuseumlever";
}  // namespace sfx

namespace scene {
constexpr const char* kExterior = town::scene::kPirateMuseumExterior;
constexpr const char* kHall = "wh_piratemuseum_interior";
constexpr const char* kTopFloor = "wh_piratemuseum_topfloor";
constexpr const char* kBasement = "wh_piratemuseum_basement";
constexpr const char* kScanner = "wh_closeup_piratemuseumscanner";
constexpr const char* kDocentTalk = "wh_closeup_piratemuseumdocent1";
constexpr const char* kLegend = "wh_closeup_legendofwrenhollow";
constexpr const char* kFlagCase = "wh_closeup_flagdisplaycase";
constexpr const char* kRack = "wh_closeup_piratemuseumrack";
constexpr const char* kLever = "wh_closeup_piratemuseumlever";
constexpr const char* kBanner = "wh_closeup_windmillbanner";
// The neighbours
constexpr const char* kCemeteryGate = "wh_cemetery_gate";
constexpr const char* kTunnelEntrance = "wh_tunnel_piratemuseumentrance";
}  // namespace scene

// The way from the street into the hall (the door, or the scanner once it has taken the
// ticket): the square's sounds stay outside.
std::vector<kit::LoopStop> intoTheHall();
kit::Exit throughTheFrontDoor();

void registerMuseumLocations();
void registerMuseumCloseUps();

}  // namespace wh::town::museum

namespace wh::town {
// The museum's four places, its close-ups and talks.
void registerMuseumScenes();
}
