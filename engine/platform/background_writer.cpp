/*
 * Hands file writes to one worker thread through a queue of paths and a map of their newest
 * contents. The worker moves an entry into writing_, releases the mutex for the disk work and the
 * report, then clears it. The mutex guards all of that state, so callers can queue, look up or
 * wait while a write runs.
 */
#include "engine/platform/background_writer.h"

#include <cerrno>

#include "engine/platform/documents.h"

namespace eng {

BackgroundWriter::BackgroundWriter(Done done, Replace replace)
    : done_(std::move(done)),
      replace_(replace ? std::move(replace)
                       : Replace([](const std::filesystem::path& p, std::string_view c, int* e) {
                           return replaceFile(p, c, e);
                         })),
      thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    // Set under the mutex, so the worker cannot miss it between testing its condition and going to
    // sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void BackgroundWriter::write(std::filesystem::path path, std::string contents) {
  {
    std::lock_guard lock(mutex_);
    // The key is copied, leaving path free to move into the line. Saving A, B, then A again keeps
    // the line at A, B, with A's newer content.
    auto [it, fresh] = waiting_.try_emplace(path);
    it->second = std::move(contents);
    if (fresh) line_.push_back(std::move(path));
  }
  wake_.notify_one();
}

void BackgroundWriter::flush() {
  std::unique_lock lock(mutex_);
  // writing_ is cleared only after done_ returns, so calling this from done_ would wait forever.
  settled_.wait(lock, [this] { return line_.empty() && !writing_; });
}

std::optional<std::string> BackgroundWriter::pending(const std::filesystem::path& path) const {
  std::lock_guard lock(mutex_);
  // Waiting content is newer than what is being written, so it is looked up first.
  if (auto it = waiting_.find(path); it != waiting_.end()) return it->second;
  if (writing_ && writing_->first == path) return writing_->second;
  return std::nullopt;
}

void BackgroundWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !line_.empty(); });
    // Stopping still writes what is waiting: nothing asked for is lost.
    if (line_.empty()) return;
    std::filesystem::path path = std::move(line_.front());
    line_.pop_front();
    auto node = waiting_.extract(path);
    writing_.emplace(std::move(path), std::move(node.mapped()));
    lock.unlock();
    // Only this thread changes writing_ while it is set; pending() merely reads it.
    int error = 0;
    // A failure that gives no errno is reported as EIO, because 0 means success.
    if (!replace_(writing_->first, writing_->second, &error) && error == 0) error = EIO;
    if (done_) done_(writing_->first, error);
    lock.lock();
    writing_.reset();
    if (line_.empty()) settled_.notify_all();
  }
}

}  // namespace eng
