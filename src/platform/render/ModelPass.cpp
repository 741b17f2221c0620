#include "platform/render/ModelPass.h"

#include <algorithm>
#include <cstddef>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/RenderPoses.h"
#include "platform/core/Transform.h"
#include "platform/model/ModelRenderer.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlApi.h"

namespace engine {

namespace {

// 256 matrices (4 texels each) per row of the joint texture.
constexpr int kMatricesPerRow = 256;

const char* kModelVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aJoint;
layout(location = 3) in float aBase;
layout(location = 4) in vec3 aGlow;
uniform highp sampler2D uJoints;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec3 vGlow;
mat4 JointMatrix(int i) {
  int x = (i % 256) * 4;
  int y = i / 256;
  return mat4(texelFetch(uJoints, ivec2(x, y), 0), texelFetch(uJoints, ivec2(x + 1, y), 0),
              texelFetch(uJoints, ivec2(x + 2, y), 0), texelFetch(uJoints, ivec2(x + 3, y), 0));
}
void main() {
  mat4 m = JointMatrix(int(aBase + aJoint + 0.5));
  vec4 world = m * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(m) * aNormal;
  vGlow = aGlow;
  gl_Position = uViewProj * world;
}
)";

// Lambert with a Blinn highlight whose size follows roughness; metals tint their highlight
// and reflect a sky-to-ground gradient, so chrome reads as chrome without an environment map.
const char* kModelFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec3 vGlow;
uniform vec3 uColor;
uniform float uMetallic;
uniform float uRoughness;
uniform vec3 uEmissive;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uCamPos;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 l = -uLightDir;
  vec3 v = normalize(uCamPos - vWorld);
  float diffuse = max(dot(n, l), 0.0);
  vec3 h = normalize(l + v);
  float shininess = mix(96.0, 6.0, uRoughness);
  float spec = pow(max(dot(n, h), 0.0), shininess) * (1.0 - uRoughness * 0.85) * step(0.0, dot(n, l));
  vec3 specColor = mix(vec3(0.05), uColor, uMetallic);
  vec3 albedo = uColor * (1.0 - uMetallic * 0.6);
  float hemi = n.y * 0.5 + 0.5;
  vec3 ambient = uAmbient * mix(0.55, 1.2, hemi);
  vec3 r = reflect(-v, n);
  vec3 env = uAmbient * mix(0.5, 1.8, clamp(r.y * 0.5 + 0.5, 0.0, 1.0));
  float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.25;
  vec3 lit = albedo * (ambient + uLightColor * diffuse) + specColor * uLightColor * spec * 1.5 +
             specColor * env * uMetallic * (1.0 - uRoughness * 0.7) + uAmbient * rim +
             uEmissive + vGlow;
  float f = clamp((distance(vWorld, uCamPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(lit, uFogColor, f), 1.0);
}
)";

}  // namespace

ModelPass::~ModelPass() { Release(); }

bool ModelPass::Create(bool gles) {
  if (!shader_.Build("model", kModelVertex, kModelFragment, gles)) return false;
  gl::GenTextures(1, &jointTex_);
  gl::GenBuffers(1, &instanceVbo_);
  int maxSize = 0;
  gl::GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  maxRows_ = std::max(maxSize, 64);
  return true;
}

void ModelPass::Release() {
  for (auto& [id, m] : meshes_) {
    if (m.vao) gl::DeleteVertexArrays(1, &m.vao);
    if (m.vbo) gl::DeleteBuffers(1, &m.vbo);
    if (m.ibo) gl::DeleteBuffers(1, &m.ibo);
  }
  meshes_.clear();
  if (jointTex_) gl::DeleteTextures(1, &jointTex_);
  if (instanceVbo_) gl::DeleteBuffers(1, &instanceVbo_);
  jointTex_ = instanceVbo_ = 0;
  jointRows_ = 0;
  shader_.Release();
}

const ModelPass::GpuMesh& ModelPass::MeshFor(const ModelMesh& mesh) {
  auto it = meshes_.find(mesh.id);
  if (it != meshes_.end()) return it->second;
  GpuMesh g;
  gl::GenVertexArrays(1, &g.vao);
  gl::BindVertexArray(g.vao);
  gl::GenBuffers(1, &g.vbo);
  gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
  gl::BufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(SkinVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
  gl::GenBuffers(1, &g.ibo);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(SkinVertex);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SkinVertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SkinVertex, normal)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SkinVertex, joint)));
  gl::EnableVertexAttribArray(3);
  gl::VertexAttribDivisor(3, 1);
  gl::EnableVertexAttribArray(4);
  gl::VertexAttribDivisor(4, 1);
  gl::BindVertexArray(0);
  g.indexCount = static_cast<int>(mesh.indices.size());
  return meshes_.emplace(mesh.id, g).first->second;
}

void ModelPass::UploadJoints() {
  const int count = static_cast<int>(matrices_.size());
  const int rows = (count + kMatricesPerRow - 1) / kMatricesPerRow;
  gl::ActiveTexture(GL_TEXTURE1);
  gl::BindTexture(GL_TEXTURE_2D, jointTex_);
  if (rows > jointRows_) {
    int grown = std::max(jointRows_, 4);
    while (grown < rows) grown *= 2;
    jointRows_ = std::min(grown, maxRows_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kMatricesPerRow * 4, jointRows_, 0, GL_RGBA,
                   GL_FLOAT, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  // Whole rows only; the unused tail of the last row is never fetched.
  matrices_.resize(static_cast<std::size_t>(rows) * kMatricesPerRow, glm::mat4(1.f));
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kMatricesPerRow * 4, rows, GL_RGBA, GL_FLOAT,
                    matrices_.data());
  gl::ActiveTexture(GL_TEXTURE0);
}

void ModelPass::Draw(const ModelLighting& light, const Frustum& frustum) {
  drawCalls_ = culled_ = instances_ = 0;
  triangles_ = 0;
  if (!shader_.valid()) return;
  struct Copy {
    const ModelRenderer* renderer;
    float base;
  };
  // Copies grouped by model and colour variant; each group is drawn once per material.
  std::map<std::pair<const Model*, int>, std::vector<Copy>> groups;
  matrices_.clear();
  const std::size_t capacity =
      static_cast<std::size_t>(maxRows_) * static_cast<std::size_t>(kMatricesPerRow);
  for (const ModelRenderer* r : ModelRenderer::Live()) {
    if (!r->visible()) continue;
    const Transform& t = r->transform();
    const glm::mat4 world = RenderPoses::Model(t);
    const glm::vec3 s = t.lossyScale();
    const float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    const glm::vec3 center = glm::vec3(world * glm::vec4(r->model->boundsCenter, 1.f));
    if (!frustum.Sees(center, r->model->boundsRadius * scale)) {
      ++culled_;
      continue;
    }
    if (matrices_.size() + r->model->joints.size() > capacity) {
      if (!warnedFull_) Log::Warning("render: too many model joints this frame; some not drawn");
      warnedFull_ = true;
      break;
    }
    const float base = static_cast<float>(matrices_.size());
    r->JointMatrices(world, matrices_);
    groups[{r->model.get(), r->variant}].push_back({r, base});
    ++instances_;
  }
  if (groups.empty()) return;
  UploadJoints();

  instanceData_.clear();
  for (const auto& [key, copies] : groups)
    for (const Copy& c : copies) instanceData_.push_back({c.base, c.renderer->glow()});
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(Instance)),
                 instanceData_.data(), GL_STREAM_DRAW);

  shader_.Use();
  shader_.Set("uViewProj", light.viewProj);
  shader_.Set("uJoints", 1);
  shader_.Set("uLightDir", light.lightDirection);
  shader_.Set("uLightColor", light.lightColor);
  shader_.Set("uAmbient", light.ambient);
  shader_.Set("uFogColor", light.fogColor);
  shader_.Set("uFog", light.fog);
  shader_.Set("uCamPos", light.cameraPosition);
  gl::ActiveTexture(GL_TEXTURE1);
  gl::BindTexture(GL_TEXTURE_2D, jointTex_);
  gl::ActiveTexture(GL_TEXTURE0);

  std::size_t first = 0;
  for (const auto& [key, copies] : groups) {
    const Model& model = *key.first;
    const ModelVariant& colours = copies.front().renderer->colours();
    for (const ModelMesh& mesh : model.meshes) {
      const ModelMaterial& m = colours.materials[static_cast<std::size_t>(mesh.material)];
      shader_.Set("uColor", m.color);
      shader_.Set("uMetallic", m.metallic);
      shader_.Set("uRoughness", m.roughness);
      shader_.Set("uEmissive", m.emissive);
      const GpuMesh& g = MeshFor(mesh);
      gl::BindVertexArray(g.vao);
      gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
      const auto offset = first * sizeof(Instance);
      gl::VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(offset + offsetof(Instance, base)));
      gl::VertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(offset + offsetof(Instance, glow)));
      gl::DrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(copies.size()));
      ++drawCalls_;
      triangles_ +=
          static_cast<long long>(g.indexCount / 3) * static_cast<long long>(copies.size());
    }
    first += copies.size();
  }
  gl::BindVertexArray(0);
}

}  // namespace engine
