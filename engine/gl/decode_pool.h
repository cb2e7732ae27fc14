#pragma once
// Worker threads that make the pixels of pictures for the textures, so that the thread that draws
// only uploads them: a picture file's decoding is one kind of job, a generated picture's painting
// (a PixelMaker) the other. Jobs run in the order they were asked for; one that is wanted at once
// and no worker has begun is run by the thread that waits for it, rather than behind the workers'
// larger jobs.
#include <condition_variable>
#include <cstdint>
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
  // Keeps the buffer of pixels that have been uploaded, when it is large, for a later decoding
  // to decode into: freeing it would cost the drawing thread about a millisecond for a
  // 1440 x 726 picture (its pages unmapped), and a decoding into it does not fault fresh pages
  // in. Two are kept, the largest up to a few backgrounds' size; a large one not kept is freed on a
  // worker.
  void recycle(std::vector<uint8_t>&& buffer);
  // Buffers kept (tests).
  size_t recycled() const;
  // Waits until the job is done, running it on the calling thread when no worker has begun it.
  void wait(const std::shared_ptr<Job>& job);

 private:
  void run();
  // Runs a job taken off the line, with the lock held on entry and on return.
  void runJob(Job& job, std::unique_lock<std::mutex>& lock);

  // A kept buffer that holds `bytes` (the smallest such), else a new one.
  std::vector<uint8_t> storage(size_t bytes);

  mutable std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<std::shared_ptr<Job>> line_;
  bool stopping_ = false;
  mutable std::mutex buffersMutex_;
  std::vector<std::vector<uint8_t>> buffers_;
  std::vector<std::thread> threads_;
};

}  // namespace eng::gl
