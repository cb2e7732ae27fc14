#pragma once
// Collects triangles that share a draw state and sends them to GL in one call. Consecutive
// pictures from one texture under the same masks and blending (sprite frames, particles, glyphs,
// plain rectangles) end up in one draw; anything that changes the state flushes first.
#include "engine/sdl/gl_functions.h"

#include <array>

#include "engine/core/display.h"
#include "engine/gl/programs.h"
#include "engine/gl/quad.h"

namespace eng::gl {

// A mask as a draw sees it: its texture and the map from the target's space to its texture
// coordinates (u = dot(u, (x, y, 1)), v likewise).
struct MaskSlot {
  GLuint texture = 0;
  std::array<float, 3> u{}, v{};
  bool operator==(const MaskSlot&) const = default;
};

struct ShapeParams {
  float halfW = 0, halfH = 0;      // the filled box
  float extentW = 0, extentH = 0;  // the quad drawn
  float radius = 0, stroke = 0, aa = 1;
  Rgba strokeColor{0, 0, 0, 0};
  bool operator==(const ShapeParams&) const = default;
};

struct WobbleParams {
  float ampU = 0, ampV = 0, freqU = 0, freqV = 0, phase = 0;
  UvRect clamp;
  bool operator==(const WobbleParams&) const = default;
};

struct DrawState {
  Fill fill = Fill::Texture;
  GLuint texture = 0;
  BlendMode blend = BlendMode::Normal;
  int maskCount = 0;
  std::array<MaskSlot, kMaxMasks> masks{};
  bool wobble = false;
  WobbleParams wobbleParams;
  ShapeParams shape;
  bool operator==(const DrawState& o) const;
};

class Batch {
 public:
  explicit Batch(Programs& programs);
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  // ndc = position * (sx, sy) + (tx, ty) for the target drawn into now.
  void setProjection(float sx, float sy, float tx, float ty);
  // Queues the mesh under the state; flushes first when the state differs or the batch is full.
  void add(const DrawState& state, const Mesh& mesh);
  void flush();
  // Draw calls made since the counter was last read (tests of batching).
  int takeDrawCalls();

  static void applyBlend(BlendMode mode);

 private:
  void draw();
  Programs& programs_;
  GLuint vbo_ = 0, ibo_ = 0;
  DrawState state_;
  Mesh pending_;
  float proj_[4] = {1, 1, 0, 0};
  int drawCalls_ = 0;
};

}  // namespace eng::gl
