#pragma once
// Merges many pieces of static geometry into one mesh, so a city of hundreds of buildings draws
// in a handful of calls (one per material). Pieces are baked in world space; their texture
// coordinates can follow world units, so one facade texture repeats at the same window size on
// every wall, whatever the building's size.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace engine {

class MeshBuilder {
 public:
  // An axis-aligned box. With uvUnit > 0 the walls' texture coordinates run one texture repeat
  // per uvUnit of world length and height, and the top samples one plain corner of the texture
  // (a roof without windows); with 0 each face spans the texture once.
  void AddBox(const glm::vec3& center, const glm::vec3& size, float uvUnit = 0.f,
              bool withBottom = false);
  // Only the top face of a box: road paint and other flat marks, seen from above only.
  void AddTop(const glm::vec3& center, const glm::vec3& size);
  // Any mesh, transformed into the merged space.
  void AddMesh(const Mesh& mesh, const glm::mat4& transform);

  bool empty() const { return indices_.empty(); }
  std::size_t vertexCount() const { return vertices_.size(); }
  std::shared_ptr<Mesh> Build(const std::string& name) const;

 private:
  void Quad(const glm::vec3& origin, const glm::vec3& u, const glm::vec3& v,
            const glm::vec3& normal, const glm::vec2& uv0, const glm::vec2& uv1);

  std::vector<Mesh::Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
