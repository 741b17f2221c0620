#pragma once
// Draws every visible model of the kit: one instanced draw call per material of each model and
// colour variant, however many copies stand in the scene. The world matrices of all joints of
// all copies go into one float texture each frame; the vertex shader fetches its joint's matrix
// from it (rigid skinning), so an animated crowd costs a handful of draw calls.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <unordered_map>
#include <vector>

#include "platform/model/Model.h"
#include "platform/render/ShaderProgram.h"

namespace engine {

struct Frustum;
class ModelRenderer;

struct ModelLighting {
  glm::mat4 viewProj{1.f};
  glm::vec3 cameraPosition{0.f};
  glm::vec3 lightDirection{0.f, -1.f, 0.f};
  glm::vec3 lightColor{1.f};
  glm::vec3 ambient{0.3f};
  glm::vec3 fogColor{0.7f};
  glm::vec2 fog{1e9f, 2e9f};  // start, end
};

class ModelPass {
 public:
  ModelPass() = default;
  ~ModelPass();
  ModelPass(const ModelPass&) = delete;
  ModelPass& operator=(const ModelPass&) = delete;

  bool Create(bool gles);
  void Release();

  // Draws the live model renderers that the frustum sees, with depth test and back faces
  // culled as the mesh pass leaves them.
  void Draw(const ModelLighting& light, const Frustum& frustum);

  int drawCalls() const { return drawCalls_; }
  int culled() const { return culled_; }
  int instances() const { return instances_; }
  long long triangles() const { return triangles_; }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  struct Instance {
    float base;  // first joint matrix of this copy
    glm::vec3 glow;
  };
  const GpuMesh& MeshFor(const ModelMesh& mesh);
  void UploadJoints();

  ShaderProgram shader_;
  unsigned jointTex_ = 0, instanceVbo_ = 0;
  int jointRows_ = 0, maxRows_ = 0;
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::vector<glm::mat4> matrices_;
  std::vector<Instance> instanceData_;
  int drawCalls_ = 0, culled_ = 0, instances_ = 0;
  long long triangles_ = 0;
  bool warnedFull_ = false;
};

}  // namespace engine
