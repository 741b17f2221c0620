#pragma once
// A clip set resolved against one model, for posing figures every frame without names: each
// curve knows its joint's index, the keys of every curve lie back to back in two flat arrays,
// and the states' bindings point at their clips. Figures showing the same model with the same
// set (a street's people, a road's cars) share one rig, so a frame walks the same few arrays
// for all of them. A rig keeps its set and model alive, so a rig in use is never confused with
// a later set or model that happens to reuse an address.
#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/JointClip.h"
#include "platform/model/Model.h"

namespace engine {

struct RigCurve {
  int joint = -1;  // index into the model's joints; curves of joints it lacks are dropped
  bool position = false;
  std::uint32_t firstKey = 0, keyCount = 0;
};

struct RigClip {
  const JointClip* clip = nullptr;
  std::uint32_t firstCurve = 0, curveCount = 0;
};

// A ClipBinding with its clips found (null where the set lacks one).
struct RigBinding {
  std::string parameter;
  bool absolute = false;
  float rate = 1.f;
  std::vector<std::pair<float, const RigClip*>> clips;
};

class ClipRig {
 public:
  static std::shared_ptr<const ClipRig> For(const std::shared_ptr<const ClipSet>& set,
                                            const std::shared_ptr<const Model>& model);
  ClipRig(std::shared_ptr<const ClipSet> set, std::shared_ptr<const Model> model);

  const ClipSet& set() const { return *set_; }
  const Model& model() const { return *model_; }
  bool Uses(const ClipSet* set, const Model* model) const {
    return set_.get() == set && model_.get() == model;
  }

  const RigClip* Find(std::string_view clip) const;
  const RigBinding* State(std::string_view state) const;
  RigBinding Resolve(const ClipBinding& binding) const;

  const std::vector<RigCurve>& curves() const { return curves_; }
  // Joints some clip of the set moves, ascending.
  const std::vector<int>& touched() const { return touched_; }

  // The curve's value at time t seconds, as JointCurve::Sample gives it. cursor keeps the key
  // span of the last call (one per curve and figure), so a clip played forward finds its span
  // in a step instead of a search.
  glm::vec3 Sample(const RigCurve& curve, float t, std::uint32_t& cursor) const;

 private:
  std::shared_ptr<const ClipSet> set_;
  std::shared_ptr<const Model> model_;
  std::vector<RigClip> clips_;  // in the set's (name) order
  std::vector<RigCurve> curves_;
  std::vector<float> times_;
  std::vector<glm::vec3> values_;
  std::vector<int> touched_;
  std::map<std::string, RigBinding, std::less<>> states_;
};

}  // namespace engine
