#pragma once
// The base of every world scene. Whatever keeps running that a scene starts through these
// helpers (tweens, per-frame and pointer listeners, sprite loops, looping sounds it owns) is
// recorded, and cleanUp() stops all of it, so a scene cannot forget one. cleanUp() runs once;
// later calls do nothing.
//
// Timers are not cancelled by cleanUp(): a timed step runs to its end, and one that must not be
// cut short holds the input lock meanwhile, so no way out (which calls cleanUp() first) opens
// before it ends. A close-up may even hand over an item from its cleanUp(), relying on that. A
// scene's timers are bound to its group and end silently when the scene is discarded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "shell/scene.h"

namespace wh::kit {

class KitScene : public Scene {
 public:
  KitScene() = default;
  ~KitScene() override;

  void cleanUp() override;
  // False once cleanUp() has run: repeating animations test it before each step.
  bool running() const { return !cleanedUp_; }

  // A timer of the scene: it survives cleanUp() and ends with the scene's group.
  eng::TimerId later(double ms, std::function<void()> fn) { return after(ms, std::move(fn)); }
  // Holds the input lock for ms, then gives it back and runs fn; cleanUp() leaves it running. A
  // step still pending when the scene is discarded ends there, and its lock goes back.
  void holdInput(double ms, std::function<void()> fn);
  eng::ListenerId eachFrame(std::function<void(double)> fn);
  void removeEachFrame(eng::ListenerId id);
  eng::ListenerId onPointer(std::function<void(const eng::MouseEvent&)> fn);
  // A tween of the scene; its completion runs only while the scene exists (a tween that ends in
  // the frame whose scene change discards the scene does not call back into it).
  eng::TweenId tween(const eng::ObjectPtr& target, std::vector<eng::PropTarget> props,
                     eng::TweenOptions options = {});
  // A sprite that plays while the scene stands; cleanUp() pauses it.
  void playUntilCleanUp(const std::shared_ptr<eng::Sprite>& sprite);
  // A looping sound that belongs to this scene alone: started now, stopped by cleanUp().
  void ownLoop(const std::string& name, double factor);
  // Any further stop a scene needs.
  void atCleanUp(std::function<void()> stop);

 protected:
  // The scene's own part of cleanUp(), run before the recorded stops.
  virtual void cleanUpScene() {}

 private:
  void stopListenersAndTweens();
  bool cleanedUp_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // gone with the scene
  std::vector<eng::TimerId> holds_;
  std::vector<eng::ListenerId> frameListeners_, pointerListeners_;
  std::vector<eng::TweenId> tweens_;
  std::vector<std::weak_ptr<eng::Sprite>> sprites_;
  std::vector<std::string> loops_;
  std::vector<std::function<void()>> stops_;
};

}  // namespace wh::kit
