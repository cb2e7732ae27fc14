#pragma once
// The shader programs (GLSL ES 1.00, which desktop GL 2.1 also accepts with its own version
// line). One source serves every kind of draw; each combination of fill, mask count and wobble
// is compiled once, when first used.
#include "engine/sdl/gl_functions.h"

#include <map>
#include <string>
#include <tuple>

namespace eng::gl {

// How a fragment gets its colour.
enum class Fill {
  Texture,   // a premultiplied picture times the vertex colour
  Coverage,  // the vertex colour times a coverage texture's alpha (glyphs)
  Shape,     // a rounded box or circle with an optional stroke, worked out in the shader
};

// Luminance masks a single draw can be under at once (each takes a texture unit; GL ES 2.0
// guarantees 8).
constexpr int kMaxMasks = 4;

// Attribute locations, fixed for every program.
enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2 };

struct Program {
  GLuint id = 0;
  GLint proj = -1;
  GLint maskU = -1, maskV = -1;
  GLint wobble = -1, wobblePhase = -1, uvClamp = -1;
  GLint shapeHalf = -1, shapeExtent = -1, radius = -1, stroke = -1, strokeColor = -1, aa = -1;
};

class Programs {
 public:
  explicit Programs(bool desktopGl) : desktop_(desktopGl) {}
  ~Programs();
  Programs(const Programs&) = delete;
  Programs& operator=(const Programs&) = delete;

  // Throws std::runtime_error with the driver's log when a program does not build.
  const Program& get(Fill fill, int masks, bool wobble);

 private:
  Program build(Fill fill, int masks, bool wobble) const;
  bool desktop_;
  std::map<std::tuple<Fill, int, bool>, Program> programs_;
};

}  // namespace eng::gl
