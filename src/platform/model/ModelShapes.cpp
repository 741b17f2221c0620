#include "platform/model/ModelShapes.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

namespace {

struct Local {
  glm::vec3 p, n;
};

// A lattice of rows x cols points, quads between neighbours.
void Lattice(std::vector<std::uint32_t>& idx, std::uint32_t base, int rows, int cols) {
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < cols; ++c) {
      const std::uint32_t i0 = base + static_cast<std::uint32_t>(r * cols + c);
      const std::uint32_t i1 = i0 + 1, i2 = i0 + static_cast<std::uint32_t>(cols), i3 = i2 + 1;
      idx.insert(idx.end(), {i0, i1, i2, i1, i3, i2});
    }
}

// Coordinates across one axis of a box face: the flat middle and, with a bevel, k steps round
// each edge, spaced by angle so the rounding reads smooth.
std::vector<float> EdgeSteps(float half, float radius, int k) {
  if (radius <= 0.f || k == 0) return {-half, half};
  std::vector<float> s;
  for (int j = 0; j <= k; ++j)
    s.push_back(-(half - radius) - radius * std::cos(glm::half_pi<float>() * j / k));
  for (int j = k; j >= 0; --j)
    s.push_back((half - radius) + radius * std::cos(glm::half_pi<float>() * j / k));
  return s;
}

// A box whose edges and corners are rounded with radius r: each face is a lattice whose
// points are pulled onto the rounded surface (the inner box grown by r).
void Box(const glm::vec3& size, float r, int k, std::vector<Local>& v,
         std::vector<std::uint32_t>& idx) {
  const glm::vec3 h = size * 0.5f;
  r = std::clamp(r, 0.f, std::min({h.x, h.y, h.z}) * 0.95f);
  const glm::vec3 inner = h - glm::vec3(r);
  for (int axis = 0; axis < 3; ++axis)
    for (int sign = -1; sign <= 1; sign += 2) {
      const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      const auto us = EdgeSteps(h[ua], r, k), vs = EdgeSteps(h[va], r, k);
      const auto base = static_cast<std::uint32_t>(v.size());
      for (float a : us)
        for (float b : vs) {
          glm::vec3 p(0.f);
          p[axis] = sign * h[axis];
          p[ua] = a;
          p[va] = b;
          const glm::vec3 q = glm::clamp(p, -inner, inner);
          const glm::vec3 d = p - q;
          glm::vec3 n(0.f);
          n[axis] = static_cast<float>(sign);
          if (r > 0.f && glm::length(d) > 1e-6f) {
            n = glm::normalize(d);
            p = q + n * r;
          }
          v.push_back({p, n});
        }
      Lattice(idx, base, static_cast<int>(us.size()), static_cast<int>(vs.size()));
    }
}

// A surface of revolution about Y from a profile of (radius, height, normal radial, normal y).
void Lathe(const std::vector<glm::vec4>& profile, const glm::vec3& size, int segments,
           std::vector<Local>& v, std::vector<std::uint32_t>& idx) {
  const auto base = static_cast<std::uint32_t>(v.size());
  const float sx = size.x * 0.5f, sz = size.z * 0.5f;
  for (const glm::vec4& pr : profile)
    for (int s = 0; s <= segments; ++s) {
      const float a = glm::two_pi<float>() * s / segments;
      const float c = std::cos(a), sn = std::sin(a);
      glm::vec3 p(pr.x * c * sx, pr.y, pr.x * sn * sz);
      glm::vec3 n(pr.z * c / std::max(sx, 1e-4f), pr.w, pr.z * sn / std::max(sz, 1e-4f));
      v.push_back({p, glm::length(n) > 1e-6f ? glm::normalize(n) : glm::vec3(0, 1, 0)});
    }
  Lattice(idx, base, static_cast<int>(profile.size()), segments + 1);
}

// Profiles are in units of the radius (x) and of real height (y).
void Sphere(const glm::vec3& size, int segments, std::vector<Local>& v,
            std::vector<std::uint32_t>& idx) {
  std::vector<glm::vec4> prof;
  const int rings = std::max(4, segments / 2);
  for (int i = 0; i <= rings; ++i) {
    const float t = glm::pi<float>() * i / rings;
    const float r = std::sin(t), y = -std::cos(t);
    prof.push_back({r, y * size.y * 0.5f, r / 1.f, y / std::max(size.y * 0.5f, 1e-4f)});
  }
  Lathe(prof, size, segments, v, idx);
}

void Capsule(const glm::vec3& size, int segments, std::vector<Local>& v,
             std::vector<std::uint32_t>& idx) {
  const float radius = std::min(size.x, size.z) * 0.5f;
  const float half = std::max(size.y * 0.5f - radius, 0.f);
  std::vector<glm::vec4> prof;
  const int cap = std::max(2, segments / 4);
  for (int i = 0; i <= cap; ++i) {  // bottom cap, pole first
    const float t = glm::half_pi<float>() * i / cap;
    prof.push_back({std::sin(t), -half - radius * std::cos(t), std::sin(t), -std::cos(t)});
  }
  for (int i = 0; i <= cap; ++i) {
    const float t = glm::half_pi<float>() * i / cap;
    prof.push_back({std::cos(t), half + radius * std::sin(t), std::cos(t), std::sin(t)});
  }
  // Radii are scaled per axis by the lathe; normals need the caps' true radius.
  for (auto& p : prof) p.z *= radius;
  Lathe(prof, size, segments, v, idx);
}

// Cylinder and cone: a side and two flat ends.
void Frustum(const glm::vec3& size, float top, int segments, std::vector<Local>& v,
             std::vector<std::uint32_t>& idx) {
  const float h = size.y * 0.5f;
  const float slope = (1.f - top) * std::max(size.x, size.z) * 0.5f / std::max(size.y, 1e-4f);
  // The radial part is divided by the radius again in Lathe.
  const float ny = slope, nr = std::max(size.x, size.z) * 0.5f;
  Lathe({{1.f, -h, nr, ny}, {top, h, nr, ny}}, size, segments, v, idx);
  Lathe({{0.f, -h, 0.f, -1.f}, {1.f, -h, 0.f, -1.f}}, size, segments, v, idx);
  if (top > 0.f) Lathe({{top, h, 0.f, 1.f}, {0.f, h, 0.f, 1.f}}, size, segments, v, idx);
}

}  // namespace

std::optional<Primitive> PrimitiveNamed(std::string_view name) {
  if (name == "box") return Primitive::Box;
  if (name == "roundedBox") return Primitive::RoundedBox;
  if (name == "capsule") return Primitive::Capsule;
  if (name == "cylinder") return Primitive::Cylinder;
  if (name == "cone") return Primitive::Cone;
  if (name == "sphere") return Primitive::Sphere;
  return std::nullopt;
}

PartShape NearShape(const PartShape& shape) {
  PartShape near = shape;
  const float largest = std::max({shape.size.x, shape.size.y, shape.size.z});
  if (largest < 0.45f) near.edgeSteps = 1;
  if (largest < 0.25f) near.segments = std::min(shape.segments, 8);
  return near;
}

PartShape FarShape(const PartShape& shape) {
  PartShape far = shape;
  if (far.primitive == Primitive::RoundedBox) far.primitive = Primitive::Box;
  far.bevel = 0.f;
  far.segments = std::max(6, shape.segments / 2);
  return far;
}

std::optional<PartShape> DistantShape(const PartShape& shape) {
  if (std::max({shape.size.x, shape.size.y, shape.size.z}) < 0.12f) return std::nullopt;
  PartShape distant = shape;
  distant.bevel = 0.f;
  distant.segments = 4;
  if (shape.primitive != Primitive::Cone) distant.primitive = Primitive::Box;
  return distant;
}

void AppendShape(const PartShape& shape, const glm::mat4& partToJoint, int joint,
                 std::vector<SkinVertex>& vertices, std::vector<std::uint32_t>& indices) {
  std::vector<Local> local;
  std::vector<std::uint32_t> idx;
  const int seg = std::clamp(shape.segments, 3, 64);
  switch (shape.primitive) {
    case Primitive::Box:
      Box(shape.size, shape.bevel, shape.bevel > 0.f ? 1 : 0, local, idx);
      break;
    case Primitive::RoundedBox:
      Box(shape.size, shape.bevel > 0.f ? shape.bevel : 0.1f, std::clamp(shape.edgeSteps, 1, 4),
          local, idx);
      break;
    case Primitive::Capsule:
      Capsule(shape.size, seg, local, idx);
      break;
    case Primitive::Cylinder:
      Frustum(shape.size, 1.f, seg, local, idx);
      break;
    case Primitive::Cone:
      Frustum(shape.size, std::clamp(shape.top, 0.f, 1.f), seg, local, idx);
      break;
    case Primitive::Sphere:
      Sphere(shape.size, seg, local, idx);
      break;
  }
  const glm::mat3 normalMat = glm::inverseTranspose(glm::mat3(partToJoint));
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (const Local& l : local) {
    glm::vec3 n = normalMat * l.n;
    n = glm::length(n) > 1e-8f ? glm::normalize(n) : glm::vec3(0.f, 1.f, 0.f);
    vertices.push_back(
        {glm::vec3(partToJoint * glm::vec4(l.p, 1.f)), n, static_cast<float>(joint)});
  }
  // Every triangle faces out along its vertices' normals ((b - a) x (c - a) outwards);
  // triangles collapsed onto a pole or an axis are dropped.
  for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
    std::uint32_t a = base + idx[t], b = base + idx[t + 1], c = base + idx[t + 2];
    const glm::vec3 face = glm::cross(vertices[b].position - vertices[a].position,
                                      vertices[c].position - vertices[a].position);
    if (glm::length(face) < 1e-10f) continue;
    const glm::vec3 out = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    if (glm::dot(face, out) < 0.f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
}

}  // namespace engine
