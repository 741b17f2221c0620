/*
 * Moves the hero robot with a state machine stepped in FixedUpdate: sample input, probe the
 * ground, feed the animator, run the step of the current baseState, then trim the velocity so the
 * body ends clear of solids. A change of state goes together with the animator controller,
 * gravity, drag and the body's kinematic flag, so these have to be kept in step. Timed work runs
 * in routines that talk to the steps through shared flags such as doFly, canNextWeapon and
 * canDrawHolster. Start sets started_ once its setup is through, and the steps do nothing before
 * that.
 */
#include "hero/HeroCtrl.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtx/vector_angle.hpp>

#include "hero/HeroCamera.h"
#include "hero/HeroControllerExtension.h"
#include "hero/HeroSound.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace game {

using engine::Input;
using engine::Key;
using engine::Time;

namespace {

constexpr float kTakeOffSpeed = 5.f;
constexpr float kBounceSpeed = 22.f;
constexpr float kBounceGroundTime = 0.6f;
constexpr float kWallRunCoolDown = 3.f;
constexpr float kEvadeCoolDown = 1.f;
constexpr float kWeaponCycleTime = 0.3f;
// Added after the renderers have changed over; canDrawHolster stays false until it has passed, so
// no new draw begins on top of the last one.
constexpr float kWeaponSettleTime = 2.f;
// Steps shorter than this are left to the contact solver (resting, slow drifts).
constexpr float kSolverSettles = 0.02f;

// Bits of HeroCtrl::loggedOnce_.
constexpr int kLogNoFlyController = 0;
constexpr int kLogNoGroundController = 1;
constexpr int kLogNoExtension = 2;
constexpr int kLogNoCamera = 3;

// Only the renderers are switched, so the weapon objects themselves stay active. An empty slot is
// skipped, which lets a scene leave weapons out.
void SetRenderersVisible(engine::SceneObject* object, bool visible) {
  if (!object) return;
  for (auto* r : object->GetAllInChildren<engine::MeshRenderer>(true)) r->SetEnabled(visible);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

void HeroCtrl::Start() {
  a = Get<engine::Animator>();
  col = Get<engine::CapsuleCollider>();
  hero = &transform();
  rb = Get<engine::Rigidbody>();

  // Without an animator (or a body) nothing else can be set up: the engine logs the missing
  // field once, and every step then ends after sampling input.
  a->SetSpeed(animSpeed);
  if (!rootBone.get()) {
    engine::Log::Error(
        "Root Bone not assigned! -  Please assign your character's root bone to the Root Bone "
        "field");
  } else {
    // Taken before any lean is applied. Lean and LateUpdate rebuild the bone from this value, so a
    // later capture would bake a lean into the rest pose.
    rootBoneRest_ = rootBone->localRotation();
    hasRootPose_ = true;
  }
  // FootPlacement uses the weight of layer 1 as its blend and fades it from here.
  if (a->layerCount() > 1) a->SetLayerWeight(1, 1.f);

  rb->SetMass(3.f);
  // Heading is turned in code through the transform; with rotation frozen, contacts cannot tip the
  // robot over.
  rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  // The robot is steered every step; a sleeping body would ignore the velocities we write.
  rb->SetSleepingAllowed(false);

  // Comes before CollidingLayers builds the sweep mask; in the other order the mask could still
  // hold a layer that the robot is meant to pass through.
  engine::Physics::IgnoreLayerCollision(8, 9);
  solidLayers_ = engine::Physics::CollidingLayers(gameObject().layer());

  // ClimbingEntry overwrites climbCheckDistance while the robot is in the air, and this copy is
  // what it restores from.
  cacheDist = climbCheckDistance;
  cam = engine::Scene::FindWithTag("MainCamera");
  bones.clear();
  // Collects the whole hierarchy below the robot, the robot itself included. The list is built
  // once, so an object attached later takes no part in a ragdoll.
  std::vector<engine::SceneObject*> stack{&gameObject()};
  while (!stack.empty()) {
    engine::SceneObject* o = stack.back();
    stack.pop_back();
    bones.emplace_back(&o->transform());
    for (auto* c : o->children()) stack.push_back(c);
  }
  // The ragdoll's bodies stay inert until a ragdoll starts.
  for (auto& bone : bones) {
    engine::SceneObject& o = bone->gameObject();
    if (auto* body = o.Get<engine::Rigidbody>(); body && body != rb.get())
      body->SetIsKinematic(true);
    // Every collider but the main capsule becomes a trigger, further ones on the robot itself
    // included. The capsule has to stay solid, as Swept does no sweep for a trigger.
    for (auto* c : o.GetAll<engine::Collider>())
      if (c != static_cast<engine::Collider*>(col.get())) c->SetIsTrigger(true);
  }

  liftVector = glm::vec3(0.f, 2.f, 0.f);
  // Set after everything above, so an exception during setup leaves the steps switched off instead
  // of running on half the references.
  started_ = true;
  // When the robot begins in the Base state, one cycle hides every weapon but the chosen holster,
  // whatever the scene had visible.
  StartRoutine(WeaponCycle());
}

// ---------------------------------------------------------------------------------------------
// Per physics step

void HeroCtrl::CollectDrag() {
  // Adds a frame's drag once, whether Update or SampleInput asks first. Frames without a physics
  // step keep their drag for the next one, and a second step in the same frame does not count it
  // again: drags of 0.2 and 0.3 over two frames reach the step as 0.5, and another step in that
  // frame gets 0.
  if (dragFrame_ == engine::Time::frameCount()) return;
  dragFrame_ = engine::Time::frameCount();
  dragSinceLastStep_ += Input::GetAxis("Horizontal_Touch");
}

void HeroCtrl::Update() { CollectDrag(); }

void HeroCtrl::SampleInput() {
  doLShift = Input::GetKey(Key::LeftShift);
  CollectDrag();
  mX = doLShift ? 0.f : dragSinceLastStep_;
  // Cleared with left shift held as well, so a drag made meanwhile is dropped and does not turn
  // the robot on release.
  dragSinceLastStep_ = 0.f;
  h = Input::GetAxis("Horizontal");
  v = Input::GetAxis("Vertical");
  doJumpDown = Input::GetButtonDown("Jump");
  doFwd = Input::GetKeyDown(Key::W);
  doBack = Input::GetKeyDown(Key::S);
  doLeft = Input::GetKeyDown(Key::A);
  doRight = Input::GetKeyDown(Key::D);
  doNextWeapon = Input::GetKeyDown(Key::Q);
  doClimb = Input::GetKeyDown(Key::E);
  doWalk = Input::GetKeyDown(Key::X);
  doSprint = Input::GetKeyDown(Key::LeftShift);
  doSneak = Input::GetKeyDown(Key::V);
  doDance1 = Input::GetKeyDown(Key::H);
  doDance2 = Input::GetKeyDown(Key::J);
  doDance3 = Input::GetKeyDown(Key::K);
  doPullLever = Input::GetKeyDown(Key::L);
  doPushButton = Input::GetKeyDown(Key::P);
  doThrow = Input::GetKeyDown(Key::G);
}

void HeroCtrl::FixedUpdate() {
  // Sampled ahead of the start check, so drag gathered by Update is used up and does not pile up
  // into one large turn at the first working step.
  SampleInput();
  if (!started_ || !a.get()) return;

  // Has to precede the state step and the animator's Grounded flag, which both read the result.
  ProbeGround();

  const float dt = Time::deltaTime();
  a->SetFloat("AxisY", v, setFloatDampTime, dt);
  a->SetFloat("AxisX", h, setFloatDampTime, dt);
  a->SetBool("Grounded", grounded);

  switch (baseState) {
    case BaseState::Fly:
      FlyStep();
      break;
    case BaseState::Base:
      BaseStep();
      break;
    case BaseState::Climb:
      ClimbStep();
      break;
    case BaseState::Combat:
      CombatStep();
      break;
    case BaseState::PhysX:
      PhysXStep();
      break;
    case BaseState::Swim:
      break;  // leaving the water brings it back
  }
  // Runs last because it judges the velocity that the state step has just written.
  KeepClearOfSolids();
}

// Works out how much of a motion the capsule can make, sliding along what it meets in
// solidLayers_; nothing is moved here. Without an enabled, solid capsule the motion comes back
// unchanged.
glm::vec3 HeroCtrl::Swept(const glm::vec3& motion) const {
  const engine::CapsuleCollider* capsule = col.get();
  if (!capsule || !capsule->enabled() || capsule->isTrigger()) return motion;
  return engine::Physics::SlideMove(*capsule, motion, solidLayers_);
}

void HeroCtrl::KeepClearOfSolids() {
  // The solver pushes a body out of what it entered only part of the way per step, and not at
  // all from a pole it has passed the middle of; so the step is only ever given a velocity that
  // ends clear of every solid (flight, falls, jumps, wall runs and take-offs alike).
  if (!rb.get() || rb->isKinematic() || !rb->enabled()) return;
  const float dt = Time::fixedDeltaTime();
  if (dt <= 0.f) return;
  // The solver adds gravity itself, so its pull is part of the tested motion and is taken off
  // again at the end. With a step of 0.02 s and gravity of -9.81 the pull is about -0.196; if the
  // sweep allows no fall at all, the velocity written is +0.196 upwards, and gravity then brings
  // it to zero.
  const glm::vec3 pull = rb->useGravity() ? engine::Physics::gravity() * dt : glm::vec3(0.f);
  const glm::vec3 motion = (rb->velocity() + pull) * dt;
  // A step this short ends at most a resting contact's depth in; the solver settles those, as
  // it always has for a robot standing on the ground.
  if (glm::dot(motion, motion) <= kSolverSettles * kSolverSettles) return;
  const glm::vec3 allowed = Swept(motion);
  // An unobstructed motion leaves the velocity exactly as the state step wrote it.
  if (glm::distance(allowed, motion) < 1e-5f) return;
  rb->SetVelocity(allowed / dt - pull);
}

std::optional<engine::RaycastHit> HeroCtrl::Cast(const glm::vec3& origin, const glm::vec3& dir,
                                                 float distance, std::uint32_t mask) const {
  // The ground, wall and foot rays start at the robot, so its own colliders are left out; they
  // could otherwise be the first thing hit.
  return engine::Physics::RaycastIgnoring(gameObject(), origin, dir, distance, mask);
}

void HeroCtrl::ProbeGround() {
  const glm::vec3 up = hero->up();
  // The ray starts at the capsule's centre, so groundedDistance counts from there and not from the
  // feet: with a centre at 1.0 and a distance of 1.2, ground up to 0.2 below the robot's position
  // counts.
  const float centreHeight = col.get() ? col->center().y : 0.f;
  const auto hit = Cast(hero->position() + up * centreHeight, -up, groundedDistance, groundLayers);
  grounded = hit.has_value();
  // A miss keeps the previous hit, so groundHit is current only while grounded is true.
  if (hit) groundHit = *hit;
}

// ---------------------------------------------------------------------------------------------
// Base step

void HeroCtrl::BaseStep() {
  // At most one request is served per step, in this order: next weapon, draw, dance, action,
  // flight, climb.
  if (doNextWeapon && canNextWeapon) {
    StartRoutine(WeaponCycle());
  } else if (doCombat && canDrawHolster) {
    DrawWeapon();
    if (weaponState == WeaponState::None) return;
  } else if (doDance1 || doDance2 || doDance3) {
    a->SetBool("Dance", true);
    a->SetInt("RandomM", doDance1 ? 1 : doDance2 ? 2 : 3);
  } else if (doPullLever || doPushButton || doThrow) {
    if (doPullLever)
      a->SetBool("Pull", true);
    else if (doPushButton)
      a->SetBool("Push", true);
    else
      a->SetBool("Throw", true);
  } else if (doFly && !isFlying && !isNotFlying) {
    // doFly stays raised over many steps, so this mark makes it a single attempt until StartFlying
    // clears it. It also keeps FlyStep from taking the same raised flag for a request to land.
    isFlying = true;
    if (!canFly) return;
    TakeOff();
  } else if (doClimb) {
    if (!canClimb) return;
    ClimbingEntry();
    // ClimbingEntry reports through climbState. The state changes only when it found something to
    // climb and there is a controller to show it.
    if (climbState != ClimbState::None && animCtrl.climb) {
      a->SetController(animCtrl.climb);
      StartRoutine(Holster());
      baseState = BaseState::Climb;
    }
  }

  // The routine ends at once unless a direction key went down in this step, so starting it on each
  // step costs little; isDoubleTap keeps a second one from running beside it.
  if (canEvade && !isDoubleTap) StartRoutine(DoubleTap(doubleTapSpeed, kEvadeCoolDown));

  // Judged on the animator state read in the previous step, since st is refreshed only below.
  if (CheckRagdoll()) StartRagdollNow();

  st = a->GetCurrentAnimatorStateInfo(0);
  const float dt = Time::deltaTime();

  if (!grounded) {
    // groundTime counts time in the air here. CanLand is false at first and turns true from 0.2 s,
    // so a short hop does not count as a fall to land from.
    if (groundTime <= 0.3f) {
      groundTime += dt;
      a->SetBool("CanLand", groundTime >= 0.2f);
    }
    if (canRotate) hero->Rotate(glm::vec3(0.f, dt * mX * rotSpeed * 0.5f, 0.f));
    WallRunProbe();
  } else {
    if (doJumpDown && canJump && !st.IsTag("Jump") && !st.IsTag("Land")) {
      a->SetBool("Jump", true);
      if (!st.IsTag("LedgeJump")) rb->SetVelocity(hero->up() * jumpHeight);
    }
    // On foot the root motion in OnAnimatorMove does the walking, so leftover sideways speed is
    // removed, while the vertical part stays and a jump set just above survives. A climb or
    // ragdoll begun earlier in this step has made the body kinematic, hence the check.
    if (!rb->isKinematic()) rb->SetVelocity(glm::vec3(0.f, rb->velocity().y, 0.f));
    if (canRotate && !doLShift) hero->Rotate(glm::vec3(0.f, dt * mX * rotSpeed * 0.5f, 0.f));
    AttackCombos();
    WalkSprintSneak();
    a->SetBool("Balancing", groundHit.object && groundHit.object->layer() == 9);
    if (!a->GetBool("CanLand")) {
      groundTime += dt;
      // After a short hop the same counter runs on: 0.1 s in the air leaves CanLand false, and
      // about 0.3 s of contact brings it back at 0.4.
      if (groundTime >= 0.4f) a->SetBool("CanLand", true);
    } else {
      groundTime = 0.f;
    }
  }

  // During a blend the flags stay up, so a request is not withdrawn before the animator has
  // settled in the state it asked for.
  if (a->IsInTransition(0)) return;
  ClearStateBools();

  // Resets of the secondary moves.
  if (st.IsTag("Evade")) {
    a->SetBool("Evade_F", false);
    a->SetBool("Evade_B", false);
    a->SetBool("Evade_L", false);
    a->SetBool("Evade_R", false);
  }
  if (grounded && st.IsTag("WallRun")) {
    a->SetBool("WallRunL", false);
    a->SetBool("WallRunR", false);
    a->SetBool("WallRunUp", false);
  }
}

void HeroCtrl::ClearStateBools() {
  // The flags work as one-shot requests: once the tagged state plays, the flag that led to it is
  // taken down, or the move would start again.
  if (st.IsTag("Jump") || st.IsTag("LedgeJump")) {
    a->SetBool("Jump", false);
  } else if (st.IsTag("Dance")) {
    a->SetBool("Dance", false);
  } else if (st.IsTag("Action")) {
    a->SetBool("Pull", false);
    a->SetBool("Push", false);
    a->SetBool("Throw", false);
  } else if (st.IsTag("StandUp")) {
    a->SetInt("RandomM", 3);
    a->SetBool("StandUp", false);
  }
}

void HeroCtrl::TakeOff() {
  const auto& flyCtrl = isPersonInHand ? animCtrl.flyWithPersonInHand : animCtrl.fly;
  const auto& otherFly = isPersonInHand ? animCtrl.fly : animCtrl.flyWithPersonInHand;
  if (!flyCtrl && !otherFly) {
    // Lifting the robot with gravity off and no flight state to steer it would leave it
    // rising for ever; stay on foot instead.
    LogOnce(kLogNoFlyController,
            "HeroCtrl on '" + gameObject().name() + "': no fly controller set, cannot take off");
    return;
  }
  rb->SetUseGravity(false);
  a->SetBool("Jump", true);
  // Replaces the whole velocity, so running speed is not carried into the air; sideways movement
  // begins with the stick in FlyStep.
  rb->SetVelocity(glm::vec3(0.f, kTakeOffSpeed, 0.f));
  HeroSound::PlayFlyTakeOff();
  SetFlyParticles(true);
  SetController(flyCtrl, otherFly);
  StartRoutine(Holster());
  // FlyStep steers from the next step on. Gravity stays off until Land, the water's exit or other
  // code turns it on again.
  baseState = BaseState::Fly;
}

// ---------------------------------------------------------------------------------------------
// Fly step

void HeroCtrl::FlyStep() {
  const float dt = Time::deltaTime();
  rb->SetDrag(flyDrag);
  if (mX != 0.f) hero->Rotate(glm::vec3(0.f, mX * dt * diveRotSpeed * 5.f, 0.f));

  // StopFlying clears isFlying and raises doFly, which makes this true. During a take-off isFlying
  // is still set from BaseStep, so the raised flag does not land the robot straight away.
  if (doFly && !isFlying) Land();

  if (h == 0.f && v == 0.f) return;  // hover: drag slows the robot, no gravity

  if (grounded) {
    // A flying robot pushed into the ground is thrown back into the air.
    groundTime += dt;
    if (groundTime > kBounceGroundTime) {
      // The throw grows with the time spent on the ground: 0.62 s gives 22 * 0.62 = 13.64 upwards,
      // and from 1 s on it is the full 22.
      rb->SetVelocity(glm::vec3(0.f, kBounceSpeed, 0.f) * std::min(groundTime, 1.f));
      groundTime = 0.f;
    }
    return;
  }

  engine::Transform* camera = CameraTransform();
  const glm::vec3 camForward = camera ? camera->forward() : hero->forward();
  // Forward follows the camera's view, pitch included, so looking up while pushing forward climbs.
  // Sideways follows the robot's own right axis.
  glm::vec3 dir = hero->right() * h + camForward * v;
  const float len = glm::length(dir);
  // Only the direction of the stick counts: with the two axes at right angles, h 0.3 and v 0.4
  // give a length of 0.5 and still fly at the full flySpeed, and a diagonal is no faster.
  dir = len > 0.00001f ? dir / len : glm::vec3(0.f);
  rb->SetVelocity(dir * flySpeed);
}

void HeroCtrl::Land() {
  // Gravity returns before the controllers are checked, so a robot without a ground controller
  // comes down even though its state stays Fly.
  rb->SetUseGravity(true);
  SetFlyParticles(false);
  if (!animCtrl.baseC && !animCtrl.baseCWithPersonInHand) {
    LogOnce(kLogNoGroundController,
            "HeroCtrl on '" + gameObject().name() + "': no ground controller set, cannot land");
    return;
  }
  rb->SetDrag(baseDrag);
  if (isPersonInHand)
    SetController(animCtrl.baseCWithPersonInHand, animCtrl.baseC);
  else
    SetController(animCtrl.baseC, animCtrl.baseCWithPersonInHand);
  baseState = BaseState::Base;
}

// ---------------------------------------------------------------------------------------------
// States without moves of their own: give the player a way out of each.

void HeroCtrl::ClimbStep() {
  // The robot holds still until one of these ends the climb. A fly request only leaves the wall
  // here; doFly is still raised afterwards, so BaseStep can act on it.
  if (doClimb || doJumpDown || doFly || !curT.get()) LeaveClimb();
}

void HeroCtrl::LeaveClimb() {
  // Undoes what ClimbingEntry did to the body; a kinematic body would not respond to the
  // velocities that the other states write.
  rb->SetIsKinematic(false);
  climbState = ClimbState::None;
  isClimb = false;
  climbUp = false;
  if (isPersonInHand)
    SetController(animCtrl.baseCWithPersonInHand, animCtrl.baseC);
  else
    SetController(animCtrl.baseC, animCtrl.baseCWithPersonInHand);
  baseState = BaseState::Base;
}

void HeroCtrl::CombatStep() {
  // A second equip pulse, or a fly request, puts the weapon away.
  if ((doCombat && canDrawHolster) || doFly) {
    StartRoutine(Holster());
    baseState = BaseState::Base;
  }
}

void HeroCtrl::PhysXStep() {
  ragdollTime_ += Time::deltaTime();
  // StartRagdollNow sets the clock to zero. A fly request cuts the wait short, so a player who
  // wants to leave need not lie there for the full time.
  if (ragdollTime_ >= kRagdollRecoverTime || doFly) EndRagdoll();
}

// ---------------------------------------------------------------------------------------------
// Root motion, lean, IK

void HeroCtrl::OnAnimatorMove() {
  if (!a.get() || !rb.get()) return;
  // In flight the written velocity moves the robot, and while climbing or as a ragdoll its body is
  // held kinematic; root motion would be a second mover working against these.
  if (baseState != BaseState::Base && baseState != BaseState::Combat) return;
  // Root motion moves the body by hand; it goes only as far as the capsule fits.
  rb->SetPosition(rb->position() + Swept(a->deltaPosition() * moveSpeed));
  hero->SetRotation(hero->rotation() * a->deltaRotation());
}

void HeroCtrl::LateUpdate() {
  if (!started_) return;
  // Outside flight and swimming the root bone is put back to its rest pose every frame, so no lean
  // is left over after a landing.
  if (baseState == BaseState::Fly && canFly)
    Lean(flyRotSpeed);
  else if (baseState == BaseState::Swim && canSwim)
    Lean(diveRotSpeed);
  else if (hasRootPose_ && rootBone.get())
    rootBone->SetLocalRotation(rootBoneRest_);
}

void HeroCtrl::Lean(float speed) {
  engine::Transform* camera = CameraTransform();
  if (!camera) return;
  const glm::vec3 f = camera->forward();
  const glm::vec3 u = hero->up();
  float angle = 0.f;
  if (glm::length(f) * glm::length(u) >= 1e-15f)
    angle = glm::degrees(glm::angle(glm::normalize(f), glm::normalize(u)));
  // The angle lies between the view and the robot's up axis, so a level view reads 90 and gives no
  // lean. Looking 30 degrees down reads 120 and leans by 30; from 150 on the target is a fixed
  // 140, close to a head-first dive.
  float target = angle < 150.f ? angle - 90.f : 140.f;
  if (grounded) target = 0.f;
  const float t = std::clamp(Time::deltaTime() * speed, 0.f, 1.f);
  // Moves a fraction of the remaining way each frame. The clamp on t keeps a long frame from
  // overshooting the target.
  curAngle = curAngle + (target - curAngle) * t;
  // Our models hold no animated pose of their own, so the lean is laid over the bone's rest
  // pose each frame instead of accumulating.
  if (!hasRootPose_) return;
  // Leans of 5 degrees or less, and the negative ones from looking up, are shown as the rest pose.
  if (curAngle > 5.f)
    rootBone->SetLocalRotation(rootBoneRest_ *
                               glm::angleAxis(glm::radians(curAngle), glm::vec3(0.f, 1.f, 0.f)));
  else
    rootBone->SetLocalRotation(rootBoneRest_);
}

void HeroCtrl::OnAnimatorIK(int layer) {
  if (!started_ || !a.get()) return;
  if (layer == 1) FootPlacement();
  if (layer == 2) LookAtView();
}

void HeroCtrl::FootPlacement() {
  if (!useIdleFeetPlacement) {
    if (a->GetLayerWeight(1) != 0.f) a->SetLayerWeight(1, 0.f);
    return;
  }
  if (!grounded || !st.IsTag("MoveTree")) return;
  // This is the weight before the change below, so the pose uses the new value only on the next
  // call. Standing still adds 0.1 plus the frame time, and moving takes away 0.2 plus it, so the
  // feet let go faster than they settle: with a frame of 0.02 s, 1 falls to 0.78.
  const float w = a->GetLayerWeight(1);
  const float dt = Time::deltaTime();
  if (h == 0.f && v == 0.f) {
    if (w < 1.f) a->SetLayerWeight(1, w + dt + 0.1f);
  } else if (w > 0.f) {
    a->SetLayerWeight(1, w - (dt + 0.2f));
  }
  if (w <= 0.1f) return;

  const glm::vec3 base = hero->position() + hero->up();
  const glm::vec3 side = hero->right() / 4.5f;
  const glm::vec3 down(0.f, -1.f, 0.f);
  const auto left = Cast(base - side, down, 2.f, groundLayers);
  const auto right = Cast(base + side, down, 2.f, groundLayers);
  if (!left || !right) return;
  // Both rays start level with each other on an upright robot, so the difference is the height of
  // the step between the feet. Distances of 1.0 and 1.2 lower the body by 0.2 at full weight,
  // which lets the lower foot reach; under 0.05 the ground counts as flat.
  const float diff = std::abs(left->distance - right->distance);
  if (diff < 0.05f) return;
  a->SetIKPositionWeight(engine::AvatarIKGoal::LeftFoot, w);
  a->SetIKPositionWeight(engine::AvatarIKGoal::RightFoot, w);
  a->SetBodyPosition(a->bodyPosition() - glm::vec3(0.f, w * diff, 0.f));
  a->SetIKPosition(engine::AvatarIKGoal::LeftFoot, left->point + glm::vec3(0.f, 0.09f, 0.f));
  a->SetIKPosition(engine::AvatarIKGoal::RightFoot, right->point + glm::vec3(0.f, 0.09f, 0.f));
}

void HeroCtrl::LookAtView() {
  if (baseState != BaseState::Combat || st.IsTag("Evade_F")) return;
  engine::Transform* camera = CameraTransform();
  if (!camera) return;
  // Looks at a point well out along the view and not at the camera itself, so the robot faces what
  // the player faces.
  a->SetLookAtPosition(camera->position() + camera->forward() * 22.f);
  a->SetLookAtWeight(1.f, 0.5f, 0.7f, 0.f, 0.5f);
}

// ---------------------------------------------------------------------------------------------
// Flight protocol

void HeroCtrl::StartFlying() {
  // A request and its own check in one. The first call raises doFly for BaseStep; after
  // kFlyRequestTime IsFlyStarted lowers it and calls back here. If the robot is in the Fly state
  // by then, the event is raised and the chain ends, otherwise the request is made again.
  SetCameraPitchLimits(-50, 60);
  isFlying = false;
  isNotFlying = false;
  if (baseState == BaseState::Fly) {
    RobotFlyingStopped.Raise();
    return;
  }
  SetFlyParticles(true);
  engine::Log::Debug("Flyinggggggggggggg....");
  // Toggled and not set, so each flip here is paired with one flip in IsFlyStarted.
  doFly = !doFly;
  StartRoutine(IsFlyStarted());
}

void HeroCtrl::StopFlying() {
  // Equal limits pin the follow camera's pitch at 5 degrees, because its clamp then leaves just
  // one value.
  SetCameraPitchLimits(5, 5);
  isFlying = false;
  // Bars BaseStep from taking off while doFly is raised for the landing, and makes a waiting
  // IsFlyStarted give up.
  isNotFlying = true;
  if (baseState != BaseState::Fly) {
    // StartFlying raises this same event when flight is reached, so a listener has to know which
    // request it is waiting on.
    RobotFlyingStopped.Raise();
    return;
  }
  SetFlyParticles(false);
  doFly = !doFly;
  StartRoutine(IsFlyStopped());
}

engine::Routine HeroCtrl::IsFlyStarted() {
  co_await engine::Seconds(kFlyRequestTime);
  doFly = !doFly;
  // A stop request since then wins; without this a take-off that cannot complete would be
  // retried for ever.
  if (!isNotFlying) StartFlying();
}

engine::Routine HeroCtrl::IsFlyStopped() {
  co_await engine::Seconds(kFlyRequestTime);
  doFly = !doFly;
  // Repeats the request until the robot has left the Fly state. A StartFlying call in the meantime
  // clears isNotFlying and so ends the repetition.
  if (isNotFlying) StopFlying();
}

// ---------------------------------------------------------------------------------------------
// Carrying mode

bool HeroCtrl::PickUpPerson() {
  // The pick-up point asks a flying robot to land, and the landing waits for the next physics
  // step; a press in between would find the flight controller and be lost with the button.
  if (baseState == BaseState::Fly && isNotFlying && animCtrl.baseC) Land();
  // A pick-up can begin only under the plain ground controller. On false the person flag is
  // untouched and no animation starts, so the caller must look at the result.
  if (!animCtrl.baseC || a->runtimeAnimatorController() != animCtrl.baseC) return false;
  // Flips as the animation starts, while the carrying controller comes later, when the clip's
  // event reaches ChangeAnimator. A take-off in between already picks the carrying flight
  // controller.
  isPersonInHand = !isPersonInHand;
  a->SetBool("PickUp", true);
  return true;
}

void HeroCtrl::SetPickUpAnimValue(bool value) { a->SetBool("PickUp", value); }

void HeroCtrl::ChangeAnimator() { SetController(animCtrl.baseCWithPersonInHand, animCtrl.baseC); }

void HeroCtrl::GotoNormalMode() {
  // Only asks a flying robot to land. By the time Land runs, the person flag has been flipped
  // below, so it chooses the matching ground controller.
  StopFlying();
  isPersonInHand = !isPersonInHand;
  SetController(animCtrl.baseC, animCtrl.baseCWithPersonInHand);
}

// ---------------------------------------------------------------------------------------------
// Secondary moves

void HeroCtrl::WallRunProbe() {
  if (!canWallRun || v < 0.2f) return;
  const glm::vec3 origin = hero->position() + hero->up();
  const glm::vec3 fwd = hero->forward();
  const glm::vec3 right = hero->right();
  // Reaches 0.2 past the capsule's side: a radius of 0.5 gives 0.7. The side rays lean a quarter
  // forward to meet a wall slightly ahead of the robot.
  const float reach = (col.get() ? col->radius() : 0.5f) + 0.2f;
  const bool left = Cast(origin, fwd * 0.25f - right, reach, wallRunLayers).has_value();
  const bool rightHit = Cast(origin, right + fwd * 0.25f, reach, wallRunLayers).has_value();
  const bool front = Cast(origin, fwd, reach, wallRunLayers).has_value();

  if (a->IsInTransition(0) || rb->isKinematic()) return;
  // A wall to the left goes before one to the right, and either before one in front. The upward 3
  // is written anew on each step, so the robot does not sink while it runs along a side wall.
  if (left) {
    rb->SetVelocity(fwd * std::abs(v) + hero->up() * 3.f);
    if (!st.IsName("WallRun.RunL")) {
      a->SetBool("WallRunL", true);
      StartRoutine(WallRunCoolDown(kWallRunCoolDown));
    }
  } else if (rightHit) {
    rb->SetVelocity(fwd * std::abs(v) + hero->up() * 3.f);
    if (!st.IsName("WallRun.RunR")) {
      a->SetBool("WallRunR", true);
      StartRoutine(WallRunCoolDown(kWallRunCoolDown));
    }
  } else if (front) {
    rb->SetVelocity(fwd * 0.5f);
    if (!st.IsName("WallRun.RunUp")) {
      a->SetBool("WallRunUp", true);
      StartRoutine(WallRunCoolDown(kWallRunCoolDown));
    }
  }
  if ((left || rightHit || front) && doJumpDown) a->SetBool("Jump", true);
  // The flags follow the rays, so losing the wall ends its run. During a transition the return
  // above leaves them as they were.
  a->SetBool("WallRunL", left);
  a->SetBool("WallRunR", rightHit);
  a->SetBool("WallRunUp", front);
}

engine::Routine HeroCtrl::WallRunCoolDown(float seconds) {
  canWallRun = true;
  // With 3 s passed in, a run may go on for 0.75 s; then the flags drop and wall runs are barred
  // for the full 3 s.
  co_await engine::Seconds(seconds * 0.25f);
  canWallRun = false;
  if (a.get()) {
    a->SetBool("WallRunL", false);
    a->SetBool("WallRunR", false);
    a->SetBool("WallRunUp", false);
  }
  co_await engine::Seconds(seconds);
  canWallRun = true;
}

void HeroCtrl::WalkSprintSneak() {
  // Each gait key switches its gait on (and the other two off), or off again when its blend
  // tree is already playing.
  struct Gait {
    bool pressed;
    const char* tree;
    const char* parameter;
  };
  const Gait gaits[] = {{doWalk, "WalkTree.TreeW", "Walking"},
                        {doSprint, "SprintTree.TreeS", "Sprinting"},
                        {doSneak, "SneakTree.TreeSn", "Sneaking"}};
  for (const Gait& g : gaits) {
    if (!g.pressed) continue;
    if (st.IsName(g.tree)) {
      a->SetBool(g.parameter, false);
      continue;
    }
    // The pressed gait is told from the others by its address in the array, so both loops have to
    // go by reference; a copy would never match. With two keys down in one step the later entry
    // wins, unless its tree is already playing.
    for (const Gait& other : gaits) a->SetBool(other.parameter, &other == &g);
  }
}

void HeroCtrl::AttackCombos() {
  if (weaponState != WeaponState::None) {
    bool attacked = false;
    if (doAtk1Down && !st.IsName("PunchCombo.Punch1")) {
      a->SetBool("Attack1", true);
      attacked = true;
    } else if (doAtk2Down && !st.IsName("KickCombo.Kick1")) {
      a->SetBool("Attack2", true);
      attacked = true;
    }
    if (attacked) {
      a->SetBool("Walking", false);
      a->SetBool("Sprinting", false);
      a->SetBool("Sneaking", false);
    }
  }
  // Past 70 percent of the first punch a released button takes the flag down, while a held one
  // keeps it up for the second punch. Reaching that second punch clears it in either case; the
  // kicks below work the same way.
  if ((st.IsName("PunchCombo.Punch1") && st.normalizedTime > 0.7f && !doAtk1) ||
      st.IsName("PunchCombo.Punch2"))
    a->SetBool("Attack1", false);
  if ((st.IsName("KickCombo.Kick1") && st.normalizedTime > 0.7f && !doAtk2) ||
      st.IsName("KickCombo.Kick2"))
    a->SetBool("Attack2", false);
}

namespace {
// Where each weapon sits: on the back (holster) and in the hand.
using WeaponSlot = engine::Ref<engine::SceneObject> HeroCtrl::Weapons::*;
// Pointers to members and not to objects, so one static table serves any robot; HolsterOf and
// HandOf apply it to their own weapons.
struct WeaponSlots {
  WeaponSlot holster, hand;
};
const WeaponSlots* SlotsOf(HeroCtrl::WeaponState w) {
  using W = HeroCtrl::Weapons;
  static const WeaponSlots sword{&W::sword_Holster, &W::sword_Hand};
  static const WeaponSlots bow{&W::bow_Holster, &W::bow_Hand};
  static const WeaponSlots rifle{&W::rifle_Holster, &W::rifle_Hand};
  static const WeaponSlots pistol{&W::pistol_Holster, &W::pistol_Hand};
  switch (w) {
    case HeroCtrl::WeaponState::Sword:
      return &sword;
    case HeroCtrl::WeaponState::Bow:
      return &bow;
    case HeroCtrl::WeaponState::Rifle:
      return &rifle;
    case HeroCtrl::WeaponState::Pistol:
      return &pistol;
    case HeroCtrl::WeaponState::None:
      break;
  }
  // No weapon means no slots; the two lookups pass this on as a null object, which
  // SetRenderersVisible accepts.
  return nullptr;
}
}  // namespace

engine::SceneObject* HeroCtrl::HolsterOf(WeaponState w) const {
  const WeaponSlots* slots = SlotsOf(w);
  return slots ? (weapons.*(slots->holster)).get() : nullptr;
}

engine::SceneObject* HeroCtrl::HandOf(WeaponState w) const {
  const WeaponSlots* slots = SlotsOf(w);
  return slots ? (weapons.*(slots->hand)).get() : nullptr;
}

void HeroCtrl::ShowOnlyHolster(WeaponState w) {
  // Everything is hidden first, so the outcome does not depend on what was visible before. With no
  // weapon chosen nothing is shown again.
  for (auto* r : {&weapons.sword_Hand, &weapons.sword_Holster, &weapons.bow_Hand,
                  &weapons.bow_Holster, &weapons.bow_Quiver, &weapons.rifle_Hand,
                  &weapons.rifle_Holster, &weapons.pistol_Hand, &weapons.pistol_Holster})
    SetRenderersVisible(r->get(), false);
  SetRenderersVisible(HolsterOf(w), true);
  if (w == WeaponState::Bow) SetRenderersVisible(weapons.bow_Quiver.get(), true);
}

engine::Routine HeroCtrl::WeaponCycle() {
  if (baseState != BaseState::Base) co_return;
  canNextWeapon = false;
  auto next = [](WeaponState w) {
    // Counts on Pistol being the last weapon and on the values before it following one another; a
    // weapon added after it has to be handled here.
    return w == WeaponState::Pistol ? WeaponState::None
                                    : static_cast<WeaponState>(static_cast<int>(w) + 1);
  };
  // Weapons without a holster object are passed over. The search stops at None at the latest, so a
  // scene with no weapons does not loop.
  WeaponState w = next(weaponState);
  while (w != WeaponState::None && !HolsterOf(w)) w = next(w);
  weaponState = w;
  ShowOnlyHolster(w);
  co_await engine::Seconds(kWeaponCycleTime);
  canNextWeapon = true;
}

void HeroCtrl::DrawWeapon() {
  const char* flag = nullptr;
  float delay = 0.3f;
  switch (weaponState) {
    case WeaponState::Sword:
      flag = "Sword";
      break;
    case WeaponState::Bow:
      flag = "Bow";
      break;
    case WeaponState::Rifle:
      flag = "Rifle";
      break;
    case WeaponState::Pistol:
      flag = "Pistol";
      delay = 0.2f;
      break;
    case WeaponState::None:
      return;
  }
  // The hand is shown and the holster hidden only after the delay, 0.2 s for the pistol and 0.3 s
  // for the others, while the animation flag below is set at once.
  StartRoutine(SwitchWeapon(delay, HandOf(weaponState), HolsterOf(weaponState)));
  a->SetBool(flag, true);
  baseState = BaseState::Combat;
}

engine::Routine HeroCtrl::Holster() {
  // Read once, so a weapon cycle during the wait cannot change which flag is cleared at the end.
  const WeaponState w = weaponState;
  const char* flag = nullptr;
  float delay = 0.f;
  switch (w) {
    case WeaponState::Sword:
      flag = "Sword";
      delay = 0.3f;
      break;
    case WeaponState::Bow:
      flag = "Bow";
      delay = 0.6f;
      break;
    case WeaponState::Rifle:
      flag = "Rifle";
      delay = 0.9f;
      break;
    case WeaponState::Pistol:
      flag = "Pistol";
      delay = 0.6f;
      break;
    case WeaponState::None:
      co_return;
  }
  if (!HandOf(w) || !HolsterOf(w)) co_return;
  // Waits for the whole change, settling time included, before the flag goes down: for the sword
  // that is 0.3 + 2 = 2.3 s.
  co_await SwitchWeapon(delay, HolsterOf(w), HandOf(w));
  if (a.get()) a->SetBool(flag, false);
}

engine::Routine HeroCtrl::SwitchWeapon(float delay, engine::Ref<engine::SceneObject> show,
                                       engine::Ref<engine::SceneObject> hide) {
  // Locks drawing and holstering for the delay plus the settling time, so two changes do not
  // switch the same renderers against each other.
  canDrawHolster = false;
  co_await engine::Seconds(delay);
  SetRenderersVisible(show.get(), true);
  SetRenderersVisible(hide.get(), false);
  co_await engine::Seconds(kWeaponSettleTime);
  canDrawHolster = true;
}

engine::Routine HeroCtrl::DoubleTap(float window, float coolDown) {
  // Held until the chosen watch has ended, its cool-down included, so one direction is followed at
  // a time and a different key pressed meanwhile starts nothing.
  isDoubleTap = true;
  if (doFwd && !is2Fwd)
    co_await EvadeWatch(Dir::Fwd, window, coolDown);
  else if (doBack && !is2Back)
    co_await EvadeWatch(Dir::Back, window, coolDown);
  else if (doLeft && !is2Left)
    co_await EvadeWatch(Dir::Left, window, coolDown);
  else if (doRight && !is2Right)
    co_await EvadeWatch(Dir::Right, window, coolDown);
  isDoubleTap = false;
}

engine::Routine HeroCtrl::EvadeWatch(Dir dir, float window, float coolDown) {
  bool* watching = dir == Dir::Fwd    ? &is2Fwd
                   : dir == Dir::Back ? &is2Back
                   : dir == Dir::Left ? &is2Left
                                      : &is2Right;
  // A pointer and not a copy, because SampleInput rewrites the flag on each physics step while
  // this routine is waiting.
  const bool* pressed = dir == Dir::Fwd    ? &doFwd
                        : dir == Dir::Back ? &doBack
                        : dir == Dir::Left ? &doLeft
                                           : &doRight;
  const char* flag = dir == Dir::Fwd    ? "Evade_F"
                     : dir == Dir::Back ? "Evade_B"
                     : dir == Dir::Left ? "Evade_L"
                                        : "Evade_R";
  *watching = true;
  float elapsed = 0.f;
  // Lets the first press pass, or the loop could take it for the second tap. The window starts to
  // count only after this.
  co_await engine::Seconds(0.1f);
  while (elapsed < window) {
    elapsed += Time::deltaTime();
    co_await engine::Seconds(0.01f);
    if (*pressed) {
      if (a.get()) a->SetBool(flag, true);
      // The watch flag stays up through the cool-down, and isDoubleTap with it, so another evade
      // has to wait it out.
      co_await engine::Seconds(coolDown);
      break;
    }
  }
  *watching = false;
}

void HeroCtrl::ClimbingEntry() {
  if (std::abs(v) <= 0.2f) return;
  // In the air the reach shrinks to 0.4, so a jumping robot catches only what is close; on the
  // ground the scene's own distance is restored.
  climbCheckDistance = (!grounded && baseState == BaseState::Base) ? 0.4f : cacheDist;
  const glm::vec3 up = hero->up();
  const glm::vec3 fwd = hero->forward();
  const glm::vec3 top = hero->position() + up * heightOffsetToEdge;
  // The capsule lies along the heading, from one unit ahead of the robot to one behind it, and is
  // swept upwards from heightOffsetToEdge.
  const auto hit = engine::Physics::CapsuleCast(top + fwd, top - fwd, climbCheckRadius, up,
                                                climbCheckDistance, climbLayers);
  if (!hit || !hit->object) return;
  engine::Transform& t = hit->object->transform();
  // Compares the right axes, so the robot has to face much the way the object does: turned 45
  // degrees away it still climbs, at 90 it does not.
  const float between = glm::degrees(glm::angle(glm::normalize(t.right()), hero->right()));
  if (between >= 60.f) return;

  // Coming back to the same object keeps the earlier nextPoint.
  if (curT.get() != &t) {
    curT = &t;
    nextPoint = hit->point;
  }
  glm::vec3 euler = hero->eulerAngles();
  euler.y = t.eulerAngles().y;
  hero->SetEulerAngles(euler);
  a->SetBool("Top", false);
  a->SetInt("RandomM", engine::Random::Range(0, 3));

  // The object's name decides how it is climbed. These strings have to match the scene's names
  // exactly, and any other name leaves climbState at None.
  const std::string& name = hit->object->name();
  isOverhang = name == "climbObjectOh" || name == "climbObjectTopOh";
  isTop = name == "climbObjectTop" || name == "climbObjectTopOh";
  if (name == "climbObject" || name == "climbObjectOh" || name == "climbObjectTop" ||
      name == "climbObjectTopOh")
    climbState = ClimbState::Climb;
  else if (name == "climbArea")
    climbState = ClimbState::Area;
  else
    climbState = ClimbState::None;
  if (climbState != ClimbState::None) rb->SetIsKinematic(true);
  isClimb = true;
  climbUp = false;
}

bool HeroCtrl::CheckRagdoll() {
  if (!canRagdoll) return false;
  if (startRagdoll) return true;
  // Without an explicit request a fall becomes a ragdoll after startRagTime, which is compared
  // with normalised clip time and so counts clip lengths, not seconds.
  return st.IsTag("Fall") && a->enabled() && st.normalizedTime > startRagTime &&
         !a->IsInTransition(0);
}

void HeroCtrl::StartRagdollNow() {
  startRagdoll = true;
  a->SetCullingMode(engine::AnimatorCullingMode::AlwaysAnimate);
  // Switched off before the parts are set free, since a running animator would go on posing the
  // bones that physics should now move.
  a->SetEnabled(false);
  // Read before the body turns kinematic, so the parts can inherit the robot's speed.
  const glm::vec3 entry = rb->velocity();
  rb->SetIsKinematic(true);
  engine::Physics::IgnoreLayerCollision(8, 8);
  ragdollPoses_.clear();
  // Adds a push along the stick and a fixed pull downwards: full forward gives 2 ahead and 3 down
  // on top of the speed at entry.
  const glm::vec3 push = 2.f * (hero->forward() * v + hero->right() * h) + glm::vec3(0, -3, 0);
  for (auto& bone : bones) {
    engine::Transform* t = bone.get();
    if (!t || t == hero.get()) continue;
    auto* body = t->gameObject().Get<engine::Rigidbody>();
    if (!body) continue;
    // Saved before the part is released; EndRagdoll needs the pose from before the fall to put the
    // robot together again.
    ragdollPoses_.push_back({bone, t->localPosition(), t->localRotation()});
    body->SetIsKinematic(false);
    for (auto* c : t->gameObject().GetAll<engine::Collider>()) c->SetIsTrigger(false);
    body->SetDrag(0.f);
    body->SetVelocity(entry + push);
  }
  // Clears the request, or BaseStep would start the next ragdoll as soon as the robot had
  // recovered.
  startRagdoll = false;
  StartRoutine(Holster());
  ragdollTime_ = 0.f;
  baseState = BaseState::PhysX;
}

void HeroCtrl::EndRagdoll() {
  for (auto& pose : ragdollPoses_) {
    engine::Transform* t = pose.bone.get();
    if (!t) continue;
    if (auto* body = t->gameObject().Get<engine::Rigidbody>()) {
      // Stopped while the part is still dynamic, so no speed is left over for its next release.
      body->SetVelocity(glm::vec3(0.f));
      body->SetIsKinematic(true);
    }
    for (auto* c : t->gameObject().GetAll<engine::Collider>()) c->SetIsTrigger(true);
    // Local poses bring each part back to its place on the robot, wherever it has rolled.
    t->SetLocalPosition(pose.localPosition);
    t->SetLocalRotation(pose.localRotation);
  }
  ragdollPoses_.clear();
  rb->SetIsKinematic(false);
  rb->SetVelocity(glm::vec3(0.f));
  // Comes after the bones are back in place, so the animator resumes from the saved pose and not
  // from a heap of limbs.
  a->SetEnabled(true);
  baseState = BaseState::Base;
}

void HeroCtrl::OnTriggerEnter(engine::Collider& other) {
  if (!started_ || other.gameObject().name() != "WaterTrigger") return;
  if (!canSwim || baseState == BaseState::PhysX) return;
  // The top of the trigger's bounds, taken as the height of the water; leaving sets it back to 0.
  distY = other.bounds().max.y;
  rb->SetUseGravity(false);
  rb->SetVelocity(glm::vec3(0.f, -5.f, 0.f));
  if (animCtrl.swim) {
    a->SetController(animCtrl.swim);
    StartRoutine(Holster());
    baseState = BaseState::Swim;
  }
}

void HeroCtrl::OnTriggerExit(engine::Collider& other) {
  if (!started_ || other.gameObject().name() != "WaterTrigger") return;
  if (!canSwim || baseState == BaseState::PhysX) return;
  distY = 0.f;
  rb->SetUseGravity(true);
  if (animCtrl.baseC || animCtrl.baseCWithPersonInHand) {
    // The robot may have entered the water from flight with flyDrag still on its body, so drag is
    // restored along with gravity.
    rb->SetDrag(baseDrag);
    if (isPersonInHand)
      SetController(animCtrl.baseCWithPersonInHand, animCtrl.baseC);
    else
      SetController(animCtrl.baseC, animCtrl.baseCWithPersonInHand);
    baseState = BaseState::Base;
  }
}

// ---------------------------------------------------------------------------------------------
// Helpers

void HeroCtrl::SetController(const std::shared_ptr<const engine::AnimatorController>& preferred,
                             const std::shared_ptr<const engine::AnimatorController>& fallback) {
  // A scene that set only one of a pair still animates with the other rather than with none.
  const auto& chosen = preferred ? preferred : fallback;
  // Leaves a controller that is already in place alone, so repeated calls do not disturb its
  // running states. With neither of the pair set the current one stays.
  if (chosen && a->runtimeAnimatorController() != chosen) a->SetController(chosen);
}

void HeroCtrl::SetFlyParticles(bool on) {
  auto* ext = Get<HeroControllerExtension>();
  if (!ext) {
    LogOnce(kLogNoExtension, "HeroCtrl on '" + gameObject().name() +
                                 "': no HeroControllerExtension for the fly particles");
    return;
  }
  // A broken particle list must not stop a take-off or a landing half way.
  engine::SafeCall(*ext, "SetFlyParticles", [&] { ext->SetFlyParticles(on); });
}

void HeroCtrl::SetCameraPitchLimits(int minY, int maxY) {
  if (auto* camera = Get<HeroCamera>()) {
    // HeroCamera clamps its pitch to these on its next update, so a view outside the new range is
    // brought inside it then.
    camera->minAngleY = minY;
    camera->maxAngleY = maxY;
  }
}

engine::Transform* HeroCtrl::CameraTransform() {
  // The camera may be switched on after the robot (the hub shows it at the start point).
  if (!cam.get()) cam = engine::Scene::FindWithTag("MainCamera");
  if (auto* c = cam.get()) return &c->transform();
  LogOnce(kLogNoCamera,
          "HeroCtrl on '" + gameObject().name() + "': no object tagged \"MainCamera\"");
  return nullptr;
}

void HeroCtrl::LogOnce(int which, const std::string& line) {
  // Each message has its own bit, so index 2 tests mask 4. A new message needs an unused index
  // below 32, or it would be silenced by the one it shares with.
  const unsigned bit = 1u << which;
  if (loggedOnce_ & bit) return;
  loggedOnce_ |= bit;
  engine::Log::Error(line);
}

}  // namespace game
