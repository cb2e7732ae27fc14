#pragma once
// The shipwreck beyond the rock forest: the wreck seen from the shore with its flag once hoisted,
// the hold with the parrot that guards the key ring, the pulleys for the repaired flag, the wheel
// that hoists it in seven turns and drops a chest, and the chest's two finds.
#include "shell/game_ids.h"

namespace wh::coast::wreck {

namespace text {
constexpr int kKeyTaken = 27;
constexpr int kPulleys = 30;
constexpr int kFlagTattered = 31;
constexpr int kPaperTaken = 299;
constexpr int kHandleTaken = 300;
constexpr int kFlagOnMast = 347;
}  // namespace text

namespace sfx {
constexpr const char* kWater = "wh_sfx_water1";
constexpr const char* kWaves = "wh_sfx_waves2";
constexpr const char* kSand = "wh_sfx_footsteps_sand";
constexpr const char* kStairsUp = "wh_sfx_stairs_wooden_up";
constexpr const char* kStairsDown = "wh_sfx_stairs_wooden_down";
constexpr const char* kParrotAngry = "wh_sfx_parrotangry";
constexpr const char* kParrotFlies = "wh_sfx_parrotflyaway";
constexpr const char* kJiggle = "wh_sfx_jiggleshipwheel";
constexpr const char* kRaiseFlag = "wh_sfx_raiseflag";
constexpr const char* kOpenChest = "wh_sfx_openshipwreckchest";
constexpr const char* kPlaceFlag = "wh_sfx_place_flag";
}  // namespace sfx

namespace scene {
constexpr const char* kExterior = "wh_shipwreck_exterior";
constexpr const char* kHold = "wh_shipwreck_interior";
constexpr const char* kKeyRing = "wh_closeup_shipwreckkeychain";
constexpr const char* kPulleys = "wh_closeup_shipwreckpulleys";
constexpr const char* kChest = "wh_closeup_shipwreckchest";
constexpr const char* kParrot = "wh_closeup_parrot";
constexpr const char* kRockBase = "wh_rockforest_base";
}  // namespace scene

// The hoist's timing: seven turns of 500 ms with 100 ms between them, the chest's drop 1000 ms
// after the last turn begins, the lock until the drop's last tween ends.
constexpr double kTurnMs = 500, kBetweenTurnsMs = 100, kDropAfterLastTurnMs = 1000, kHoistMs = 7000;

void registerWreckScenes();

}  // namespace wh::coast::wreck
