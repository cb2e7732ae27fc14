#pragma once
// The seashell shop on the beach: its front, open until nine, and inside the owner who trades
// along six stages: a first talk, the sand dollar for the boat rental ticket, the blue lobster for
// the UV flashlight.
#include "shell/game_ids.h"

namespace wh::coast::seashell {

// The owner's stages in slot kSeashellOwnerStage.
namespace stage {
constexpr int kFirstTalk = 1;
constexpr int kAwaitsSandDollar = 2;
constexpr int kTicketWaits = 3;
constexpr int kAwaitsLobster = 4;
constexpr int kFlashlightWaits = 5;
constexpr int kDone = 6;
}  // namespace stage

namespace text {
constexpr int kShop = 48;
constexpr int kFlashlightTaken = 49;
constexpr int kBringSandDollar = 53;
constexpr int kBringLobster = 58;
constexpr int kThanks = 61;
constexpr int kClosed = 428;
}  // namespace text

namespace sfx {
constexpr const char* kDoorIn = "wh_sfx_policedoor3";
constexpr const char* kDoorOut = "wh_sfx_policedoor2";
constexpr const char* kSand = "wh_sfx_footsteps_sand";
constexpr const char* kPlaceSandDollar = "wh_sfx_place_sanddollar";
}  // namespace sfx

namespace scene {
constexpr const char* kExterior = "wh_seashellshop_exterior";
constexpr const char* kInterior = "wh_seashellshop_interior";
constexpr const char* kTalk1 = "wh_closeup_sally1";
constexpr const char* kTalk3 = "wh_closeup_sally3";
constexpr const char* kTalk4 = "wh_closeup_sally4";
constexpr const char* kTalk6 = "wh_closeup_sally6";
constexpr const char* kFlashlight = "wh_closeup_uvflashlight";
constexpr const char* kTicket = "wh_closeup_boatticket";
constexpr const char* kCandyShop = "wh_candyshop_exterior";
constexpr const char* kDiner = "wh_diner_approach";
}  // namespace scene

void registerSeashellScenes();

}  // namespace wh::coast::seashell
