#include "hud/DryFireCue.h"

#include "hero/BarrelSpin.h"
#include "hero/GunSound.h"
#include "hero/MiniGun_FireScript_Handler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {

namespace {
constexpr float kRingFrom = 60.f, kRingTo = 150.f;  // canvas units across
}  // namespace

bool DryFireCue::NothingToShoot() const {
  const MiniGun_FireScript_Handler* g = gun.get();
  return g && !g->firing && !g->onceAgain;
}

void DryFireCue::FirePressed() {
  if (!NothingToShoot()) return;
  ++dryPresses_;
  pulseTime_ = 0.f;
  if (GunSound* s = sound.get()) s->PlayDryFire();
  if (BarrelSpin* b = barrel.get()) b->Kick();
  if (hintsShown < kHintTimes) {
    ++hintsShown;
    hintLeft_ = kHintSeconds;
    hint->SetActive(true);
  }
}

void DryFireCue::LateUpdate() {
  // Real time: the cue answers a press even in the kill slow motion.
  const float dt = engine::Time::unscaledDeltaTime();
  if (hintLeft_ > 0.f) {
    hintLeft_ -= dt;
    // Gone at once when the gun starts: the player has found out.
    if (hintLeft_ <= 0.f || !NothingToShoot()) {
      hintLeft_ = 0.f;
      hint->SetActive(false);
    }
  }
  engine::Image& ring = *pulse;
  if (!pulsing()) {
    if (ring.gameObject().activeSelf()) ring.gameObject().SetActive(false);
    return;
  }
  pulseTime_ += dt;
  const float p = pulseTime_ / kPulseSeconds;
  if (p >= 1.f) {
    pulseTime_ = -1.f;
    ring.gameObject().SetActive(false);
    return;
  }
  ring.gameObject().SetActive(true);
  const float size = kRingFrom + (kRingTo - kRingFrom) * p;
  if (auto* rt = ring.Get<engine::RectTransform>()) rt->sizeDelta = {size, size};
  ring.color.a = 1.f - p;
}

}  // namespace game
