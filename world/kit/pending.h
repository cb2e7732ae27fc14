#pragma once
// The scenes that the game's ways already name but that are not built yet. A way to one of them
// does nothing for now. Each region's issue takes its scenes off the list as it registers them;
// the check over the whole scene graph fails for a name that is both registered and pending, and
// for a way that leads neither to a registered scene nor to one on this list.
#include <span>
#include <string_view>

namespace wh::kit {

std::span<const std::string_view> pendingScenes();
bool isPendingScene(std::string_view name);

}  // namespace wh::kit
