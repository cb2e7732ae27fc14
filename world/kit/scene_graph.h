#pragma once
// The check of the whole scene graph: every way a registered scene declares (its exits, the
// close-ups and talks it opens, a talk's way back) must lead to a registered scene or to one on
// the pending list, no scene may be registered and pending at once, every map location a place
// reports must be on the town map and reported by that place alone, and every conversation
// close-up the scene manager knows must be registered or pending. Once nothing is pending, every
// location on the map must be reported by some place.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/scene.h"

namespace wh::kit {

struct SceneGraph {
  const SceneRegistry* scenes = nullptr;
  std::span<const std::string_view> pending;
  std::span<const std::string_view> conversations;
  std::vector<int> mapLocations;  // every location the town map draws
};

// One line for every fault found, empty when the graph holds.
std::vector<std::string> sceneGraphFaults(const SceneGraph& graph);

// The check can only see the ways a scene declares. A scene that takes a way it does not declare
// still goes, but the way is noted ("from -> to") and reported on the error stream, and the
// world's tests fail on it.
void noteUndeclaredWay(const std::string& from, const std::string& to);
const std::vector<std::string>& undeclaredWays();
void forgetUndeclaredWays();

}  // namespace wh::kit
