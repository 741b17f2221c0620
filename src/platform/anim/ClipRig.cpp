/*
 * Flattens a clip set for one model into arrays that are sampled by index. For hands out one
 * shared rig per pair and builds it on first use. The constructor gathers the curves of joints the
 * model has, then resolves the state bindings against the finished clip list. After that a rig is
 * only read: the cursor Sample updates belongs to the caller.
 */
#include "platform/anim/ClipRig.h"

#include <algorithm>

namespace engine {

namespace {

// Rigs in use, by set and model. An entry whose rig every figure has dropped is rebuilt on the
// next ask; while a rig lives it holds its set and model, so their addresses stay theirs.
struct RigKey {
  const ClipSet* set;
  const Model* model;
  bool operator<(const RigKey& o) const {
    // std::less gives a total order over unrelated pointers, which the built-in comparison does
    // not promise and the map needs.
    return set != o.set ? std::less<>{}(set, o.set) : std::less<>{}(model, o.model);
  }
};
std::map<RigKey, std::weak_ptr<const ClipRig>>& Rigs() {
  static std::map<RigKey, std::weak_ptr<const ClipRig>> rigs;
  return rigs;
}

}  // namespace

std::shared_ptr<const ClipRig> ClipRig::For(const std::shared_ptr<const ClipSet>& set,
                                            const std::shared_ptr<const Model>& model) {
  if (!set || !model) return nullptr;
  auto& rigs = Rigs();
  std::weak_ptr<const ClipRig>& slot = rigs[{set.get(), model.get()}];
  if (auto rig = slot.lock()) return rig;
  auto rig = std::make_shared<const ClipRig>(set, model);
  slot = rig;
  // Runs after slot is filled: an empty slot counts as expired and would be erased here too.
  std::erase_if(rigs, [](const auto& entry) { return entry.second.expired(); });
  return rig;
}

ClipRig::ClipRig(std::shared_ptr<const ClipSet> set, std::shared_ptr<const Model> model)
    : set_(std::move(set)), model_(std::move(model)) {
  std::vector<bool> moved(model_->joints.size(), false);
  for (const auto& [name, clip] : set_->clips) {
    RigClip rc;
    rc.clip = &clip;
    rc.firstCurve = static_cast<std::uint32_t>(curves_.size());
    for (const JointCurve& c : clip.curves) {
      const int joint = model_->JointIndex(c.joint);
      if (joint < 0) continue;
      moved[static_cast<std::size_t>(joint)] = true;
      RigCurve curve;
      curve.joint = joint;
      curve.position = c.position;
      curve.firstKey = static_cast<std::uint32_t>(times_.size());
      // Uneven lists are cut to the shorter: 5 times with 4 values give 4 keys. Both flat arrays
      // thus grow in step, and one firstKey serves both.
      curve.keyCount = static_cast<std::uint32_t>(std::min(c.times.size(), c.values.size()));
      times_.insert(times_.end(), c.times.begin(), c.times.begin() + curve.keyCount);
      values_.insert(values_.end(), c.values.begin(), c.values.begin() + curve.keyCount);
      curves_.push_back(curve);
    }
    rc.curveCount = static_cast<std::uint32_t>(curves_.size()) - rc.firstCurve;
    clips_.push_back(rc);
  }
  for (std::size_t j = 0; j < moved.size(); ++j)
    if (moved[j]) touched_.push_back(static_cast<int>(j));
  // Must follow the loop above: the bindings point into clips_, and a later push_back could move
  // its elements.
  for (const auto& [state, binding] : set_->states) states_.emplace(state, Resolve(binding));
}

const RigClip* ClipRig::Find(std::string_view clip) const {
  auto it = std::lower_bound(clips_.begin(), clips_.end(), clip,
                             [](const RigClip& c, std::string_view n) { return c.clip->name < n; });
  return it != clips_.end() && it->clip->name == clip ? &*it : nullptr;
}

const RigBinding* ClipRig::State(std::string_view state) const {
  auto it = states_.find(state);
  return it == states_.end() ? nullptr : &it->second;
}

RigBinding ClipRig::Resolve(const ClipBinding& binding) const {
  RigBinding out;
  out.parameter = binding.parameter;
  out.absolute = binding.absolute;
  out.rate = binding.rate;
  for (const auto& [at, clip] : binding.clips) out.clips.emplace_back(at, Find(clip));
  return out;
}

glm::vec3 ClipRig::Sample(const RigCurve& curve, float t, std::uint32_t& cursor) const {
  const std::uint32_t n = curve.keyCount;
  if (n == 0) return glm::vec3(0.f);
  const float* keys = times_.data() + curve.firstKey;
  const glm::vec3* values = values_.data() + curve.firstKey;
  if (t <= keys[0]) return values[0];
  if (t >= keys[n - 1]) return values[n - 1];
  // The first key after t, as a search from the start would find it.
  std::uint32_t i = cursor;
  // The cursor is only a hint. At 0, past the curve, or with its span starting after t (a loop
  // that wrapped), the search replaces it.
  if (i < 1 || i >= n || keys[i - 1] > t)
    i = static_cast<std::uint32_t>(std::upper_bound(keys, keys + n, t) - keys);
  while (i < n - 1 && keys[i] <= t) ++i;
  if (i < 1 || i >= n) return values[n - 1];  // t is not a number
  cursor = i;
  const float a = keys[i - 1], b = keys[i];
  // Here a <= t < b, so the divisor is above zero. Keys at 0.5 and 1 with t = 0.75 give f = 0.5.
  const float f = (t - a) / (b - a);
  return values[i - 1] + (values[i] - values[i - 1]) * f;
}

}  // namespace engine
