#pragma once
// The documents folder: where it is, and the few file operations the save files need.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// No file the documents folder holds comes near this size; a larger one is not read.
inline constexpr std::size_t kMaxDocumentBytes = 1 << 20;

// How reading a file went.
enum class ReadStatus {
  ok,          // the lines are the file's
  missing,     // no such file
  unreadable,  // it exists but cannot be read (`error` says why)
  damaged,     // not a regular file, too large, or no plain file name (`why` says which)
};

struct ReadResult {
  ReadStatus status = ReadStatus::missing;
  std::vector<std::string> lines;
  int error = 0;    // errno, when unreadable
  std::string why;  // a short explanation when not ok, for a report
};

// The size a PNG file's header gives, read without decoding the picture.
struct PictureHeader {
  ReadStatus status = ReadStatus::missing;  // damaged: not a regular file or not a PNG
  int width = 0, height = 0;
  int error = 0;
  std::string why;
};

// Replaces the file at `path` the way Documents::writeAtomically does, for files whose names the
// caller has checked. On failure, `error` (when given) receives the errno of the step that failed.
bool replaceFile(const std::filesystem::path& path, std::string_view contents, int* error = nullptr);

// A write past the process's file-size limit then fails like a full disk instead of killing the
// process with SIGXFSZ. Call once at start-up.
void ignoreFileSizeSignal();

// The XDG data folder plus "wrenhollow": $XDG_DATA_HOME when it is set, non-empty and
// absolute (a relative one is ignored, as the XDG rules say), else `home`/.local/share.
// Pass nullptr for an unset variable. Empty when neither gives an absolute folder.
std::filesystem::path xdgDocumentsFolder(const char* xdgDataHome, const char* home);

// The user's home: $HOME when set and non-empty, else the password database's entry.
std::filesystem::path homeFolder();

// Creates `folder` and any missing parents with mode 0700; true when it exists afterwards.
bool makePrivateFolder(const std::filesystem::path& folder);

class Documents {
 public:
  explicit Documents(std::filesystem::path folder) : folder_(std::move(folder)) {}
  const std::filesystem::path& folder() const { return folder_; }

  // The path of file `name` in the folder; nothing unless `name` is a plain file name (not
  // empty or ".", no "/" or "\", no "..", no NUL), so that a name read from a file cannot
  // reach outside the folder.
  std::optional<std::filesystem::path> pathOf(std::string_view name) const;

  // The file's lines without their line ends: "a\nb", "a\nb\n" and "a\r\nb\r\n" all give
  // {"a", "b"}. Only a regular file of at most kMaxDocumentBytes is read, and without blocking,
  // so a named pipe or a link to a device never stalls or floods the caller.
  ReadResult read(std::string_view name) const;
  // The width and height in a PNG's header, so that a caller can refuse a picture far larger
  // than it can be before decoding it. Read like read(): regular files only, without blocking.
  PictureHeader readPngHeader(std::string_view name) const;
  // The lines of read() when it went well; nothing otherwise.
  std::optional<std::vector<std::string>> readLines(std::string_view name) const;

  // Replaces the file's whole contents so that a crash or a full disk at any moment leaves
  // either the old file or the new one: the text goes to a new temporary file beside it
  // (".NAME.XXXXXX", created exclusively, so a link planted there is never followed), which is
  // flushed to the disk and renamed over the old one. False when anything failed; the old file
  // is then untouched, no temporary file is left, and `error` (when given) holds the errno.
  bool writeAtomically(std::string_view name, std::string_view contents, int* error = nullptr) const;

  // Removes what a write cut short left behind: regular files named ".NAME.XXXXXX" for one of
  // `names`, with six letters or digits. Nothing else is touched. Returns how many went.
  int removeLeftoverTemporaries(std::span<const std::string_view> names) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace eng
