#include "world/kit/pending.h"

#include <algorithm>
#include <initializer_list>

namespace wh::kit {

namespace {
// One name a line, by region, so that each region's issue takes its own lines off.
const std::initializer_list<std::string_view> kPending = {
    // The harbour and its shops
    "wh_closeup_movieposter",
};
}  // namespace

std::span<const std::string_view> pendingScenes() { return {kPending.begin(), kPending.size()}; }

bool isPendingScene(std::string_view name) {
  return std::find(kPending.begin(), kPending.end(), name) != kPending.end();
}

}  // namespace wh::kit
