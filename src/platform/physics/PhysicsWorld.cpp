#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

class PhysicsWorld::Impl {
 public:
  glm::vec3 gravity{0.f, -9.81f, 0.f};
  std::uint32_t ignore[32] = {};
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::BeginFrame() {}
void PhysicsWorld::FixedStep(float) {}
void PhysicsWorld::Animate(float) {}
void PhysicsWorld::EndFrame() {}

glm::vec3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::SetGravity(const glm::vec3& g) { impl_->gravity = g; }
void PhysicsWorld::IgnoreLayerCollision(int, int, bool) {}
bool PhysicsWorld::GetIgnoreLayerCollision(int, int) const { return false; }
bool PhysicsWorld::LayersCollide(int, int) const { return true; }

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3&, const glm::vec3&, float,
                                                LayerMask, bool) {
  return std::nullopt;
}
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3&, const glm::vec3&, float,
                                                 LayerMask, bool) {
  return {};
}
std::optional<RaycastHit> PhysicsWorld::SphereCast(const glm::vec3&, float, const glm::vec3&,
                                                   float, LayerMask, bool) {
  return std::nullopt;
}
std::optional<RaycastHit> PhysicsWorld::CapsuleCast(const glm::vec3&, const glm::vec3&, float,
                                                    const glm::vec3&, float, LayerMask, bool) {
  return std::nullopt;
}
std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3&, float, LayerMask, bool) {
  return {};
}
void PhysicsWorld::SyncTransforms() {}
PhysicsWorld::Stats PhysicsWorld::stats() const { return {}; }

void PhysicsWorld::AddCollider(Collider&) {}
void PhysicsWorld::RemoveCollider(Collider&) {}
void PhysicsWorld::ColliderChanged(Collider&) {}
void PhysicsWorld::AddBody(Rigidbody&) {}
void PhysicsWorld::RemoveBody(Rigidbody&) {}
void PhysicsWorld::BodyChanged(Rigidbody&) {}
glm::vec3 PhysicsWorld::BodyVelocity(const Rigidbody& rb) const { return rb.velocity_; }
glm::vec3 PhysicsWorld::BodyAngularVelocity(const Rigidbody& rb) const {
  return rb.angularVelocity_;
}
void PhysicsWorld::SetBodyVelocity(Rigidbody&, const glm::vec3&) {}
void PhysicsWorld::SetBodyAngularVelocity(Rigidbody&, const glm::vec3&) {}
void PhysicsWorld::ApplyBodyImpulse(Rigidbody&, const glm::vec3&, const glm::vec3&) {}
bool PhysicsWorld::BodySleeping(const Rigidbody&) const { return false; }
void PhysicsWorld::WakeBody(Rigidbody&) {}
Rigidbody* PhysicsWorld::AttachedBody(const Collider&) const { return nullptr; }

}  // namespace engine
