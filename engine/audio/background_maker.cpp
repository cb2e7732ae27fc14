#include "engine/audio/background_maker.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <utility>

namespace eng {

void BackgroundMaker::make(int id, Job job, bool first) {
  {
    std::lock_guard lock(mutex_);
    if (quit_) return;
    Waiting w{id, std::move(job)};
    if (first) {
      waiting_.push_front(std::move(w));
    } else {
      waiting_.push_back(std::move(w));
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

void BackgroundMaker::hurry(int id) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(waiting_.begin(), waiting_.end(), [id](const Waiting& w) { return w.id == id; });
  if (it == waiting_.end() || it == waiting_.begin()) return;
  Waiting w = std::move(*it);
  waiting_.erase(it);
  waiting_.push_front(std::move(w));
}

void BackgroundMaker::takeMade(std::vector<Made>& out) {
  std::lock_guard lock(mutex_);
  if (made_.empty()) return;
  std::move(made_.begin(), made_.end(), std::back_inserter(out));
  made_.clear();
}

bool BackgroundMaker::madeHere(int id) const {
  return std::any_of(made_.begin(), made_.end(), [id](const Made& m) { return m.id == id; });
}

bool BackgroundMaker::waitFor(int id, double ms) {
  // Spins rather than sleeps: the caller is a frame, and a thread put to sleep on a busy
  // machine may wake many milliseconds after its timeout.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
  for (int seen = -1;;) {
    if (const int finished = finished_.load(std::memory_order_acquire); finished != seen) {
      seen = finished;
      std::lock_guard lock(mutex_);
      if (madeHere(id)) return true;
    }
    if (std::chrono::steady_clock::now() >= end) return false;
  }
}

void BackgroundMaker::waitUntilIdle() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return waiting_.empty() && !busy_; });
}

void BackgroundMaker::stop() {
  std::vector<Made> dropped;
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    waiting_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  dropped.swap(made_);  // let go below, outside the lock
}

void BackgroundMaker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quit_ || !waiting_.empty(); });
    if (quit_) return;
    Waiting w = std::move(waiting_.front());
    waiting_.pop_front();
    busy_ = true;
    lock.unlock();
    Made made{w.id, {}};
    try {
      made.sound = w.job();
    } catch (...) {
      made.sound = {};  // a job that throws made a sound that plays nothing
    }
    w.job = nullptr;  // what the job holds is let go here, off the game's thread
    lock.lock();
    busy_ = false;
    if (!quit_) made_.push_back(std::move(made));  // else nobody takes it: let go here
    finished_.fetch_add(1, std::memory_order_release);
    done_.notify_all();
  }
}

}  // namespace eng
