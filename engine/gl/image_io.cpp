#include "engine/gl/image_io.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>

#include "engine/platform/documents.h"

namespace eng::gl {

namespace {
// A surface that borrows the image's pixels.
SDL_Surface* borrowSurface(const RgbaImage& image) {
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
}

// An SDL stream that appends what is written to a string, so a picture is encoded whole in
// memory before any file is touched.
SDL_RWops* appendingStream(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* s) -> Sint64 { return Sint64(static_cast<std::string*>(s->hidden.unknown.data1)->size()); };
  // The encoders only ever append; asking where the stream stands is the one seek they make.
  rw->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
    const Sint64 end = Sint64(static_cast<std::string*>(s->hidden.unknown.data1)->size());
    if ((whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0) return end;
    if (whence == RW_SEEK_SET && offset == end) return end;
    return SDL_SetError("an appending stream cannot seek");
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(s->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* s) -> int {
    SDL_FreeRW(s);
    return 0;
  };
  return rw;
}

// Encodes the whole picture first, then replaces the file the way the save files are replaced
// (a new exclusive temporary beside it, synced and renamed), so a full disk, a kill or a link
// planted beside the target never costs the old picture or writes anywhere else.
template <class Encode>
bool writeReplacing(const RgbaImage& image, const std::string& path, Encode encode) {
  if (!image.valid()) {
    errno = EINVAL;
    return false;
  }
  SDL_Surface* s = borrowSurface(image);
  std::string bytes;
  SDL_RWops* out = s ? appendingStream(bytes) : nullptr;
  const bool encoded = out && encode(s, out) == 0;
  if (out) SDL_RWclose(out);
  if (s) SDL_FreeSurface(s);
  if (!encoded) {
    errno = ENOMEM;
    return false;
  }
  int error = 0;
  if (replaceFile(path, bytes, &error)) return true;
  errno = error;
  return false;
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
  return writeReplacing(image, path, [](SDL_Surface* s, SDL_RWops* out) { return IMG_SavePNG_RW(s, out, 0); });
}

bool saveJpeg(const RgbaImage& image, const std::string& path, int quality) {
  return writeReplacing(image, path,
                        [quality](SDL_Surface* s, SDL_RWops* out) { return IMG_SaveJPG_RW(s, out, 0, quality); });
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
