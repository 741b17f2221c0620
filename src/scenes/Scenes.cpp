/*
 * Ties each scene name to the function that builds it; the builders are only handed over here, not
 * called, so registering creates no objects.
 */
#include "scenes/Scenes.h"

#include "platform/core/Core.h"
#include "scenes/GamePlayScene.h"
#include "scenes/ModelGalleryScene.h"
#include "scenes/StartupScenes.h"

namespace game {

void RegisterScenes() {
  engine::SceneManager::Register(kStartupScene, BuildStartupScene);
  engine::SceneManager::Register("ConsentScene", BuildConsentScene);
  engine::SceneManager::Register("Loading", BuildLoadingScene);
  engine::SceneManager::Register("GamePlay", BuildGamePlayScene);
  engine::SceneManager::Register(kModelGalleryScene, BuildModelGalleryScene);
}

}  // namespace game
