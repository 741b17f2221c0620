/*
 * Listens to the minigun's and rocket launcher's hit events while enabled, and ignores hits on
 * objects outside its own hierarchy. Flash sets the glow and two timers, which Update advances
 * until the glow is taken off.
 */
#include "hero/EnemyHitFlash.h"

#include "hero/HomingMissile_Launcher.h"
#include "hero/MiniGun_FireScript_Handler.h"
#include "platform/model/ModelRenderer.h"

namespace game {

void EnemyHitFlash::OnEnable() {
  MiniGun_FireScript_Handler::GunBulletsFired.Add(this, &EnemyHitFlash::BulletsHit);
  HomingMissile_Launcher::RocketFired.Add(this, &EnemyHitFlash::RocketHit);
}

void EnemyHitFlash::OnDisable() {
  MiniGun_FireScript_Handler::GunBulletsFired.Remove(this, &EnemyHitFlash::BulletsHit);
  HomingMissile_Launcher::RocketFired.Remove(this, &EnemyHitFlash::RocketHit);
  // Update no longer runs once disabled, so a glow still lit has to be cleared here.
  lit_ = 0.f;
  Show(0.f);
}

bool EnemyHitFlash::IsMe(const engine::SceneObject* hit) const {
  return hit && (hit == &gameObject() || hit->IsDescendantOf(gameObject()));
}

void EnemyHitFlash::BulletsHit(engine::SceneObject* enemy) {
  if (IsMe(enemy)) Flash();
}

void EnemyHitFlash::RocketHit(engine::SceneObject* enemy, HomingMissile_Launcher*) {
  if (!IsMe(enemy)) return;
  since_ = kFlickerSeconds;  // a rocket always lights it, even amid a burst
  Flash();
}

void EnemyHitFlash::Flash() {
  // With a hit every frame the enemy is lit for about 0.07 seconds, then dark until 0.12 have
  // passed.
  if (since_ < kFlickerSeconds) return;
  since_ = 0.f;
  lit_ = kFlashSeconds;
  Show(1.f);
}

void EnemyHitFlash::Update() {
  const float dt = engine::Time::deltaTime();
  since_ += dt;
  if (lit_ <= 0.f) return;
  lit_ -= dt;
  Show(lit_ > 0.f ? 1.f : 0.f);
}

void EnemyHitFlash::Show(float amount) {
  if (auto* model = Get<engine::ModelRenderer>()) model->flashGlow = glow * amount;
}

}  // namespace game
