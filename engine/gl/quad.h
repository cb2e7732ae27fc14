#pragma once
// Geometry of one textured quadrilateral: a box of an object's own space, optionally with its
// corners moved, carried into the target's space and cut into triangles with texture
// coordinates. Pure arithmetic, no GL.
#include <cstdint>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/geometry.h"

namespace eng::gl {

// What the shaders read per vertex: the position in the target's space, the texture
// coordinate premultiplied by its projective weight q (the fragment shader divides by q), and
// the premultiplied colour.
struct Vertex {
  float x, y;
  float u, v, q;
  float r, g, b, a;
};

struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  bool operator==(const UvRect&) const = default;
};

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Rgba&) const = default;
};

// Triangles appended to a vertex and index list.
struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<uint16_t> indices;
  void clear() {
    vertices.clear();
    indices.clear();
  }
};

// Rows and columns of the grid a non-convex quadrilateral is cut into.
constexpr int kBilinearGrid = 8;

// Appends the quadrilateral whose corners are the box [left, top, right, bottom] moved by
// `corners` (top-left, bottom-left, bottom-right, top-right), mapped by m. A convex shape is
// drawn as two triangles with projective weights (the picture looks turned in perspective); a
// concave or crossed one as a grid with bilinear placement.
void appendQuad(Mesh& mesh, const Affine& m, double left, double top, double right, double bottom,
                const Corners& corners, const UvRect& uv, const Rgba& color);

// What a cut across a mesh measures at a vertex: (x X + y Y + c) / 1 for an affine function of
// the position (a mask's texture coordinate), or the texture coordinate v (= v q / q).
struct RowMeasure {
  double x = 0, y = 0, c = 0;
  bool textureV = false;
  static RowMeasure texture() { return {0, 0, 0, true}; }
  static RowMeasure position(double x, double y, double c) { return {x, y, c, false}; }
};

// Appends the part of `whole`'s triangles where the measure lies within [from, to]. Every
// attribute is affine across a triangle, so the parts draw exactly what the whole triangle drew
// there; a cut point is computed from the whole triangle's edge alone, so the parts on either
// side of a cut share bit-identical vertices and no pixel is drawn twice or left out.
void appendCut(Mesh& out, const Mesh& whole, const RowMeasure& measure, double from, double to);

// The part whose texture coordinate v lies within [vFrom, vTo], with v carried to
// `vScale * v + vOffset` (into the coordinates of a band of the picture that holds those rows).
void appendRows(Mesh& out, const Mesh& whole, double vFrom, double vTo, double vScale, double vOffset);

// Whether that quadrilateral, mapped by m, lies wholly outside `visible` (so it draws nothing
// there).
bool quadOutside(const Affine& m, double left, double top, double right, double bottom, const Corners& corners,
                 const Rect& visible);

// The projective weights of a convex quadrilateral given in order, from where its diagonals
// cross; false when they do not cross inside it (concave, crossed or degenerate).
bool projectiveWeights(const Point p[4], double q[4]);

}  // namespace eng::gl
