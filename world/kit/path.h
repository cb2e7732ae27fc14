#pragma once
// A path: several pictures moved together through a run of straight moves, one after the other,
// each picture by the same offsets from its own resting place (a mirrored one with x negated),
// so that parts that belong together (a cutter and its rod, a left arm and its mirror image)
// cannot drift apart. What comes after the path starts when its last move ends.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/easing.h"
#include "world/kit/kit_scene.h"

namespace wh::kit {

// Move to the offset (dx, dy) from the resting place, over ms.
struct PathMove {
  double dx, dy;
  double ms;
};

struct PathFollower {
  std::shared_ptr<eng::DisplayObject> target;
  eng::Point rest;
  bool mirrored = false;  // moves with dx negated
};

// The total time of a path.
double pathTime(const std::vector<PathMove>& moves);

// Moves every follower along the path; `done` (if any) runs when the last move has ended. The
// moves are the scene's tweens: cleanUp() stops them, and `done` never runs then.
void followPath(KitScene& scene, std::vector<PathFollower> followers, std::vector<PathMove> moves,
                eng::Easing easing, std::function<void()> done = {});

}  // namespace wh::kit
