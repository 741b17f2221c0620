#pragma once
// Draws every visible model of the kit: one instanced draw call per model and level of detail,
// however many copies stand in the scene and whatever colours each wears. Each frame the world
// matrices of every copy's joints, followed by the copy's materials (its variant's colours and
// its glow), go into one float texture, the copies of a model one after another; the
// vertex shader fetches its joint and its material from there (rigid skinning), so an animated
// crowd costs a handful of draw calls.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/model/Model.h"
#include "platform/render/SeeThrough.h"
#include "platform/render/ShaderProgram.h"

namespace engine {

struct Frustum;
class ModelRenderer;
class ShadowPass;

class PointLights;

struct ModelLighting {
  glm::mat4 viewProj{1.f};
  glm::vec3 cameraPosition{0.f};
  glm::vec3 lightDirection{0.f, -1.f, 0.f};
  glm::vec3 lightColor{1.f};
  glm::vec3 ambient{0.3f};
  glm::vec3 fogColor{0.7f};
  glm::vec2 fog{1e9f, 2e9f};           // start, end
  const ShadowPass* shadow = nullptr;  // the sun's shadow map, when one was drawn this frame
  const PointLights* points = nullptr;  // flashes and glows near the camera
  glm::vec2 viewport{1.f};             // pixels of the target drawn into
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
  // Draws the depth of the copies the light's box holds into the bound shadow map.
  void DrawDepth(const glm::mat4& lightViewProj, const Frustum& lightFrustum,
                 const glm::vec3& lightEye);

  // Beyond this many units (times the copy's scale) a copy is drawn with its plainer meshes.
  float farDistance = 15.f;
  // Beyond this (times the copy's scale) a copy is a handful of boxes: a person is ~20 px tall.
  float distantDistance = 45.f;
  // Multiplies the two distances above (the picture's quality).
  float detailScale = 1.f;
  // Shadow casters this far from the hero cast with their boxes: the map has ~7 cm texels, and
  // a figure's shadow from boxes reads the same on the street.
  float casterBoxDistance = 12.f;

  int drawCalls() const { return drawCalls_; }
  int culled() const { return culled_; }
  int instances() const { return instances_; }
  long long triangles() const { return triangles_; }
  int depthDrawCalls() const { return depthDrawCalls_; }
  long long depthTriangles() const { return depthTriangles_; }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  // The copies of one model at one level of detail (0..2): one draw call. Copy i's joints and
  // materials start at texel first + i * stride of the slot texture. A copy that fades round a
  // screen point is a group of its own.
  struct Group {
    const Model* model = nullptr;
    int detail = 0;
    int first = 0, stride = 0, count = 0;
    ScreenFade fade;
  };
  struct Gathered {
    std::vector<Group> groups;
    int culled = 0, instances = 0;
  };
  struct Copy {
    const ModelRenderer* renderer;
    glm::mat4 world;
  };
  const GpuMesh& MeshFor(const ModelMesh& mesh);
  Gathered Gather(const Frustum& frustum, const glm::vec3& eye, float maxDistance, bool farOnly);
  // viewport: the target's pixels in the view, where only the groups that fade (fading) or
  // only those that do not are drawn; null for the casters, which are all drawn whole.
  void DrawGroups(ShaderProgram& shader, const Gathered& gathered, int& drawCalls,
                  long long& triangles, const glm::vec2* viewport, bool fading);
  void UploadSlots();

  // A few slot textures taken in turn, so a frame never writes into the one the GPU may still
  // be drawing the last frame from (a stall on software rasterisers).
  // Two passes upload each frame (the sun's casters, then the view).
  static constexpr int kRing = 6;
  struct Ring {
    unsigned slotTex = 0;
    int rows = 0;
  };
  ShaderProgram shader_;
  ShaderProgram fadeShader_;  // for the copies that fade round a screen point
  ShaderProgram depthShader_;
  Ring ring_[kRing];
  int current_ = 0;
  int maxRows_ = 0;
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  // This pass's copies by model and detail (and, for a fading copy, its renderer), kept between
  // frames so gathering allocates nothing.
  std::map<std::tuple<const Model*, int, const ModelRenderer*>, std::vector<Copy>> copies_;
  std::vector<glm::mat4> joints_;
  // Packed joints and materials, as uploaded (see ModelPass.cpp).
  std::vector<glm::vec4> texels_;
  int drawCalls_ = 0, culled_ = 0, instances_ = 0;
  long long triangles_ = 0;
  int depthDrawCalls_ = 0;
  long long depthTriangles_ = 0;
  bool warnedFull_ = false;
};

}  // namespace engine
