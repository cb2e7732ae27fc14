#include "world/kit/pending.h"

#include <algorithm>
#include <initializer_list>

namespace wh::kit {

namespace {
// One name a line, by region, so that each region's issue takes its own lines off.
const std::initializer_list<std::string_view> kPending = {
    // The harbour and its shops
    "wh_closeup_movieposter",
    // The coast and the islands
    "wh_beachfork",
    "wh_closeup_beachforksign",
    "wh_closeup_crab1",
    "wh_closeup_crab2",
    "wh_closeup_crab3",
    "wh_closeup_crab4",
    "wh_closeup_firstaidkit",
    "wh_closeup_frisbee",
    "wh_closeup_geocache",
    "wh_closeup_grapplinganchor",
    "wh_closeup_kiteonground",
    "wh_closeup_lifeguard1",
    "wh_closeup_lifeguard2",
    "wh_closeup_lifeguard3",
    "wh_closeup_parrot",
    "wh_closeup_protectedwildlifesign",
    "wh_closeup_whalingharpoon1",
    "wh_lifeguardstand_exterior",
    "wh_lifeguardstand_interior",
    "wh_rockforest_1",
    "wh_rockforest_2",
    "wh_rockforest_3",
    "wh_rockforest_4",
    "wh_rockforest_4_uv",
    "wh_rockforest_5",
    "wh_rockforest_base",
};
}  // namespace

std::span<const std::string_view> pendingScenes() { return {kPending.begin(), kPending.size()}; }

bool isPendingScene(std::string_view name) {
  return std::find(kPending.begin(), kPending.end(), name) != kPending.end();
}

}  // namespace wh::kit
