/*
 * Checks each new capsule measure, stores it and then calls ShapeChanged; a refused value leaves
 * the shape as it was and sends no notice.
 */
#include "platform/physics/CapsuleCollider.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  if (!AcceptDimension(radius, "radius")) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!AcceptDimension(height, "height")) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    // Logged on every refusal, unlike a bad radius or height, whose error is limited by
    // warnedInvalid_.
    Log::Error("CapsuleCollider on '" + gameObject().name() + "': direction " +
               std::to_string(axis) + " is not 0, 1 or 2; kept " + std::to_string(direction_));
    return;
  }
  direction_ = axis;
  ShapeChanged();
}

}  // namespace engine
