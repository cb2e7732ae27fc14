#pragma once
// The garage: its street, the workshop and the engine whose controls, worked in the engine
// diagram's order, fill a jar with oil.
#include "shell/game_ids.h"
#include "shell/game_slots.h"
#include "world/town/town_slots.h"

namespace wh::town::garage {

// The controls' parts of the state block, from 1.
namespace part {
constexpr int kDisc = 1;
constexpr int kRightSlider = 2;
constexpr int kLeftSlider = 3;
constexpr int kRightLever = 4;
}  // namespace part

namespace text {
constexpr int kJarTaken = 84;
constexpr int kJarEmpty = 85;
constexpr int kLeftCorner = 86;
}  // namespace text

namespace sfx {
constexpr const char* kDoor = "wh_sfx_openclosedoornobell";
constexpr const char* kShortMove = "wh_sfx_engine_disc1";
constexpr const char* kLongMove = "wh_sfx_engine_disc2";
constexpr const char* kLeftLever = "wh_sfx_engine_leftlever";
constexpr const char* kFillJar = "wh_sfx_engine_filljar";
}  // namespace sfx

namespace scene {
constexpr const char* kInterior = "wh_garage_interior";
constexpr const char* kEngine = "wh_closeup_engine";
}  // namespace scene

}  // namespace wh::town::garage

namespace wh::town {
void registerGarageScenes();
}
