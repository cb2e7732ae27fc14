#pragma once
// A screen of the game. The scene manager makes a fresh Scene from the scene table for every
// visit, asks it to build its display group in the 960 x 640 design space, and drops it when the
// next scene has replaced it. Everything a visit starts ends with its group: timers, tweens and
// listeners made through the helpers below are bound to the group.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "shell/input_lock.h"

namespace wh {

class Scene {
 public:
  // A lock the scene still holds goes back with it.
  virtual ~Scene() {
    for (const auto& watched : locks_)
      if (auto lock = watched.lock()) lock->release();
  }

  // Builds and returns the scene's group (the module's new()).
  std::shared_ptr<eng::Group> create() {
    group_ = std::make_shared<eng::Group>();
    build(*group_);
    return group_;
  }
  // Stops what the scene keeps running (listeners, loops, looping tweens); called by the scene
  // itself, or by the heads-up display, before a change of scene.
  virtual void cleanUp() {}
  // Offered by the post-office boxes close-up.
  virtual void closePostOfficeBoxes() {}
  // Whether a touch at this screen point belongs to the scene even where a heads-up button lies
  // over it (a scene whose own targets reach under the back button).
  virtual bool claimsTouchUnderButtons(double /*x*/, double /*y*/) const { return false; }
  // Offered by the journal pages.
  virtual void goToNextJournalPage(int /*page*/) {}
  virtual void goToPrevJournalPage(int /*page*/) {}

  // The scenes this one can lead to, by name (its ways out, the close-ups and talks it opens):
  // the scene table's check of the whole scene graph reads them.
  virtual std::vector<std::string> ways() const { return {}; }

  // Takes the input lock for a step of this scene. The step gives it back when it ends (or when
  // the last copy of the token goes, with the timer or tween that carried it); a lock still held
  // when the scene is destroyed goes back then.
  [[nodiscard]] SharedInputLock lockInput() {
    std::erase_if(locks_, [](const std::weak_ptr<InputLock>& l) { return l.expired(); });
    SharedInputLock lock = SharedInputLock::take();
    locks_.push_back(lock.watch());
    return lock;
  }

  eng::Group& group() { return *group_; }
  const std::shared_ptr<eng::Group>& groupPtr() const { return group_; }

 protected:
  virtual void build(eng::Group& group) = 0;

  // Timers, tweens and frame listeners that end with the scene's group.
  eng::TimerId after(double ms, std::function<void()> fn, int iterations = 1) {
    return eng::engine().timer(ms, std::move(fn), iterations, group_);
  }
  eng::ListenerId everyFrame(std::function<void(double)> fn) {
    return eng::engine().onFrame(std::move(fn), group_);
  }

 private:
  std::shared_ptr<eng::Group> group_;
  std::vector<std::weak_ptr<InputLock>> locks_;
};

using SceneRegistry = eng::ModuleRegistry<Scene>;
// The table of every scene of the game, filled at start-up.
SceneRegistry& scenes();
// The table of the inventory pop-ups ("inventorypop_N"); they follow the same protocol.
SceneRegistry& popUps();

}  // namespace wh
