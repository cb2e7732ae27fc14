/*
 * Whatever the helpers start goes into a list of ids, weak sprite pointers, loop names or
 * callbacks, and cleanUp() walks those lists and empties them. Held steps are kept apart in
 * holds_, which cleanUp() leaves alone and the destructor cancels. The destructor also stops
 * listeners and tweens again, which catches those started after cleanUp() had run.
 */
#include "world/kit/kit_scene.h"

#include <algorithm>

#include "shell/globals.h"
#include "shell/sound.h"

namespace wh::kit {

namespace {
// Recorded ids are dropped once they are done, so long-lived chains don't pile them up.
constexpr size_t kPruneAt = 64;
}  // namespace

KitScene::~KitScene() {
  // The group goes with the scene: no touch handler or timer may outlive the object it calls
  // into.
  if (groupPtr()) groupPtr()->removeSelf();
  // Without a current engine there is nothing to cancel the recorded ids on, so the destructor
  // ends before it calls eng::engine().
  if (!eng::Engine::hasCurrent()) return;
  stopListenersAndTweens();
  // A held step that has not ended yet ends here; its lock goes back with the scene.
  auto& e = eng::engine();
  for (auto id : holds_) e.cancelTimer(id);
}

void KitScene::cleanUp() {
  if (cleanedUp_) return;
  // Set before the stops run, so a cleanUp() called from cleanUpScene() or from a stop returns at
  // once, and running() is already false for them.
  cleanedUp_ = true;
  cleanUpScene();
  stopListenersAndTweens();
  // The scene does not keep its sprites alive: one that is already gone is skipped.
  for (auto& weak : sprites_)
    if (auto s = weak.lock()) s->pause();
  sprites_.clear();
  for (const auto& name : loops_) stopLoopingSFX(name);
  loops_.clear();
  // The list is moved out first, so a stop that calls atCleanUp() cannot change the vector being
  // walked.
  auto stops = std::move(stops_);
  stops_.clear();
  for (auto& stop : stops) stop();
}

void KitScene::stopListenersAndTweens() {
  auto& e = eng::engine();
  for (auto id : frameListeners_) e.removeFrameListener(id);
  frameListeners_.clear();
  for (auto id : pointerListeners_) e.removeMouseMove(id);
  pointerListeners_.clear();
  for (auto id : tweens_) e.cancelTween(id);
  tweens_.clear();
}

void KitScene::holdInput(double ms, std::function<void()> fn) {
  auto& e = eng::engine();
  // Steps that have ended are dropped here, so the list doesn't grow with every hold.
  std::erase_if(holds_, [&](eng::TimerId id) { return !e.timerPending(id); });
  // The lock is taken while the callback is built, so input is held from this call on. It is given
  // back before fn runs, so fn may change the scene or hold input again.
  holds_.push_back(e.timer(ms, [lock = lockInput(), fn = std::move(fn)] {
    lock.release();
    fn();
  }));
}

eng::ListenerId KitScene::eachFrame(std::function<void(double)> fn) {
  const eng::ListenerId id = eng::engine().onFrame(std::move(fn), groupPtr());
  frameListeners_.push_back(id);
  return id;
}

void KitScene::removeEachFrame(eng::ListenerId id) {
  eng::engine().removeFrameListener(id);
  std::erase(frameListeners_, id);
}

eng::ListenerId KitScene::onPointer(std::function<void(const eng::MouseEvent&)> fn) {
  const eng::ListenerId id = eng::engine().onMouseMove(std::move(fn), groupPtr());
  pointerListeners_.push_back(id);
  return id;
}

eng::TweenId KitScene::tween(const eng::ObjectPtr& target, std::vector<eng::PropTarget> props,
                             eng::TweenOptions options) {
  auto& e = eng::engine();
  // Below 64 recorded ids the scan is skipped; from there on, each new tween first drops those
  // that have ended.
  if (tweens_.size() >= kPruneAt) std::erase_if(tweens_, [&](eng::TweenId id) { return !e.tweenRunning(id); });
  if (options.onComplete)
    options.onComplete = [alive = std::weak_ptr<bool>(alive_), complete = std::move(options.onComplete)] {
      if (alive.lock()) complete();
    };
  const eng::TweenId id = e.to(target, std::move(props), std::move(options));
  if (id) tweens_.push_back(id);
  return id;
}

void KitScene::playUntilCleanUp(const std::shared_ptr<eng::Sprite>& sprite) {
  sprite->play();
  sprites_.push_back(sprite);
}

void KitScene::ownLoop(const std::string& name, double factor) {
  playLoopingSFX(name, factor);
  // Starting the same loop again, say with another factor, records its name once, so cleanUp()
  // stops it once.
  if (std::find(loops_.begin(), loops_.end(), name) == loops_.end()) loops_.push_back(name);
}

void KitScene::atCleanUp(std::function<void()> stop) { stops_.push_back(std::move(stop)); }

}  // namespace wh::kit
