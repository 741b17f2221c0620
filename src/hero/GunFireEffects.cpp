#include "hero/GunFireEffects.h"

#include "hero/MiniGun_FireScript_Handler.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void GunFireEffects::LateUpdate() {
  const MiniGun_FireScript_Handler& g = *gun;
  if (!g.firing) {
    tracerDebt_ = 0.f;
    wasFiring_ = false;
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
  engine::Transform& spot = impact->transform();
  spot.SetPosition(g.aimPoint);
  // Sparks fly back towards the gun.
  spot.LookAt(from);
  impact->Emit(rounds > 0 ? 3 : 1);
}

}  // namespace game
