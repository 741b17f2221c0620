/*
 * Changes a sphere's radius, leaving it as it was when AcceptDimension refuses.
 */
#include "platform/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  if (!AcceptDimension(radius, "radius")) return;
  radius_ = radius;
  ShapeChanged();
}

}  // namespace engine
