#pragma once
// Moves the hero robot: samples input every physics step, probes the ground, feeds the animator
// and runs the Base (walking by root motion) or Fly (rigid-body flight) step. Owns the take-off
// and landing protocol the fly button drives, the carrying mode of rescue levels, and the
// secondary moves (evade, wall run, weapon holsters, water and climb entry, ragdoll, IK).
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/AnimatorStateInfo.h"
#include "platform/core/Core.h"
#include "platform/physics/RaycastHit.h"

namespace engine {
class Animator;
class AnimatorController;
class Rigidbody;
class CapsuleCollider;
}  // namespace engine

namespace game {

class HeroCamera;
class HeroControllerExtension;

class HeroCtrl : public engine::Component {
 public:
  enum class BaseState { Base = 0, Climb = 1, Swim = 2, Fly = 3, Combat = 4, PhysX = 5 };
  enum class WeaponState { None = 0, Sword = 1, Bow = 2, Rifle = 3, Pistol = 4 };
  enum class ClimbState { Climb = 0, Top = 1, Corner = 2, Wall = 3, Area = 4, Edge = 5, None = 6 };

  // Hand and holster objects of the carried weapons; any may be unset.
  struct Weapons {
    engine::Ref<engine::SceneObject> sword_Hand{"weapons.sword_Hand"};
    engine::Ref<engine::SceneObject> sword_Holster{"weapons.sword_Holster"};
    engine::Ref<engine::SceneObject> bow_Hand{"weapons.bow_Hand"};
    engine::Ref<engine::SceneObject> bow_Holster{"weapons.bow_Holster"};
    engine::Ref<engine::SceneObject> bow_Quiver{"weapons.bow_Quiver"};
    engine::Ref<engine::SceneObject> rifle_Hand{"weapons.rifle_Hand"};
    engine::Ref<engine::SceneObject> rifle_Holster{"weapons.rifle_Holster"};
    engine::Ref<engine::SceneObject> pistol_Hand{"weapons.pistol_Hand"};
    engine::Ref<engine::SceneObject> pistol_Holster{"weapons.pistol_Holster"};
  };

  // The six controllers the robot switches between.
  struct AnimControllers {
    std::shared_ptr<const engine::AnimatorController> baseC;
    std::shared_ptr<const engine::AnimatorController> climb;
    std::shared_ptr<const engine::AnimatorController> swim;
    std::shared_ptr<const engine::AnimatorController> fly;
    std::shared_ptr<const engine::AnimatorController> baseCWithPersonInHand;
    std::shared_ptr<const engine::AnimatorController> flyWithPersonInHand;
  };

  using FlyingStopped = void();
  // A take-off or a landing asked for through StartFlying/StopFlying has completed.
  static inline engine::Event<FlyingStopped> RobotFlyingStopped{"HeroCtrl", "RobotFlyingStopped"};

  // Settings.
  std::uint32_t groundLayers = ~0u;
  std::uint32_t wallRunLayers = ~0u;
  bool canRotate = true;
  float rotSpeed = 90.f;
  float baseDrag = 0.f;
  float animSpeed = 1.2f;
  float moveSpeed = 1.5f;
  bool canJump = true;
  float jumpHeight = 4.0f;
  float groundedDistance = 1.5f;
  float setFloatDampTime = 0.15f;
  bool canEvade = true;
  float doubleTapSpeed = 0.3f;
  bool canWallRun = true;
  Weapons weapons;
  AnimControllers animCtrl;
  bool canClimb = true;
  std::uint32_t climbLayers = 1u << 9;
  float climbSpeed = 0.7f;
  float climbCheckRadius = 0.4f;
  float climbCheckDistance = 3.0f;
  float climbOffsetToWall = 0.2f;
  float heightOffsetToEdge = 2.12f;
  float smoothDistanceSpeed = 2.0f;
  float cornerSideOffset = 0.4f;
  float cornerReach = 0.4f;
  bool canSwim = true;
  float swimSpeed = 2.5f;
  float diveRotSpeed = 1.0f;
  float waterDrag = 1.4f;
  float offsetToSurf = 1.6f;
  bool canFly = true;
  float flySpeed = 7.5f;
  float flyRotSpeed = 1.0f;
  float flyDrag = 1.4f;
  bool canRagdoll = true;
  float startRagTime = 0.4f;
  float endRagForce = 0.1f;
  bool useIdleFeetPlacement = true;
  engine::Ref<engine::Transform> rootBone{"rootBone"};

  // Run-time state.
  BaseState baseState = BaseState::Base;
  WeaponState weaponState = WeaponState::None;
  ClimbState climbState = ClimbState::None;
  bool grounded = false;
  engine::Ref<engine::Animator> a{"a"};
  engine::Ref<engine::Transform> hero{"hero"};
  engine::Ref<engine::Rigidbody> rb{"rb"};
  engine::Ref<engine::CapsuleCollider> col{"col"};
  engine::RaycastHit groundHit;
  bool canNextWeapon = true;
  bool canDrawHolster = true;
  float h = 0.f, v = 0.f;
  float mX = 0.f;
  bool doJumpDown = false, doFwd = false, doBack = false, doLeft = false, doRight = false;
  bool doNextWeapon = false, doClimb = false, doWalk = false, doSprint = false, doSneak = false;
  bool doLShift = false, doDance1 = false, doDance2 = false, doDance3 = false;
  bool doPullLever = false, doPushButton = false, doThrow = false;
  bool doAtk1Down = false, doAtk1 = false, doAtk2Down = false, doAtk2 = false;
  bool doCombat = false;  // pulsed by the hub's equip button
  bool doFly = false;     // raised for 0.1 s by each flight request
  engine::AnimatorStateInfo st;
  engine::Ref<engine::SceneObject> cam{"cam"};
  float curAngle = 0.f;
  float distY = 0.f;
  std::vector<engine::Ref<engine::Transform>> bones;
  float groundTime = 0.f;
  bool isFlying = false;
  bool isNotFlying = false;
  bool startRagdoll = false;
  bool isPersonInHand = false;
  glm::vec3 liftVector{0.f, 2.f, 0.f};
  float cacheDist = 3.0f;
  // Secondary-move state.
  bool isDoubleTap = false;
  bool is2Fwd = false, is2Back = false, is2Left = false, is2Right = false;
  engine::Ref<engine::Transform> curT{"curT"};
  glm::vec3 nextPoint{0.f};
  bool isTop = false, isOverhang = false, isClimb = false, climbUp = false;

  // Flight protocol, driven by the hub's fly button.
  void StartFlying();
  void StopFlying();
  // True exactly while the robot is in its flight state.
  bool PlayerState() const { return baseState == BaseState::Fly; }
  bool Grounded() const { return grounded; }

  // Carrying mode of rescue levels. A landing still pending at the pick-up point is made first;
  // false when no pick-up could start (already carrying, or no ground controller).
  bool PickUpPerson();
  void GotoNormalMode();
  void SetPickUpAnimValue(bool value);
  void ChangeAnimator();

  // Ragdoll and climbing have no moves of their own in this game; after this long on the
  // ground as a ragdoll the robot gets up again.
  static constexpr float kRagdollRecoverTime = 3.f;
  static constexpr float kFlyRequestTime = 0.1f;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnAnimatorMove() override;
  void OnAnimatorIK(int layer) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  enum class Dir { Fwd, Back, Left, Right };
  struct BonePose {
    engine::Ref<engine::Transform> bone;
    glm::vec3 localPosition{0.f};
    glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
  };

  void SampleInput();
  // The screen-drag axis is a movement per frame: frames without a step hand theirs to the next
  // step, and a second step in one frame gets none, so no drag is lost or counted twice.
  void CollectDrag();
  void ProbeGround();
  void BaseStep();
  void FlyStep();
  void ClimbStep();
  void CombatStep();
  void PhysXStep();
  void TakeOff();
  void Land();
  void Lean(float speed);
  void WallRunProbe();
  void ClimbingEntry();
  bool CheckRagdoll();
  void StartRagdollNow();
  void EndRagdoll();
  void LeaveClimb();
  void WalkSprintSneak();
  void AttackCombos();
  void ClearStateBools();
  void DrawWeapon();
  void FootPlacement();
  void LookAtView();

  // The part of `motion` the robot's capsule can make without entering a solid: it stops at
  // what it meets and slides along it.
  glm::vec3 Swept(const glm::vec3& motion) const;
  // Trims the velocity the next physics step will integrate to what the capsule can travel.
  void KeepClearOfSolids();

  // Ray from the hero that ignores the robot's own colliders.
  std::optional<engine::RaycastHit> Cast(const glm::vec3& origin, const glm::vec3& dir,
                                         float distance, std::uint32_t mask) const;
  void SetController(const std::shared_ptr<const engine::AnimatorController>& preferred,
                     const std::shared_ptr<const engine::AnimatorController>& fallback);
  void SetFlyParticles(bool on);
  void SetCameraPitchLimits(int minY, int maxY);
  engine::Transform* CameraTransform();
  engine::SceneObject* HolsterOf(WeaponState w) const;
  engine::SceneObject* HandOf(WeaponState w) const;
  void ShowOnlyHolster(WeaponState w);
  void LogOnce(int which, const std::string& line);

  engine::Routine IsFlyStarted();
  engine::Routine IsFlyStopped();
  engine::Routine WeaponCycle();
  engine::Routine Holster();
  engine::Routine SwitchWeapon(float delay, engine::Ref<engine::SceneObject> show,
                               engine::Ref<engine::SceneObject> hide);
  engine::Routine DoubleTap(float window, float coolDown);
  engine::Routine EvadeWatch(Dir dir, float window, float coolDown);
  engine::Routine WallRunCoolDown(float seconds);

  bool started_ = false;
  // What the robot's capsule collides with, by the layer table.
  std::uint32_t solidLayers_ = 0;
  bool hasRootPose_ = false;
  glm::quat rootBoneRest_{1.f, 0.f, 0.f, 0.f};
  std::vector<BonePose> ragdollPoses_;
  float ragdollTime_ = 0.f;
  unsigned loggedOnce_ = 0;
  float dragSinceLastStep_ = 0.f;
  std::uint64_t dragFrame_ = ~std::uint64_t{0};
};

}  // namespace game
