/*
 * Equip builds a fighter's voice, sparks and flash light once, and Awake ties them to its punch
 * signals. A thrown punch only plays a swing; a landed one also moves the shared sparks and light
 * to the victim and starts a countdown, which Update turns into a fading flash.
 */
#include "level/FightImpacts.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/melee/MeleeCharacter.h"
#include "platform/render/ParticleEffects.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"

namespace game {

FightImpacts& FightImpacts::Equip(engine::SceneObject& fighter) {
  auto& fx = fighter.Add<FightImpacts>();
  auto& voice = fighter.Add<engine::AudioSource>();
  voice.spatial.spatialBlend = 1.f;
  voice.spatial.minDistance = 6.f;
  voice.spatial.maxDistance = 60.f;
  voice.feedback = true;  // dress only: the level's record stays what the fight does
  fx.voice = voice;
  // The flash sits on the fighter and is moved onto each victim as a blow lands.
  engine::SceneObject& hit = engine::Scene::Create("PunchFlash", &fighter);
  auto& sparks = engine::ParticleEffects::Add(hit, engine::ParticleEffects::Kind::HitSparks);
  // Keeps flying sparks from being dragged along when the emitter moves.
  sparks.followObject = false;
  sparks.shapeRadius = 0.15f;
  sparks.startSize = 0.16f;
  sparks.startColor = {1.f, 0.97f, 0.8f, 1.f};
  fx.sparks = sparks;
  auto& light = hit.Add<engine::PointLight>();
  light.color = {1.f, 0.9f, 0.7f};
  light.range = 4.f;
  // Dark until Landed raises it.
  light.intensity = 0.f;
  fx.flash = light;
  return fx;
}

void FightImpacts::Awake() {
  auto* fighter = Get<engine::MeleeCharacter>();
  if (!fighter) return;
  // The signals hold a Ref, so a punch reported after this component is gone does nothing.
  engine::Ref<FightImpacts> self(this);
  fighter->onPunchThrown.Add([self] {
    if (auto* me = self.get()) me->Thrown();
  });
  fighter->onPunchLanded.Add([self](engine::MeleeCharacter* victim) {
    if (auto* me = self.get()) me->Landed(victim);
  });
}

void FightImpacts::Thrown() { Play(false); }

void FightImpacts::Landed(engine::MeleeCharacter* victim) {
  if (!victim) return;
  ++impacts_;
  Play(true);
  const glm::vec3 chest = victim->transform().position() + glm::vec3(0.f, kChestHeight, 0.f);
  // On the near side of the victim, towards the one who hit.
  glm::vec3 towards = transform().position() - victim->transform().position();
  towards.y = 0.f;
  const float len = glm::length(towards);
  // A hit from 2 units away along x lands 0.35 units from the chest on that side. When both stand
  // on the same spot there is no direction to divide by, so the chest itself is used.
  const glm::vec3 at = len > 1e-3f ? chest + towards / len * 0.35f : chest;
  engine::ParticleSystem& s = *sparks;
  s.transform().SetPosition(at);
  s.Emit(18);
  engine::PointLight& l = *flash;
  l.transform().SetPosition(at);
  l.intensity = flashIntensity;
  // A new blow restarts the full flash time, even while the last one is fading.
  flashLeft_ = flashTime;
}

void FightImpacts::Play(bool hit) {
  engine::AudioSource* v = voice.get();
  if (!v || !v->isActiveAndEnabled()) return;
  const SoundManager* sm = SoundManager::instance.get();
  // Without a sound manager the effects play at full volume.
  const float effects = sm ? sm->soundValue : 1.f;
  v->SetVolume(effects);
  v->PlayOneShot(engine::ClipSynth::Get(hit ? engine::ClipSynth::kPunchHit
                                            : engine::ClipSynth::kPunchSwing),
                 hit ? 1.f : 0.45f);
}

void FightImpacts::Update() {
  if (flashLeft_ <= 0.f) return;
  flashLeft_ -= engine::Time::deltaTime();
  engine::PointLight& l = *flash;
  // Fades linearly: with intensity 3 and time 0.12, 0.06 s left gives 1.5. The inner max avoids a
  // division by zero, and the outer one keeps the last frame from going negative.
  l.intensity = flashIntensity * std::max(flashLeft_ / std::max(flashTime, 1e-3f), 0.f);
}

}  // namespace game
