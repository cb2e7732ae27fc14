#pragma once
// The tattoo parlour on the waterfront: the boardwalk with its viewfinder, the front room with
// the tattoo artist and the back room with the squid tank, the fish horn and the inks. The
// artist's chain leads to the bottle of squid ink; from nine a customer shows a chest tattoo.
#include "shell/game_ids.h"
#include "shell/game_slots.h"
#include "world/town/town_slots.h"

namespace wh::town::tattoo {

// The tattoo artist stage.
namespace stage {
constexpr int kNew = 1;
constexpr int kInksExplained = 2;
constexpr int kInkWaiting = 3;
constexpr int kInkTaken = 4;
}  // namespace stage

namespace text {
constexpr int kViewfinderNeedsToken = 83;
constexpr int kNothingMore = 109;
constexpr int kGreeting = 196;
constexpr int kAskAboutInks = 200;
constexpr int kFishHorn = 201;
constexpr int kInkTaken = 203;
constexpr int kCustomerLater = 206;
constexpr int kParlourClosed = 208;
constexpr int kChestTattoo = 301;
constexpr int kSquidTank = 400;
}  // namespace text

namespace sfx {
constexpr const char* kWater = "wh_sfx_water1";
constexpr double kWaterFactor = 0.2;
constexpr const char* kBoardwalk = "wh_sfx_footsteps_creakywood";
constexpr const char* kIndoors = "wh_sfx_footsteps_interior";
constexpr const char* kDoorIn = "wh_sfx_policedoor3";
constexpr const char* kDoorOut = "wh_sfx_policedoor2";
constexpr const char* kFeedSquid = "wh_sfx_feedsquid";
constexpr const char* kCoinFlip = "wh_sfx_coinflip";
constexpr const char* kInsertCoin = "wh_sfx_insertcoin";
}  // namespace sfx

namespace scene {
constexpr const char* kFrontRoom = "wh_tattooparlor_frontroom";
constexpr const char* kBackRoom = "wh_tattooparlor_backroom";
constexpr const char* kFishingShack = "wh_fishingshack_exterior";
constexpr const char* kArtist1 = "wh_closeup_tattooartist1";
constexpr const char* kArtist2 = "wh_closeup_tattooartist2";
constexpr const char* kArtist3 = "wh_closeup_tattooartist3";
constexpr const char* kArtist4 = "wh_closeup_tattooartist4";
constexpr const char* kCustomer = "wh_closeup_tattoocustomer";
constexpr const char* kInkShelf = "wh_closeup_inkshelf";
constexpr const char* kFishHorn = "wh_closeup_fishhorn";
constexpr const char* kInkBottle = "wh_closeup_inkbottle";
constexpr const char* kSquidTank = "wh_closeup_squidtank";
constexpr const char* kChestTattoo = "wh_closeup_chesttattoo";
constexpr const char* kViewfinder = "wh_closeup_viewfinder";
constexpr const char* kView = "wh_closeup_viewfinderview";
}  // namespace scene

constexpr int kExteriorMapLocation = 55, kFrontRoomMapLocation = 64, kBackRoomMapLocation = 73;
constexpr int kOpensAt = 6;         // the parlour's hour
constexpr int kCustomerComesAt = 9;
constexpr const char* kChestTattooPage = "page4";
constexpr const char* kViewPage = "page6";

// Hotspot centres.
constexpr double kDoorX = 440, kDoorY = 280;
constexpr double kViewfinderX = 80, kViewfinderY = 265;
constexpr double kShackX = 960, kShackY = 300;
constexpr double kArtistX = 620, kArtistY = 340;
constexpr double kDoorwayX = 240, kDoorwayY = 280;
constexpr double kSquidTankX = 100, kSquidTankY = 300;
constexpr double kFishHornX = 520, kFishHornY = 170;
constexpr double kInkShelfX = 830, kInkShelfY = 300;

void registerTattooScenes();
// Each file's part.
void registerTattooPlaces();
void registerTattooCloseUps();

}  // namespace wh::town::tattoo
