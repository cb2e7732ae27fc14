#include "engine/gl/quad.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng::gl {

namespace {
Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// The box's corners moved by `c`: top-left, bottom-left, bottom-right, top-right.
std::array<Point, 4> movedCorners(double left, double top, double right, double bottom, const Corners& c) {
  return {{{left + c.x1, top + c.y1}, {left + c.x2, bottom + c.y2}, {right + c.x3, bottom + c.y3},
           {right + c.x4, top + c.y4}}};
}
}  // namespace

bool quadOutside(const Affine& m, double left, double top, double right, double bottom, const Corners& c,
                 const Rect& visible) {
  // The triangles or the grid drawn stay within the hull of the four corners.
  const auto corners = movedCorners(left, top, right, bottom, c);
  Point lo = m.apply(corners[0]), hi = lo;
  for (const Point& local : corners) {
    const Point p = m.apply(local);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return hi.x <= visible.x || lo.x >= visible.x + visible.width || hi.y <= visible.y ||
         lo.y >= visible.y + visible.height;
}

bool projectiveWeights(const Point p[4], double q[4]) {
  // Diagonals p0-p2 and p1-p3: p0 + s (p2 - p0) = p1 + t (p3 - p1).
  const double ax = p[2].x - p[0].x, ay = p[2].y - p[0].y;
  const double bx = p[3].x - p[1].x, by = p[3].y - p[1].y;
  const double den = ax * by - ay * bx;
  if (std::abs(den) < 1e-9) return false;
  const double cx = p[1].x - p[0].x, cy = p[1].y - p[0].y;
  const double s = (cx * by - cy * bx) / den;
  const double t = (cx * ay - cy * ax) / den;
  constexpr double kEdge = 1e-6;
  if (s <= kEdge || s >= 1 - kEdge || t <= kEdge || t >= 1 - kEdge) return false;
  // Distances from each corner to the crossing, as fractions of its diagonal.
  const double d[4] = {s, t, 1 - s, 1 - t};
  for (int i = 0; i < 4; ++i) q[i] = (d[i] + d[(i + 2) % 4]) / d[(i + 2) % 4];
  return true;
}

void appendQuad(Mesh& mesh, const Affine& m, double left, double top, double right, double bottom,
                const Corners& c, const UvRect& uv, const Rgba& color) {
  const auto corners = movedCorners(left, top, right, bottom, c);
  const Point* local = corners.data();
  const float tu[4] = {uv.u0, uv.u0, uv.u1, uv.u1};
  const float tv[4] = {uv.v0, uv.v1, uv.v1, uv.v0};
  auto vertex = [&](Point p, float u, float v, double q) {
    const Point t = m.apply(p);
    mesh.vertices.push_back({float(t.x), float(t.y), float(u * q), float(v * q), float(q), color.r,
                             color.g, color.b, color.a});
  };
  const auto base = uint16_t(mesh.vertices.size());
  double q[4] = {1, 1, 1, 1};
  if (!c.any() || projectiveWeights(local, q)) {
    for (int i = 0; i < 4; ++i) vertex(local[i], tu[i], tv[i], q[i]);
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(uint16_t(base + i));
    return;
  }
  constexpr int n = kBilinearGrid;
  for (int row = 0; row <= n; ++row) {
    const double fy = double(row) / n;
    const Point l = lerp(local[0], local[1], fy), r = lerp(local[3], local[2], fy);
    for (int col = 0; col <= n; ++col) {
      const double fx = double(col) / n;
      vertex(lerp(l, r, fx), float(uv.u0 + (uv.u1 - uv.u0) * fx), float(uv.v0 + (uv.v1 - uv.v0) * fy), 1);
    }
  }
  for (int row = 0; row < n; ++row) {
    for (int col = 0; col < n; ++col) {
      const auto a = uint16_t(base + row * (n + 1) + col);
      const auto b = uint16_t(a + n + 1);
      for (uint16_t i : {a, b, uint16_t(b + 1), a, uint16_t(b + 1), uint16_t(a + 1)}) mesh.indices.push_back(i);
    }
  }
}

namespace {
// The measure's distance past the cut c at a vertex, in its sign.
double past(const RowMeasure& m, const Vertex& w, double c) {
  if (m.textureV) return double(w.v) - c * w.q;
  return m.x * w.x + m.y * w.y + m.c - c;
}

// Where the edge a-b crosses the cut c: a and b taken in one order whichever way the edge is
// walked, so that both sides of a cut compute the same point.
Vertex crossing(const RowMeasure& m, const Vertex& a, const Vertex& b, double c) {
  const Vertex& p = &a < &b ? a : b;
  const Vertex& r = &a < &b ? b : a;
  const double fp = past(m, p, c), fr = past(m, r, c);
  const double t = fp / (fp - fr);
  const auto mix = [t](float x, float y) { return float(x + (double(y) - x) * t); };
  return {mix(p.x, r.x), mix(p.y, r.y), mix(p.u, r.u), mix(p.v, r.v), mix(p.q, r.q),
          mix(p.r, r.r), mix(p.g, r.g), mix(p.b, r.b), mix(p.a, r.a)};
}
}  // namespace

void appendCut(Mesh& out, const Mesh& whole, const RowMeasure& m, double from, double to) {
  const auto side = [&m](const Vertex& w, double c) {
    const double f = past(m, w, c);
    return f < 0 ? -1 : f > 0 ? 1 : 0;
  };
  const auto inside = [&](const Vertex& w) { return side(w, from) >= 0 && side(w, to) <= 0; };
  const auto value = [&m](const Vertex& w) { return m.textureV ? double(w.v) / w.q : past(m, w, 0); };
  Vertex poly[9];
  for (size_t i = 0; i + 2 < whole.indices.size(); i += 3) {
    const Vertex* tri[3] = {&whole.vertices[whole.indices[i]], &whole.vertices[whole.indices[i + 1]],
                            &whole.vertices[whole.indices[i + 2]]};
    // Walk the triangle's edges: each corner within the bounds, then where the edge crosses
    // them, in the order met along the edge.
    int n = 0;
    for (int k = 0; k < 3; ++k) {
      const Vertex& a = *tri[k];
      const Vertex& b = *tri[(k + 1) % 3];
      if (inside(a)) poly[n++] = a;
      const bool crossesFrom = side(a, from) * side(b, from) < 0;
      const bool crossesTo = side(a, to) * side(b, to) < 0;
      if (crossesFrom && crossesTo) {
        // Both bounds: the one nearer a comes first.
        const bool fromFirst = std::abs(value(a) - from) < std::abs(value(a) - to);
        poly[n++] = crossing(m, a, b, fromFirst ? from : to);
        poly[n++] = crossing(m, a, b, fromFirst ? to : from);
      } else if (crossesFrom || crossesTo) {
        poly[n++] = crossing(m, a, b, crossesFrom ? from : to);
      }
    }
    if (n < 3) continue;
    const auto base = uint16_t(out.vertices.size());
    out.vertices.insert(out.vertices.end(), poly, poly + n);
    for (int k = 1; k + 1 < n; ++k)
      for (int j : {0, k, k + 1}) out.indices.push_back(uint16_t(base + j));
  }
}

void appendRows(Mesh& out, const Mesh& whole, double vFrom, double vTo, double vScale, double vOffset) {
  const size_t first = out.vertices.size();
  appendCut(out, whole, RowMeasure::texture(), vFrom, vTo);
  for (size_t i = first; i < out.vertices.size(); ++i) {
    Vertex& w = out.vertices[i];
    w.v = float(double(w.v) * vScale + double(w.q) * vOffset);
  }
}

}  // namespace eng::gl
