/*
 * Turns picture names into sizes: a file under the roots is tried first, then the provider, and a
 * name that neither can answer is recorded as missing. Names are checked before any path is built
 * from them. Sizes come from the first bytes of a PNG or from a walk over JPEG segments, so no
 * pixels are decoded.
 */
#include "engine/core/assets.h"

#include <cstdint>
#include <fstream>
#include <sys/stat.h>

namespace eng {

bool isSafeRelativePath(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  // The loop also runs when start equals the size, so a trailing slash yields an empty last part:
  // "a/" is refused, "a/b.png" passes.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> Assets::findFile(std::string_view name) const {
  if (!isSafeRelativePath(name)) return std::nullopt;
  for (const auto& root : roots_) {
    std::string path = root + "/" + std::string(name);
    struct stat st;
    // Only regular files count, so a folder of that name in one root does not hide a file in a
    // later root.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
  }
  return std::nullopt;
}

// Found sizes stay cached even if the roots or the provider change later. Misses are not cached,
// so the next call searches again. A file whose header cannot be read still falls through to the
// provider.
Size Assets::imageSize(std::string_view name) {
  for (const auto& [n, s] : cache_)
    if (n == name) return s;
  std::optional<Size> size;
  if (auto file = findFile(name)) size = readImageSize(*file);
  if (!size && provider_) size = provider_(name);
  if (!size) {
    missing_.emplace(name);
    return {};
  }
  cache_.emplace_back(std::string(name), *size);
  return *size;
}

namespace {
uint32_t be32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
}  // namespace

std::optional<Size> readImageSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // A PNG has its 8-byte signature, 8 bytes of chunk length and type, then width at 16 and height
  // at 20.
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
  static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::equal(png, png + 8, head)) return Size{double(be32(head + 16)), double(be32(head + 20))};
  if (head[0] != 0xFF || head[1] != 0xD8) return std::nullopt;
  // JPEG: walk the markers to the first start-of-frame.
  in.seekg(2);
  for (;;) {
    int c = in.get();
    if (c == EOF) return std::nullopt;
    if (c != 0xFF) continue;
    int marker;
    do marker = in.get();
    while (marker == 0xFF);
    if (marker == EOF) return std::nullopt;
    // These markers stand alone, with no length field to read.
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
    unsigned char len[2];
    if (!in.read(reinterpret_cast<char*>(len), 2)) return std::nullopt;
    const int length = (len[0] << 8) | len[1];
    // C4, C8 and CC fall inside the range but do not start a frame.
    const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                     marker != 0xCC;
    if (sof) {
      unsigned char f[5];
      if (!in.read(reinterpret_cast<char*>(f), 5)) return std::nullopt;
      // f[0] is the sample precision, and height comes before width: 08 01 E0 02 80 means 640 wide
      // and 480 high.
      return Size{double((f[3] << 8) | f[4]), double((f[1] << 8) | f[2])};
    }
    if (length < 2) return std::nullopt;
    // The length includes its own two bytes, which are already read.
    in.seekg(length - 2, std::ios::cur);
  }
}

}  // namespace eng
