#include "platform/physics/Physics.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Looked up again on each call, so nothing here holds on to a world.
PhysicsWorld& World() { return Engine::Get().System<PhysicsWorld>(); }
}  // namespace

glm::vec3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const glm::vec3& g) { World().SetGravity(g); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  World().IgnoreLayerCollision(a, b, ignore);
}
// Also false for a layer outside 0..31, so false alone does not prove that the two collide.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
  return World().GetIgnoreLayerCollision(a, b);
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& dir,
                                           float maxDistance, LayerMask mask,
                                           bool includeTriggers) {
  return World().Raycast(origin, dir, maxDistance, mask, includeTriggers);
}

std::optional<RaycastHit> Physics::RaycastIgnoring(const SceneObject& self, const glm::vec3& origin,
                                                   const glm::vec3& dir, float maxDistance,
                                                   LayerMask mask, bool includeTriggers) {
  // The world takes a pointer because null means that nothing is ignored; its plain Raycast uses
  // that.
  return World().RaycastIgnoring(&self, origin, dir, maxDistance, mask, includeTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& dir,
                                            float maxDistance, LayerMask mask,
                                            bool includeTriggers) {
  return World().RaycastAll(origin, dir, maxDistance, mask, includeTriggers);
}

std::optional<RaycastHit> Physics::Linecast(const glm::vec3& start, const glm::vec3& end,
                                            LayerMask mask, bool includeTriggers) {
  // The length of d serves as the maximum distance, and the world normalises the direction. From
  // (0, 0, 0) to (0, 0, 5) is a cast of 5 along z. Equal points give length 0, which yields no hit
  // and no log line.
  const glm::vec3 d = end - start;
  return World().Raycast(start, d, glm::length(d), mask, includeTriggers);
}

std::optional<RaycastHit> Physics::SphereCast(const glm::vec3& origin, float radius,
                                              const glm::vec3& dir, float maxDistance,
                                              LayerMask mask, bool includeTriggers) {
  return World().SphereCast(origin, radius, dir, maxDistance, mask, includeTriggers);
}

std::optional<RaycastHit> Physics::CapsuleCast(const glm::vec3& p1, const glm::vec3& p2,
                                               float radius, const glm::vec3& dir,
                                               float maxDistance, LayerMask mask,
                                               bool includeTriggers) {
  return World().CapsuleCast(p1, p2, radius, dir, maxDistance, mask, includeTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                              bool includeTriggers) {
  return World().OverlapSphere(center, radius, mask, includeTriggers);
}

std::optional<RaycastHit> Physics::ColliderCast(const Collider& shape, const glm::vec3& offset,
                                                 const glm::vec3& motion, LayerMask mask,
                                                 float shrink) {
  return World().ColliderCast(shape, offset, motion, mask, shrink);
}

glm::vec3 Physics::SlideMove(const Collider& shape, const glm::vec3& motion, LayerMask mask,
                             float skin) {
  constexpr int kSweeps = 4;
  // The swept shape is this much thinner than the real one, so a body resting on the ground
  // (a hair inside it, as contacts settle) does not start each sweep overlapping it: Bullet
  // would then work out a penetration on every frame. The gap kept makes up for it.
  constexpr float kShrink = 0.01f;
  glm::vec3 moved(0.f), left = motion;
  glm::vec3 firstNormal(0.f);
  for (int i = 0; i < kSweeps; ++i) {
    const float length = glm::length(left);
    if (length < 1e-5f) {
      moved += left;  // far below any gap we keep
      break;
    }
    const auto hit = World().ColliderCast(shape, moved, left, mask, kShrink);
    if (!hit) {
      moved += left;
      break;
    }
    const glm::vec3 dir = left / length;
    const glm::vec3 n = hit->normal;
    // Stop `skin` short of the surface measured along its normal, not along the path: a
    // grazing approach would otherwise end touching.
    const float approach = std::max(-glm::dot(dir, n), 0.2f);
    const float travel = std::clamp(hit->distance - (skin + kShrink) / approach, 0.f, length);
    moved += dir * travel;
    left -= dir * travel;
    // The rest of the way goes along the surface; in a corner, along the crease of both.
    left -= n * glm::dot(left, n);
    if (i > 0 && glm::dot(left, firstNormal) < 0.f) {
      const glm::vec3 crease = glm::cross(firstNormal, n);
      const float c = glm::length(crease);
      left = c > 1e-4f ? crease / c * glm::dot(left, crease / c) : glm::vec3(0.f);
    }
    if (i == 0) firstNormal = n;
  }
  return moved;
}

float Physics::Penetration(const Collider& shape, LayerMask mask) {
  return World().Penetration(shape, mask);
}

LayerMask Physics::CollidingLayers(int layer) {
  LayerMask m = 0;
  for (int l = 0; l < kLayerCount; ++l)
    if (World().LayersCollide(layer, l)) m |= LayerBit(l);
  return m;
}

// Polls even when this phase has already been polled.
void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace engine
