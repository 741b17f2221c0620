#include "scenes/GamePlayScene.h"

#include "platform/core/Core.h"
#include "scenes/StartupScenes.h"

namespace game {

void BuildGamePlayScene() {
  AddAdsManager();
  engine::Scene::Create("MainMenu");
}

}  // namespace game
