#pragma once
// A picture's pixels in memory: what a generator hands the renderer for a picture that has no
// file, and what the renderer reads back from the screen or a snapshot.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace eng {

struct RgbaImage {
  int width = 0, height = 0;
  // Four bytes a pixel in the order R, G, B, A with straight (not premultiplied) alpha, rows
  // from the top.
  std::vector<uint8_t> pixels;

  RgbaImage() = default;
  RgbaImage(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0) {}
  bool valid() const { return width > 0 && height > 0 && pixels.size() == size_t(width) * size_t(height) * 4; }
  uint8_t* at(int x, int y) { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
  const uint8_t* at(int x, int y) const { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// Makes a picture's pixels when called, on whichever thread calls it: it holds (copies or shares)
// everything it reads, so that a worker can run it while the game goes on. Nothing when it cannot
// make them.
using PixelMaker = std::function<std::optional<RgbaImage>()>;

}  // namespace eng
