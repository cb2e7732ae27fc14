#include "engine/gl/image_io.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

namespace eng::gl {

namespace {
// A surface that borrows the image's pixels.
SDL_Surface* borrowSurface(const RgbaImage& image) {
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
}

template <class Write>
bool writeReplacing(const RgbaImage& image, const std::string& path, Write write) {
  if (!image.valid()) return false;
  SDL_Surface* s = borrowSurface(image);
  if (!s) return false;
  const std::string temp = path + ".part";
  const bool ok = write(s, temp.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}
}  // namespace

std::optional<RgbaImage> loadImageFile(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return std::nullopt;
  // Palettes and colour keys need the surface conversion, which turns them into alpha.
  if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) || SDL_HasColorKey(loaded)) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    loaded = rgba;
  }
  // Everything else converts straight into the image's own pixels: a full-size intermediate
  // surface and a second pass over it would cost a third of the decoding again.
  RgbaImage out(loaded->w, loaded->h);
  SDL_LockSurface(loaded);
  const bool ok = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                                    SDL_PIXELFORMAT_RGBA32, out.pixels.data(), loaded->w * 4) == 0;
  SDL_UnlockSurface(loaded);
  SDL_FreeSurface(loaded);
  if (!ok) return std::nullopt;
  return out;
}

bool savePng(const RgbaImage& image, const std::string& path) {
  return writeReplacing(image, path, [](SDL_Surface* s, const char* file) { return IMG_SavePNG(s, file); });
}

bool saveJpeg(const RgbaImage& image, const std::string& path, int quality) {
  return writeReplacing(image, path,
                        [quality](SDL_Surface* s, const char* file) { return IMG_SaveJPG(s, file, quality); });
}

void premultiply(RgbaImage& image) {
  for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    const unsigned a = image.pixels[i + 3];
    if (a == 255) continue;  // opaque: unchanged (most pixels, every pixel of a JPEG)
    for (size_t c = 0; c < 3; ++c) image.pixels[i + c] = uint8_t((image.pixels[i + c] * a + 127) / 255);
  }
}

void unpremultiply(RgbaImage& image) {
  for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    const unsigned a = image.pixels[i + 3];
    if (a == 0) {
      image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 0;
      continue;
    }
    for (size_t c = 0; c < 3; ++c)
      image.pixels[i + c] = uint8_t(std::min(255u, (image.pixels[i + c] * 255u + a / 2) / a));
  }
}

void flipRows(RgbaImage& image) {
  const size_t row = size_t(image.width) * 4;
  for (int y = 0; y < image.height / 2; ++y)
    std::swap_ranges(image.at(0, y), image.at(0, y) + row, image.at(0, image.height - 1 - y));
}

}  // namespace eng::gl
