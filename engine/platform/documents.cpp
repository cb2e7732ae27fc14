#include "engine/platform/documents.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

constexpr const char* kGameFolder = "wrenhollow";
constexpr mode_t kPrivate = 0700;

bool isAbsolute(const char* path) { return path && path[0] == '/'; }

// On failure errno says why (ENOSPC for a write that stored nothing).
bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool isTemporarySuffix(std::string_view s) {
  if (s.size() != 6) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// Splits at "\n", taking the "\r"s before a line end as part of it (a file copied in text mode,
// once or more, or saved by a Windows editor); a last line without a newline still counts. No
// value ends in a CR, so a save writes back what was read.
std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

ReadResult failed(ReadStatus status, int error, std::string why) {
  ReadResult r;
  r.status = status;
  r.error = error;
  r.why = std::move(why);
  return r;
}

ReadResult damaged(std::string why) { return failed(ReadStatus::damaged, 0, std::move(why)); }

ReadResult unreadable(int error) { return failed(ReadStatus::unreadable, error, std::strerror(error)); }

std::string tooLarge() { return "larger than " + std::to_string(kMaxDocumentBytes) + " bytes"; }

// Makes a rename inside `folder` durable.
bool syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

std::filesystem::path xdgDocumentsFolder(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && *xdgDataHome && isAbsolute(xdgDataHome)) {
    return std::filesystem::path(xdgDataHome) / kGameFolder;
  }
  if (!isAbsolute(home)) return {};
  return std::filesystem::path(home) / ".local" / "share" / kGameFolder;
}

std::filesystem::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

bool makePrivateFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  std::filesystem::path partial;
  for (const std::filesystem::path& part : folder) {
    partial /= part;
    if (::mkdir(partial.c_str(), kPrivate) != 0 && errno != EEXIST) return false;
  }
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec);
}

std::optional<std::filesystem::path> Documents::pathOf(std::string_view name) const {
  if (name.empty() || name == "." ||
      name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos ||
      name.find("..") != std::string_view::npos) {
    return std::nullopt;
  }
  return folder_ / name;
}

namespace {

// Opens a regular file for reading without blocking. Looked at before opening, so that opening
// has no effect on a device; checked again after, should the name have changed meanwhile. On
// failure `result` says why and the result is -1.
int openRegular(const std::optional<std::filesystem::path>& path, ReadResult& result, off_t& size) {
  if (!path) {
    result = damaged("not a plain file name");
    return -1;
  }
  struct stat st {};
  if (::stat(path->c_str(), &st) != 0) {
    result = errno == ENOENT ? failed(ReadStatus::missing, ENOENT, std::strerror(ENOENT)) : unreadable(errno);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    result = damaged("not a regular file");
    return -1;
  }
  const int fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    result = errno == ENOENT ? failed(ReadStatus::missing, ENOENT, std::strerror(ENOENT)) : unreadable(errno);
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    result = damaged("not a regular file");
    return -1;
  }
  size = st.st_size;
  return fd;
}

// Reads up to `limit` bytes; the count, or -1 with errno set.
ssize_t readUpTo(int fd, char* into, std::size_t limit) {
  std::size_t got = 0;
  while (got < limit) {
    const ssize_t n = ::read(fd, into + got, limit - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += std::size_t(n);
  }
  return ssize_t(got);
}

}  // namespace

ReadResult Documents::read(std::string_view name) const {
  ReadResult result;
  off_t size = 0;
  const int fd = openRegular(pathOf(name), result, size);
  if (fd < 0) return result;
  if (std::size_t(size) > kMaxDocumentBytes) {
    result = damaged(tooLarge());
  } else {
    // Its size and a byte more, to see it end; should it grow while it is read, more, up to one
    // byte past the bound.
    std::string text(std::size_t(size) + 1, '\0');
    std::size_t got = 0;
    ssize_t n = 0;
    while ((n = readUpTo(fd, text.data() + got, text.size() - got)) > 0) {
      got += std::size_t(n);
      if (got < text.size() || text.size() > kMaxDocumentBytes) break;
      text.resize(std::min(text.size() * 2, kMaxDocumentBytes + 1));
    }
    if (n < 0) {
      result = unreadable(errno);
    } else if (got > kMaxDocumentBytes) {
      result = damaged(tooLarge());
    } else {
      text.resize(got);
      result.status = ReadStatus::ok;
      result.lines = splitLines(text);
    }
  }
  ::close(fd);
  return result;
}

PictureHeader Documents::readPngHeader(std::string_view name) const {
  ReadResult opened;
  off_t size = 0;
  const int fd = openRegular(pathOf(name), opened, size);
  PictureHeader header;
  if (fd < 0) {
    header.status = opened.status;
    header.error = opened.error;
    header.why = opened.why;
    return header;
  }
  // The signature, then the first chunk, which must be IHDR: length, type, width, height.
  unsigned char bytes[24] = {};
  const ssize_t got = readUpTo(fd, reinterpret_cast<char*>(bytes), sizeof bytes);
  const int error = errno;
  ::close(fd);
  if (got < 0) {
    header.status = ReadStatus::unreadable;
    header.error = error;
    header.why = std::strerror(error);
    return header;
  }
  static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto bigEndian = [&](int at) {
    return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) |
           (std::uint32_t(bytes[at + 2]) << 8) | std::uint32_t(bytes[at + 3]);
  };
  if (got < ssize_t(sizeof bytes) || std::memcmp(bytes, kSignature, sizeof kSignature) != 0 ||
      std::memcmp(bytes + 12, "IHDR", 4) != 0) {
    header.status = ReadStatus::damaged;
    header.why = "not a PNG picture";
    return header;
  }
  // PNG sizes stop at 2^31 - 1.
  const std::uint32_t w = bigEndian(16), h = bigEndian(20);
  if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) {
    header.status = ReadStatus::damaged;
    header.why = "not a PNG picture";
    return header;
  }
  header.status = ReadStatus::ok;
  header.width = int(w);
  header.height = int(h);
  return header;
}

std::optional<std::vector<std::string>> Documents::readLines(std::string_view name) const {
  ReadResult r = read(name);
  if (r.status != ReadStatus::ok) return std::nullopt;
  return std::move(r.lines);
}

bool replaceFile(const std::filesystem::path& path, std::string_view contents, int* error) {
  const auto fail = [error](int e) {
    if (error) *error = e;
    return false;
  };
  // Hidden and unique beside the target, so the rename never crosses file systems. mkstemp
  // creates the file new (O_CREAT | O_EXCL): a link of that name is never followed.
  std::string temp = (path.parent_path() / ".").string();
  temp.append(path.filename().string()).append(".XXXXXX");
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return fail(errno);
  int e = 0;
  if (!writeAll(fd, contents) || ::fsync(fd) != 0) e = errno;
  if (::close(fd) != 0 && e == 0) e = errno;
  if (e == 0 && ::rename(temp.c_str(), path.c_str()) != 0) e = errno;
  if (e != 0) {
    ::unlink(temp.c_str());
    return fail(e);
  }
  // The new file is in place; a failed folder sync only weakens its durability.
  syncFolder(path.parent_path());
  return true;
}

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

bool Documents::writeAtomically(std::string_view name, std::string_view contents, int* error) const {
  std::optional<std::filesystem::path> path = pathOf(name);
  if (!path) {
    if (error) *error = EINVAL;
    return false;
  }
  return replaceFile(*path, contents, error);
}

int Documents::removeLeftoverTemporaries(std::span<const std::string_view> names) const {
  DIR* dir = ::opendir(folder_.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view file = entry->d_name;
    // ".NAME.XXXXXX": a dot, one of the names, a dot and the six characters mkstemp chose.
    if (file.size() < 9 || file[0] != '.' || file[file.size() - 7] != '.' ||
        !isTemporarySuffix(file.substr(file.size() - 6)))
      continue;
    const std::string_view base = file.substr(1, file.size() - 8);
    if (std::find(names.begin(), names.end(), base) == names.end()) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

}  // namespace eng
