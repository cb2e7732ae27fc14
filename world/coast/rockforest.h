#pragma once
// The rock forest on the huge rock beside the beach: its foot, where the grappling hook thrown onto
// an anchor's rung lets a rope down; the path up through rock forest 1 to 3, where the harpoon's
// hook lies; the place by the water that the UV flashlight turns into its UV variant, with crabs
// and a geocache; the top, where the frisbee brings a kite down. And the parrot's close-up in the
// wreck's hold beyond the rock's foot.
#include "shell/game_ids.h"
#include "world/kit/hotspot.h"

namespace wh::coast::rockforest {

namespace text {
constexpr int kHarpoonPartTaken = 8;
constexpr int kParrotSuspicious = 29;
constexpr int kAnchor = 89;
constexpr int kKiteInTree = 135;
constexpr int kKiteOutOfReach = 136;
constexpr int kKitePaperTaken = 137;
constexpr int kCrab = 138;
constexpr int kMetalBoxTaken = 139;
constexpr int kWater = 348;
constexpr int kWildlifeSign = 392;
}  // namespace text

namespace sfx {
constexpr const char* kWaves = "wh_sfx_waves2";
constexpr const char* kWater = "wh_sfx_water1";
constexpr const char* kSand = "wh_sfx_footsteps_sand";
constexpr const char* kDirt = "wh_sfx_footsteps_dirtpath";
constexpr const char* kRopeUp = "wh_sfx_climbuprope";
constexpr const char* kRopeDown = "wh_sfx_climbdownrope";
constexpr const char* kThrowHook = "wh_sfx_throwgrapplinghook";
constexpr const char* kThrowFrisbee = "wh_sfx_throwfrisbee";
constexpr const char* kParrotHappy = "wh_sfx_parrot_happy";
}  // namespace sfx

// The waves loop along the climb: loudest at the foot, down to silent at rock forest 3.
namespace waves {
constexpr double kBase = 0.2;
constexpr double kForest1 = 0.1;
constexpr double kForest2 = 0.05;
constexpr double kTop = 0.1;
}  // namespace waves
constexpr double kWaterLevel = 0.04;  // the water by rock forest 4

namespace scene {
constexpr const char* kBase = "wh_rockforest_base";
constexpr const char* kForest1 = "wh_rockforest_1";
constexpr const char* kForest2 = "wh_rockforest_2";
constexpr const char* kForest3 = "wh_rockforest_3";
constexpr const char* kForest4 = "wh_rockforest_4";
constexpr const char* kForest4Uv = "wh_rockforest_4_uv";
constexpr const char* kTop = "wh_rockforest_5";
constexpr const char* kHarpoonHook = "wh_closeup_whalingharpoon1";
constexpr const char* kAnchor = "wh_closeup_grapplinganchor";
constexpr const char* kWildlifeSign = "wh_closeup_protectedwildlifesign";
constexpr const char* kGeocache = "wh_closeup_geocache";
constexpr const char* kKite = "wh_closeup_kiteonground";
constexpr const char* kParrot = "wh_closeup_parrot";
constexpr const char* kStand = "wh_lifeguardstand_exterior";
constexpr const char* kWreck = "wh_shipwreck_exterior";
constexpr const char* kWreckHold = "wh_shipwreck_interior";
}  // namespace scene
// The crabs' close-ups, wh_closeup_crab1 to wh_closeup_crab4.
const char* crabCloseUp(int n);

// The throws: the grappling hook onto the rung, the frisbee at the kite (the frisbee passes
// behind the rock's edge from kFrisbeeBehindRockMs on), the parrot's wait before the hold.
constexpr double kHookThrowMs = 2800;
constexpr double kFrisbeeThrowMs = 5700;
constexpr double kFrisbeeBehindRockMs = 1500;
constexpr double kParrotHappyMs = 500;

// The walk to rock forest 4, or to its UV variant once the place has been lit (tested at the tap).
kit::Action walkToForest4();

void registerRockForestScenes();
// The parts of it, one a file.
void registerHeights();
void registerRockCloseUps();

}  // namespace wh::coast::rockforest
