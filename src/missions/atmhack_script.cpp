#include "missions/atmhack_script.h"

#include "missions/MissionSteps.h"

namespace game {

void atmhack_script::OnEnable() { StartRoutine(PlayScene()); }

engine::Routine atmhack_script::PlayScene() {
  co_await engine::Seconds(kSceneSeconds);
  missions::SetActive(*this, cutscene_camera, false);
  ShowLevelObjective.Raise();  // an empty list raises nothing
}

}  // namespace game
