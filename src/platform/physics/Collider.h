#pragma once
// Base of the shapes a scene object collides with or uses as a trigger volume. A collider on an
// object with no Rigidbody on it or above it is static; under a Rigidbody it moves with that body
// (solid colliders join the body's shape, triggers ride along). The collider takes its layer from
// its object. The concrete shapes are BoxCollider, SphereCollider and CapsuleCollider.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderSlot;
}

class Collider : public Component {
 public:
  enum class Kind { Box, Sphere, Capsule };

  ~Collider() override;

  Kind kind() const { return kind_; }

  // A trigger reports OnTriggerEnter/Stay/Exit and never pushes anything.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  // Centre of the shape in the object's local space (scaled with the object).
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);

  // World-space box around the shape, from the transform as it stands now.
  Bounds bounds() const;
  // The owning object's layer (0..31).
  int layer() const;
  // The body this collider moves with, or nullptr when it is static or not in the world.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit Collider(Kind kind) : kind_(kind) {}
  // Subclasses call this after any change of their dimensions.
  void ShapeChanged();
  // Finite and not negative, else the old value stays (with one log line).
  bool AcceptDimension(float value, const char* what);
  bool AcceptVector(const glm::vec3& value, const char* what);

  // Shape parameters; which ones count depends on the kind.
  glm::vec3 size_{1.f};
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  Kind kind_;
  bool isTrigger_ = false;
  glm::vec3 center_{0.f};
  bool warnedInvalid_ = false;
  PhysicsWorld* world_ = nullptr;  // set while registered; cleared if the world goes first
  physics_detail::ColliderSlot* slot_ = nullptr;
};

}  // namespace engine
