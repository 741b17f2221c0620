#pragma once
// A model of the kit: named joints in a hierarchy, and the primitive parts hung on them merged
// into one mesh per material. Every vertex carries the index of its joint, so the GPU places
// each part from a small array of joint matrices (rigid skinning) and an animated figure costs
// one draw call per material. Models are content, read by ModelLoader and shared read-only by
// every renderer that shows them.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ModelMaterial {
  std::string name;
  glm::vec3 color{1.f};
  float metallic = 0.f;
  float roughness = 0.6f;
  glm::vec3 emissive{0.f};  // added unlit; a visor or a jet flame glows in the dark
};

struct ModelJoint {
  std::string name;
  int parent = -1;  // always a lower index: parents come before their children
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

struct SkinVertex {
  glm::vec3 position;  // in its joint's space
  glm::vec3 normal;
  float joint;           // index into the model's joints
  float material = 0.f;  // index into the model's materials
};

struct ModelMesh {
  int material = 0;
  std::vector<SkinVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::uint64_t id = 0;  // unique per mesh, for the GPU cache
};

// A named set of material colours: the red car and the blue car share one model.
struct ModelVariant {
  std::string name;
  std::vector<ModelMaterial> materials;  // one per material of the model
};

class Model {
 public:
  std::string name;
  std::vector<ModelJoint> joints;
  std::vector<ModelMaterial> materials;
  std::vector<ModelVariant> variants;  // never empty: the first is the authored colours
  std::vector<ModelMesh> meshes;       // one per material that has parts
  // The same parts plainer (no bevels, fewer sides), for copies far from the camera; one per
  // entry of meshes, same materials.
  std::vector<ModelMesh> farMeshes;
  // Every material's mesh back to back, each vertex tagged with its material, so the renderer
  // draws a whole model (near or far) in one call and looks the material up per vertex.
  ModelMesh all, farAll;
  // Boxes and specks dropped, for copies a few pixels tall (empty for a model of specks only).
  ModelMesh distantAll;
  // Model-space sphere around the rest pose, with room for limbs that swing.
  glm::vec3 boundsCenter{0.f};
  float boundsRadius = 1.f;

  int JointIndex(std::string_view joint) const;      // -1 if none
  int VariantIndex(std::string_view variant) const;  // -1 if none
  std::size_t triangleCount() const;
};

}  // namespace engine
