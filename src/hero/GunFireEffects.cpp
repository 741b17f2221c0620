#include "hero/GunFireEffects.h"

#include "hero/MiniGun_FireScript_Handler.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"

namespace game {

void GunFireEffects::LateUpdate() {
  const MiniGun_FireScript_Handler& g = *gun;
  const float dt = engine::Time::deltaTime();
  if (!g.firing) {
    tracerDebt_ = 0.f;
    wasFiring_ = false;
    Light(dt, 0);
    return;
  }
  const glm::vec3 from = muzzle->position();
  muzzleFlash->Emit(1);
  tracerDebt_ += kTracerRate * engine::Time::deltaTime();
  int rounds = static_cast<int>(tracerDebt_);
  tracerDebt_ -= static_cast<float>(rounds);
  // The first frame of a burst shows a round at once.
  if (!wasFiring_ && rounds == 0) rounds = 1;
  wasFiring_ = true;
  tracers->EmitToward(from, g.aimPoint, rounds);
  Light(dt, rounds);
  // Into open sky the rounds fly on: nothing there to throw sparks.
  if (!g.aimOnSurface) return;
  engine::Transform& spot = impact->transform();
  spot.SetPosition(g.aimPoint);
  // Sparks fly back towards the gun.
  spot.LookAt(from);
  impact->Emit(rounds > 0 ? 3 : 1);
}

void GunFireEffects::Light(float dt, int rounds) {
  engine::PointLight* light = flashLight.get();
  if (!light) return;
  lightLeft_ = rounds > 0 ? kFlashSeconds : lightLeft_ - dt;
  // Each round flares and dies before the next: the flicker of a gun, not a lamp.
  light->intensity = lightLeft_ > 0.f ? kFlashIntensity * lightLeft_ / kFlashSeconds : 0.f;
}

}  // namespace game
