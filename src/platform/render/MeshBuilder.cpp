/*
 * Collects geometry in one growing pair of vertex and index lists, which Build turns into a mesh.
 * Boxes and top faces go through Quad, and whole meshes through AddMesh; both offset their indices
 * by the vertex count at the start of the call, so pieces can be added in any order.
 */
#include "platform/render/MeshBuilder.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

// The corners are origin, +u, +u+v and +v, and u and v must not be parallel. The normal is stored
// as given, so it should have unit length.
void MeshBuilder::Quad(const glm::vec3& origin, const glm::vec3& u, const glm::vec3& v,
                       const glm::vec3& normal, const glm::vec2& uv0, const glm::vec2& uv1) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.push_back({origin, normal, {uv0.x, uv0.y}});
  vertices_.push_back({origin + u, normal, {uv1.x, uv0.y}});
  vertices_.push_back({origin + u + v, normal, {uv1.x, uv1.y}});
  vertices_.push_back({origin + v, normal, {uv0.x, uv1.y}});
  // Outward winding: (b - a) x (c - a) along the normal.
  const bool along = glm::dot(glm::cross(u, u + v), normal) > 0.f;
  const std::uint32_t tri[6] = {0, 1, 2, 0, 2, 3};
  const std::uint32_t flipped[6] = {0, 2, 1, 0, 3, 2};
  for (std::uint32_t i : along ? tri : flipped) indices_.push_back(base + i);
}

void MeshBuilder::AddBox(const glm::vec3& center, const glm::vec3& size, float uvUnit,
                         bool withBottom) {
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 lo = center - h;
  const glm::vec3 X(size.x, 0.f, 0.f), Y(0.f, size.y, 0.f), Z(0.f, 0.f, size.z);
  // A wall 12 wide and 9 high with uvUnit 3 gets (4, 3) repeats.
  auto wall = [&](float width) {
    return uvUnit > 0.f ? glm::vec2(width / uvUnit, size.y / uvUnit) : glm::vec2(1.f);
  };
  // Walls: south (-Z), north (+Z), west (-X), east (+X); texture rows run upwards.
  Quad(lo, X, Y, {0.f, 0.f, -1.f}, {0.f, 0.f}, wall(size.x));
  // The four walls pair u and v with the same handedness, so a texture is not mirrored from one
  // wall to the next.
  Quad(lo + Z + X, -X, Y, {0.f, 0.f, 1.f}, {0.f, 0.f}, wall(size.x));
  Quad(lo + Z, -Z, Y, {-1.f, 0.f, 0.f}, {0.f, 0.f}, wall(size.z));
  Quad(lo + X, Z, Y, {1.f, 0.f, 0.f}, {0.f, 0.f}, wall(size.z));
  if (uvUnit > 0.f)
    Quad(lo + Y, X, Z, {0.f, 1.f, 0.f}, {0.01f, 0.01f}, {0.01f, 0.01f});
  else
    Quad(lo + Y, X, Z, {0.f, 1.f, 0.f}, {0.f, 0.f}, {1.f, 1.f});
  if (withBottom) Quad(lo, X, Z, {0.f, -1.f, 0.f}, {0.f, 0.f}, {1.f, 1.f});
}

void MeshBuilder::AddTop(const glm::vec3& center, const glm::vec3& size) {
  const glm::vec3 h = size * 0.5f;
  Quad(center + glm::vec3(-h.x, h.y, -h.z), {size.x, 0.f, 0.f}, {0.f, 0.f, size.z},
       {0.f, 1.f, 0.f}, {0.f, 0.f}, {1.f, 1.f});
}

void MeshBuilder::AddMesh(const Mesh& mesh, const glm::mat4& transform) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  // The inverse transpose keeps normals perpendicular under uneven scaling; it needs an invertible
  // transform, so no axis may be scaled to 0.
  const glm::mat3 normalMat = glm::inverseTranspose(glm::mat3(transform));
  // A mirroring transform, such as scale (-1, 1, 1), reverses the winding, so the last two indices
  // of each triangle are swapped back below.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.f;
  for (const Mesh::Vertex& v : mesh.vertices())
    vertices_.push_back({glm::vec3(transform * glm::vec4(v.position, 1.f)),
                         glm::normalize(normalMat * v.normal), v.uv});
  const auto& idx = mesh.indices();
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    indices_.push_back(base + idx[i]);
    indices_.push_back(base + idx[mirrored ? i + 2 : i + 1]);
    indices_.push_back(base + idx[mirrored ? i + 1 : i + 2]);
  }
}

// The lists are copied, so the builder keeps its pieces and later additions leave this mesh
// unchanged.
std::shared_ptr<Mesh> MeshBuilder::Build(const std::string& name) const {
  return std::make_shared<Mesh>(name, vertices_, indices_);
}

}  // namespace engine
