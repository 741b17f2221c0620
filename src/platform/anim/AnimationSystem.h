#pragma once
// Advances every enabled Animator and legacy Animation once per frame, in the animation phase,
// with the scaled frame time (slow motion and pause slow them down like everything else).
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace engine {

class Animator;
class Animation;

class AnimationSystem : public EngineSystem {
 public:
  void Animate(float dt) override;

  void Add(Animator& a);
  void Remove(Animator& a);
  void Add(Animation& a);
  void Remove(Animation& a);
  std::size_t animatorCount() const { return animators_.size(); }

 private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animation>> animations_;
};

}  // namespace engine
