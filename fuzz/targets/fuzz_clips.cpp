// Clip sets: clips of a sane length whose keys are finite and in order, states that name clips
// of the set, or a message that names the file.
#include <cmath>
#include <cstdlib>

#include "ModelFuzzDir.h"
#include "platform/anim/JointClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto r = engine::ClipSetLoader::LoadFile(FuzzFile(data, size, "fuzz_clips.json"));
  if (Refused(r)) return 0;
  for (const auto& [name, clip] : r.set->clips) {
    if (!(clip.length > 0.f && clip.length <= 600.f)) std::abort();
    for (const auto& curve : clip.curves) {
      if (curve.times.size() != curve.values.size()) std::abort();
      for (std::size_t k = 0; k < curve.times.size(); ++k) {
        const glm::vec3 v = curve.values[k];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) ||
            std::abs(v.x) > 1e4f || std::abs(v.y) > 1e4f || std::abs(v.z) > 1e4f)
          std::abort();
        if (k > 0 && !(curve.times[k] > curve.times[k - 1])) std::abort();
      }
      const glm::vec3 mid = curve.Sample(clip.length * 0.5f);
      if (!std::isfinite(mid.x + mid.y + mid.z)) std::abort();
    }
  }
  for (const auto& [state, binding] : r.set->states)
    for (const auto& [at, clip] : binding.clips)
      if (!std::isfinite(at) || !r.set->Find(clip)) std::abort();
  return 0;
}
