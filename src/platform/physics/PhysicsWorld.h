#pragma once
// The engine system that owns the Bullet world. Created on first use through
// Engine::Get().System<PhysicsWorld>() (components and Physics do that), it steps once per fixed
// step right after FixedUpdate, writes body poses back to their Transforms and then delivers the
// buffered trigger and collision callbacks. Game code talks to Physics, Rigidbody and the
// colliders; this class is the engine side.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/RenderPoses.h"
#include "platform/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

class PhysicsWorld : public EngineSystem, public RenderPoseSource {
 public:
  // Counters for tests and the benchmark.
  struct Stats {
    int staticColliders = 0;   // colliders without a body
    int bodies = 0;            // rigid bodies in the world
    int triggersOnBodies = 0;  // trigger colliders riding on a body
    std::uint64_t steps = 0;
    std::uint64_t shapeBuilds = 0;     // Bullet shapes created since the world began
    std::uint64_t transformSyncs = 0;  // objects re-placed because their Transform moved
  };

  PhysicsWorld();
  ~PhysicsWorld() override;

  // Before other systems in each phase: contacts are delivered before anything else reacts.
  int order() const override { return -100; }
  void BeginFrame() override;
  void FixedStep(float dt) override;
  void Animate(float dt) override;
  void EndFrame() override;

  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& gravity);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  bool LayersCollide(int a, int b) const;

  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& dir,
                                    float maxDistance, LayerMask mask, bool includeTriggers);
  // Raycast that never reports self or its descendants (nullptr: every collider).
  std::optional<RaycastHit> RaycastIgnoring(const SceneObject* self, const glm::vec3& origin,
                                            const glm::vec3& dir, float maxDistance, LayerMask mask,
                                            bool includeTriggers);
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& dir,
                                     float maxDistance, LayerMask mask, bool includeTriggers);
  std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& dir,
                                       float maxDistance, LayerMask mask, bool includeTriggers);
  std::optional<RaycastHit> CapsuleCast(const glm::vec3& p1, const glm::vec3& p2, float radius,
                                        const glm::vec3& dir, float maxDistance, LayerMask mask,
                                        bool includeTriggers);
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                       bool includeTriggers);
  // The collider's own shape moved by offset, swept along motion (see Physics::ColliderCast).
  std::optional<RaycastHit> ColliderCast(const Collider& c, const glm::vec3& offset,
                                         const glm::vec3& motion, LayerMask mask,
                                         float shrink = 0.f);
  // Deepest overlap of the collider's shape with other solids (see Physics::Penetration).
  float Penetration(const Collider& c, LayerMask mask);

  // Applies every pending add, remove, rebuild and Transform move now.
  void SyncTransforms();

  Stats stats() const;

  // Drawn poses: dynamic bodies between their last two stepped poses.
  bool anyInterpolated() const override;
  bool Correction(const SceneObject& o, glm::mat4& out) const override;

 private:
  friend class Collider;
  friend class Rigidbody;
  class Impl;

  // Called by the components.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void ColliderChanged(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void BodyChanged(Rigidbody& rb);
  void BodyMoved(Rigidbody& rb);
  glm::vec3 BodyVelocity(const Rigidbody& rb) const;
  glm::vec3 BodyAngularVelocity(const Rigidbody& rb) const;
  void SetBodyVelocity(Rigidbody& rb, const glm::vec3& v);
  void SetBodyAngularVelocity(Rigidbody& rb, const glm::vec3& w);
  void ApplyBodyImpulse(Rigidbody& rb, const glm::vec3& dv, const glm::vec3& dw);
  bool BodySleeping(const Rigidbody& rb) const;
  void WakeBody(Rigidbody& rb);
  Rigidbody* AttachedBody(const Collider& c) const;

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
