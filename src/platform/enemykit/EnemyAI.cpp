/*
 * Steers an enemy that looks for a target, closes in and fires at it. Each Update checks for
 * death, then target, then range, and ends in Stand or Engage. state_ carries over between frames
 * and decides which range applies, while speed_ remembers the last walk so that stopping is
 * commanded once.
 */
#include "platform/enemykit/EnemyAI.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/anim/Animator.h"
#include "platform/enemykit/CharacterDamage.h"
#include "platform/enemykit/GroundMotion.h"
#include "platform/enemykit/NPCAttack.h"

namespace engine {

Transform* EnemyAI::currentTarget() const {
  // A set target wins even while inactive: the result is then null, with no fallback to found_.
  if (auto* t = target.get()) return t->gameObject().activeInHierarchy() ? t : nullptr;
  if (auto* t = found_.get()) return t->gameObject().activeInHierarchy() ? t : nullptr;
  return nullptr;
}

void EnemyAI::Awake() {
  if (gameObject().CompareTag("Untagged")) gameObject().SetTag(kEnemyTag);
}

Transform* EnemyAI::FindTarget() {
  if (Transform* t = currentTarget()) return t;
  if (target.get()) return nullptr;  // a set target that is inactive is waited for, not replaced
  if (Time::time() < nextSearch_) return nullptr;
  // Spaces out searches, failed ones included: with an interval of 0.5, a miss at time 10 is
  // retried from 10.5.
  nextSearch_ = Time::time() + retargetInterval;
  SceneObject* hero = Scene::FindWithTag(targetTag);
  found_ = hero ? &hero->transform() : nullptr;
  return found_.get();
}

void EnemyAI::Update() {
  if (state_ == State::Dead) return;
  if (auto* damage = OwnDamage(); damage && damage->dead()) {
    BecomeDead();
    return;
  }
  // Before the player has read the objective nobody is in the fight yet.
  Transform* hero = PlayGate::begun() ? FindTarget() : nullptr;
  if (!hero) {
    Stand();
    return;
  }
  const float distance = glm::distance(hero->position(), transform().position());
  // Two ranges prevent flicker at the edge: with detection 10 and give-up 15, a hero at 12 leaves
  // an idle enemy idle but keeps an engaged one fighting.
  const float reach = state_ == State::Engaged ? giveUpRange : detectionRange;
  if (distance > reach) {
    Stand();
    return;
  }
  if (state_ != State::Engaged) {
    state_ = State::Engaged;
    nextShot_ = Time::time() + firstShotDelay;
  }
  Engage(*hero, Time::deltaTime());
}

void EnemyAI::Engage(Transform& hero, float dt) {
  Transform& self = transform();
  const glm::vec3 toHero = hero.position() - self.position();
  const float left = GroundMotion::TurnTowards(self, toHero, turnSpeed * dt);

  const float ground = glm::length(GroundMotion::Flat(toHero));
  float speed = 0.f;
  // With keepDistance 6 and retreatDistance 3, it advances at 8, holds at 4 and backs off at 2. A
  // retreatDistance of 0 turns backing off.
  if (ground > keepDistance)
    speed = moveSpeed;
  else if (retreatDistance > 0.f && ground < retreatDistance)
    speed = -moveSpeed;
  // Walk only once roughly facing the hero, so it never strafes sideways into position.
  if (left > 60.f) speed = 0.f;
  GroundMotion::Walk(*this, self.forward() * speed, dt);
  speed_ = speed;
  Animate(speed, speed != 0.f);

  // Height counts for firing range, unlike the ground distance used for walking.
  const float distance = glm::length(toHero);
  if (distance > fireRange || left > fireAngle || Time::time() < nextShot_) return;
  // Moved on before the gun is looked up, so an enemy without one searches its children once per
  // fireInterval, not every frame.
  nextShot_ = Time::time() + fireInterval;
  auto* gun = GetInChildren<NPCAttack>();
  if (!gun) return;
  gun->FireAt(hero.position() + aimOffset);
  if (auto* animator = OwnAnimator();
      animator && !fireParameter.empty() && animator->HasParameter(fireParameter))
    animator->SetTrigger(fireParameter);
}

void EnemyAI::Stand() {
  state_ = State::Idle;
  if (speed_ != 0.f) GroundMotion::Walk(*this, glm::vec3(0.f), Time::deltaTime());
  speed_ = 0.f;
  Animate(0.f, false);
}

void EnemyAI::BecomeDead() {
  Stand();
  // Must follow Stand, which sets Idle.
  state_ = State::Dead;
}

void EnemyAI::OnDisable() {
  // Update no longer runs once disabled, so a walk under way is stopped here.
  if (speed_ != 0.f) GroundMotion::Walk(*this, glm::vec3(0.f), 0.f);
  speed_ = 0.f;
}

Animator* EnemyAI::OwnAnimator() {
  if (Animator* a = animator_.get()) return a->gameObject().activeInHierarchy() ? a : nullptr;
  if (Time::time() < nextAnimatorLook_) return nullptr;
  // A missing animator is looked for at most once a second; one already found is kept while
  // inactive but not returned.
  nextAnimatorLook_ = Time::time() + 1.0;
  animator_ = GetInChildren<Animator>();
  return animator_.get();
}

CharacterDamage* EnemyAI::OwnDamage() {
  if (!damageLooked_) {
    damage_ = Get<CharacterDamage>();
    // The result is kept even when null, so a CharacterDamage added later goes unnoticed.
    damageLooked_ = true;
  }
  return damage_.get();
}

void EnemyAI::Animate(float speed, bool walking) {
  auto* animator = OwnAnimator();
  if (!animator) return;
  if (!speedParameter.empty() && animator->HasParameter(speedParameter))
    animator->SetFloat(speedParameter, speed);
  if (!walkParameter.empty() && animator->HasParameter(walkParameter))
    animator->SetBool(walkParameter, walking);
}

}  // namespace engine
