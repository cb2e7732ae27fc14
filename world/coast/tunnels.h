#pragma once
// The tunnels under the town: five passages from the beach by the lifeguard stand, the shaft up
// into the holding cell, and the last passage to the pirate museum's entrance, where a skeleton
// dressed as a pirate opens two sliding doors into the museum's basement.
#include "shell/game_ids.h"

namespace wh::coast::tunnels {

namespace text {
constexpr int kSkeleton = 128;
constexpr int kLeftSide = 129;
constexpr int kDoorsClosed = 130;
constexpr int kShaft = 391;
}  // namespace text

namespace sfx {
constexpr const char* kCave = "wh_sfx_footsteps_cave";
constexpr const char* kRungs = "wh_sfx_climbmetalrungs";
constexpr const char* kStone = "wh_sfx_footsteps_stone";
constexpr const char* kPlace = "wh_sfx_placeobject";
constexpr const char* kDoorsSlide = "wh_sfx_openwindmillpanel";
}  // namespace sfx

namespace scene {
constexpr const char* kTunnel1 = "wh_tunnel1";
constexpr const char* kTunnel2 = "wh_tunnel2";
constexpr const char* kTunnel3 = "wh_tunnel3";
constexpr const char* kTunnel4 = "wh_tunnel4";
constexpr const char* kTunnel5 = "wh_tunnel5";
constexpr const char* kTunnel6 = "wh_tunnel6";
constexpr const char* kUnderCell = "wh_tunnel_underjailcell";
constexpr const char* kMuseumEntrance = "wh_tunnel_piratemuseumentrance";
constexpr const char* kSkeleton = "wh_closeup_skeleton";
constexpr const char* kLifeguardStand = "wh_lifeguardstand_exterior";
constexpr const char* kHoldingCell = "wh_holdingcell";
constexpr const char* kMuseumBasement = "wh_piratemuseum_basement";
}  // namespace scene

// The skeleton's dress: the item, the slot it sets, and where each picture shows it.
struct Garment {
  int itemRow;
  int slot;
  const char* name;  // of the pictures: "images/wh_tunnel_6_" + name + ".png" and so on
  double closeUpX, closeUpY;
};
extern const Garment kGarments[4];

void registerTunnelScenes();

}  // namespace wh::coast::tunnels
