/*
 * Start launches one coroutine that works through sounds, stutters and actor switches, with timed
 * waits between them. A missing sound manager or ambulance costs only its own step, so the scene
 * still reaches the objective event at its end, about 8.8 seconds in (5 + 0.4 + 0.4 + 3).
 */
#include "missions/AmbulanceHandler.h"

#include "missions/MissionSteps.h"
#include "platform/spline/SplineMove.h"

namespace game {

void AmbulanceHandler::Start() { StartRoutine(PlayScene()); }

engine::Routine AmbulanceHandler::PlayScene() {
  if (SoundManager* s = missions::Sound()) s->SetCutScene3(true);
  co_await engine::Seconds(kDriveSeconds);

  if (SoundManager* s = missions::Sound()) s->SetIgnitionFailureSound(true);
  if (engine::SplineMove* a = ambulance.get()) a->Pause(kStutterPause);
  co_await engine::Seconds(kStutterSeconds);

  if (engine::SplineMove* a = ambulance.get()) a->Pause(kStutterPause);
  co_await engine::Seconds(kStutterSeconds);

  if (engine::SplineMove* a = ambulance.get()) a->Stop();
  if (SoundManager* s = missions::Sound()) s->SetIgnitionFailureSound(false);
  co_await engine::Seconds(kStandSeconds);

  // No wait separates these switches, so the scripted actors, the camera and the moving ambulance
  // change over together.
  missions::SetActive(*this, cutSceneCam, false);
  missions::SetActive(*this, patient, true);
  missions::SetActive(*this, ambulanceDriver, true);
  missions::SetActive(*this, pickingSpot, true);
  missions::SetActive(*this, dummyAmbulance, true);
  if (engine::SplineMove* a = ambulance.get())
    a->gameObject().SetActive(false);
  else
    engine::Log::Warning("AmbulanceHandler on '" + gameObject().name() +
                         "': no ambulance; hiding it skipped");
  if (SoundManager* s = missions::Sound()) s->SetCutScene3(false);
  ShowLevelObjective.Raise();
}

}  // namespace game
