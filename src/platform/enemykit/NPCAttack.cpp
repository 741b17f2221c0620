/*
 * Turns an aim point or a direction into one ray shot and settles what it hit. Both firing methods
 * reduce their input to a unit direction from the muzzle and hand it to Resolve, which picks the
 * hit, draws damage, consults the static hooks and raises the events. Those hooks are shared by
 * all guns, while the shot count is kept per gun.
 */
#include "platform/enemykit/NPCAttack.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/enemykit/CharacterDamage.h"
#include "platform/enemykit/EnemyAI.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

void NPCAttack::ResetHooks() {
  shieldHook = nullptr;
  fireSoundHook = nullptr;
  heroVitalsHook = nullptr;
}

glm::vec3 NPCAttack::MuzzlePosition() const {
  if (auto* m = muzzle.get()) return m->position();
  return transform().TransformPoint(muzzleOffset);
}

// CharacterDamage is tried first, so one higher up wins over a nearer EnemyAI.
SceneObject& NPCAttack::Shooter() const {
  if (auto* damageable = GetInParent<CharacterDamage>()) return damageable->gameObject();
  if (auto* ai = GetInParent<EnemyAI>()) return ai->gameObject();
  return gameObject();
}

NPCAttack::Shot NPCAttack::FireAt(const glm::vec3& targetPoint) {
  const glm::vec3 origin = MuzzlePosition();
  glm::vec3 aim = targetPoint - origin;
  // A target within 0.0001 of the muzzle gives no usable direction, and normalizing it could
  // divide by zero.
  if (glm::dot(aim, aim) < 1e-8f) aim = transform().forward();
  aim = glm::normalize(aim);
  if (spread > 0.f) {
    // Scatter uniformly over the disc the cone cuts at unit distance.
    const glm::vec3 helper =
        std::fabs(aim.y) < 0.99f ? glm::vec3(0.f, 1.f, 0.f) : glm::vec3(1.f, 0.f, 0.f);
    // The helper switches to X for near-vertical aim, where a cross product with Y would shrink
    // towards zero.
    const glm::vec3 side = glm::normalize(glm::cross(helper, aim));
    const glm::vec3 up = glm::cross(aim, side);
    // A spread of 2.5 degrees gives a disc radius of about 0.044, or 3.5 units at range 80.
    const glm::vec2 offset = Random::InsideUnitCircle() * std::tan(glm::radians(spread));
    aim = glm::normalize(aim + side * offset.x + up * offset.y);
  }
  return Resolve(origin, aim);
}

NPCAttack::Shot NPCAttack::FireAlong(const glm::vec3& direction) {
  glm::vec3 dir = direction;
  if (glm::dot(dir, dir) < 1e-8f) dir = transform().forward();
  return Resolve(MuzzlePosition(), glm::normalize(dir));
}

bool NPCAttack::CarriesHeroVitals(SceneObject& hit) const {
  if (!heroVitalsHook) return true;
  return heroVitalsHook(hit);
}

NPCAttack::Shot NPCAttack::Resolve(const glm::vec3& origin, const glm::vec3& direction) {
  Shot shot;
  ++shotsFired_;
  SceneObject& self = Shooter();
  for (const RaycastHit& h : Physics::RaycastAll(origin, direction, range, hitMask)) {
    if (!h.object || !h.collider) continue;
    // The ray may start inside the enemy's own colliders, so its whole hierarchy is skipped.
    if (h.object == &self || h.object->IsDescendantOf(self)) continue;
    shot.hit = true;
    shot.object = h.object;
    shot.point = h.point;
    break;
  }
  if (shot.hit) {
    shot.damage = Random::Range(damage, damage * 2.f);
    // With no listener the shield hook is not asked, so the shield isn't drained.
    if (shot.object->CompareTag(kHeroTag) && CarriesHeroVitals(*shot.object) &&
        !ConsumePlayerHealth.Empty()) {
      shot.hitHero = true;
      if (shieldHook && shieldHook()) {
        shot.absorbed = true;
      } else {
        shot.raised = true;
        lastHeroHitOrigin = origin;
        ConsumePlayerHealth.Raise(shot.damage);
      }
    }
  }
  if (fireSoundHook) fireSoundHook();
  onFired.Invoke(origin, shot.hit ? shot.point : origin + direction * range);
  return shot;
}

}  // namespace engine
