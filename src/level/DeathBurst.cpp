/*
 * Subscribes to the death signals found on its object and answers the first one with two timed
 * puffs, dust at landing and smoke just before removal. Died latches dying_, so a repeated signal
 * starts nothing, and Play waits out the times between the puffs.
 */
#include "level/DeathBurst.h"

#include <algorithm>

#include "platform/enemykit/CharacterDamage.h"
#include "platform/melee/MeleeCharacter.h"
#include "platform/render/ParticleEffects.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void DeathBurst::Awake() {
  engine::Ref<DeathBurst> self(this);
  auto died = [self] {
    if (auto* me = self.get()) me->Died();
  };
  if (auto* kit = Get<engine::CharacterDamage>()) kit->onDied.Add(died);
  if (auto* fighter = Get<engine::MeleeCharacter>()) fighter->onDead.Add(died);
}

void DeathBurst::Died() {
  if (dying_) return;
  dying_ = true;
  if (auto* kit = Get<engine::CharacterDamage>()) removeAfter = kit->removeBodyDelay;
  StartRoutine(Play());
}

engine::Routine DeathBurst::Play() {
  const float land = std::clamp(landAfter, 0.f, removeAfter);
  // With the defaults, dust comes at 0.8 s and smoke at 2 - 0.35 = 1.65 s. A removal after 0.5 s
  // clamps both to 0.5, so they burst together.
  const float burst = std::clamp(removeAfter - burstLead, land, removeAfter);
  if (land > 0.f) co_await engine::Seconds(land);
  Puff(transform().position(), false);
  if (burst > land) co_await engine::Seconds(burst - land);
  Puff(transform().position() + glm::vec3(0.f, 0.3f, 0.f), true);
}

void DeathBurst::Puff(const glm::vec3& at, bool smoke) {
  // Its own object, so it plays on after the body is gone.
  engine::SceneObject& o = engine::Scene::Create(kBurstName);
  o.transform().SetPosition(at);
  auto& dust = engine::ParticleEffects::Add(o, engine::ParticleEffects::Kind::Dust);
  if (smoke) {
    dust.burstCount = 45;
    dust.shapeRadius = 0.7f;
    dust.startSize = 1.1f;
    dust.endSizeFactor = 2.2f;
    dust.startSpeed = 1.8f;
    dust.startColor = {0.55f, 0.53f, 0.52f, 0.85f};
    dust.endColor = {0.6f, 0.6f, 0.6f, 0.f};
    dust.gravity = {0.f, 0.8f, 0.f};
    // Restarted once the smoke values are in place, so the burst begins with them.
    dust.Stop(true);
    dust.Play();
  }
  // Outlasts the emission plus a quarter more than a particle's lifetime, so the puff fades before
  // its object goes.
  engine::Scene::Destroy(o, dust.startLifetime * 1.25f + dust.duration);
}

}  // namespace game
