/*
 * Runs the frame loop over vectors of timers, tweens and listeners, and routes touches through the
 * display tree. A step moves the clock, then hands control to input handlers, timers, tweens,
 * sprites, emitters, frame listeners and system updates, so later stages see what earlier ones
 * changed. Callbacks may call back into the engine and change these vectors, which is why several
 * loops walk a copy or look entries up again by id, and copy a function before calling it.
 * Bindings to display objects are weak, and ownerGone decides when one has ended.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <stdexcept>

namespace eng {

namespace {
Engine* g_current = nullptr;

// Used until a real text layout is installed: a rough estimate that keeps layouts stable.
class EstimatingShaper : public TextShaper {
 public:
  // Takes each character as half the font size wide and each line as 1.2 sizes high. "ab\ncdef" at
  // size 20 gives width 40 and height 48; with wrapWidth 30 it becomes 30 wide and three lines,
  // 72, high.
  ShapedText shape(const TextStyle& style, std::string_view utf8) override {
    size_t chars = 0, longest = 0, lines = 1;
    for (unsigned char c : utf8) {
      if (c == '\n') {
        longest = std::max(longest, chars);
        chars = 0;
        ++lines;
      } else if ((c & 0xC0) != 0x80) {
        // UTF-8 continuation bytes (10xxxxxx) are skipped, so a multi-byte character counts once.
        ++chars;
      }
    }
    longest = std::max(longest, chars);
    double w = double(longest) * style.size * 0.5;
    if (style.wrapWidth > 0 && w > style.wrapWidth) {
      // The widest line already counts as one, hence the -1. Only that line's wrapping is
      // estimated.
      lines += size_t(std::ceil(w / style.wrapWidth)) - 1;
      w = style.wrapWidth;
    }
    return {w, double(lines) * style.size * 1.2, nullptr};
  }
};
// Stands in while no renderer is installed.
class NoPictures : public Pictures {
 public:
  void preload(std::string_view) override {}
  bool saveSnapshot(Snapshot&, const std::string&, const std::optional<Rect>&) override {
    errno = ENOSYS;  // nothing is drawn, so there is nothing to write
    return false;
  }
  bool saveScreenshot(const std::string&) override { return false; }
};
}  // namespace

// Remembers the engine that was current, so a nested engine hands back to it. Nested engines must
// therefore be destroyed in reverse order of creation.
Engine::Engine(EngineConfig config)
    : config_(config), stage_(std::make_shared<Group>()), random_(config.seed) {
  previous_ = g_current;
  g_current = this;
}

Engine::~Engine() {
  // The tree and the callbacks go while this engine is still current, so code that their
  // destruction triggers can still call engine().
  stage_->removeSelf();
  timers_.clear();
  tweens_.clear();
  frameListeners_.clear();
  g_current = previous_;
}

Engine& Engine::current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

bool Engine::hasCurrent() { return g_current != nullptr; }

// An installed shaper is a raw pointer that the engine doesn't own, so it must outlive its use
// here. Setting null returns to the estimate, which is created on first need and then kept.
TextShaper& Engine::textShaper() {
  if (shaper_) return *shaper_;
  if (!fallbackShaper_) fallbackShaper_ = std::make_unique<EstimatingShaper>();
  return *fallbackShaper_;
}

Pictures& Engine::pictures() {
  if (pictures_) return *pictures_;
  if (!noPictures_) noPictures_ = std::make_unique<NoPictures>();
  return *noPictures_;
}

// An expired weak_ptr looks the same as one that never had an object, so hasOwner tells an ended
// binding from an unbound entry. An object that game code still holds counts as gone once
// destroyed.
bool Engine::ownerGone(const std::weak_ptr<DisplayObject>& w, bool hasOwner) {
  if (!hasOwner) return false;
  auto p = w.lock();
  return !p || p->destroyed();
}

void Engine::step(double dtMs) {
  now_ += dtMs;
  ++frames_;

  // Events may queue new events (a handler that injects a touch): take this frame's first.
  std::deque<TouchEvent> touches;
  touches.swap(pendingTouches_);
  std::deque<MouseEvent> moves;
  moves.swap(pendingMouse_);
  // Queued mouse moves go out before queued touches, whatever order they arrived in.
  for (const auto& m : moves) {
    mouse_ = {m.x, m.y};
    // Walks a copy, because a listener may add or remove listeners. One removed during the walk
    // still gets this event.
    auto listeners = mouseListeners_;
    for (auto& l : listeners) {
      if (!ownerGone(l.owner, l.hasOwner)) l.fn(m);
    }
  }
  for (const auto& t : touches) dispatchTouch(t);

  runTimers();
  runTweens();

  // A sprite that stopped playing leaves the list here and must be tracked again to advance.
  std::erase_if(sprites_, [](const std::weak_ptr<Sprite>& w) {
    auto s = w.lock();
    return !s || s->destroyed() || !s->isPlaying();
  });
  // The copy keeps the walk valid if an update makes another sprite register itself.
  for (auto& w : std::vector<std::weak_ptr<Sprite>>(sprites_)) {
    if (auto s = w.lock()) s->update(now_);
  }
  std::erase_if(emitters_, [](const std::weak_ptr<ParticleEmitter>& w) {
    auto e = w.lock();
    return !e || !e->active();
  });
  for (auto& w : std::vector<std::weak_ptr<ParticleEmitter>>(emitters_)) {
    if (auto e = w.lock()) e->update(dtMs);
  }

  std::erase_if(frameListeners_, [](const FrameListener& l) { return ownerGone(l.owner, l.hasOwner); });
  // A listener may remove itself or others while we run: iterate over ids.
  std::vector<ListenerId> ids;
  // A listener added during this pass has no id in the list, so it first runs on the next frame.
  for (const auto& l : frameListeners_) ids.push_back(l.id);
  for (ListenerId id : ids) {
    auto it = std::find_if(frameListeners_.begin(), frameListeners_.end(),
                           [&](const FrameListener& l) { return l.id == id; });
    if (it == frameListeners_.end() || ownerGone(it->owner, it->hasOwner)) continue;
    auto fn = it->fn;  // the listener may remove itself
    fn(now_);
  }

  for (auto& u : systemUpdates_) u(now_);
}

// ----- timers -----

TimerId Engine::timer(double ms, std::function<void()> fn, int iterations, const ObjectPtr& owner) {
  // Timers, tweens and listeners share one counter that starts at 1, so 0 can mean "no tween" in
  // what to() returns. A negative delay becomes 0, and a negative iteration count becomes 0, which
  // repeats without end.
  const TimerId id = nextId_++;
  timers_.push_back({id, now_ + std::max(0.0, ms), std::max(0.0, ms), std::max(0, iterations), frames_,
                     std::move(fn), owner, owner != nullptr});
  return id;
}

void Engine::cancelTimer(TimerId id) {
  std::erase_if(timers_, [&](const Timer& t) { return t.id == id; });
}

bool Engine::timerPending(TimerId id) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.id == id; });
}

void Engine::runTimers() {
  // The clock is a sum of fractions such as 16.666..., which can land just short of a round time.
  // The slack lets a 100 ms timer fire on the sixth frame rather than the seventh.
  constexpr double kSlack = 1e-6;
  std::erase_if(timers_, [](const Timer& t) { return ownerGone(t.owner, t.hasOwner); });
  std::vector<std::pair<double, TimerId>> due;
  for (const auto& t : timers_) {
    if (t.createdFrame < frames_ && t.due <= now_ + kSlack) due.push_back({t.due, t.id});
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // The due list holds ids because a callback may cancel or create timers, which would invalidate
  // iterators into timers_.
  for (const auto& entry : due) {
    const TimerId id = entry.second;
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.id == id; });
    if (it == timers_.end() || ownerGone(it->owner, it->hasOwner)) continue;  // cancelled meanwhile
    auto fn = it->fn;
    if (it->remaining == 1) {
      // Erased before the call, so timerPending is already false inside the callback; the copy in
      // fn keeps the function alive.
      timers_.erase(it);
    } else {
      // An endless timer stays at 0. A 10 ms repeat made at time 0 is due at 10, 20 and 30 but
      // fires at about 16.7, 33.3 and 50, so it falls behind rather than firing twice in a frame.
      if (it->remaining > 1) --it->remaining;
      // A repeating timer keeps its own schedule and fires at most once a frame.
      it->due += it->period;
      it->createdFrame = frames_;
    }
    fn();
  }
}

// ----- tweens -----

TweenId Engine::to(const ObjectPtr& target, std::vector<PropTarget> props, TweenOptions opts) {
  // No tween is made for a null or destroyed target, so onComplete never runs.
  if (!target || target->destroyed()) return 0;
  Tween t;
  t.id = nextId_++;
  t.target = target;
  t.hasTarget = true;
  t.props = std::move(props);
  t.created = now_;
  t.delay = std::max(0.0, opts.delay);
  t.time = std::max(0.0, opts.time);
  t.easing = opts.easing ? opts.easing : ease::linear;
  t.onComplete = std::move(opts.onComplete);
  // Without a delay the start values are the ones of this moment; with one, those at its end.
  if (t.delay == 0) startTween(t);
  tweens_.push_back(std::move(t));
  return tweens_.back().id;
}

// The given values are written at once, even when a delay is set. With alpha at 1, from alpha 0
// sets 0 now and tweens to 1. Properties the object lacks are left out.
TweenId Engine::from(const ObjectPtr& target, std::vector<PropTarget> props, TweenOptions opts) {
  if (!target || target->destroyed()) return 0;
  std::vector<PropTarget> back;
  for (const auto& p : props) {
    if (double* v = target->property(p.prop)) {
      back.push_back({p.prop, *v});
      *v = p.value;
    }
  }
  return to(target, std::move(back), std::move(opts));
}

TweenId Engine::tweenValue(double from, double to, std::function<void(double)> set,
                           TweenOptions opts, const ObjectPtr& owner) {
  Tween t;
  t.id = nextId_++;
  t.target = owner;
  t.hasTarget = owner != nullptr;
  t.setter = std::move(set);
  t.fromValue = from;
  t.toValue = to;
  t.created = now_;
  t.delay = std::max(0.0, opts.delay);
  t.time = std::max(0.0, opts.time);
  t.easing = opts.easing ? opts.easing : ease::linear;
  t.onComplete = std::move(opts.onComplete);
  // The start value is already known, so there is nothing to read from a target. The setter is
  // first called when runTweens reaches the tween after its delay, not here.
  t.started = true;
  tweens_.push_back(std::move(t));
  return tweens_.back().id;
}

void Engine::startTween(Tween& t) {
  t.started = true;
  if (t.setter) return;
  auto obj = t.target.lock();
  t.starts.clear();
  for (const auto& p : t.props) {
    double* v = obj ? obj->property(p.prop) : nullptr;
    // Keeps starts parallel to props. A property that is missing now, such as one of an unset
    // mask, starts at its end value, so it holds still there if it appears during the tween.
    t.starts.push_back(v ? *v : p.value);
  }
}

void Engine::cancelTween(TweenId id) {
  std::erase_if(tweens_, [&](const Tween& t) { return t.id == id; });
  // The function is blanked rather than the entry erased, because runTweens may be walking
  // completing_ by index.
  for (auto& c : completing_)
    if (c.id == id) c.fn = nullptr;
}

// Also ends value tweens owned by the object and drops tweens whose target has expired.
// Completions already waiting in completing_ are untouched.
void Engine::cancelTweens(const DisplayObject& target) {
  std::erase_if(tweens_, [&](const Tween& t) {
    auto p = t.target.lock();
    return t.hasTarget && (!p || p.get() == &target);
  });
}

bool Engine::tweenRunning(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == id; });
}

// A value tween counts too when this object is its owner.
bool Engine::hasTweens(const DisplayObject& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) {
    auto p = t.target.lock();
    return t.hasTarget && p.get() == &target && !p->destroyed();
  });
}

// Works in three passes: advance the tweens, take the finished ones out of the list, then run
// their completions. A tween started by a setter or a completion first advances on the next frame.
void Engine::runTweens() {
  std::vector<TweenId> finished;
  // A value tween's setter may start new tweens: walk by index over the tweens of this moment.
  const size_t count = tweens_.size();
  for (size_t n = 0; n < count; ++n) {
    Tween& t = tweens_[n];
    if (ownerGone(t.target, t.hasTarget)) continue;
    const double elapsed = now_ - t.created;
    if (elapsed + 1e-9 < t.delay) continue;
    if (!t.started) startTween(t);
    const double run = elapsed - t.delay;
    // A zero time counts as done at once, which also keeps run / t.time from dividing by zero. For
    // a 500 ms linear tween with a 100 ms delay, 350 ms after creation gives run 250 and k 0.5, so
    // X from 10 to 30 stands at 20.
    const bool done = t.time <= 0 || run + 1e-9 >= t.time;
    const double k = done ? 1.0 : t.easing(run / t.time);
    if (t.setter) {
      // The id is copied because t may dangle once the setter has made the vector grow.
      const TweenId id = t.id;
      auto set = t.setter;  // the setter may start tweens, which moves this one
      set(done ? t.toValue : t.fromValue + (t.toValue - t.fromValue) * k);
      if (done) finished.push_back(id);
      continue;
    } else if (auto obj = t.target.lock()) {
      for (size_t i = 0; i < t.props.size(); ++i) {
        double* v = obj->property(t.props[i].prop);
        // A property that vanished, such as one of a cleared mask, is skipped while the tween runs
        // on and still completes.
        if (!v) continue;
        // Land exactly on the end value.
        *v = done ? t.props[i].value : t.starts[i] + (t.props[i].value - t.starts[i]) * k;
      }
    }
    if (done) finished.push_back(t.id);
  }
  // Drop tweens whose target went away, then complete the finished ones in creation order.
  std::erase_if(tweens_, [](const Tween& t) { return ownerGone(t.target, t.hasTarget); });
  completing_.clear();
  for (TweenId id : finished) {
    auto it = std::find_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == id; });
    if (it == tweens_.end()) continue;
    // Every finished tween leaves tweens_ before the first completion runs, so tweenRunning is
    // false for it in there. Holding the functions in completing_ lets cancelTween still reach the
    // later ones.
    if (it->onComplete) completing_.push_back({id, std::move(it->onComplete)});
    tweens_.erase(it);
  }
  for (size_t i = 0; i < completing_.size(); ++i) {
    // Moved to a local, so the function stays intact while it runs even if it cancels its own id.
    auto fn = std::move(completing_[i].fn);
    completing_[i].fn = nullptr;
    if (fn) fn();
  }
  completing_.clear();
}

// ----- listeners -----

ListenerId Engine::onFrame(std::function<void(double)> fn, const ObjectPtr& owner) {
  const ListenerId id = nextId_++;
  frameListeners_.push_back({id, std::move(fn), owner, owner != nullptr});
  return id;
}

void Engine::removeFrameListener(ListenerId id) {
  std::erase_if(frameListeners_, [&](const FrameListener& l) { return l.id == id; });
}

void Engine::trackSprite(const std::shared_ptr<Sprite>& s) {
  for (const auto& w : sprites_)
    if (w.lock() == s) return;
  sprites_.push_back(s);
}

// A second entry would advance the emitter by dtMs twice in a frame, so duplicates are refused.
void Engine::trackEmitter(const std::shared_ptr<ParticleEmitter>& e) {
  for (const auto& w : emitters_)
    if (w.lock() == e) return;
  emitters_.push_back(e);
}

ListenerId Engine::onScreenTouch(TouchHandler fn) {
  const ListenerId id = nextId_++;
  screenTouch_.emplace_back(id, std::move(fn));
  return id;
}

void Engine::removeScreenTouch(ListenerId id) {
  std::erase_if(screenTouch_, [&](const auto& p) { return p.first == id; });
}

ListenerId Engine::onMouseMove(std::function<void(const MouseEvent&)> fn, const ObjectPtr& owner) {
  const ListenerId id = nextId_++;
  mouseListeners_.push_back({id, std::move(fn), owner, owner != nullptr});
  return id;
}

void Engine::removeMouseMove(ListenerId id) {
  std::erase_if(mouseListeners_, [&](const MouseListener& l) { return l.id == id; });
}

// ----- touch -----

bool Engine::touchable(const DisplayObject& obj) {
  if (obj.destroyed()) return false;
  if (!obj.isHitTestable && (!obj.isVisible || obj.alpha <= 0)) return false;
  for (const Group* p = obj.parent(); p; p = p->parent()) {
    if (!p->isHitTestable && (!p->isVisible || p->alpha <= 0)) return false;
  }
  return true;
}

// Visits children from last to first, so the topmost comes first in out. A hit object without a
// handler still sets any: a group with a handler around a plain picture is listed alone when the
// picture is hit.
void Engine::collectHits(const ObjectPtr& obj, Point p, std::vector<ObjectPtr>& out, bool& any) const {
  if (!obj->isHitTestable && (!obj->isVisible || obj->alpha <= 0)) return;
  if (obj->kind() == Kind::Group) {
    auto* g = static_cast<Group*>(obj.get());
    bool childHit = false;
    const auto children = g->children();  // a handler can't change it here, but be safe
    for (auto it = children.rbegin(); it != children.rend(); ++it) collectHits(*it, p, out, childHit);
    // A group answers after its children, when one of them was hit.
    if (childHit) {
      any = true;
      if (obj->onTouch) out.push_back(obj);
    }
    return;
  }
  Point local;
  // An object scaled to zero has no usable local point and can't be hit.
  if (!obj->contentToLocal(p, local) || !obj->hitsLocal(local)) return;
  any = true;
  if (obj->onTouch) out.push_back(obj);
}

std::vector<ObjectPtr> Engine::hitTest(Point p) const {
  std::vector<ObjectPtr> out;
  bool any = false;
  collectHits(stage_, p, out, any);
  return out;
}

// The focus is kept per touch id, so fingers can drag different objects at once.
void Engine::setFocus(const ObjectPtr& obj, int touchId) {
  if (obj)
    focus_[touchId] = obj;
  else
    focus_.erase(touchId);
}

bool Engine::dispatchTouch(const TouchEvent& e) {
  const bool last = e.phase == Phase::Ended || e.phase == Phase::Cancelled;
  if (auto it = focus_.find(e.id); it != focus_.end()) {
    auto obj = it->second.lock();
    // Released before the handler runs, so a focus that the handler sets for this id is not erased
    // afterwards.
    if (last) focus_.erase(it);
    if (obj && !obj->destroyed() && obj->onTouch) {
      auto handler = obj->onTouch;
      // The handler's result is ignored, because a focused touch counts as claimed either way.
      handler(e);
      return true;
    }
    if (obj) return true;  // the focused object went away: the rest of the drag goes nowhere
  }
  for (const auto& obj : hitTest({e.x, e.y})) {
    if (obj->destroyed() || !obj->onTouch) continue;  // an earlier handler destroyed it
    auto handler = obj->onTouch;  // keep the handler alive while it runs
    if (handler(e)) return true;
  }
  auto listeners = screenTouch_;
  bool claimed = false;
  // Calling fn before testing claimed makes every listener run, even after one has claimed the
  // touch.
  for (auto& [id, fn] : listeners) claimed = fn(e) || claimed;
  return claimed;
}

}  // namespace eng
