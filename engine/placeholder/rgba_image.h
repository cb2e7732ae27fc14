#pragma once
// A picture in memory: rows top to bottom, four bytes a pixel (red, green, blue, alpha), with
// straight (not premultiplied) alpha.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::placeholder {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  RgbaImage() = default;
  RgbaImage(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
  uint8_t* at(int x, int y) { return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
  const uint8_t* at(int x, int y) const {
    return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
  }
};

}  // namespace eng::placeholder
