#include "scenes/Scenes.h"

#include "menus/SplashScript.h"
#include "menus/dummyLoading.h"
#include "platform/core/Core.h"

namespace game {

void RegisterScenes() {
  engine::SceneManager::Register(kStartupScene,
                                 [] { engine::Scene::Create("Splash").Add<SplashScript>(); });
  engine::SceneManager::Register("ConsentScene", [] { engine::Scene::Create("Consent"); });
  engine::SceneManager::Register("Loading",
                                 [] { engine::Scene::Create("Loading").Add<dummyLoading>(); });
  engine::SceneManager::Register("GamePlay", [] { engine::Scene::Create("GamePlay"); });
}

}  // namespace game
