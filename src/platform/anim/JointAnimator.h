#pragma once
// Poses the joints of a model (its ModelRenderer's joint objects) from a clip set. With an
// Animator on the same object it plays what the animator's base layer is in: the clip or blend
// bound to the current state, cross-faded into the next one while a transition runs; the
// animator keeps firing its events as before. Without one (people, cars), or after Play, it
// plays clips of its own, optionally chosen by how fast the object moves. It runs after the
// animators in the animation phase, so LateUpdate (the robot's flight lean) lays over the pose.
// Names are resolved when the clips, the model or the controller change (see ClipRig); a frame
// only follows indices. A frame settles which clips pose the figure and how far in; the joints
// get their values when someone first looks at one of them (see DeferredPose), at once where
// the physics world copies a joint.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/ClipRig.h"
#include "platform/anim/JointClip.h"
#include "platform/core/Component.h"
#include "platform/core/DeferredPose.h"
#include "platform/core/EngineSystem.h"

namespace engine {

class Animation;
class Animator;
struct AnimatorController;
class ModelRenderer;
class Transform;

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
  const std::string& playing() const;
  // The clip took part in the last pose (alone, in a blend or a cross-fade), whichever path
  // chose it: Play, the animator's state, the speed clips or a legacy clip.
  bool IsPosing(std::string_view clip) const;

  void OnEnable() override;
  void OnDisable() override;
  ~JointAnimator() override;

  // One frame of dt seconds; the pose system calls it, tests may too.
  void Advance(float dt);

 private:
  struct Layer {
    const RigClip* clip = nullptr;
    float time = 0.f;
  };
  struct Weighted {
    const RigClip* clip;
    float time;  // seconds into the clip
    float weight;
  };
  // The bindings a state of the controller's base layer plays, found on first use: by its path
  // in the layer, and by its short name when the path binds nothing.
  struct StateBindings {
    bool resolved = false;
    const RigBinding* byPath = nullptr;
    const RigBinding* byShort = nullptr;
  };
  bool Bind();
  void Rebind();
  void AddBinding(const RigBinding& b, float normalizedTime, float weight, float paramValue);
  void AddState(int state, float normalizedTime, float weight);
  const StateBindings& BindingsOf(int state);
  void StartPoseFade(float seconds);
  const std::vector<Transform*>& JointTargets();
  // Turns the frame's clips into joint offsets (rot_, pos_) if not done yet.
  void ComputePose();
  // Writes the offsets to the joints: the deferred pose settling.
  void WritePose();
  struct PoseWriter final : DeferredPose::Writer {
    explicit PoseWriter(JointAnimator& a) : self(&a) {}
    void WritePose() override { self->WritePose(); }
    JointAnimator* self;
  };

  ModelRenderer* model_ = nullptr;
  Ref<ModelRenderer> modelAlive_;  // a pose settling late finds out whether model_ still is
  Animator* animator_ = nullptr;
  Animation* legacy_ = nullptr;
  std::shared_ptr<const ClipRig> rig_;
  std::vector<std::uint32_t> cursors_;  // one per curve of the rig
  const RigClip* heldLegacy_ = nullptr;
  bool bound_ = false;
  bool followAnimator_ = true;
  bool usedAnimator_ = false;
  Layer own_, fadingOut_;
  std::string pendingOwn_, pendingOut_;  // played before there was a model to pose
  float fade_ = 0.f, fadeElapsed_ = 0.f;
  float phase_ = 0.f;  // speed-chosen clips share one normalised phase
  glm::vec3 lastPosition_{0.f};
  bool hasLastPosition_ = false;
  float measuredSpeed_ = 0.f;
  std::vector<std::pair<float, std::string>> boundSpeedClips_;
  RigBinding speedBinding_;
  std::vector<glm::vec3> rot_, pos_, fromRot_, fromPos_;
  // Held, not just compared by address, so a later controller at a freed one's address still
  // counts as new.
  std::shared_ptr<const AnimatorController> lastController_;
  std::vector<StateBindings> stateBindings_;
  std::vector<Weighted> active_;  // being chosen this frame
  // The pose of the last frame, kept until written: the clips it chose and how far the pose
  // fade had come (below 0 for none).
  std::vector<Weighted> posed_;
  float posedFade_ = -1.f;
  bool poseDue_ = false;  // rot_ and pos_ lag behind posed_
  PoseWriter writer_{*this};
  std::shared_ptr<DeferredPose> deferred_ = std::make_shared<DeferredPose>(writer_);
  // The transforms of the rig's touched joints, kept while they are all in this object's
  // subtree and it is unchanged: asking each joint's Ref every frame reads a cold liveness
  // block per joint.
  std::vector<Transform*> targets_;
  const void* targetsOf_ = nullptr;
  std::size_t targetsCount_ = 0;
  std::uint32_t targetsVersion_ = 0;
  std::uint32_t targetsBuilt_ = 0;  // how often targets_ was made
  bool targetsValid_ = false;
  float poseFade_ = 0.f, poseFadeElapsed_ = 0.f;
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
