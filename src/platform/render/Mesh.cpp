/*
 * Generates triangle meshes in code: a generator fills a vertex list, turns it into triangles
 * through AddTriangle and hands both lists to the Mesh constructor, which measures a bounding
 * sphere and takes an id. Curved shapes and the plane are laid out as rows of vertices that
 * AddLattice stitches together, while the box and the quad list their corners directly. Winding is
 * settled by comparing a triangle with an outward direction, so corners may be listed in either
 * order. Vertices must be pushed before the triangles that use them, because AddTriangle reads
 * their positions.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Ids start at 1 and grow by one per mesh constructed here; the atomic keeps them distinct when
// meshes are built on several threads.
std::atomic<std::uint64_t> nextMeshId{1};

using Vertex = Mesh::Vertex;
using Indices = std::vector<std::uint32_t>;

// Adds a triangle (a, b, c), flipping it if needed so that it faces along the outward direction.
void AddTriangle(const std::vector<Vertex>& v, Indices& idx, std::uint32_t a, std::uint32_t b,
                 std::uint32_t c, const glm::vec3& outward) {
  // With a at the origin, b = (1, 0, 0) and c = (0, 1, 0), n is (0, 0, 1); an outward direction of
  // (0, 0, -1) gives -1, so b and c swap. A product of exactly 0 keeps the order given.
  const glm::vec3 n = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
  if (glm::dot(n, outward) < 0.f) std::swap(b, c);
  idx.push_back(a);
  idx.push_back(b);
  idx.push_back(c);
}

// A grid of quads between consecutive rows of a (rows x cols) vertex lattice starting at base.
// Each quad is split in two and oriented by the vertices' own normals.
void AddLattice(const std::vector<Vertex>& v, Indices& idx, std::uint32_t base, int rows,
                int cols) {
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < cols; ++c) {
      // With 25 columns and base 0, row 1 and column 2 give i0 = 27, i1 = 28, i2 = 52 and i3 = 53.
      const std::uint32_t i0 = base + r * cols + c;
      const std::uint32_t i1 = i0 + 1;
      const std::uint32_t i2 = i0 + cols;
      const std::uint32_t i3 = i2 + 1;
      const glm::vec3 out = v[i0].normal + v[i1].normal + v[i2].normal + v[i3].normal;
      // Skip triangles collapsed onto a pole.
      if (glm::length(v[i0].position - v[i1].position) > 1e-6f)
        AddTriangle(v, idx, i0, i1, i3, out);
      // At a pole one edge of the quad has no length, so only one of its two triangles is kept.
      // The tolerance matters at the bottom pole, where the sine of pi is not exactly 0 in floats.
      if (glm::length(v[i2].position - v[i3].position) > 1e-6f)
        AddTriangle(v, idx, i0, i3, i2, out);
    }
  }
}

// A disc cap of a cylinder at height y, facing along ny (+1 or -1).
void AddCap(std::vector<Vertex>& v, Indices& idx, int segments, float y, float radius, float ny) {
  // The rim gets its own vertices, though they coincide with the side's, because the normals
  // differ. The first rim point is repeated at the end, so the last triangle needs no wrap-around.
  const std::uint32_t center = static_cast<std::uint32_t>(v.size());
  v.push_back({{0.f, y, 0.f}, {0.f, ny, 0.f}, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    const float a = glm::two_pi<float>() * s / segments;
    const float x = std::sin(a), z = std::cos(a);
    v.push_back({{x * radius, y, z * radius}, {0.f, ny, 0.f}, {0.5f + 0.5f * x, 0.5f + 0.5f * z}});
  }
  for (int s = 0; s < segments; ++s)
    AddTriangle(v, idx, center, center + 1 + s, center + 2 + s, {0.f, ny, 0.f});
}

}  // namespace

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : name_(std::move(name)),
      vertices_(std::move(vertices)),
      indices_(std::move(indices)),
      id_(nextMeshId++) {
  // An empty mesh keeps centre 0 and radius 0. The members are read here, as the parameters have
  // been moved from.
  if (vertices_.empty()) return;
  glm::vec3 lo = vertices_[0].position, hi = lo;
  for (const auto& v : vertices_) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  // The centre is that of the axis-aligned box and the radius reaches the farthest vertex, so the
  // sphere need not be the smallest one. For Box() the radius is sqrt(0.75), about 0.866.
  boundsCenter_ = (lo + hi) * 0.5f;
  for (const auto& v : vertices_)
    boundsRadius_ = std::max(boundsRadius_, glm::length(v.position - boundsCenter_));
}

std::shared_ptr<Mesh> Mesh::Box() {
  std::vector<Vertex> v;
  Indices idx;
  const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
  // Faces share no vertices (24 in all), which keeps the edges sharp. For n = +X, u is +Y and w is
  // +Z, so corner (-1, -1) lands at (0.5, -0.5, -0.5).
  for (const glm::vec3& n : normals) {
    // Two axes spanning the face.
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 w = glm::cross(n, u);
    const auto base = static_cast<std::uint32_t>(v.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners)
      v.push_back({0.5f * (n + c[0] * w + c[1] * u), n, {0.5f + 0.5f * c[0], 0.5f + 0.5f * c[1]}});
    AddTriangle(v, idx, base, base + 1, base + 2, n);
    AddTriangle(v, idx, base, base + 2, base + 3, n);
  }
  return std::make_shared<Mesh>("Box", std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Sphere(int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<Vertex> v;
  Indices idx;
  for (int r = 0; r <= rings; ++r) {
    const float phi = glm::pi<float>() * r / rings;  // 0 at the top
    // The extra column repeats the first position with u = 1; without it the texture would run
    // backwards across the seam. The defaults give 17 x 25 = 425 vertices.
    for (int s = 0; s <= segments; ++s) {
      const float theta = glm::two_pi<float>() * s / segments;
      const glm::vec3 n{std::sin(phi) * std::sin(theta), std::cos(phi),
                        std::sin(phi) * std::cos(theta)};
      v.push_back(
          {n * 0.5f, n, {static_cast<float>(s) / segments, 1.f - static_cast<float>(r) / rings}});
    }
  }
  AddLattice(v, idx, 0, rings + 1, segments + 1);
  return std::make_shared<Mesh>("Sphere", std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Capsule(int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  const float radius = 0.5f, half = 0.5f;  // cylinder part from -half to +half, total height 2
  std::vector<Vertex> v;
  Indices idx;
  // Rows from the top pole to the bottom pole: top hemisphere, then bottom hemisphere; the two
  // equator rows are joined by the straight side.
  const int rows = 2 * (capRings + 1);
  for (int r = 0; r < rows; ++r) {
    const bool top = r <= capRings;
    // The equator angle is used twice. With capRings = 8, rows 8 and 9 both have k = 8, at y
    // offsets +0.5 and -0.5, and row 17 has k = 16, the bottom pole.
    const int k = top ? r : r - 1;  // 0..2*capRings over the sphere
    const float phi = glm::half_pi<float>() * k / capRings;
    const float yOffset = top ? half : -half;
    for (int s = 0; s <= segments; ++s) {
      const float theta = glm::two_pi<float>() * s / segments;
      const glm::vec3 n{std::sin(phi) * std::sin(theta), std::cos(phi),
                        std::sin(phi) * std::cos(theta)};
      const glm::vec3 p = n * radius + glm::vec3(0.f, yOffset, 0.f);
      v.push_back({p, n, {static_cast<float>(s) / segments, (p.y + 1.f) * 0.5f}});
    }
  }
  AddLattice(v, idx, 0, rows, segments + 1);
  return std::make_shared<Mesh>("Capsule", std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Cylinder(int segments) {
  segments = std::max(segments, 3);
  const float radius = 0.5f, half = 1.f;
  std::vector<Vertex> v;
  Indices idx;
  for (int r = 0; r < 2; ++r) {
    const float y = r == 0 ? half : -half;
    for (int s = 0; s <= segments; ++s) {
      const float a = glm::two_pi<float>() * s / segments;
      const glm::vec3 n{std::sin(a), 0.f, std::cos(a)};
      v.push_back({n * radius + glm::vec3(0.f, y, 0.f),
                   n,
                   {static_cast<float>(s) / segments, r == 0 ? 1.f : 0.f}});
    }
  }
  // The side must be the first thing in v, since the lattice starts at 0; the caps append after
  // it.
  AddLattice(v, idx, 0, 2, segments + 1);
  AddCap(v, idx, segments, half, radius, 1.f);
  AddCap(v, idx, segments, -half, radius, -1.f);
  return std::make_shared<Mesh>("Cylinder", std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Plane(int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  const int n = subdivisions + 1;
  std::vector<Vertex> v;
  Indices idx;
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      const float fx = static_cast<float>(c) / subdivisions,
                  fz = static_cast<float>(r) / subdivisions;
      // With 10 subdivisions the vertices lie one unit apart: column 3 has x = -2 and u = 0.3.
      v.push_back({{(fx - 0.5f) * 10.f, 0.f, (fz - 0.5f) * 10.f}, {0.f, 1.f, 0.f}, {fx, fz}});
    }
  }
  AddLattice(v, idx, 0, n, n);
  return std::make_shared<Mesh>("Plane", std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Quad() {
  std::vector<Vertex> v{{{-0.5f, -0.5f, 0.f}, {0, 0, -1}, {0, 0}},
                        {{0.5f, -0.5f, 0.f}, {0, 0, -1}, {1, 0}},
                        {{0.5f, 0.5f, 0.f}, {0, 0, -1}, {1, 1}},
                        {{-0.5f, 0.5f, 0.f}, {0, 0, -1}, {0, 1}}};
  Indices idx;
  // Both triples run against -Z as listed, so they are stored as 0, 2, 1 and 0, 3, 2.
  AddTriangle(v, idx, 0, 1, 2, {0, 0, -1});
  AddTriangle(v, idx, 0, 2, 3, {0, 0, -1});
  return std::make_shared<Mesh>("Quad", std::move(v), std::move(idx));
}

}  // namespace engine
