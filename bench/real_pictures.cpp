/*
 * Encodes placeholder pixels as picture files and decodes such files with SDL2_image. A name
 * ending in ".jpg" gets noise and is saved as JPEG; other names are saved as PNG with their pixels
 * unchanged. The scene cases pass the returned paths to the decoder, so the floor covers exactly
 * the files written.
 */
#include "bench/real_pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/gl/image_io.h"

namespace wh::bench {

namespace {
constexpr int kJpegQuality = 90;
constexpr int kGrain = 24;  // the grain's spread in levels of each channel

bool isJpeg(const std::string& name) { return name.size() > 4 && name.substr(name.size() - 4) == ".jpg"; }

void addGrain(eng::RgbaImage& image) {
  // The fixed seed gives the same grain on every run.
  uint32_t state = 12345;
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c) {
      state = state * 1664525u + 1013904223u;  // a plain linear congruential sequence
      // The top byte is folded into -24 to 24: 200 % 49 = 4 gives -20, and a channel at 10 is then
      // clamped to 0. The fourth byte of each pixel stays as it was.
      const int grain = int((state >> 24) % (2 * kGrain + 1)) - kGrain;
      image.pixels[i + c] = uint8_t(std::clamp(int(image.pixels[i + c]) + grain, 0, 255));
    }
  }
}
}  // namespace

std::vector<std::string> writeRealPictures(const eng::placeholder::Placeholders& placeholders,
                                           const std::vector<std::string>& names, const std::filesystem::path& root) {
  std::vector<std::string> files;
  for (const auto& name : names) {
    auto pixels = placeholders.picture(name);
    // Names without a picture are skipped, so the result can be shorter than names.
    if (!pixels) continue;
    const auto path = root / name;
    std::filesystem::create_directories(path.parent_path());
    const bool jpeg = isJpeg(name);
    if (jpeg) addGrain(*pixels);
    const bool ok =
        jpeg ? eng::gl::saveJpeg(*pixels, path.string(), kJpegQuality) : eng::gl::savePng(*pixels, path.string());
    if (!ok) throw std::runtime_error("cannot write " + path.string());
    files.push_back(path.string());
  }
  return files;
}

void decodeWithSdlImage(const std::vector<std::string>& files) {
  for (const auto& f : files) {
    SDL_Surface* s = IMG_Load(f.c_str());
    if (!s) throw std::runtime_error("SDL2_image cannot read " + f);
    SDL_FreeSurface(s);
  }
}

}  // namespace wh::bench
