#pragma once
// The tailor's shop: the street in front, the shop, the tailor's talks and the close-ups of the
// alien costume and the repaired pirate flag. The tailor's chain advances as the player brings
// the sewing needle, the tattered pirate flag and the bottle of squid ink.
#include "shell/game_ids.h"
#include "shell/game_slots.h"
#include "world/town/town_slots.h"

namespace wh::town::tailor {

// The tailor stage.
namespace stage {
constexpr int kNew = 1;
constexpr int kWaitsForNeedle = 2;
constexpr int kWaitsForFlag = 3;
constexpr int kWaitsForInk = 4;
constexpr int kFlagReady = 5;
constexpr int kDone = 6;
}  // namespace stage

namespace text {
constexpr int kCostumeTaken = 12;
constexpr int kNothingMore = 109;
constexpr int kBringNeedle = 144;
constexpr int kBringFlag = 157;
constexpr int kBringInk = 160;
constexpr int kRepairedFlagTaken = 163;
constexpr int kShopClosed = 417;
}  // namespace text

namespace sfx {
constexpr const char* kWater = "wh_sfx_water1";
constexpr double kWaterFactor = 0.2;
constexpr const char* kDoorIn = "wh_sfx_policedoor3";
constexpr const char* kDoorOut = "wh_sfx_policedoor2";
constexpr const char* kIronOnPatch = "wh_sfx_placeirononpatch";
constexpr const char* kRepairFlag = "wh_sfx_repairflag";
}  // namespace sfx

namespace scene {
constexpr const char* kInterior = "wh_tailor_interior";
constexpr const char* kTalk1a = "wh_closeup_tailor1a";
constexpr const char* kTalk1b = "wh_closeup_tailor1b";
constexpr const char* kTalk2 = "wh_closeup_tailor2";
constexpr const char* kTalk3 = "wh_closeup_tailor3";
constexpr const char* kTalk4 = "wh_closeup_tailor4";
constexpr const char* kTalk5 = "wh_closeup_tailor5";
constexpr const char* kCostume = "wh_closeup_aliencostume";
constexpr const char* kRepairedFlag = "wh_closeup_repairedpirateflag";
}  // namespace scene

// The street's map location and the shop's.
constexpr int kExteriorMapLocation = 19;
constexpr int kInteriorMapLocation = 28;
// The hour at which the costume's first way out of the shop sets the clock.
constexpr int kCostumeHour = 8;

// The shop's places, by the centres of their hotspots.
constexpr double kTailorX = 600, kTailorY = 340;
constexpr double kCostumeX = 200, kCostumeY = 290;
// Where the costume on its stand and the flag on the table are drawn.
constexpr double kCostumePictureX = 260, kCostumePictureY = 300;
constexpr double kFlagPictureX = 660, kFlagPictureY = 450;

void registerTailorScenes();
// Each file's part.
void registerTailorPlaces();
void registerTailorCloseUps();

}  // namespace wh::town::tailor
