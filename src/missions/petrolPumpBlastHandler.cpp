/*
 * Plays one blast routine from two places, Start and last_waypoint_event. Each run swaps the cars
 * at once, waits five seconds, then ends the cut scene and raises ShowLevelObjective.
 */
#include "missions/petrolPumpBlastHandler.h"

#include "missions/MissionSteps.h"

namespace game {

void petrolPumpBlastHandler::Awake() {
  Expose("last_waypoint_event", &petrolPumpBlastHandler::last_waypoint_event);
}

void petrolPumpBlastHandler::Start() { StartRoutine(Blast()); }

void petrolPumpBlastHandler::last_waypoint_event() {
  missions::SetActive(*this, exp_1, true);
  missions::SetActive(*this, bomber, false);
  StartRoutine(Blast());
}

engine::Routine petrolPumpBlastHandler::Blast() {
  if (SoundManager* s = missions::Sound()) {
    s->SetCutScene2(true);
  }
  missions::SetActive(*this, explosionParticles, true);
  // The sound is placed at the particles; without them there is no position, so the unplaced call
  // is used.
  if (SoundManager* s = missions::Sound()) {
    if (engine::SceneObject* blast = explosionParticles.get())
      s->PlayBlastSoundAt(blast->transform().position());
    else
      s->PlayBlastSound();
  }
  missions::SetActive(*this, damagedCar, true);
  missions::SetActive(*this, repairedCar, false);
  co_await engine::Seconds(kSceneSeconds);

  // The picking spot is on and the cut-scene camera off before the objective is announced.
  missions::SetActive(*this, pickingSpot, true);
  missions::SetActive(*this, cutSceneCam, false);
  missions::PauseSource(&SoundManager::cutScene2);
  ShowLevelObjective.Raise();
}

}  // namespace game
