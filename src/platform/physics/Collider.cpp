/*
 * Keeps a collider and the physics world in step. OnEnable registers it, while OnDisable and the
 * destructor remove it if world_ is set. Accepted setter values go through ShapeChanged, which
 * tells the world or, with no world_, does nothing.
 */
#include "platform/physics/Collider.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

// Covers destruction while still registered; otherwise the world would keep a collider that no
// longer exists.
Collider::~Collider() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
  if (!AcceptVector(center, "center")) return;
  center_ = center;
  ShapeChanged();
}

Bounds Collider::bounds() const { return ColliderGeometry(*this).bounds(); }

int Collider::layer() const { return gameObject().layer(); }

Rigidbody* Collider::attachedRigidbody() const {
  // Null also while the collider is in no world.
  return world_ ? world_->AttachedBody(*this) : nullptr;
}

void Collider::OnEnable() { Engine::Get().System<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
  if (world_) world_->ColliderChanged(*this);
}

bool Collider::AcceptDimension(float value, const char* what) {
  if (std::isfinite(value) && value >= 0.f) return true;
  // Both Accept methods share this flag, so a caller setting NaN each frame logs once, and after a
  // bad radius a bad center is refused without a line.
  if (!warnedInvalid_) {
    warnedInvalid_ = true;
    Log::Error(typeName() + " on '" + gameObject().name() + "': refused " + what + " " +
               std::to_string(value) + " (must be finite and not negative); kept the old value");
  }
  return false;
}

bool Collider::AcceptVector(const glm::vec3& v, const char* what) {
  if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
  if (!warnedInvalid_) {
    warnedInvalid_ = true;
    Log::Error(typeName() + " on '" + gameObject().name() + "': refused a non-finite " + what +
               "; kept the old value");
  }
  return false;
}

}  // namespace engine
