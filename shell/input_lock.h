#pragma once
// The one input lock that serialises all interaction. Whoever starts a timed step that must not
// be interrupted takes a token, and input is free again (`busy` is 0) once every token has been
// given back. A token gives the lock back exactly once: when release() is called, when it is
// destroyed, or (shared) when its last copy goes. So a step whose owner is discarded midway, a
// timer that is cancelled or a tween whose target is destroyed cannot leave input locked.
//
// The counter itself belongs to the scene manager; everything else only reads it as `busy`.
#include <functional>
#include <memory>

namespace wh {

// The input lock counter: 0 while input is free.
extern const int& busy;

class InputLock {
 public:
  // A token that holds nothing.
  InputLock() = default;
  // Raises the lock; it stays raised until the token is released or destroyed.
  [[nodiscard]] static InputLock take();

  InputLock(InputLock&& other) noexcept;
  InputLock& operator=(InputLock&& other) noexcept;  // gives back what this token held first
  InputLock(const InputLock&) = delete;
  InputLock& operator=(const InputLock&) = delete;
  ~InputLock() { release(); }

  // Gives the lock back; later calls do nothing.
  void release();
  bool held() const { return held_; }

 private:
  unsigned generation_ = 0;  // a token from before resetInputLock() gives nothing back
  bool held_ = false;
};

// A token that closures can carry (they must be copyable): every copy shares the one token, any
// of them may release it, and it is given back at the latest when the last copy goes.
class SharedInputLock {
 public:
  SharedInputLock() = default;
  explicit SharedInputLock(InputLock lock) : lock_(std::make_shared<InputLock>(std::move(lock))) {}
  [[nodiscard]] static SharedInputLock take() { return SharedInputLock(InputLock::take()); }

  void release() const {
    if (lock_) lock_->release();
  }
  bool held() const { return lock_ && lock_->held(); }
  // Watches the token without keeping it: a scene gives back the locks it watches when it goes.
  std::weak_ptr<InputLock> watch() const { return lock_; }

 private:
  std::shared_ptr<InputLock> lock_;
};

// The `done` of a timed step: gives the lock back when called.
inline std::function<void()> releaser(SharedInputLock lock) {
  return [lock = std::move(lock)] { lock.release(); };
}

// A fresh start: the lock is free, and the tokens taken before it give nothing back.
void resetInputLock();

}  // namespace wh
