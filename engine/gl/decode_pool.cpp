#include "engine/gl/decode_pool.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/gl/image_io.h"

namespace eng::gl {

namespace {
// Buffers below the allocator's mapping threshold are freed cheaply; larger ones up to a
// background's size or two are kept, two at most, so that what is kept stays small beside the
// pictures themselves.
constexpr size_t kRecycleFrom = size_t(256) << 10;
constexpr size_t kRecycleUpTo = size_t(8) << 20;
constexpr size_t kRecycleKept = 2;
}  // namespace

DecodePool::DecodePool(int threads) {
  for (int i = 0; i < std::max(1, threads); ++i)
    threads_.emplace_back([this] {
      run();
      // SDL frees what it keeps for a thread (the error message of a picture that failed to
      // decode) only for threads it started itself.
      SDL_TLSCleanup();
    });
}

DecodePool::~DecodePool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    line_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

std::shared_ptr<DecodePool::Job> DecodePool::make(PixelMaker maker) {
  auto job = std::make_shared<Job>();
  job->make = std::move(maker);
  {
    std::lock_guard lock(mutex_);
    line_.push_back(job);
  }
  wake_.notify_one();
  return job;
}

std::shared_ptr<DecodePool::Job> DecodePool::decode(std::string path) {
  return make([this, path = std::move(path)] {
    return decodeForTexture(path, [this](size_t bytes) { return storage(bytes); });
  });
}

void DecodePool::recycle(std::vector<uint8_t>&& buffer) {
  if (buffer.capacity() < kRecycleFrom) return;  // small: freed cheaply here
  std::vector<uint8_t> dropped;
  if (buffer.capacity() > kRecycleUpTo) {
    dropped = std::move(buffer);
  } else {
    std::lock_guard lock(buffersMutex_);
    buffers_.push_back(std::move(buffer));
    if (buffers_.size() > kRecycleKept) {
      auto smallest = std::min_element(buffers_.begin(), buffers_.end(),
                                       [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
      dropped = std::move(*smallest);
      buffers_.erase(smallest);
    }
  }
  // Unmapping a large buffer's pages takes the drawing thread about a millisecond: a worker frees
  // it, as its job's maker goes.
  if (dropped.capacity() > 0)
    make([dropped = std::move(dropped)]() -> std::optional<RgbaImage> { return std::nullopt; });
}

size_t DecodePool::recycled() const {
  std::lock_guard lock(buffersMutex_);
  return buffers_.size();
}

std::vector<uint8_t> DecodePool::storage(size_t bytes) {
  {
    std::lock_guard lock(buffersMutex_);
    auto best = buffers_.end();
    for (auto it = buffers_.begin(); it != buffers_.end(); ++it)
      if (it->capacity() >= bytes && (best == buffers_.end() || it->capacity() < best->capacity())) best = it;
    if (best != buffers_.end()) {
      std::vector<uint8_t> kept = std::move(*best);
      buffers_.erase(best);
      return kept;
    }
  }
  return std::vector<uint8_t>(bytes);
}

bool DecodePool::done(const Job& job) const {
  std::lock_guard lock(mutex_);
  return job.done;
}

void DecodePool::wait(const std::shared_ptr<Job>& job) {
  std::unique_lock lock(mutex_);
  if (job->done) return;
  if (!job->started) {
    // Off the line, it is this thread's alone, as a started job is its worker's.
    if (auto it = std::find(line_.begin(), line_.end(), job); it != line_.end()) line_.erase(it);
    runJob(*job, lock);
    return;
  }
  finished_.wait(lock, [&] { return job->done; });
}

void DecodePool::runJob(Job& job, std::unique_lock<std::mutex>& lock) {
  job.started = true;
  lock.unlock();
  // Only this thread touches the job's maker and pixels until `done` is set.
  std::optional<RgbaImage> pixels;
  try {
    if (job.make) pixels = job.make();
  } catch (const std::exception& e) {
    // On a worker an escaping exception would end the program: the picture is missing instead.
    std::fprintf(stderr, "renderer: a picture could not be made: %s\n", e.what());
    pixels.reset();
  }
  job.make = nullptr;  // what it held goes now, not with the last owner of the job
  lock.lock();
  job.pixels = std::move(pixels);
  job.done = true;
}

void DecodePool::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !line_.empty(); });
    if (stopping_) return;
    std::shared_ptr<Job> job = std::move(line_.front());
    line_.pop_front();
    runJob(*job, lock);
    finished_.notify_all();
  }
}

}  // namespace eng::gl
