/*
 * A press starts two independent timers, so the lock counts from the press: missile at 1 s, button
 * back at 10 s, nine seconds after launch.
 */
#include "hero/LauncherMechanics_Handler.h"

#include "hero/HeroSound.h"

namespace game {

void LauncherMechanics_Handler::rocketLauncher_Clicked() {
  SetRocketButton.Raise(false);
  StartRoutine(ButtonTimer());
  StartRoutine(Launch());
}

engine::Routine LauncherMechanics_Handler::ButtonTimer() {
  co_await engine::Seconds(kButtonLockTime);
  SetRocketButton.Raise(true);
}

engine::Routine LauncherMechanics_Handler::Launch() {
  // The sound starts with the press, before the delay.
  HeroSound::SetRocketFired(true);
  co_await engine::Seconds(kLaunchDelay);
  if (!rocket) throw engine::MissingReference("rocket");
  engine::Scene::Instantiate(rocket, rocketSpawn_Point->transform().position(), rocketRotation);
}

}  // namespace game
