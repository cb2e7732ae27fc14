#pragma once
// The bait shop: its street, the shop with the owner and the board of sliding picture strips,
// the strips puzzle, the bait and the owner's three talks.
#include "shell/game_ids.h"
#include "shell/game_slots.h"
#include "world/town/town_slots.h"

namespace wh::town::baitshop {

// Strip k's position is in slot kStripBase + k
constexpr int kStripBase = slot::kBaitStrip1 - 1;

namespace stage {
constexpr int kFirstTalkDue = 1;
constexpr int kFirstTalkHeard = 2;
constexpr int kStripsTouched = 3;
}  // namespace stage

namespace text {
constexpr int kOwnerFirstTalk = 90;
constexpr int kOwnerAfterStrips = 96;
constexpr int kBaitTaken = 99;
constexpr int kNothingMore = 109;
constexpr int kShopClosed = 418;
}  // namespace text

// The shop closes at nine.
constexpr int kClosingHour = 9;

// The board: strip k's group stands at x = kStripX0 + kCellWidth x position.
constexpr int kStrips = 5;
constexpr double kStripX0 = 479, kCellWidth = 110;

namespace sfx {
constexpr const char* kWater = "wh_sfx_water1";
constexpr double kWaterFactor = 0.2;
constexpr const char* kDoorIn = "wh_sfx_policedoor3";
constexpr const char* kDoorOut = "wh_sfx_policedoor2";
constexpr const char* kStairsUp = "wh_sfx_stairs_wooden_up";
}  // namespace sfx

namespace scene {
constexpr const char* kInterior = "wh_baitshop_interior";
constexpr const char* kPuzzle = "wh_closeup_baitshoppuzzle";
constexpr const char* kBait = "wh_closeup_bait";
constexpr const char* kOwner1 = "wh_closeup_baitshopowner1";
constexpr const char* kOwner2 = "wh_closeup_baitshopowner2";
constexpr const char* kOwner3 = "wh_closeup_baitshopowner3";
}  // namespace scene

}  // namespace wh::town::baitshop

namespace wh::town {
void registerBaitshopScenes();
}
