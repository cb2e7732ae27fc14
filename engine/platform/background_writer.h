#pragma once
// Writes files on a thread of its own, so that whoever asks for a write never waits on the disk.
// Each file is replaced as replaceFile does it: a new temporary file beside it, flushed to the
// disk and renamed over the old one, then the folder flushed; a kill at any moment leaves the old
// file or the new one, never a broken one.
//
// Writes run one at a time in the order they were asked for. A write asked for a file whose
// earlier write is still waiting its turn takes that write's place in the line with the newer
// content, so a file saved twice in quick succession is written once, with what was saved last;
// a file whose write is under way is written again after it. Every write that ran is reported
// (on the writer's thread) with the errno of its failure, 0 when it went well.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace eng {

class BackgroundWriter {
 public:
  // Called on the writer's thread after each write, in the order of the writes.
  using Done = std::function<void(const std::filesystem::path& path, int error)>;
  // How a file is replaced; replaceFile unless a test needs another.
  using Replace = std::function<bool(const std::filesystem::path&, std::string_view, int* error)>;

  explicit BackgroundWriter(Done done = {}, Replace replace = {});
  // Finishes every write asked for before it returns.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Takes the content and returns at once.
  void write(std::filesystem::path path, std::string contents);
  // Waits until every write asked for so far has been made (and reported).
  void flush();
  // The newest content asked for `path` that is not on the disk yet, if any.
  std::optional<std::string> pending(const std::filesystem::path& path) const;

 private:
  void run();

  Done done_;
  Replace replace_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, settled_;
  std::deque<std::filesystem::path> line_;               // the files waiting, in turn
  std::map<std::filesystem::path, std::string> waiting_;  // their newest content
  std::optional<std::pair<std::filesystem::path, std::string>> writing_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace eng
