/*
 * Forwards the static physics calls to the engine's PhysicsWorld, so game code needs no reference
 * to the world. Arguments go on as given; the world checks them and logs what it refuses. Linecast
 * does a little work of its own, turning two points into a direction and a length.
 */
#include "platform/physics/Physics.h"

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

// Polls even when this phase has already been polled.
void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace engine
