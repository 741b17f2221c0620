#include "platform/render/ModelPass.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/RenderPoses.h"
#include "platform/core/Transform.h"
#include "platform/model/ModelRenderer.h"
#include "platform/render/Frustum.h"
#include "platform/render/PointLights.h"
#include "platform/render/GlApi.h"
#include "platform/render/PointLight.h"
#include "platform/render/ShadowPass.h"

namespace engine {

namespace {

// Texels per row of the slot texture (a power of two: the shader splits an index with bit ops).
constexpr int kTexelsPerRow = 1024;

// On a software rasteriser every texel fetch in the vertex shader is a gather per vertex, so
// a vertex makes five: the copies of a model lie one after another (a copy's first texel is
// arithmetic, not looked up), a joint is the three rows of its affine matrix, and a material
// is two texels (colour and metallic; emissive with the copy's glow, and roughness).
const char* kModelVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aJoint;
layout(location = 3) in float aMaterial;
uniform highp sampler2D uSlots;
uniform mat4 uViewProj;
uniform int uJointCount;
uniform int uFirst;   // this draw's first copy's first texel
uniform int uStride;  // texels a copy takes
out vec3 vNormal;
out vec3 vWorld;
flat out vec4 vColor;     // rgb, metallic
flat out vec4 vEmissive;  // emissive + glow, roughness
vec4 Texel(int i) { return texelFetch(uSlots, ivec2(i & 1023, i >> 10), 0); }
void main() {
  int base = uFirst + gl_InstanceID * uStride;
  int j = base + 3 * int(aJoint + 0.5);
  mat4 m = transpose(mat4(Texel(j), Texel(j + 1), Texel(j + 2), vec4(0.0, 0.0, 0.0, 1.0)));
  int mat = base + 3 * uJointCount + 2 * int(aMaterial + 0.5);
  vColor = Texel(mat);
  vEmissive = Texel(mat + 1);
  vec4 world = m * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(m) * aNormal;
  gl_Position = uViewProj * world;
}
)";

// Lambert with a Blinn highlight whose size follows roughness; metals tint their highlight
// and reflect a sky-to-ground gradient, so chrome reads as chrome without an environment map.
const char* kModelFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
flat in vec4 vColor;
flat in vec4 vEmissive;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uCamPos;
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef SEE_THROUGH
  DitherAway(ScreenFadeDrop());
#endif
  vec3 color = vColor.rgb;
  float metallic = vColor.a;
  float roughness = vEmissive.a;
  vec3 n = normalize(vNormal);
  vec3 l = -uLightDir;
  vec3 v = normalize(uCamPos - vWorld);
  float sun = Sunlight(vWorld, n, l);
  float diffuse = max(dot(n, l), 0.0) * sun;
  vec3 h = normalize(l + v);
  float shininess = mix(96.0, 6.0, roughness);
  float spec = pow(max(dot(n, h), 0.0), shininess) * (1.0 - roughness * 0.85) * step(0.0, dot(n, l)) *
               sun;
  vec3 specColor = mix(vec3(0.05), color, metallic);
  vec3 albedo = color * (1.0 - metallic * 0.6);
  float hemi = n.y * 0.5 + 0.5;
  vec3 ambient = uAmbient * mix(0.55, 1.2, hemi);
  vec3 r = reflect(-v, n);
  vec3 env = uAmbient * mix(0.5, 1.8, clamp(r.y * 0.5 + 0.5, 0.0, 1.0));
  float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.25;
  vec3 lit = albedo * (ambient + uLightColor * diffuse) + specColor * uLightColor * spec * 1.5 +
             specColor * env * metallic * (1.0 - roughness * 0.7) + uAmbient * rim +
             vEmissive.rgb + albedo * PointLighting(vWorld, n);
  float f = clamp((distance(vWorld, uCamPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(lit, uFogColor, f), 1.0);
}
)";

// The plainest mesh the model has at this level of detail (0 near, 1 far, 2 distant).
const ModelMesh& DetailMesh(const Model& model, int detail) {
  // A missing variant falls back to the next finer one: detail 2 without a distantAll mesh tries
  // farAll, then all.
  if (detail >= 2 && !model.distantAll.indices.empty()) return model.distantAll;
  if (detail >= 1 && !model.farAll.indices.empty()) return model.farAll;
  return model.all;
}

// Casters only write depth.
const char* kDepthFragment = R"(
void main() {}
)";

}  // namespace

// Deleting GL objects needs their context to be current, so the pass must be destroyed or released
// before the context goes.
ModelPass::~ModelPass() { Release(); }

bool ModelPass::Create(bool gles) {
  const std::string fragment =
      std::string(ShadowPass::LookupGlsl()) + PointLights::Glsl() + SeeThroughGlsl() + kModelFragment;
  if (!shader_.Build("model", kModelVertex, fragment, gles)) return false;
  // A shader that can discard loses the early depth test on a software rasteriser: only the
  // copies that fade use this one.
  if (!fadeShader_.Build("model see-through", kModelVertex, "#define SEE_THROUGH\n" + fragment,
                         gles))
    Log::Warning("render: models are drawn whole where they would fade (no shader)");
  // Without it models cast no shadow; they still draw.
  if (!depthShader_.Build("model depth", kModelVertex, kDepthFragment, gles))
    Log::Warning("render: models cast no shadows (no depth shader)");
  for (Ring& r : ring_) {
    gl::GenTextures(1, &r.slotTex);
  }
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
  for (Ring& r : ring_) {
    if (r.slotTex) gl::DeleteTextures(1, &r.slotTex);
    r = {};
  }
  shader_.Release();
  fadeShader_.Release();
  depthShader_.Release();
}

// Uploads a mesh the first time its id is seen and returns the stored handles afterwards. Changes
// to the vertices under the same id are therefore not picked up.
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
  // The vertex array records this index buffer binding, so it must stay bound until the vertex
  // array is unbound below.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(SkinVertex);
  // Locations 0 to 3 must match the layout in kModelVertex. Joint and material indices travel as
  // floats, and the shader adds 0.5 before truncating them to integers.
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
  gl::VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SkinVertex, material)));
  gl::BindVertexArray(0);
  g.indexCount = static_cast<int>(mesh.indices.size());
  return meshes_.emplace(mesh.id, g).first->second;
}

void ModelPass::UploadSlots() {
  const int count = static_cast<int>(texels_.size());
  // Rounds up to whole rows: 2500 texels take 3. Gather stops at maxRows_ rows, so the count fits
  // the largest texture allowed.
  const int rows = (count + kTexelsPerRow - 1) / kTexelsPerRow;
  Ring& r = ring_[current_];
  gl::ActiveTexture(GL_TEXTURE1);
  gl::BindTexture(GL_TEXTURE_2D, r.slotTex);
  if (rows > r.rows) {
    // Doubling avoids a new allocation each time a few more models appear: a texture of 4 rows
    // that needs 9 grows to 16. It never shrinks here.
    int grown = std::max(r.rows, 4);
    while (grown < rows) grown *= 2;
    r.rows = std::min(grown, maxRows_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kTexelsPerRow, r.rows, 0, GL_RGBA, GL_FLOAT,
                   nullptr);
    // The default minifying filter expects mipmaps; with only level 0 present the texture would be
    // incomplete and the fetches undefined.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  // Whole rows only; the unused tail of the last row is never fetched.
  texels_.resize(static_cast<std::size_t>(rows) * kTexelsPerRow, glm::vec4(0.f));
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kTexelsPerRow, rows, GL_RGBA, GL_FLOAT, texels_.data());
  gl::ActiveTexture(GL_TEXTURE0);
}

ModelPass::Gathered ModelPass::Gather(const Frustum& frustum, const glm::vec3& eye,
                                      float maxDistance, bool farOnly) {
  Gathered out;
  // A fading copy's own entry goes once it has stood empty for a frame.
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (std::get<2>(it->first) && it->second.empty()) {
      it = copies_.erase(it);
      continue;
    }
    it->second.clear();
    ++it;
  }
  for (const ModelRenderer* r : ModelRenderer::Live()) {
    if (!r->visible()) continue;
    const Model& model = *r->model;
    const Transform& t = r->transform();
    const glm::mat4 world = RenderPoses::Model(t);
    const glm::vec3 s = t.lossyScale();
    const float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    const glm::vec3 center = glm::vec3(world * glm::vec4(model.boundsCenter, 1.f));
    // Outside the view, or lost in the fog.
    const float distance = glm::distance(center, eye);
    if (!frustum.Sees(center, model.boundsRadius * scale) ||
        distance - model.boundsRadius * scale > maxDistance) {
      ++out.culled;
      continue;
    }
    // Shadow casters (eye = the hero) are at least plain; away from the hero, boxes cast them.
    const int detail = farOnly ? (distance > casterBoxDistance * scale ? 2 : 1)
                       : distance > distantDistance * detailScale * scale
                           ? 2
                           : distance > farDistance * detailScale * scale;
    // Casters keep their whole shape: a faded robot still casts its shadow.
    const ModelRenderer* alone = !farOnly && r->fadeAround.on() ? r : nullptr;
    copies_[{&model, detail, alone}].push_back({r, world});
  }

  texels_.clear();
  const std::size_t capacity =
      static_cast<std::size_t>(maxRows_) * static_cast<std::size_t>(kTexelsPerRow);
  for (const auto& [key, copies] : copies_) {
    if (copies.empty()) continue;
    const Model& model = *std::get<0>(key);
    Group group;
    group.model = &model;
    group.detail = std::get<1>(key);
    if (const ModelRenderer* alone = std::get<2>(key)) group.fade = alone->fadeAround;
    group.first = static_cast<int>(texels_.size());
    group.stride = static_cast<int>(3 * model.joints.size() + 2 * model.materials.size());
    for (const Copy& c : copies) {
      if (texels_.size() + static_cast<std::size_t>(group.stride) > capacity) {
        if (!warnedFull_) Log::Warning("render: too many model joints this frame; some not drawn");
        warnedFull_ = true;
        break;
      }
      joints_.clear();
      c.renderer->JointMatrices(c.world, joints_);
      for (const glm::mat4& m : joints_) {
        const glm::mat4 t = glm::transpose(m);
        texels_.push_back(t[0]);
        texels_.push_back(t[1]);
        texels_.push_back(t[2]);
      }
      // One entry per material of the model, whatever the variant holds, so the stride holds.
      const glm::vec3 glow = c.renderer->glow();
      const std::vector<ModelMaterial>& worn = c.renderer->colours().materials;
      for (std::size_t i = 0; i < model.materials.size(); ++i) {
        const ModelMaterial& m = i < worn.size() ? worn[i] : model.materials[i];
        texels_.push_back(glm::vec4(m.color, m.metallic));
        texels_.push_back(glm::vec4(m.emissive + glow, m.roughness));
      }
      ++group.count;
    }
    if (group.count == 0) continue;
    out.instances += group.count;
    out.groups.push_back(group);
  }
  if (out.groups.empty()) return out;
  current_ = (current_ + 1) % kRing;
  UploadSlots();
  return out;
}

void ModelPass::DrawGroups(ShaderProgram& shader, const Gathered& gathered, int& drawCalls,
                           long long& triangles, const glm::vec2* viewport, bool fading) {
  shader.Set("uSlots", 1);
  gl::ActiveTexture(GL_TEXTURE1);
  gl::BindTexture(GL_TEXTURE_2D, ring_[current_].slotTex);
  gl::ActiveTexture(GL_TEXTURE0);
  for (const Group& group : gathered.groups) {
    if (viewport && group.fade.on() != fading) continue;
    const ModelMesh& mesh = DetailMesh(*group.model, group.detail);
    shader.Set("uJointCount", static_cast<int>(group.model->joints.size()));
    shader.Set("uFirst", group.first);
    shader.Set("uStride", group.stride);
    if (fading) {
      shader.Set("uFadePoint", group.fade.point * *viewport);
      shader.Set("uFadeRadius", group.fade.radius * viewport->y);
      shader.Set("uFadeAmount", group.fade.amount);
    }
    const GpuMesh& g = MeshFor(mesh);
    gl::BindVertexArray(g.vao);
    gl::DrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, group.count);
    ++drawCalls;
    triangles += static_cast<long long>(g.indexCount / 3) * group.count;
  }
  gl::BindVertexArray(0);
}

void ModelPass::Draw(const ModelLighting& light, const Frustum& frustum) {
  drawCalls_ = culled_ = instances_ = 0;
  triangles_ = 0;
  if (!shader_.valid()) return;
  const Gathered gathered = Gather(frustum, light.cameraPosition, light.fog.y, false);
  culled_ = gathered.culled;
  instances_ = gathered.instances;
  if (gathered.groups.empty()) return;

  auto lit = [&](ShaderProgram& shader) {
    shader.Use();
    shader.Set("uViewProj", light.viewProj);
    shader.Set("uLightDir", light.lightDirection);
    shader.Set("uLightColor", light.lightColor);
    shader.Set("uAmbient", light.ambient);
    shader.Set("uFogColor", light.fogColor);
    shader.Set("uFog", light.fog);
    shader.Set("uCamPos", light.cameraPosition);
    if (light.shadow)
      light.shadow->Apply(shader);
    else
      shader.Set("uShadowOn", 0.f);
    if (light.points) light.points->Apply(shader);
  };
  lit(shader_);
  DrawGroups(shader_, gathered, drawCalls_, triangles_, &light.viewport, false);
  bool anyFading = false;
  for (const Group& group : gathered.groups) anyFading = anyFading || group.fade.on();
  if (!anyFading) return;
  // Without the dithering shader a fading copy is drawn whole.
  ShaderProgram& fader = fadeShader_.valid() ? fadeShader_ : shader_;
  if (&fader != &shader_) lit(fader);
  DrawGroups(fader, gathered, drawCalls_, triangles_, &light.viewport, true);
}

void ModelPass::DrawDepth(const glm::mat4& lightViewProj, const Frustum& lightFrustum,
                          const glm::vec3& lightEye) {
  depthDrawCalls_ = 0;
  depthTriangles_ = 0;
  if (!depthShader_.valid()) return;
  // Casters use their plainer meshes: at a few centimetres a texel nobody sees the bevels.
  const Gathered gathered = Gather(lightFrustum, lightEye, 1e9f, true);
  if (gathered.groups.empty()) return;
  depthShader_.Use();
  depthShader_.Set("uViewProj", lightViewProj);
  DrawGroups(depthShader_, gathered, depthDrawCalls_, depthTriangles_, nullptr, false);
}

}  // namespace engine
