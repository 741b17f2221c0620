#include "platform/melee/EnemyFighter.h"

#include <glm/geometric.hpp>

#include "platform/enemykit/GroundMotion.h"

namespace engine {

EnemyFighter::EnemyFighter() {
  playerSide = false;
  maxHealth = 60.f;
  moveSpeed = 2.8f;
  punchDamage = 8.f;
  punchCooldown = 1.1f;
  punchImpactDelay = 0.35f;
}

void EnemyFighter::Awake() {
  MeleeCharacter::Awake();
  if (gameObject().CompareTag("Untagged")) gameObject().SetTag(kEnemyTag);
}

MeleeCharacter* EnemyFighter::currentTarget() const {
  MeleeCharacter* t = target.get() ? target.get() : found_.get();
  if (!t || t->isDead() || !t->gameObject().activeInHierarchy()) return nullptr;
  return t;
}

MeleeCharacter* EnemyFighter::FindTarget() {
  if (MeleeCharacter* t = currentTarget()) return t;
  if (target.get()) return nullptr;
  if (Time::time() < nextSearch_) return nullptr;
  nextSearch_ = Time::time() + retargetInterval;
  found_ = nullptr;
  for (SceneObject* o : Scene::FindAllWithTag(targetTag)) {
    for (MeleeCharacter* c : o->GetAll<MeleeCharacter>()) {
      if (c->playerSide != playerSide && !c->isDead()) {
        found_ = c;
        return c;
      }
    }
  }
  return nullptr;
}

glm::vec3 EnemyFighter::Separation() const {
  glm::vec3 push(0.f);
  const glm::vec3 here = transform().position();
  for (EnemyFighter* other : LiveList<EnemyFighter>::All()) {
    if (other == this || other->isDead()) continue;
    const glm::vec3 away = GroundMotion::Flat(here - other->transform().position());
    const float d = glm::length(away);
    if (d < 1e-4f || d >= personalSpace) continue;
    push += away / d * (1.f - d / personalSpace);
  }
  return push;
}

void EnemyFighter::Update() {
  if (isDead()) return;
  const float dt = Time::deltaTime();
  // Before the player has read the objective nobody is in the fight yet.
  MeleeCharacter* foe = PlayGate::begun() ? FindTarget() : nullptr;
  const glm::vec3 to =
      foe ? GroundMotion::Flat(foe->transform().position() - transform().position())
          : glm::vec3(0.f);
  const float distance = glm::length(to);
  if (!foe || (!engaged_ && distance > detectionRange)) {
    engaged_ = false;
    Walk(glm::vec3(0.f), dt);
    return;
  }
  engaged_ = true;
  if (distance > attackRange) {
    Walk(to / distance + Separation(), dt);
    return;
  }
  // In reach: stand, face the foe and throw punches as the cooldown allows.
  Walk(Separation() * 0.5f, dt);
  GroundMotion::TurnTowards(transform(), to, turnSpeed * dt);
  if (CanPunch()) Punch();
}

}  // namespace engine
