/*
 * Runs a fighter's health, punches and death. Punch passes its gates, sets the cooldown and starts
 * PunchRoutine, which waits out the wind-up, asks PunchTarget for a victim and calls that victim's
 * ApplyDamage. The blow that empties health leads on to Die. The dead_ and punching_ flags tie
 * these steps together, so they must be set before routines start or signals fire.
 */
#include "platform/melee/MeleeCharacter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/anim/Animator.h"
#include "platform/enemykit/GroundMotion.h"

namespace engine {

namespace {
void SetTriggerIfAny(Animator* a, const std::string& name) {
  if (a && !name.empty() && a->HasParameter(name)) a->SetTrigger(name);
}
}  // namespace

void MeleeCharacter::Awake() {
  // Keeps the division in normalizedHealth valid.
  if (maxHealth <= 0.f) maxHealth = 1.f;
  if (health < 0.f || health > maxHealth) health = maxHealth;
}

void MeleeCharacter::OnDisable() {
  // Deactivation ends the wind-up routine; a fighter brought back must be able to punch again.
  punching_ = false;
}

float MeleeCharacter::normalizedHealth() const { return std::clamp(health / maxHealth, 0.f, 1.f); }

Animator* MeleeCharacter::animator() const { return GetInChildren<Animator>(); }

bool MeleeCharacter::ApplyDamage(float amount, Transform* /*attacker*/) {
  // Written as a negated comparison so that a NaN amount is refused too.
  if (dead_ || !(amount > 0.f)) return false;
  health = std::max(0.f, health - amount);
  onHealthChanged.Invoke(normalizedHealth());
  if (health <= 0.f) {
    Die();
  } else {
    SetTriggerIfAny(animator(), hitParameter);
  }
  return true;
}

void MeleeCharacter::Die() {
  // Set first, so a handler of onDead that deals damage again is ignored and cannot bring about a
  // second death.
  dead_ = true;
  if (punching_) StopRoutine(punchRoutine_);
  punching_ = false;
  GroundMotion::Walk(*this, glm::vec3(0.f), 0.f);
  if (auto* a = animator()) {
    if (!speedParameter.empty() && a->HasParameter(speedParameter)) a->SetFloat(speedParameter, 0);
    if (!deadParameter.empty() && a->HasParameter(deadParameter)) a->SetBool(deadParameter, true);
  }
  onDead.Invoke();
}

bool MeleeCharacter::CanPunch() const { return !dead_ && !punching_ && Time::time() >= nextPunch_; }

bool MeleeCharacter::Punch() {
  if (!CanPunch() || !gameObject().activeInHierarchy()) return false;
  punching_ = true;
  // Counted from the start of the punch: with a 0.25 s wind-up and a 0.6 s cooldown, the next one
  // can start 0.35 s after the impact.
  nextPunch_ = Time::time() + punchCooldown;
  SetTriggerIfAny(animator(), punchParameter);
  punchRoutine_ = StartRoutine(PunchRoutine());
  onPunchThrown.Invoke();
  return true;
}

Routine MeleeCharacter::PunchRoutine() {
  if (punchImpactDelay > 0.f) co_await Seconds(punchImpactDelay);
  punching_ = false;
  if (dead_) co_return;
  // The victim is chosen at impact, so a fighter that left the reach during the wind-up is missed.
  if (MeleeCharacter* victim = PunchTarget()) {
    if (victim->ApplyDamage(punchDamage, &transform())) {
      ++punchesLanded_;
      onPunchLanded.Invoke(victim);
    }
  }
}

MeleeCharacter* MeleeCharacter::PunchTarget() const {
  const glm::vec3 here = transform().position();
  const glm::vec3 facing = GroundMotion::Flat(transform().forward());
  // The default of 60 degrees gives a limit of 0.5; 180 gives -1, which accepts every direction.
  const float cosLimit = std::cos(glm::radians(std::clamp(punchAngle, 0.f, 180.f)));
  MeleeCharacter* best = nullptr;
  // Starts at the full range and shrinks with each hit found, so one test covers both reach and
  // nearest.
  float bestDistance = punchRange;
  for (MeleeCharacter* other : LiveList<MeleeCharacter>::All()) {
    if (other == this || other->dead_ || other->playerSide == playerSide) continue;
    const glm::vec3 to = GroundMotion::Flat(other->transform().position() - here);
    const float d = glm::length(to);
    if (d > bestDistance) continue;
    // A fighter standing right on top of this one is always in reach.
    if (d > 1e-3f && glm::dot(to / d, glm::normalize(facing)) < cosLimit) continue;
    best = other;
    bestDistance = d;
  }
  return best;
}

void MeleeCharacter::Walk(const glm::vec3& direction, float dt) {
  glm::vec3 dir = GroundMotion::Flat(direction);
  // Longer directions are capped at full speed, while a length of 0.5 with moveSpeed 3.5 walks at
  // 1.75.
  const float amount = std::min(glm::length(dir), 1.f);
  if (amount > 1e-3f) GroundMotion::TurnTowards(transform(), dir, turnSpeed * dt);
  const glm::vec3 velocity =
      amount > 1e-3f ? glm::normalize(dir) * (moveSpeed * amount) : glm::vec3(0.f);
  GroundMotion::Walk(*this, velocity, dt);
  Animate(moveSpeed * amount);
}

void MeleeCharacter::Animate(float speed) {
  auto* a = animator();
  if (a && !speedParameter.empty() && a->HasParameter(speedParameter))
    a->SetFloat(speedParameter, speed);
}

}  // namespace engine
