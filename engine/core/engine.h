#pragma once
// The engine: the stage, the frame clock and everything that runs on it (timers, tweens, frame
// listeners, sprites), touch and mouse dispatch, the random source and the assets.
//
// One frame, in this order:
//   1. the clock advances (1000/60 ms on a regular frame);
//   2. touch and mouse events that arrived since the last frame are dispatched;
//   3. timers due by now fire, earliest due first (ties in creation order); a timer created during
//      a frame never fires in that same frame, so a 0 ms timer fires on the next one;
//   4. tweens advance in creation order, then the completions of those that ended run, in
//      creation order; where tweens share a property, the one created later writes last and wins;
//   5. sprites advance, then particle emitters;
//   6. frame listeners run in registration order;
//   7. the backends' system updates run (audio fades and completions).
// A tween, timer or listener bound to a display object ends silently when the object is
// destroyed: its completion does not run. That rule holds everywhere.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/display.h"
#include "engine/core/easing.h"
#include "engine/core/particles.h"
#include "engine/core/pictures.h"
#include "engine/core/random.h"
#include "engine/core/text_shaper.h"

namespace eng {

class Audio;

using TimerId = uint64_t;
using TweenId = uint64_t;
using ListenerId = uint64_t;

struct TweenOptions {
  double time = 500;
  double delay = 0;
  Easing easing = ease::linear;
  std::function<void()> onComplete;
};

struct PropTarget {
  Prop prop;
  double value;
};

struct MouseEvent {
  double x = 0, y = 0;  // screen coordinates
};

struct EngineConfig {
  int screenWidth = 1136;
  int screenHeight = 726;
  uint64_t seed = 1;
};

class Engine {
 public:
  static constexpr double kFrameMs = 1000.0 / 60.0;

  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that the object-building functions and the game use. One at a time per process.
  static Engine& current();
  static bool hasCurrent();

  Group& stage() { return *stage_; }
  const std::shared_ptr<Group>& stagePtr() const { return stage_; }
  int screenWidth() const { return config_.screenWidth; }
  int screenHeight() const { return config_.screenHeight; }
  double now() const { return now_; }
  uint64_t frameCount() const { return frames_; }

  // Runs one frame of dtMs (see the order above).
  void step(double dtMs = kFrameMs);

  // ----- timers -----
  // Calls fn after ms; iterations 0 repeats until cancelled. With an owner the timer ends when
  // the owner is destroyed.
  TimerId timer(double ms, std::function<void()> fn, int iterations = 1,
                const ObjectPtr& owner = nullptr);
  void cancelTimer(TimerId id);
  bool timerPending(TimerId id) const;

  // ----- tweens -----
  TweenId to(const ObjectPtr& target, std::vector<PropTarget> props, TweenOptions opts = {});
  // Sets the properties to the given values now and tweens back to the current ones.
  TweenId from(const ObjectPtr& target, std::vector<PropTarget> props, TweenOptions opts = {});
  // Tweens a value that is not a display property (a volume, a counter): calls set with each
  // value from `from` to `to`.
  TweenId tweenValue(double from, double to, std::function<void(double)> set,
                     TweenOptions opts = {}, const ObjectPtr& owner = nullptr);
  void cancelTween(TweenId id);
  void cancelTweens(const DisplayObject& target);
  bool tweenRunning(TweenId id) const;
  // Whether a tween that moves this object runs or waits for its delay.
  bool hasTweens(const DisplayObject& target) const;
  size_t tweenCount() const { return tweens_.size(); }

  // ----- per-frame listeners -----
  ListenerId onFrame(std::function<void(double nowMs)> fn, const ObjectPtr& owner = nullptr);
  void removeFrameListener(ListenerId id);
  size_t frameListenerCount() const { return frameListeners_.size(); }
  size_t timerCount() const { return timers_.size(); }

  // ----- sprites (they register themselves while playing) -----
  void trackSprite(const std::shared_ptr<Sprite>& s);
  // ----- particle emitters (they register themselves when started) -----
  void trackEmitter(const std::shared_ptr<ParticleEmitter>& e);

  // ----- input -----
  // Queues a touch for the next frame (backends call these).
  void queueTouch(const TouchEvent& e) { pendingTouches_.push_back(e); }
  void queueMouseMove(const MouseEvent& e) { pendingMouse_.push_back(e); }
  // Dispatches at once: focus first, else the objects under the point topmost first, else the
  // screen listeners. Returns whether someone claimed it.
  bool dispatchTouch(const TouchEvent& e);
  // Sends the later phases of touch `id` to obj only (null releases the focus).
  void setFocus(const ObjectPtr& obj, int touchId = 0);
  // Listeners for touches nobody claimed; removable by id.
  ListenerId onScreenTouch(TouchHandler fn);
  void removeScreenTouch(ListenerId id);
  ListenerId onMouseMove(std::function<void(const MouseEvent&)> fn, const ObjectPtr& owner = nullptr);
  void removeMouseMove(ListenerId id);
  Point mousePosition() const { return mouse_; }
  // The objects that would receive a touch at a screen point, topmost first.
  std::vector<ObjectPtr> hitTest(Point p) const;
  // Whether the object and its ancestors let touches reach it.
  static bool touchable(const DisplayObject& obj);

  // ----- services -----
  Random& random() { return random_; }
  Assets& assets() { return assets_; }
  void setTextShaper(TextShaper* s) { shaper_ = s; }
  TextShaper& textShaper();
  // The renderer's picture services; a stand-in that preloads nothing and saves nothing when no
  // renderer is installed.
  void setPictures(Pictures* p) { pictures_ = p; }
  Pictures& pictures();
  bool hasPictures() const { return pictures_ != nullptr; }
  void setAudio(Audio* a) { audio_ = a; }
  Audio* audio() const { return audio_; }
  // Work the backends run at the end of every frame (audio fades and completions).
  void addSystemUpdate(std::function<void(double nowMs)> fn) { systemUpdates_.push_back(std::move(fn)); }

 private:
  struct Timer {
    TimerId id;
    double due, period;
    int remaining;  // 0: without end
    uint64_t createdFrame;
    std::function<void()> fn;
    std::weak_ptr<DisplayObject> owner;
    bool hasOwner;
  };
  struct Tween {
    TweenId id;
    std::weak_ptr<DisplayObject> target;
    bool hasTarget;
    std::vector<PropTarget> props;
    std::vector<double> starts;
    std::function<void(double)> setter;  // value tweens
    double fromValue = 0, toValue = 0;
    double created, delay, time;
    Easing easing;
    bool started = false;
    std::function<void()> onComplete;
  };
  struct FrameListener {
    ListenerId id;
    std::function<void(double)> fn;
    std::weak_ptr<DisplayObject> owner;
    bool hasOwner;
  };
  struct MouseListener {
    ListenerId id;
    std::function<void(const MouseEvent&)> fn;
    std::weak_ptr<DisplayObject> owner;
    bool hasOwner;
  };

  static bool ownerGone(const std::weak_ptr<DisplayObject>& w, bool hasOwner);
  void runTimers();
  void runTweens();
  void startTween(Tween& t);
  void collectHits(const ObjectPtr& obj, Point p, std::vector<ObjectPtr>& out, bool& any) const;

  EngineConfig config_;
  std::shared_ptr<Group> stage_;
  double now_ = 0;
  uint64_t frames_ = 0;
  uint64_t nextId_ = 1;
  std::vector<Timer> timers_;
  std::vector<Tween> tweens_;
  // The completions of the tweens that finished on this frame, while they run: a completion
  // that cancels another tween of that frame by its handle (its owner, a scene, going away)
  // keeps that tween's completion from running. A target that merely goes away does not.
  struct Completion {
    TweenId id;
    std::function<void()> fn;
  };
  std::vector<Completion> completing_;
  std::vector<FrameListener> frameListeners_;
  std::vector<std::weak_ptr<Sprite>> sprites_;
  std::vector<std::weak_ptr<ParticleEmitter>> emitters_;
  std::deque<TouchEvent> pendingTouches_;
  std::deque<MouseEvent> pendingMouse_;
  std::map<int, std::weak_ptr<DisplayObject>> focus_;
  std::vector<std::pair<ListenerId, TouchHandler>> screenTouch_;
  std::vector<MouseListener> mouseListeners_;
  Point mouse_;
  Random random_;
  Assets assets_;
  TextShaper* shaper_ = nullptr;
  std::unique_ptr<TextShaper> fallbackShaper_;
  Pictures* pictures_ = nullptr;
  std::unique_ptr<Pictures> noPictures_;
  Audio* audio_ = nullptr;
  std::vector<std::function<void(double)>> systemUpdates_;
  Engine* previous_ = nullptr;
};

// Convenience for game code: the current engine.
inline Engine& engine() { return Engine::current(); }

}  // namespace eng
