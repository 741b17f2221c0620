/*
 * Finds joints and variants by a linear scan in which the first match wins, and counts triangles
 * as index triples over meshes alone, leaving out the far and combined copies.
 */
#include "platform/model/Model.h"

namespace engine {

int Model::JointIndex(std::string_view joint) const {
  for (std::size_t i = 0; i < joints.size(); ++i)
    if (joints[i].name == joint) return static_cast<int>(i);
  return -1;
}

int Model::VariantIndex(std::string_view variant) const {
  for (std::size_t i = 0; i < variants.size(); ++i)
    if (variants[i].name == variant) return static_cast<int>(i);
  return -1;
}

std::size_t Model::triangleCount() const {
  std::size_t n = 0;
  for (const ModelMesh& m : meshes) n += m.indices.size() / 3;
  return n;
}

}  // namespace engine
