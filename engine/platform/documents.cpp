#include "engine/platform/documents.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace eng {

namespace {

constexpr const char* kGameFolder = "wrenhollow";
constexpr mode_t kPrivate = 0700;

bool isAbsolute(const char* path) { return path && path[0] == '/'; }

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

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

std::optional<std::vector<std::string>> Documents::readLines(std::string_view name) const {
  std::optional<std::filesystem::path> path = pathOf(name);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
  if (in.bad()) return std::nullopt;
  return lines;
}

bool Documents::writeAtomically(std::string_view name, std::string_view contents) const {
  std::optional<std::filesystem::path> path = pathOf(name);
  if (!path) return false;
  // Hidden and unique beside the target, so the rename never crosses file systems.
  std::string temp = (folder_ / ".").string();
  temp.append(name).append(".XXXXXX");
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = writeAll(fd, contents) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), path->c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The new file is in place; a failed folder sync only weakens its durability.
  syncFolder(folder_);
  return true;
}

}  // namespace eng
