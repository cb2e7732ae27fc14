#pragma once
// The boat's far places: the open sea where the crane dives, the approach to the secret island,
// the island's four scenes with the chest and the vine puzzle, the caves below it with the
// ornate door, and the ending in the treasure chamber.
#include "shell/game_ids.h"

namespace wh::coast::island {

namespace text {
constexpr int kTorchTaken = 298;
constexpr int kDoorLocked = 320;
constexpr int kChestShut = 414;
constexpr int kFirstEndingLine = 467;
constexpr int kLastEndingLine = 477;
}  // namespace text

namespace sfx {
constexpr const char* kSeaWater = "wh_sfx_water2";
constexpr const char* kWaves = "wh_sfx_waves1";
constexpr const char* kClaw = "wh_sfx_boatclaw";
constexpr const char* kDirtPath = "wh_sfx_footsteps_dirtpath";
constexpr const char* kCave = "wh_sfx_footsteps_cave";
constexpr const char* kLiftLid = "wh_sfx_liftsecretisland2lid";
constexpr const char* kVine = "wh_sfx_vinepuzzle";
constexpr const char* kInsertKey = "wh_sfx_insert_key";
constexpr const char* kUnlock = "wh_sfx_unlock_gate";
constexpr const char* kDoorRises = "wh_sfx_openwindmillpanel";
}  // namespace sfx

namespace scene {
constexpr const char* kOpenSea = "wh_secretfishinglocation";
constexpr const char* kApproach = "wh_secretislandapproach";
constexpr const char* kIsland1 = "wh_secretisland1";
constexpr const char* kIsland2 = "wh_secretisland2";
constexpr const char* kIsland3 = "wh_secretisland3";
constexpr const char* kIsland4 = "wh_secretisland4";
constexpr const char* kRock = "wh_closeup_secretislandrock";
constexpr const char* kChestClosed = "wh_closeup_secretislandchestclosed";
constexpr const char* kChest = "wh_closeup_secretislandchest";
constexpr const char* kVinePuzzle = "wh_closeup_vinepuzzle";
constexpr const char* kCave1 = "wh_secretislandcave1";
constexpr const char* kCave2 = "wh_secretislandcave2";
constexpr const char* kCave3 = "wh_secretislandcave3";
constexpr const char* kCave4 = "wh_secretislandcave4";
constexpr const char* kCaveDoor = "wh_closeup_secretislandcavedoor";
constexpr const char* kFinale = "wh_finale";
constexpr const char* kOtherGames = "othergames";
}  // namespace scene

// The vine puzzle's solution, left to right, and the heights a new game starts with.
constexpr int kVineSolution[3] = {1, 1, 3};
constexpr int kVineStart[3] = {2, 3, 1};
// A vine's height as the scenes read it: 1, 2 or 3.
int vineHeight(int vine);

void registerIslandScenes();
void registerSeaScenes();
void registerIslandPlaces();
void registerCaveScenes();
void registerFinale();

}  // namespace wh::coast::island
