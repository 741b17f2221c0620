/*
 * Turns the hit reports of both weapons into one timed mark. While enabled it is subscribed to the
 * two events; a report naming an enemy goes through Show, which sets size and time left, and
 * LateUpdate animates the mark until that time runs out.
 */
#include "hud/HitMarker.h"

#include "hero/HomingMissile_Launcher.h"
#include "hero/MiniGun_FireScript_Handler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace game {

void HitMarker::OnEnable() {
  MiniGun_FireScript_Handler::GunBulletsFired.Add(this, &HitMarker::BulletsHit);
  HomingMissile_Launcher::RocketFired.Add(this, &HitMarker::RocketHit);
}

void HitMarker::OnDisable() {
  MiniGun_FireScript_Handler::GunBulletsFired.Remove(this, &HitMarker::BulletsHit);
  HomingMissile_Launcher::RocketFired.Remove(this, &HitMarker::RocketHit);
  // Otherwise a mark cut off midway would still count as showing.
  left_ = 0.f;
  if (engine::SceneObject* m = marker.get()) m->SetActive(false);
}

void HitMarker::BulletsHit(engine::SceneObject* enemy) {
  // A rocket's mark is not cut short by the rounds that follow it.
  if (enemy && (left_ <= 0.f || size_ <= kBulletSize)) Show(kBulletSeconds, kBulletSize);
}

void HitMarker::RocketHit(engine::SceneObject* enemy, HomingMissile_Launcher*) {
  if (enemy) Show(kRocketSeconds, kRocketSize);
}

void HitMarker::Show(float seconds, float size) {
  // Counts marks shown, so rounds held back during a rocket's mark are left out.
  ++hits_;
  left_ = length_ = seconds;
  size_ = size;
  marker->SetActive(true);
}

void HitMarker::LateUpdate() {
  if (left_ <= 0.f) return;
  engine::SceneObject& m = *marker;
  left_ -= engine::Time::unscaledDeltaTime();
  if (left_ <= 0.f) {
    m.SetActive(false);
    return;
  }
  // It pops out a little and fades as it goes.
  const float p = 1.f - left_ / length_;
  // Halfway through a bullet's mark p is 0.5, giving size 58 * 1.125 = 65.25 and alpha 0.7.
  const float size = size_ * (1.f + 0.25f * p);
  if (auto* rt = m.Get<engine::RectTransform>()) rt->sizeDelta = {size, size};
  if (auto* g = m.Get<engine::Graphic>()) g->color.a = 1.f - 0.6f * p;
}

}  // namespace game
