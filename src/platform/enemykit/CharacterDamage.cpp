/*
 * Turns hits into lost hit points and, once, into a death. ApplyDamage subtracts and hands over to
 * Die at zero or below, and Die picks the ragdoll or the animated ending by the number of live
 * bodies.
 */
#include "platform/enemykit/CharacterDamage.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void CharacterDamage::ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 /*attackerPos*/,
                                  Transform* /*attacker*/, bool /*isPlayer*/, bool /*isExplosion*/,
                                  Rigidbody* hitBody, float bodyForce) {
  if (dead_ || hitPoints <= 0.f) return;
  hitPoints -= damage;
  if (hitPoints <= 0.f) Die(attackDir, hitBody, bodyForce);
}

void CharacterDamage::Die(glm::vec3 attackDir, Rigidbody* hitBody, float bodyForce) {
  // Set before listeners run, so one that deals more damage is turned away by ApplyDamage.
  dead_ = true;
  int ragdollBodies = 0;
  // Only references that still resolve count: five entries with one live body give the animated
  // death.
  for (const auto& b : bodies)
    if (b.get()) ++ragdollBodies;

  if (ragdollBodies > 1) {
    // A ragdoll death is not counted as a kill.
    if (auto* animator = Get<Animator>()) animator->SetEnabled(false);
    for (const auto& b : bodies) {
      Rigidbody* body = b.get();
      if (!body) continue;
      body->SetIsKinematic(false);
      for (auto* c : body->gameObject().GetAll<Collider>()) c->SetIsTrigger(false);
    }
    if (hitBody && bodyForce != 0.f) hitBody->AddForce(attackDir * bodyForce, ForceMode::Impulse);
    return;
  }

  gameObject().SetTag("Untagged");
  EnemyKilled.Raise();
  if (auto* anim = Get<Animation>(); anim && anim->HasClip("death")) anim->Play("death");
  // Queued before onDied is invoked, so its listeners run with the removal already requested.
  Scene::Destroy(gameObject(), removeBodyDelay);
  onDied.Invoke();
}

}  // namespace engine
