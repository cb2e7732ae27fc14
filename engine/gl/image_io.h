#pragma once
// Picture files in and out of memory (SDL2_image) and the alpha conversions the renderer needs:
// textures hold premultiplied colour, files and RgbaImage straight alpha.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/pixels.h"

namespace eng::gl {

// Decodes a PNG or JPEG file; nothing when it can't be read.
std::optional<RgbaImage> loadImageFile(const std::string& path);
// Decodes a picture file straight into what a texture holds: RGBA with premultiplied alpha. A
// JPEG is decoded by libjpeg-turbo directly into RGBA rows (it is opaque: nothing to multiply);
// other pictures go through SDL2_image and are premultiplied. Safe on any thread.
//
// `storage`, when given, hands out the buffer of `bytes` bytes the pixels are decoded into (one
// kept from an earlier picture, say).
using PixelStorage = std::function<std::vector<uint8_t>(std::size_t bytes)>;
std::optional<RgbaImage> decodeForTexture(const std::string& path, const PixelStorage& storage = {});
// Writes a PNG with transparency. The picture is encoded in memory and goes to a new temporary
// file beside the target, which is synced and renamed over it, so a failed write never leaves a
// damaged or emptied picture behind. On failure errno says why.
bool savePng(const RgbaImage& image, const std::string& path);
// Writes a JPEG (tests make their pictures with it).
bool saveJpeg(const RgbaImage& image, const std::string& path, int quality = 90);

void premultiply(RgbaImage& image);
void unpremultiply(RgbaImage& image);
// Turns rows bottom-up (GL reads the window from its bottom row).
void flipRows(RgbaImage& image);

}  // namespace eng::gl
