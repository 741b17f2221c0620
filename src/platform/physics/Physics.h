#pragma once
// Scene queries and global physics settings: gravity, which layers collide, and ray, line,
// sphere and capsule casts and sphere overlaps filtered by layer masks. Queries see colliders
// where their Transforms stand this frame, and never report triggers unless asked.
#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <optional>
#include <vector>

#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;
class SceneObject;

// One bit per layer, bit n for layer n.
using LayerMask = std::uint32_t;

class Physics {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
  // Every layer except "ignore raycast" (2).
  static constexpr LayerMask kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static constexpr LayerMask LayerBit(int layer) {
    return (layer >= 0 && layer < kLayerCount) ? (1u << layer) : 0u;
  }

  // Default (0, -9.81, 0).
  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& gravity);

  // Colliders on layers a and b stop touching (solid contacts and triggers alike). Queries are
  // not affected: they use their own masks.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  // Nearest hit along dir (need not be normalised) within maxDistance.
  static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& dir,
                                           float maxDistance = kInfinity,
                                           LayerMask mask = kDefaultRaycastLayers,
                                           bool includeTriggers = false);
  // Nearest hit that is neither self nor one of its descendants: a character's probes and its
  // camera line look past the character's own colliders without collecting every hit.
  static std::optional<RaycastHit> RaycastIgnoring(const SceneObject& self, const glm::vec3& origin,
                                                   const glm::vec3& dir,
                                                   float maxDistance = kInfinity,
                                                   LayerMask mask = kDefaultRaycastLayers,
                                                   bool includeTriggers = false);
  // Every hit along the ray, nearest first, one per collider.
  static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& dir,
                                            float maxDistance = kInfinity,
                                            LayerMask mask = kDefaultRaycastLayers,
                                            bool includeTriggers = false);
  // Nearest hit on the segment from start to end.
  static std::optional<RaycastHit> Linecast(const glm::vec3& start, const glm::vec3& end,
                                            LayerMask mask = kDefaultRaycastLayers,
                                            bool includeTriggers = false);
  // A sphere swept from origin along dir. Colliders it already overlaps at the start are not
  // reported.
  static std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius,
                                              const glm::vec3& dir, float maxDistance = kInfinity,
                                              LayerMask mask = kDefaultRaycastLayers,
                                              bool includeTriggers = false);
  // A capsule whose cap centres are p1 and p2 swept along dir; as SphereCast otherwise.
  static std::optional<RaycastHit> CapsuleCast(const glm::vec3& p1, const glm::vec3& p2,
                                               float radius, const glm::vec3& dir,
                                               float maxDistance = kInfinity,
                                               LayerMask mask = kDefaultRaycastLayers,
                                               bool includeTriggers = false);
  // Every collider touching the sphere, each once.
  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                              LayerMask mask = kAllLayers,
                                              bool includeTriggers = false);

  // The collider's own shape, displaced by `offset` from where it stands, swept along `motion`,
  // against the static colliders of `mask` (the world; things on bodies move and meet the body
  // through the contact solver). Never reports the collider's object or its descendants,
  // triggers, or surfaces the shape moves along or away from, so a body resting on the ground
  // sweeps freely across it.
  // `shrink` sweeps the shape that much thinner on every side.
  static std::optional<RaycastHit> ColliderCast(const Collider& shape, const glm::vec3& offset,
                                                const glm::vec3& motion, LayerMask mask,
                                                float shrink = 0.f);
  // How far the collider can travel along `motion` without entering a solid of `mask`: it
  // stops `skin` short of what it meets and slides along it for the rest of the way (a few
  // sweeps at most). Returns the displacement to apply.
  static glm::vec3 SlideMove(const Collider& shape, const glm::vec3& motion, LayerMask mask,
                             float skin = 0.01f);
  // Deepest overlap, in units, of the collider's shape with the static colliders of `mask`
  // other than its own object and descendants; 0 when it touches nothing or only touches.
  static float Penetration(const Collider& shape, LayerMask mask);
  // The layers whose solids touch `layer` by the collision table (queries for a body that
  // must see what its contacts would).
  static LayerMask CollidingLayers(int layer);

  // Queries pick up Transform changes once per frame phase (fixed step, Update, LateUpdate);
  // call this after moving a static collider when a query in the same callback must see it.
  static void SyncTransforms();
};

}  // namespace engine
