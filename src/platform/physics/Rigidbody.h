#pragma once
// Puts its object under physics: gravity, forces, drag and contacts move it, and the physics
// step writes the result back to the Transform. Setting the Transform (or SetPosition) teleports
// the body at the next step. A kinematic body is moved only by the game (MovePosition, or the
// Transform) and pushes dynamic bodies without being pushed. Colliders on the object and its
// children are the body's shape.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodySlot;
}

// How AddForce applies its vector.
enum class ForceMode {
  Force,           // newtons, over the next step (depends on mass)
  Impulse,         // newton-seconds, at once (depends on mass)
  VelocityChange,  // metres per second, at once (ignores mass)
  Acceleration,    // metres per second squared, over the next step (ignores mass)
};

// Axes the solver may not move or turn the body along; combine with |.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) |
                                           static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) &
                                           static_cast<std::uint32_t>(b));
}
// True when every flag of `flags` is set in `value`.
constexpr bool HasConstraints(RigidbodyConstraints value, RigidbodyConstraints flags) {
  return (value & flags) == flags;
}

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // Kilograms, above zero. Default 1.
  float mass() const { return mass_; }
  void SetMass(float mass);

  // World space, metres per second.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  // World space, radians per second.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);

  // Linear damping, applied each step as v *= 1 / (1 + drag * dt) (so drag 0 keeps the speed and
  // a large drag stops the body without ever reversing it). Default 0.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  // The same for the angular velocity. Default 0.05.
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);

  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);

  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);

  // A resting body may fall asleep (costs nothing until something touches or moves it). Any
  // setter, force or teleport wakes it. Turn sleeping off for bodies the game steers every step.
  bool sleepingAllowed() const { return sleepingAllowed_; }
  void SetSleepingAllowed(bool allowed);
  bool IsSleeping() const;
  void WakeUp();

  // Ignored on kinematic bodies.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  // The body's pose is its object's world pose; setting it teleports (velocity kept).
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& rotation);

  // Kinematic bodies travel there during the next step, pushing dynamic bodies on the way;
  // dynamic bodies are teleported there at the next step.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  // One log line per body and kind of bad input, not one per frame.
  bool Finite(const glm::vec3& v, const char* what);
  bool Finite(const glm::quat& q, const char* what);
  bool FiniteScalar(float v, const char* what);

  float mass_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool sleepingAllowed_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

  // Kept here until the body exists in the world, then mirrored from it.
  glm::vec3 velocity_{0.f};
  glm::vec3 angularVelocity_{0.f};
  // Force-like input collected until the next step, as velocity change per second.
  glm::vec3 pendingAcceleration_{0.f};
  glm::vec3 pendingTorque_{0.f};
  glm::vec3 pendingAngularAcceleration_{0.f};
  bool hasMoveTarget_ = false;
  bool hasMoveRotation_ = false;
  glm::vec3 movePosition_{0.f};
  glm::quat moveRotation_{1.f, 0.f, 0.f, 0.f};
  std::uint32_t warnedInvalid_ = 0;

  PhysicsWorld* world_ = nullptr;
  physics_detail::BodySlot* slot_ = nullptr;
};

}  // namespace engine
