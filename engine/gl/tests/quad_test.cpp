#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/gl/quad.h"

using namespace eng;
using namespace eng::gl;

TEST(Quad, ProjectiveWeightsFollowWhereTheDiagonalsCross) {
  double q[4];
  const Point square[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  ASSERT_TRUE(projectiveWeights(square, q));
  for (double w : q) EXPECT_DOUBLE_EQ(w, 2.0);  // equal weights: plain affine texturing
  // A trapezoid narrower at the top: the far (top) corners weigh less than the near ones.
  const Point trapezoid[4] = {{3, 0}, {0, 10}, {10, 10}, {7, 0}};
  ASSERT_TRUE(projectiveWeights(trapezoid, q));
  EXPECT_LT(q[0], q[1]);
  EXPECT_DOUBLE_EQ(q[0], q[3]);
  EXPECT_DOUBLE_EQ(q[1], q[2]);
  const Point concave[4] = {{0, 0}, {0, 10}, {3, 3}, {10, 0}};
  EXPECT_FALSE(projectiveWeights(concave, q));
  const Point flat[4] = {{0, 0}, {5, 0}, {10, 0}, {15, 0}};
  EXPECT_FALSE(projectiveWeights(flat, q));
}

TEST(Quad, CornersMoveTheBoxAndConcaveShapesAreCutIntoAGrid) {
  Mesh mesh;
  appendQuad(mesh, Affine::translate(100, 50), -5, -5, 5, 5, {}, {}, {});
  ASSERT_EQ(mesh.vertices.size(), 4u);
  EXPECT_FLOAT_EQ(mesh.vertices[0].x, 95);   // top-left
  EXPECT_FLOAT_EQ(mesh.vertices[2].y, 55);   // bottom-right
  EXPECT_EQ(mesh.indices.size(), 6u);

  mesh.clear();
  appendQuad(mesh, Affine{}, 0, 0, 10, 10, Corners{1, 2, 0, 0, 0, 0, 0, 0}, {}, {});
  EXPECT_FLOAT_EQ(mesh.vertices[0].x, 1);
  EXPECT_FLOAT_EQ(mesh.vertices[0].y, 2);

  mesh.clear();
  appendQuad(mesh, Affine{}, 0, 0, 10, 10, Corners{0, 0, 0, 0, -7, -7, 0, 0}, {0, 0, 1, 1}, {});
  EXPECT_EQ(mesh.vertices.size(), size_t((kBilinearGrid + 1) * (kBilinearGrid + 1)));
  EXPECT_EQ(mesh.indices.size(), size_t(kBilinearGrid * kBilinearGrid * 6));
  for (const Vertex& v : mesh.vertices) EXPECT_FLOAT_EQ(v.q, 1);
}

// What a picture covers once moved, scaled, turned and with its corners moved, against the part
// of the target that shows: only a quad that no pixel of it can reach is left out.
TEST(Quad, OnlyAQuadWhollyOutsideTheFrameIsLeftOut) {
  const Rect frame{0, 0, 100, 50};
  struct Case {
    const char* what;
    Affine m;
    Corners corners;
    bool outside;
  };
  // The box is 20 x 10, from (-10, -5) to (10, 5) around the object's position.
  const Case cases[] = {
      {"in the middle", Affine::translate(50, 25), {}, false},
      {"wholly left of it", Affine::translate(-11, 25), {}, true},
      {"touching the left edge from outside", Affine::translate(-10, 25), {}, true},
      {"straddling the left edge", Affine::translate(-9, 25), {}, false},
      {"wholly below it", Affine::translate(50, 56), {}, true},
      {"straddling the bottom edge", Affine::translate(50, 54), {}, false},
      {"wholly right of it", Affine::translate(111, 25), {}, true},
      {"right of it, scaled down into view", Affine::scale(0.5, 0.5) * Affine::translate(180, 25), {}, false},
      {"below it", Affine::translate(50, 58), {}, true},
      {"below it, turned upright into view", Affine::translate(50, 58) * Affine::rotate(90), {}, false},
      {"left of it, a corner pulled into view", Affine::translate(-15, 25), Corners{0, 0, 0, 0, 10, 0, 0, 0}, false},
      {"left of it, a corner pulled further out", Affine::translate(-15, 25), Corners{-10, 0, 0, 0, 0, 0, 0, 0}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(quadOutside(c.m, -10, -5, 10, 5, c.corners, frame), c.outside) << c.what;
}

namespace {
double area(const Mesh& m) {
  double a = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vertex &p = m.vertices[m.indices[i]], &q = m.vertices[m.indices[i + 1]], &r = m.vertices[m.indices[i + 2]];
    a += std::abs(double(q.x - p.x) * (r.y - p.y) - double(r.x - p.x) * (q.y - p.y)) / 2;
  }
  return a;
}
}  // namespace

// A quad cut into rows of its texture: the parts cover what the whole covered, no more; each
// part's v lies within its rows once carried into the band; and the vertices on a cut are the
// same bits on both sides of it (so the rasteriser draws every pixel there once).
TEST(Quad, RowsCutFromAQuadCoverItOnceWithSharedEdges) {
  struct Case {
    const char* name;
    Corners corners;
  };
  const Case cases[] = {
      {"plain", {}},
      {"convex", Corners{6, 3, -2, 0, 4, -5, -9, 2}},
      {"concave", Corners{0, 0, 0, 0, -30, -25, 0, 0}},
  };
  const double cuts[] = {-HUGE_VAL, 0.25, 0.4, 0.9, HUGE_VAL};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh whole;
    appendQuad(whole, Affine::rotate(12), 0, 0, 40, 30, c.corners, {0.1f, 0.05f, 0.9f, 0.95f}, {});
    double sum = 0;
    std::vector<std::vector<std::pair<float, float>>> onCut(std::size(cuts));
    for (size_t b = 0; b + 1 < std::size(cuts); ++b) {
      // The band holds v from cuts[b] - 0.01 (its texture's first row) in 0.5 of its height.
      const double first = std::isfinite(cuts[b]) ? cuts[b] - 0.01 : 0.0;
      Mesh part;
      appendRows(part, whole, cuts[b], cuts[b + 1], 2.0, -2.0 * first);
      sum += area(part);
      for (const Vertex& w : part.vertices) {
        const double v = (w.v / w.q) / 2 + first;  // back in the whole picture's coordinates
        EXPECT_GE(v, std::max(cuts[b], 0.05) - 1e-5);
        EXPECT_LE(v, std::min(cuts[b + 1], 0.95) + 1e-5);
        for (size_t k : {b, b + 1})
          if (std::isfinite(cuts[k]) && std::abs(v - cuts[k]) < 1e-5) onCut[k].emplace_back(w.x, w.y);
      }
    }
    EXPECT_NEAR(sum, area(whole), area(whole) * 1e-5);
    for (size_t k = 1; k + 1 < std::size(cuts); ++k) {
      // Every point on a cut was made by the band above and the band below alike.
      auto points = onCut[k];
      std::sort(points.begin(), points.end());
      ASSERT_FALSE(points.empty());
      for (size_t i = 0; i < points.size();) {
        size_t j = i;
        while (j < points.size() && points[j] == points[i]) ++j;
        EXPECT_GE(j - i, 2u) << "a cut point at (" << points[i].first << ", " << points[i].second
                             << ") made on one side only";
        i = j;
      }
    }
  }
}
