#include "engine/gl/image_io.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <mutex>
#include <string_view>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "engine/platform/documents.h"

namespace eng::gl {

namespace {
// SDL2_image sets its decoders up on first use, which is not safe from two threads at once.
std::mutex g_sdlImage;

SDL_Surface* decodeSurface(SDL_RWops* rw) {
  std::lock_guard lock(g_sdlImage);
  return IMG_Load_RW(rw, 1);
}

// A w x h picture whose pixels are in the storage's buffer, or a new one.
RgbaImage sized(int w, int h, const PixelStorage& storage) {
  const std::size_t bytes = std::size_t(w) * std::size_t(h) * 4;
  if (!storage) return RgbaImage(w, h);
  RgbaImage out;
  out.width = w;
  out.height = h;
  out.pixels = storage(bytes);
  out.pixels.resize(bytes);
  return out;
}

// The surface's pixels as straight RGBA; frees the surface.
std::optional<RgbaImage> toRgba(SDL_Surface* loaded, const PixelStorage& storage = {}) {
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
  RgbaImage out = sized(loaded->w, loaded->h, storage);
  SDL_LockSurface(loaded);
  const bool ok = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                                    SDL_PIXELFORMAT_RGBA32, out.pixels.data(), loaded->w * 4) == 0;
  SDL_UnlockSurface(loaded);
  SDL_FreeSurface(loaded);
  if (!ok) return std::nullopt;
  return out;
}

bool readWhole(const std::string& path, std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buffer[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg reports a broken file by a long jump back here; nothing between the jump and its
// target owns anything that a destructor would free (the pixels belong to the caller).
bool decodeJpegInto(const unsigned char* data, std::size_t size, RgbaImage& out, const PixelStorage& storage) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); };
  error.manager.output_message = [](j_common_ptr) {};
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_EXT_RGBA;  // the alpha byte written as 255 in the same pass
  jpeg_start_decompress(&info);
  out = sized(int(info.output_width), int(info.output_height), storage);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.at(0, int(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}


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
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return std::nullopt;
  return toRgba(decodeSurface(rw));
}

std::optional<RgbaImage> decodeForTexture(const std::string& path, const PixelStorage& storage) {
  std::string bytes;
  if (!readWhole(path, bytes)) return std::nullopt;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() > 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
    RgbaImage out;
    if (decodeJpegInto(data, bytes.size(), out, storage)) return out;
    // A JPEG libjpeg-turbo cannot turn into RGBA (CMYK, say) goes the general way.
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!rw) return std::nullopt;
  std::optional<RgbaImage> out = toRgba(decodeSurface(rw), storage);
  if (out) premultiply(*out);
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
