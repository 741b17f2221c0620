#include "hero/SmokeTrail.h"

#include <algorithm>

#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffects.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace game {

void SmokeTrail::Start() {
  engine::SceneObject& smoke = engine::Scene::Create(kSmokeName);
  smoke_ = smoke;
  smoke.transform().SetPosition(transform().TransformPoint(tail));
  smoke.transform().SetRotation(transform().rotation());
  puffs_ = engine::ParticleEffects::Add(smoke, engine::ParticleEffects::Kind::RocketSmoke);
  auto& ribbon = smoke.Add<engine::TrailRenderer>();
  ribbon.time = 2.2f;
  // The ribbon ties the puffs into one line; the puffs give it its body, as a ribbon this wide
  // close to the camera reads as a sheet, not as smoke.
  ribbon.startWidth = 0.4f;
  ribbon.endWidth = 1.4f;
  ribbon.startColor = {0.93f, 0.92f, 0.9f, 0.5f};
  ribbon.endColor = {0.62f, 0.62f, 0.64f, 0.f};
  ribbon.minVertexDistance = 0.25f;
  ribbon.additive = false;
  ribbon_ = ribbon;
}

void SmokeTrail::LateUpdate() {
  if (released_) return;
  if (const engine::MeshRenderer* b = body.get(); b && !b->enabled()) {
    Release();
    return;
  }
  Follow();
}

void SmokeTrail::Follow() {
  if (engine::SceneObject* s = smoke_.get()) {
    s->transform().SetPosition(transform().TransformPoint(tail));
    s->transform().SetRotation(transform().rotation());
  }
}

void SmokeTrail::OnDestroy() { Release(); }

void SmokeTrail::Release() {
  if (released_) return;
  released_ = true;
  engine::SceneObject* s = smoke_.get();
  if (!s) return;
  float linger = 0.f;
  if (auto* p = puffs_.get()) {
    p->Stop();
    linger = p->startLifetime * 1.25f;
  }
  if (auto* r = ribbon_.get()) {
    r->emitting = false;
    linger = std::max(linger, r->time);
  }
  // Gone once the last puff and the ribbon's end have faded.
  engine::Scene::Destroy(*s, linger + 0.1f);
}

}  // namespace game
