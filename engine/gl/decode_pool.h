#pragma once
// Worker threads that make the pixels of pictures for the textures, so that the thread that draws
// only uploads them: a picture file's decoding is one kind of job, a generated picture's painting
// (a PixelMaker) the other. Jobs run in the order they were asked for; one that is wanted at once
// and no worker has begun is run by the thread that waits for it, rather than behind the workers'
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
    // Makes pixels ready for a texture (premultiplied); run once, then dropped, by the thread that
    // runs the job.
    PixelMaker make;
    // What it made, once done; nothing when it could not make them (a file that could not be
    // decoded, a maker that gave nothing or failed).
    std::optional<RgbaImage> pixels;
    bool started = false, done = false;  // under the pool's lock
  };

  explicit DecodePool(int threads);
  // Jobs not started yet are dropped; those under way are finished first.
  ~DecodePool();
  DecodePool(const DecodePool&) = delete;
  DecodePool& operator=(const DecodePool&) = delete;

  // Runs the maker on a worker; its pixels must be premultiplied already.
  std::shared_ptr<Job> make(PixelMaker maker);
  // Decodes the file on a worker into premultiplied pixels.
  std::shared_ptr<Job> decode(std::string path);
  bool done(const Job& job) const;
  // Waits until the job is done, running it on the calling thread when no worker has begun it.
  void wait(const std::shared_ptr<Job>& job);

 private:
  void run();
  // Runs a job taken off the line, with the lock held on entry and on return.
  void runJob(Job& job, std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<std::shared_ptr<Job>> line_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace eng::gl
