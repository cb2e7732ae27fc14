#pragma once
// The lost-and-found booth beside the police station, the keyhole of its drawer and the open
// drawer with the cryptex.
#include "shell/game_ids.h"
#include "shell/game_slots.h"
#include "world/town/town_slots.h"

namespace wh::town::lostfound {

namespace scene {
constexpr const char* kKeyhole = "wh_closeup_lostandfoundkeyhole";
constexpr const char* kDrawer = "wh_closeup_lostandfounddrawer";
}  // namespace scene

namespace text {
constexpr int kCryptexTaken = 24;
constexpr int kKeyholeLook = 272;
}  // namespace text

namespace sfx {
constexpr const char* kWater = "wh_sfx_water1";
constexpr const char* kOpenDrawer = "wh_sfx_opendrawer";
constexpr const char* kInsertKey = "wh_sfx_insert_key";
constexpr const char* kTurnKey = "wh_sfx_unlock_lostandfound";
constexpr const char* kUnlock = "wh_sfx_unlock";
}  // namespace sfx

constexpr int kBoothLocation = 43;

void registerLostfoundScenes();

}  // namespace wh::town::lostfound
