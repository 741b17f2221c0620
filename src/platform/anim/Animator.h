#pragma once
// Plays an AnimatorController on its object: keeps the parameter values, runs each layer's
// states and transitions, fires animation events by name, produces root motion (handed to
// OnAnimatorMove, or applied to the transform when nothing handles it) and runs the IK pass.
// AnimationSystem advances every enabled animator once per frame with the scaled frame time.
#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/core/Component.h"

namespace engine {

class Transform;

enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

// What the IK pass asked for; there is no skeleton solver, so it is kept as data for the
// renderer and for tests.
struct LookAtWeights {
  float weight = 0.f;
  float body = 0.f;
  float head = 1.f;
  float eyes = 0.f;
  float clamp = 0.5f;
};

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  // The controller; swapping keeps the values of parameters with the same name and type, and
  // every layer restarts at its default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const {
    return controller_;
  }
  bool HasController() const { return controller_ != nullptr; }

  // Parameters. An unknown name or a name of another type logs one warning per name and
  // changes nothing; getters then return the zero value.
  void SetBool(std::string_view name, bool value);
  void SetInt(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  // Moves the float towards value with a critically damped spring of time dampTime over dt.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int GetInt(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;
  const AnimatorParameterSet& parameters() const { return params_; }

  // Layers.
  int layerCount() const;
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view name) const;  // -1 if none
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // States.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;  // invalid outside transitions
  bool IsInTransition(int layer) const;
  // What a layer plays as state indices into the controller's layer, for code that asks every
  // frame: a state info copies names. state and next are -1 where there is none.
  struct LayerPlayback {
    int state = -1;
    float time = 0.f;  // normalised
    int next = -1;
    float nextTime = 0.f;
    float progress = 0.f;  // as GetTransitionProgress
  };
  LayerPlayback Playback(int layer) const;
  // How far the running transition has faded to the next state, 0..1; 0 outside transitions.
  float GetTransitionProgress(int layer) const;
  // Switches at once. layer -1 searches every layer; normalizedTime < 0 keeps the time when the
  // state is already playing and starts at 0 otherwise. An unknown name logs a warning.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = -1.f);
  // Cross-fades over duration seconds.
  void CrossFade(std::string_view stateName, float duration, int layer = -1,
                 float normalizedTime = -1.f);

  // Playback.
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  AnimatorCullingMode cullingMode() const { return cullingMode_; }
  void SetCullingMode(AnimatorCullingMode mode) { cullingMode_ = mode; }
  bool applyRootMotion() const { return applyRootMotion_; }
  void SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }

  // Root motion of the last advance, in world space (valid inside OnAnimatorMove and after).
  const glm::vec3& deltaPosition() const { return deltaPosition_; }
  const glm::quat& deltaRotation() const { return deltaRotation_; }
  glm::vec3 velocity() const;  // deltaPosition / the last advance's time

  // IK, valid inside OnAnimatorIK; values persist until set again.
  void SetIKPosition(AvatarIKGoal goal, const glm::vec3& position);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotation(AvatarIKGoal goal, const glm::quat& rotation);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  glm::vec3 GetIKPosition(AvatarIKGoal goal) const;
  float GetIKPositionWeight(AvatarIKGoal goal) const;
  glm::quat GetIKRotation(AvatarIKGoal goal) const;
  float GetIKRotationWeight(AvatarIKGoal goal) const;
  void SetLookAtPosition(const glm::vec3& position) { lookAtPosition_ = position; }
  void SetLookAtWeight(float weight, float body = 0.f, float head = 1.f, float eyes = 0.f,
                       float clamp = 0.5f);
  const glm::vec3& lookAtPosition() const { return lookAtPosition_; }
  const LookAtWeights& lookAtWeights() const { return lookAt_; }
  // The body (hips) position the IK pass works from; starts each pass at the object position.
  const glm::vec3& bodyPosition() const { return bodyPosition_; }
  void SetBodyPosition(const glm::vec3& p) { bodyPosition_ = p; }

  // A bone of the model by name: the first descendant of that name (or this object itself).
  Transform* GetBoneTransform(std::string_view boneName) const;

  // One step of playback of dt seconds (before the animator's own speed is applied). The
  // animation system calls it; tests may too.
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct LayerRuntime {
    int state = -1;
    float time = 0.f;  // normalised time of the current state
    int next = -1;     // destination while a transition runs
    float nextTime = 0.f;
    float transitionElapsed = 0.f;
    float transitionDuration = 0.f;
    float weight = 1.f;
  };
  struct IKGoalData {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    float positionWeight = 0.f;
    float rotationWeight = 0.f;
  };

  void ResetLayers();
  const AnimatorParameter* Param(std::string_view name, AnimatorParameterType type,
                                 const char* op) const;
  void WarnOnce(const std::string& key, const std::string& line) const;
  float StateSpeed(const AnimatorState& s) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ConsumeTriggers(const AnimatorTransition& t);
  bool StartTransition(int layer, const AnimatorTransition& t);
  // Advances one state's time by dt, firing its events; false if the controller changed.
  bool AdvanceState(int layer, int state, float& time, float dt);
  bool FireEvents(const AnimatorState& s, float from, float to);
  void SendEvent(const std::string& function);
  void RootMotion(float dt);
  void RunIK();

  std::shared_ptr<const AnimatorController> controller_;
  unsigned generation_ = 0;  // bumps on every controller swap, even inside an event
  AnimatorParameterSet params_;
  std::map<std::string, float, std::less<>> dampVelocity_;
  std::vector<LayerRuntime> layers_;
  float speed_ = 1.f;
  AnimatorCullingMode cullingMode_ = AnimatorCullingMode::AlwaysAnimate;
  bool applyRootMotion_ = true;
  glm::vec3 deltaPosition_{0.f};
  glm::quat deltaRotation_{1.f, 0.f, 0.f, 0.f};
  float lastDt_ = 0.f;
  std::array<IKGoalData, 4> ik_{};
  glm::vec3 lookAtPosition_{0.f};
  LookAtWeights lookAt_{0.f, 0.f, 1.f, 0.f, 0.5f};
  glm::vec3 bodyPosition_{0.f};
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
