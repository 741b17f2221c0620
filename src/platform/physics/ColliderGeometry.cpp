/*
 * Reads the collider's Transform once in the constructor, filling only the dimensions its kind
 * uses, and derives an axis-aligned box from those stored values. Later Transform changes do not
 * reach an existing object.
 */
#include "platform/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

ColliderGeometry::ColliderGeometry(const Collider& c) : kind(c.kind()) {
  const Transform& t = c.gameObject().transform();
  // A mirrored object has a negative scale; sizes must stay positive.
  const glm::vec3 scale = glm::abs(t.lossyScale());
  position = t.TransformPoint(c.center());
  rotation = t.rotation();
  switch (kind) {
    case Collider::Kind::Box:
      halfExtents = static_cast<const BoxCollider&>(c).size() * scale * 0.5f;
      break;
    case Collider::Kind::Sphere:
      radius =
          static_cast<const SphereCollider&>(c).radius() * std::max({scale.x, scale.y, scale.z});
      break;
    case Collider::Kind::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      axis = cap.direction();
      const float along = scale[axis];
      const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      radius = cap.radius() * across;
      // The height includes both caps: height 2 and radius 0.5 at scale 1 give 1 - 0.5 = 0.5. A
      // capsule shorter than its diameter becomes a sphere.
      halfSegment = std::max(0.f, cap.height() * along * 0.5f - radius);
      break;
    }
  }
}

Bounds ColliderGeometry::bounds() const {
  glm::vec3 extent(0.f);
  switch (kind) {
    case Collider::Kind::Box: {
      const glm::mat3 r = glm::mat3_cast(rotation);
      // Adding the absolute reach of each rotated box axis gives the extent that encloses the
      // turned corners.
      for (int i = 0; i < 3; ++i) extent += glm::abs(r[i]) * halfExtents[i];
      break;
    }
    case Collider::Kind::Sphere:
      extent = glm::vec3(radius);
      break;
    case Collider::Kind::Capsule: {
      glm::vec3 local(0.f);
      local[axis] = halfSegment;
      extent = glm::abs(rotation * local) + glm::vec3(radius);
      break;
    }
  }
  return Bounds{position - extent, position + extent};
}

}  // namespace engine
