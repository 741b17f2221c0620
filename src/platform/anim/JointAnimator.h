#pragma once
// Poses the joints of a model (its ModelRenderer's joint objects) from a clip set. With an
// Animator on the same object it plays what the animator's base layer is in: the clip or blend
// bound to the current state, cross-faded into the next one while a transition runs; the
// animator keeps firing its events as before. Without one (people, cars), or after Play, it
// plays clips of its own, optionally chosen by how fast the object moves. It runs after the
// animators in the animation phase, so LateUpdate (the robot's flight lean) lays over the pose.
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/JointClip.h"
#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"

namespace engine {

class Animation;
class Animator;
struct AnimatorController;
class ModelRenderer;

class JointAnimator : public Component {
 public:
  std::shared_ptr<const ClipSet> clips;
  // Without an animator: clips placed by ground speed (units per second), blended between.
  std::vector<std::pair<float, std::string>> speedClips;
  float speed = 1.f;
  // Above 0: speed clips advance by distance travelled (loops per unit), so wheels roll with
  // the ground instead of with the clock.
  float phasePerUnit = 0.f;

  // Plays a clip of the set from its start (fading over fade seconds), leaving the animator's
  // states alone until FollowAnimator. An unknown clip logs once and changes nothing.
  void Play(const std::string& clip, float fade = 0.15f);
  void FollowAnimator();
  const std::string& playing() const { return own_.clip ? own_.clip->name : none_; }

  void OnEnable() override;
  void OnDisable() override;
  ~JointAnimator() override;

  // One frame of dt seconds; the pose system calls it, tests may too.
  void Advance(float dt);

 private:
  struct Layer {
    const JointClip* clip = nullptr;
    float time = 0.f;
  };
  struct Weighted {
    const JointClip* clip;
    float time;  // seconds into the clip
    float weight;
  };
  bool Bind();
  void AddBinding(const ClipBinding& b, float normalizedTime, float weight, float paramValue,
                  std::vector<Weighted>& out) const;
  void AddState(const std::string& name, float normalizedTime, float weight,
                std::vector<Weighted>& out) const;
  int JointOf(const std::string& joint);
  void StartPoseFade(float seconds);

  ModelRenderer* model_ = nullptr;
  Animator* animator_ = nullptr;
  Animation* legacy_ = nullptr;
  const JointClip* heldLegacy_ = nullptr;
  bool bound_ = false;
  bool followAnimator_ = true;
  bool usedAnimator_ = false;
  Layer own_, fadingOut_;
  float fade_ = 0.f, fadeElapsed_ = 0.f;
  float phase_ = 0.f;  // speed-chosen clips share one normalised phase
  glm::vec3 lastPosition_{0.f};
  bool hasLastPosition_ = false;
  float measuredSpeed_ = 0.f;
  std::vector<int> touched_;  // joints some clip of the set moves
  std::vector<glm::vec3> rot_, pos_, fromRot_, fromPos_;
  const AnimatorController* lastController_ = nullptr;
  float poseFade_ = 0.f, poseFadeElapsed_ = 0.f;
  std::vector<float> weight_;
  std::string none_;
};

// Advances every enabled JointAnimator once per frame, after the animators.
class PoseSystem : public EngineSystem {
 public:
  int order() const override { return 10; }
  void Animate(float dt) override;
  void Add(JointAnimator& a);
  void Remove(JointAnimator& a);

 private:
  std::vector<Ref<JointAnimator>> animators_;
};

}  // namespace engine
