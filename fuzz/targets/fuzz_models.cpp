// Model files, alone or built on a shipped base: a model whose every vertex and bound is a
// finite number of a sane size, or a message that names the file.
#include <cmath>
#include <cstdlib>

#include "ModelFuzzDir.h"
#include "platform/model/ModelLoader.h"

namespace {
bool Sane(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::abs(v.x) < 1e5f &&
         std::abs(v.y) < 1e5f && std::abs(v.z) < 1e5f;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto r = engine::ModelLoader::LoadFile(FuzzFile(data, size, "fuzz.json"));
  if (Refused(r)) return 0;
  const engine::Model& m = *r.model;
  if (!std::isfinite(m.boundsRadius) || !Sane(m.boundsCenter)) std::abort();
  for (const auto& v : m.all.vertices)
    if (!Sane(v.position) || v.joint < 0.f || v.joint >= static_cast<float>(m.joints.size()))
      std::abort();
  for (const auto& variant : m.variants)
    for (const auto& mat : variant.materials)
      if (!Sane(mat.color) || !Sane(mat.emissive) || !(mat.metallic >= 0.f && mat.metallic <= 1.f))
        std::abort();
  return 0;
}
