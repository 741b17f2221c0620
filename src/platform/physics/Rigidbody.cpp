/*
 * Holds the settings, velocities and pending input of one physics body and passes changes to the
 * physics world. Input is checked for NaN and infinity first, then stored in a field, then
 * forwarded if the world is known. Calls that act on the live body also need slot_; until both
 * pointers are set, the local fields answer instead. Continuous forces and move targets are only
 * collected here for the next step, while impulses and velocity changes act at once.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Bits of warnedInvalid_, one per kind of input.
std::uint32_t WarnBit(const char* what) {
  std::uint32_t h = 0;
  // Unsigned arithmetic wraps on overflow, so a long name is fine; the low five bits of the hash
  // pick the bit.
  for (const char* p = what; *p; ++p) h = h * 31u + static_cast<unsigned char>(*p);
  return 1u << (h % 32u);
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (world_) world_->RemoveBody(*this);
}

bool Rigidbody::Finite(const glm::vec3& v, const char* what) {
  if (IsFinite(v)) return true;
  const std::uint32_t bit = WarnBit(what);
  if (!(warnedInvalid_ & bit)) {
    // Marked before logging, so later bad input that maps to the same bit is still refused, but
    // silently.
    warnedInvalid_ |= bit;
    Log::Error("Rigidbody on '" + gameObject().name() + "': refused a non-finite " + what +
               " (NaN or infinite); the body keeps its previous state");
  }
  return false;
}

bool Rigidbody::Finite(const glm::quat& q, const char* what) {
  // The squared length must exceed 1e-12, a length of about 1e-6, because a shorter quaternion
  // gives no usable direction to normalize.
  if (std::isfinite(q.w) && IsFinite(glm::vec3(q.x, q.y, q.z)) && glm::dot(q, q) > 1e-12f)
    return true;
  // A NaN vector is sure to fail the vector overload, which then does the logging and returns
  // false, even when q was merely near zero.
  return Finite(glm::vec3(std::nanf("")), what);
}

bool Rigidbody::FiniteScalar(float v, const char* what) {
  if (std::isfinite(v)) return true;
  return Finite(glm::vec3(v), what);
}

void Rigidbody::SetMass(float mass) {
  if (!FiniteScalar(mass, "mass")) return;
  if (mass <= 0.f) {
    Log::Warning("Rigidbody on '" + gameObject().name() + "': mass " + std::to_string(mass) +
                 " is not above zero; using 1e-7");
    // Keeps mass_ above zero, since AddForce and AddTorque divide by it.
    mass = 1e-7f;
  }
  mass_ = mass;
  if (world_) world_->BodyChanged(*this);
}

glm::vec3 Rigidbody::velocity() const {
  // Once the body exists the solver changes its velocity, so the world is asked rather than the
  // stored copy.
  return (world_ && slot_) ? world_->BodyVelocity(*this) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
  if (!Finite(v, "velocity")) return;
  velocity_ = v;
  if (world_ && slot_) world_->SetBodyVelocity(*this, v);
}

glm::vec3 Rigidbody::angularVelocity() const {
  return (world_ && slot_) ? world_->BodyAngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  if (!Finite(w, "angular velocity")) return;
  angularVelocity_ = w;
  if (world_ && slot_) world_->SetBodyAngularVelocity(*this, w);
}

void Rigidbody::SetDrag(float drag) {
  if (!FiniteScalar(drag, "drag")) return;
  // A negative value would make the damping factor exceed one and add speed: drag -1 with a 0.02 s
  // step gives 1 / 0.98, about 1.02.
  drag_ = drag < 0.f ? 0.f : drag;
}

void Rigidbody::SetAngularDrag(float drag) {
  if (!FiniteScalar(drag, "angular drag")) return;
  angularDrag_ = drag < 0.f ? 0.f : drag;
}

void Rigidbody::SetUseGravity(bool use) {
  // Setting the same value again returns early, so the world is told only of real changes.
  if (useGravity_ == use) return;
  useGravity_ = use;
  if (world_) world_->BodyChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (world_) world_->BodyChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  if (constraints_ == constraints) return;
  constraints_ = constraints;
  if (world_) world_->BodyChanged(*this);
}

void Rigidbody::SetSleepingAllowed(bool allowed) {
  if (sleepingAllowed_ == allowed) return;
  sleepingAllowed_ = allowed;
  if (world_) world_->BodyChanged(*this);
}

bool Rigidbody::IsSleeping() const { return world_ && slot_ && world_->BodySleeping(*this); }

void Rigidbody::WakeUp() {
  if (world_ && slot_) world_->WakeBody(*this);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  // Finite runs first, so bad input is reported on kinematic bodies too.
  if (!Finite(force, "force") || isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      // Calls add up until the step, each using the mass at the time of the call: force 10 on mass
      // 2 adds 5.
      pendingAcceleration_ += force / mass_;
      break;
    case ForceMode::Acceleration:
      pendingAcceleration_ += force;
      break;
    case ForceMode::Impulse:
      SetVelocity(velocity() + force / mass_);
      break;
    case ForceMode::VelocityChange:
      SetVelocity(velocity() + force);
      break;
  }
  WakeUp();
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (!Finite(torque, "torque") || isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      // Kept undivided and apart from the angular acceleration, because turning torque into
      // acceleration takes the body's inertia, which this class does not hold.
      pendingTorque_ += torque;
      break;
    case ForceMode::Acceleration:
      pendingAngularAcceleration_ += torque;
      break;
    case ForceMode::Impulse:
      if (world_ && slot_)
        world_->ApplyBodyImpulse(*this, glm::vec3(0.f), torque);
      else
        SetAngularVelocity(angularVelocity() + torque / mass_);
      break;
    case ForceMode::VelocityChange:
      SetAngularVelocity(angularVelocity() + torque);
      break;
  }
  WakeUp();
}

glm::vec3 Rigidbody::position() const { return gameObject().transform().position(); }

void Rigidbody::SetPosition(const glm::vec3& p) {
  if (!Finite(p, "position")) return;
  // Drops an earlier MovePosition target so it cannot undo this teleport; a pending MoveRotation
  // stays.
  hasMoveTarget_ = false;
  gameObject().transform().SetPosition(p);
  WakeUp();
  // Comes after the Transform write, so the world is notified when the new pose is already in
  // place.
  if (world_) world_->BodyMoved(*this);
}

glm::quat Rigidbody::rotation() const { return gameObject().transform().rotation(); }

void Rigidbody::SetRotation(const glm::quat& q) {
  if (!Finite(q, "rotation")) return;
  hasMoveRotation_ = false;
  gameObject().transform().SetRotation(q);
  WakeUp();
  if (world_) world_->BodyMoved(*this);
}

void Rigidbody::MovePosition(const glm::vec3& p) {
  if (!Finite(p, "position")) return;
  // Only records the target, so position() keeps returning the old pose for now, and a later call
  // replaces this one.
  hasMoveTarget_ = true;
  movePosition_ = p;
  WakeUp();
}

void Rigidbody::MoveRotation(const glm::quat& q) {
  if (!Finite(q, "rotation")) return;
  hasMoveRotation_ = true;
  moveRotation_ = glm::normalize(q);
  WakeUp();
}

void Rigidbody::OnEnable() { Engine::Get().System<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

}  // namespace engine
