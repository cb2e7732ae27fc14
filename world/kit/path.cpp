/*
 * Runs the moves as a chain of tweens, in which the end of one move starts the next. The
 * followers, moves and callback live in one shared Run that the pending completion holds, so they
 * outlast the call to followPath().
 */
#include "world/kit/path.h"

namespace wh::kit {

double pathTime(const std::vector<PathMove>& moves) {
  double total = 0;
  for (const auto& m : moves) total += m.ms;
  return total;
}

namespace {
struct Run {
  std::vector<PathFollower> followers;
  std::vector<PathMove> moves;
  eng::Easing easing;
  std::function<void()> done;
};

// Starts move `i` for every follower; the first follower's move ends it and starts the next.
void step(KitScene& scene, const std::shared_ptr<Run>& run, size_t i) {
  // A path without moves gets here at once, so done then runs before followPath() returns.
  if (i >= run->moves.size()) {
    if (run->done) run->done();
    return;
  }
  const PathMove& m = run->moves[i];
  for (size_t f = 0; f < run->followers.size(); ++f) {
    const PathFollower& who = run->followers[f];
    eng::TweenOptions options{.time = m.ms, .easing = run->easing};
    // All tweens of a move take the same time, so one completion stands for all of them; one on
    // each follower would start the next move several times over.
    if (f == 0) options.onComplete = [&scene, run, i] { step(scene, run, i + 1); };
    // Offsets count from the resting place, not from the last move: rest.x 100 with dx 20 goes to
    // 120, or 80 when mirrored, and a later dx of 0 returns to 100.
    scene.tween(who.target,
                {{eng::Prop::X, who.rest.x + (who.mirrored ? -m.dx : m.dx)}, {eng::Prop::Y, who.rest.y + m.dy}},
                std::move(options));
  }
}
}  // namespace

void followPath(KitScene& scene, std::vector<PathFollower> followers, std::vector<PathMove> moves,
                eng::Easing easing, std::function<void()> done) {
  if (followers.empty()) {
    if (done) done();
    return;
  }
  step(scene, std::make_shared<Run>(Run{std::move(followers), std::move(moves), easing, std::move(done)}), 0);
}

}  // namespace wh::kit
