#pragma once
// The beach: the fork of the path from the diner, with its sign, where the way splits towards the
// lifeguard stand and the maritime museum; the lifeguard stand seen from the sand, with its waves,
// and its inside with the lifeguard, his three talks, the frisbee and the first-aid kit.
#include "shell/game_ids.h"

namespace wh::coast::beach {

// The lifeguard's stages in slot kLifeguardStage.
namespace stage {
constexpr int kFirstTalk = 1;
constexpr int kAwaitsSurfboard = 2;
constexpr int kFrisbeeWaits = 3;
constexpr int kDone = 4;
}  // namespace stage

namespace text {
constexpr int kTokenTaken = 81;
constexpr int kKitLocked = 82;
constexpr int kFrisbeeTaken = 115;
constexpr int kBringSurfboard = 118;
constexpr int kSign = 353;
}  // namespace text

namespace sfx {
constexpr const char* kWaves = "wh_sfx_waves2";
constexpr const char* kSand = "wh_sfx_footsteps_sand";
constexpr const char* kStairsUp = "wh_sfx_stairs_wooden_up";
constexpr const char* kStairsDown = "wh_sfx_stairs_wooden_down";
constexpr const char* kUnlockKit = "wh_sfx_unlockfirstaidkit";
}  // namespace sfx

// The level of the waves loop in each beach scene.
namespace waves {
constexpr double kFork = 0.2;
constexpr double kStandOutside = 0.4;
constexpr double kStandInside = 0.1;
}  // namespace waves

namespace scene {
constexpr const char* kFork = "wh_beachfork";
constexpr const char* kSign = "wh_closeup_beachforksign";
constexpr const char* kStand = "wh_lifeguardstand_exterior";
constexpr const char* kInside = "wh_lifeguardstand_interior";
constexpr const char* kTalk1 = "wh_closeup_lifeguard1";
constexpr const char* kTalk2 = "wh_closeup_lifeguard2";
constexpr const char* kTalk3 = "wh_closeup_lifeguard3";
constexpr const char* kFrisbee = "wh_closeup_frisbee";
constexpr const char* kFirstAidKit = "wh_closeup_firstaidkit";
constexpr const char* kDiner = "wh_diner_approach";
constexpr const char* kMuseum = "wh_maritimemuseum_approach";
constexpr const char* kTunnel = "wh_tunnel1";
constexpr const char* kRockBase = "wh_rockforest_base";
}  // namespace scene

// The stand's wave cycle: the water and the two wave pictures, over and over.
constexpr double kWaveCycleMs = 4800;
// The first-aid kit's unlocking, from the key's turn to the token shown.
constexpr double kUnlockMs = 3200;
// From the frisbee taken to the lifeguard's third talk.
constexpr double kFrisbeeToTalkMs = 1500;

void registerBeachScenes();
// The parts of it, one a file.
void registerStandScenes();
void registerStandCloseUps();

}  // namespace wh::coast::beach
