/*
 * Keeps the robot's health between zero and its total, and turns calls from the animation clips
 * into static events. Awake has to expose the handlers by name before a clip can reach them.
 * Damage and healing both end by raising the normalised health, so a listener need not poll it.
 */
#include "hero/HeroControllerExtension.h"

#include <algorithm>
#include <string>

#include "hero/HeroCtrl.h"
#include "state/GameConstants.h"
#include "state/SavedValues.h"

namespace game {

void HeroControllerExtension::Awake() {
  Expose("pickupAnimHandler", &HeroControllerExtension::pickupAnimHandler);
  Expose("HasPickedUp", &HeroControllerExtension::HasPickedUp);
  Expose("SwitchPersonInHand", &HeroControllerExtension::SwitchPersonInHand);
  Expose("HandleLandingEffect", &HeroControllerExtension::HandleLandingEffect);
}

void HeroControllerExtension::OnEnable() {
  // The double-health perk doubles on every enabling, as the perk always has.
  if (SavedValues::ReadFlag(MyPlayerPrefs::doubleHealth)) {
    // Both values double, so the ratio holds: 100 of 100 becomes 200 of 200 and still reads 1.
    healthLeft *= 2.f;
    totalHealth *= 2.f;
  }
}

void HeroControllerExtension::ApplyDamage(float damage) {
  if (GameConstants::levelFailed && GameConstants::levelComplete) return;
  // Stops at zero: 10 left and 25 damage gives 0, never a negative bar.
  healthLeft = std::max(healthLeft - damage, 0.f);
  NormalizedHealthLeft.Raise(normalizeHealth());
}

void HeroControllerExtension::AddHealth(float amount) {
  healthLeft = std::min(healthLeft + amount, totalHealth);
  NormalizedHealthLeft.Raise(normalizeHealth());
}

float HeroControllerExtension::normalizeHealth() const {
  // A scene that forgot the total must not turn the health bar into NaN.
  if (totalHealth <= 0.f) return 0.f;
  return healthLeft / totalHealth;
}

void HeroControllerExtension::ShowWeaponary() {
  miniGun->SetActive(true);
  rocketLauncher->SetActive(true);
}

void HeroControllerExtension::SetFlyParticles(bool check) {
  for (std::size_t i = 0; i < flyParticles.size(); ++i) {
    auto* particles = flyParticles[i].get();
    // Entries before the empty one are already switched when this throws; HeroCtrl calls through
    // SafeCall and carries on.
    if (!particles) throw engine::MissingReference("flyParticles[" + std::to_string(i) + "]");
    particles->SetActive(check);
  }
}

void HeroControllerExtension::pickupAnimHandler() {
  if (auto* ctrl = Get<HeroCtrl>()) {
    ctrl->SetPickUpAnimValue(false);
    ctrl->ChangeAnimator();
  } else {
    engine::Log::Error("HeroControllerExtension: no HeroCtrl on " + gameObject().name() +
                       " to end the pick-up animation");
  }
  // Raised even when no HeroCtrl was found, so listeners are not left waiting for the end of the
  // pick-up.
  OnSetPosition.Raise();
}

void HeroControllerExtension::HasPickedUp() { HasPickedUpPerson.Raise(); }

void HeroControllerExtension::SwitchPersonInHand() { SwitchPersons.Raise(); }

void HeroControllerExtension::HandleLandingEffect() { OnLandingEffect.Raise(); }

}  // namespace game
