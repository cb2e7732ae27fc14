#pragma once
// The maritime museum on the north shore: the path above it with the view across the water, the
// jetty the boat brings the player to, the hall with the docent, the top floor with the flag
// tiles, the lift and the duplicator, the flooded basement with the stone chest, and the lower
// floor with its pool and the harpoon base. Their texts, sounds and scenes by name;
// the progress slots are rows of the game's slot table (wh::slot).
#include <array>

#include "shell/game_ids.h"
#include "shell/game_slots.h"

namespace wh::north::maritime {

namespace slot = wh::slot;

namespace text {
constexpr int kHarpoonPartTaken = 8;
constexpr int kWoodenBlockTaken = 34;
constexpr int kDocentWelcome = 62;
constexpr int kDocentJetSki = 63;
constexpr int kDocentUpstairs = 64;
constexpr int kDocentLookAround = 65;  // also what the docent says once the talk is heard
constexpr int kPoolTooDeep = 66;
constexpr int kJetSki = 67;
constexpr int kDocentsJetSki = 68;
constexpr int kCuttingToolTaken = 295;
constexpr int kLiftShut = 296;
constexpr int kNoNeedToDive = 297;
constexpr int kLatheEmpty = 341;
constexpr int kLatheBlockOnly = 342;
constexpr int kLatheToolOnly = 343;
constexpr int kMuseumAcrossTheWater = 358;
constexpr int kSurfer = 429;
}  // namespace text

namespace sfx {
constexpr const char* kFootstepsSand = "wh_sfx_footsteps_sand";
constexpr const char* kFootstepsStone = "wh_sfx_footsteps_stone";
constexpr const char* kFootstepsInterior = "wh_sfx_footsteps_interior";
constexpr const char* kStairsUp = "wh_sfx_stairs_wooden_up";
constexpr const char* kStairsDown = "wh_sfx_stairs_wooden_down";
constexpr const char* kShoreWaves = "wh_sfx_waves2";  // the path above the museum, as at the beach fork
constexpr double kShoreWavesFactor = 0.2;
constexpr const char* kJettyWaves = "wh_sfx_waves1";
constexpr double kJettyWavesFactor = 0.4;
constexpr const char* kWaveCrash = "wh_sfx_wavecrash";
constexpr const char* kFlagTile = "wh_sfx_flagpuzzle";
constexpr const char* kLiftArrives = "wh_sfx_elevatorarrive";
constexpr const char* kGetInSuit = "wh_sfx_getindivingsuit";
constexpr const char* kLiftCloses = "wh_sfx_closeelevator";
constexpr const char* kBasementDoors = "wh_sfx_openelevatordoor";
constexpr const char* kSubmerge = "wh_sfx_divingsuit_submerge";
constexpr const char* kGetOutOfSuit = "wh_sfx_getoutofdivingsuit";
constexpr const char* kDrip = "wh_sfx_cave_drip";
constexpr const char* kPlaceBlock = "wh_sfx_placewoodenblock";
constexpr const char* kPlaceCutter = "wh_sfx_placecutter";
constexpr const char* kDuplicatorRuns = "wh_sfx_useduplicator";
constexpr const char* kDuplicatorTurns = "wh_sfx_useduplicator2";
constexpr const char* kTakeItem = "sfx_takeitem";
}  // namespace sfx

namespace scene {
constexpr const char* kApproach = "wh_maritimemuseum_approach";
constexpr const char* kView = "wh_closeup_maritimemuseum";
constexpr const char* kJetty = "wh_maritimemuseum_exterior";
constexpr const char* kMainFloor = "wh_maritimemuseum_mainfloor";
constexpr const char* kDocent = "wh_closeup_maritimemuseumdocent";
constexpr const char* kTopFloor = "wh_maritimemuseum_topfloor";
constexpr const char* kFlagTiles = "wh_closeup_flagpuzzle";
constexpr const char* kDuplicator = "wh_closeup_duplicator";
constexpr const char* kBasement = "wh_maritimemuseum_basement";
constexpr const char* kStoneChest = "wh_closeup_stonechest";
constexpr const char* kLowerFloor = "wh_maritimemuseum_lowerfloor";
constexpr const char* kHarpoonBase = "wh_closeup_whalingharpoon3";
// The neighbours
constexpr const char* kBeachFork = "wh_beachfork";
constexpr const char* kWindmillApproach = "wh_windmill_approach";
constexpr const char* kBoatConsole = "wh_closeup_boatcontrols";
}  // namespace scene

// ----- the flag tiles -----
// Nine tiles, three rows of three; each shows one of three flags, a tap turns it on by one.
constexpr int kTiles = 9;
constexpr int kTileStates = 3;
// The kite paper's code, tile 1 to 9 (rows top to bottom: 2 1 2 / 0 0 1 / 0 2 1).
constexpr std::array<int, kTiles> kFlagCode = {2, 1, 2, 0, 0, 1, 0, 2, 1};
// Tile n's state as stored, 0 to 2; anything else shows as 0 (the load check keeps it so).
int tileState(int n);
// The next state of a tapped tile: 0, 1, 2, 0 ...
constexpr int nextTileState(int state) { return (state + 1) % kTileStates; }
// The frame of the tiles' sheet that shows tile n in state s.
constexpr int tileFrame(int n, int state) { return n + kTiles * state; }
// Whether the stored tiles show the code.
bool flagsShowTheCode();

// ----- the duplicator -----
// What the machine says to a tap with nothing selected, by what is in place.
int latheText(bool blockIn, bool toolIn);

void registerGroundsScenes();  // the approach, the view, the jetty, the hall and the docent
void registerLiftScenes();     // the top floor, the flags, the basement, the chest, the lower floor
void registerDuplicatorScene();

}  // namespace wh::north::maritime
