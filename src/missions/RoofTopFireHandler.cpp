#include "missions/RoofTopFireHandler.h"

#include "missions/MissionSteps.h"

namespace game {

void RoofTopFireHandler::Start() { StartRoutine(PlayScene()); }

engine::Routine RoofTopFireHandler::PlayScene() {
  if (SoundManager* s = missions::Sound()) s->SetCutScene3(true);
  co_await engine::Seconds(delay);
  missions::SetActive(*this, cutSceneCam, false);
  missions::SetActive(*this, dummyAmbulance, false);
  missions::SetActive(*this, dummyFireCar, false);
  missions::SetActive(*this, characters, true);
  missions::SetActive(*this, realAmbulance, true);
  missions::SetActive(*this, realFireCar, true);
  missions::SetActive(*this, pickingPoint, true);
  missions::PauseSource(&SoundManager::cutScene3);
  // Raised last, after the vehicles, crews and pick-up point have been switched on.
  ShowLevelObjective.Raise();
}

}  // namespace game
