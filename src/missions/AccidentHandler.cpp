/*
 * Plays the crash as one timed routine, started whenever the object is enabled. The cars, camera
 * and particles give way to the wreck and the injured person only after the impact has been shown.
 * ShowLevelObjective is raised last, when the final scene is in place.
 */
#include "missions/AccidentHandler.h"

#include "missions/MissionSteps.h"
#include "platform/spline/SplineMove.h"

namespace game {

void AccidentHandler::OnEnable() { StartRoutine(PlayScene()); }

engine::Routine AccidentHandler::PlayScene() {
  if (SoundManager* s = missions::Sound()) {
    s->SetCutScene1(true);
    s->SetCarEngineSound(true);
  }
  co_await engine::Seconds(timeDelay);

  engine::SplineMove* mover = slowCar ? slowCar->Get<engine::SplineMove>() : nullptr;
  if (mover)
    mover->StartMove();
  else
    engine::Log::Warning("AccidentHandler on '" + gameObject().name() +
                         "': slowCar has no spline mover; it stays where it is");
  // The two waits around the crash sound add up to timeOfHit, counted from the slow car's start.
  // With the defaults the sound comes at 1 + 1.5 = 2.5 seconds and the particles at 3.
  co_await engine::Seconds(timeOfHit - kCrashSoundLead);

  if (SoundManager* s = missions::Sound()) {
    s->SetCarEngineSound(false);
    s->PlayCarCrashSound();
  }
  co_await engine::Seconds(kCrashSoundLead);

  missions::SetActive(*this, hitParticle, true);
  co_await engine::Seconds(kAfterImpactSeconds);

  missions::SetActive(*this, cutSceneCam, false);
  missions::SetActive(*this, damagedCar, true);
  missions::SetActive(*this, fastCar, false);
  missions::SetActive(*this, slowCar, false);
  missions::SetActive(*this, dyingPerson, true);
  missions::SetActive(*this, hitParticle, false);
  missions::SetActive(*this, dummySpot, true);
  if (SoundManager* s = missions::Sound()) s->SetCutScene1(false);
  ShowLevelObjective.Raise();
}

}  // namespace game
