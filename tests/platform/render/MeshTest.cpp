/*
 * Runs one set of geometry checks over every primitive in a parameter table: counts, extents,
 * normals, winding and bounding sphere. Each case holds a factory, so its mesh is built inside the
 * test. Separate tests cover mesh ids and the lower limits on segments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <ostream>
#include <string>

#include "platform/render/Mesh.h"

namespace {

using engine::Mesh;

struct PrimitiveCase {
  std::string name;
  std::function<std::shared_ptr<Mesh>()> make;
  std::size_t vertices;
  std::size_t triangles;
  glm::vec3 min, max;  // expected extents
  // False for the flat shapes: their plane passes through the origin, so a triangle's normal is at
  // right angles to its centroid and the outward check would get 0.
  bool convexAroundOrigin;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

class RenderMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(RenderMeshTest, CountsExtentsAndOutwardUnitNormals) {
  const PrimitiveCase& c = GetParam();
  const auto mesh = c.make();
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->vertices().size(), c.vertices);
  // Must stop the test on failure, since the triangle loop below reads indices three at a time.
  ASSERT_EQ(mesh->indices().size() % 3, 0u);
  EXPECT_EQ(mesh->indices().size() / 3, c.triangles);

  // Starts inside out, so the first vertex replaces both limits.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const auto& v : mesh->vertices()) {
    EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f) << c.name;
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(lo[k], c.min[k], 1e-4f) << c.name << " axis " << k;
    EXPECT_NEAR(hi[k], c.max[k], 1e-4f) << c.name << " axis " << k;
  }

  // Every triangle is non-degenerate and faces the way its vertex normals (and, for convex
  // shapes, the way out from the centre) point: the renderer culls the other side.
  const auto& v = mesh->vertices();
  const auto& idx = mesh->indices();
  for (std::size_t i = 0; i < idx.size(); i += 3) {
    ASSERT_LT(idx[i], v.size());
    ASSERT_LT(idx[i + 1], v.size());
    ASSERT_LT(idx[i + 2], v.size());
    const glm::vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, d = v[idx[i + 2]].position;
    // The order of the corners sets the direction of this vector, and its length is twice the
    // triangle's area, so a near-zero length means a collapsed triangle.
    const glm::vec3 n = glm::cross(b - a, d - a);
    ASSERT_GT(glm::length(n), 1e-8f) << c.name << " triangle " << i / 3;
    // Summing the three corner normals gives the average facing, which suits curved shapes where
    // each corner's normal differs.
    const glm::vec3 vn = v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal;
    EXPECT_GT(glm::dot(n, vn), 0.f) << c.name << " triangle " << i / 3;
    if (c.convexAroundOrigin) {
      const glm::vec3 centroid = (a + b + d) / 3.f;
      EXPECT_GT(glm::dot(n, centroid), 0.f) << c.name << " triangle " << i / 3;
    }
  }
  // Culling relies on every vertex lying inside the bounding sphere.
  for (const auto& vert : v)
    EXPECT_LE(glm::distance(vert.position, mesh->boundsCenter()), mesh->boundsRadius() + 1e-5f);
}

// Counts include seam duplicates: the cylinder's side has 2 * 25 vertices for 24 segments, and
// each cap adds a centre and 25 rim points, 102 in all. The box has 24 because each face needs its
// own four corners to keep flat normals.
INSTANTIATE_TEST_SUITE_P(
    Primitives, RenderMeshTest,
    ::testing::Values(
        PrimitiveCase{"Box", [] { return Mesh::Box(); }, 24, 12, glm::vec3(-0.5f), glm::vec3(0.5f),
                      true},
        // (rings + 1) x (segments + 1) lattice; the pole rows give one triangle per segment.
        PrimitiveCase{"Sphere", [] { return Mesh::Sphere(24, 16); }, 17 * 25, 24 * (2 * 16 - 2),
                      glm::vec3(-0.5f), glm::vec3(0.5f), true},
        PrimitiveCase{"Capsule", [] { return Mesh::Capsule(24, 8); }, 18 * 25, 24 * (2 * 17 - 2),
                      glm::vec3(-0.5f, -1.f, -0.5f), glm::vec3(0.5f, 1.f, 0.5f), true},
        PrimitiveCase{"Cylinder", [] { return Mesh::Cylinder(24); }, 2 * 25 + 2 * 26,
                      24 * 2 + 2 * 24, glm::vec3(-0.5f, -1.f, -0.5f), glm::vec3(0.5f, 1.f, 0.5f),
                      true},
        PrimitiveCase{"Plane", [] { return Mesh::Plane(10); }, 121, 200, glm::vec3(-5.f, 0.f, -5.f),
                      glm::vec3(5.f, 0.f, 5.f), false},
        PrimitiveCase{"Quad", [] { return Mesh::Quad(); }, 4, 2, glm::vec3(-0.5f, -0.5f, 0.f),
                      glm::vec3(0.5f, 0.5f, 0.f), false}),
    [](const auto& info) { return info.param.name; });

TEST(RenderMeshIds, EveryMeshHasItsOwnId) {
  const auto a = Mesh::Box(), b = Mesh::Box();
  EXPECT_NE(a->id(), b->id());
}

TEST(RenderMeshIds, TooFewSegmentsAreRaisedToAValidShape) {
  const auto s = Mesh::Sphere(1, 1);
  EXPECT_GT(s->indices().size(), 0u);
  // The seam and both poles are counted: 2 rings give 3 rows and 3 segments give 4 columns, so 12
  // vertices.
  EXPECT_EQ(s->vertices().size(), 3u * 4u);  // 3 segments, 2 rings
}

}  // namespace
