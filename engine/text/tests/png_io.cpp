/*
 * Writes and reads one-channel bitmaps through libpng's whole-image calls, handing over an array
 * of row pointers instead of going row by row. Both functions report failure by returning false,
 * and the file handle closes itself on each return. The libpng structs are freed by hand on each
 * path.
 */
#include "png_io.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace eng::text::testing {
namespace {
using File = std::unique_ptr<FILE, decltype(&std::fclose)>;
}

bool writeGreyPng(const std::string& path, const Bitmap& bitmap) {
  if (bitmap.channels != 1 || bitmap.width <= 0 || bitmap.height <= 0) return false;
  File file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A null info covers both failed allocations, and the destroy call accepts a null png.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<png_bytep> rows;
  for (int y = 0; y < bitmap.height; ++y) {
    rows.push_back(const_cast<png_bytep>(&bitmap.pixels[static_cast<size_t>(y) * bitmap.width]));
  }
  // libpng reports errors by jumping back here. The row vector is built before this point so that
  // the jump does not skip its destructor.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, bitmap.width, bitmap.height, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool readGreyPng(const std::string& path, Bitmap& bitmap) {
  File file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file.get());
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  // The identity transform converts nothing, so palette, colour or 16-bit files keep their own
  // type and are turned down here with the bitmap untouched.
  const bool grey = png_get_color_type(png, info) == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) == 8;
  if (grey) {
    bitmap.width = static_cast<int>(png_get_image_width(png, info));
    bitmap.height = static_cast<int>(png_get_image_height(png, info));
    bitmap.channels = 1;
    bitmap.pixels.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
    // These rows belong to the png struct, so their pixels are copied out before it is destroyed.
    png_bytepp rows = png_get_rows(png, info);
    for (int y = 0; y < bitmap.height; ++y) {
      std::copy(rows[y], rows[y] + bitmap.width, &bitmap.pixels[static_cast<size_t>(y) * bitmap.width]);
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return grey;
}

}  // namespace eng::text::testing
