/*
 * Holds the numbers and names that the crane's scenes use for their texts, sounds and close-ups,
 * and declares the function that registers those scenes. The nested namespaces are needed because
 * kRustyGears is both a text number and a scene name.
 */
#pragma once
// The crane by the water, its rusty gears and the safe it hoists.
#include "shell/game_ids.h"
#include "shell/game_slots.h"
#include "world/town/town_slots.h"

namespace wh::town::crane {

namespace text {
constexpr int kRustyGears = 100;
constexpr int kBagTaken = 101;
constexpr int kNoSafeYet = 102;
}  // namespace text

namespace sfx {
constexpr const char* kWater = "wh_sfx_water1";
constexpr double kWaterFactor = 0.2;
constexpr const char* kStairsDown = "wh_sfx_stairs_wooden_down";
constexpr const char* kFootstepsCreakyWood = "wh_sfx_footsteps_creakywood";
constexpr const char* kRaiseSafe = "wh_sfx_raisesafe";
constexpr const char* kJiggleGears = "wh_sfx_jigglegears";
constexpr const char* kPourOil = "wh_sfx_pouroil";
constexpr const char* kTurnGears = "wh_sfx_turncranegears";
constexpr const char* kTurnHandle = "wh_sfx_turnpiratemuseumwheel";
constexpr const char* kOpenSafe = "wh_sfx_opensafe";
}  // namespace sfx

namespace scene {
constexpr const char* kRustyGears = "wh_closeup_rustygears";
constexpr const char* kSafe1 = "wh_closeup_safe1";
constexpr const char* kSafe2 = "wh_closeup_safe2";
}  // namespace scene

}  // namespace wh::town::crane

namespace wh::town {
// Makes the crane, its gears and both safe close-ups available by name, so it has to run before a
// walk or zoom leads to one of them.
void registerCraneScenes();
}
