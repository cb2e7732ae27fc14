#pragma once
// Worker threads that decode picture files into texture pixels, so that the thread that draws
// only uploads them. Jobs run in the order they were asked for; one that is wanted at once and
// has not begun is decoded by the thread that waits for it, rather than behind the workers'
// larger jobs.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/pixels.h"

namespace eng::gl {

class DecodePool {
 public:
  struct Job {
    std::string path;
    // Premultiplied pixels once done; nothing when the file could not be decoded.
    std::optional<RgbaImage> pixels;
    bool started = false, done = false;  // under the pool's lock
  };

  explicit DecodePool(int threads);
  // Jobs not started yet are dropped; those under way are finished first.
  ~DecodePool();
  DecodePool(const DecodePool&) = delete;
  DecodePool& operator=(const DecodePool&) = delete;

  std::shared_ptr<Job> decode(std::string path);
  bool done(const Job& job) const;
  // Waits until the job is done, decoding it on the calling thread when no worker has begun it.
  void wait(const std::shared_ptr<Job>& job);

 private:
  void run();
  // Decodes a job taken off the line, with the lock held on entry and on return.
  void runJob(Job& job, std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<std::shared_ptr<Job>> line_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace eng::gl
