#pragma once
// A sphere collider of `radius` around `center`; the largest axis of the object's scale applies.
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(Kind::Sphere) {}

  float radius() const { return radius_; }
  void SetRadius(float radius);
};

}  // namespace engine
