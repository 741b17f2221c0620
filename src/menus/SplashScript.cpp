/*
 * Waits, then chooses one scene: a stored consent of exactly 1 loads "GamePlay", while a missing
 * or different value loads "ConsentScene".
 */
#include "menus/SplashScript.h"

#include "platform/prefs/PlayerPrefs.h"
#include "state/MyPlayerPrefs.h"

namespace game {

void SplashScript::Start() { StartRoutine(LoadingScene()); }

engine::Routine SplashScript::LoadingScene() {
  co_await engine::Seconds(kSplashSeconds);
  if (engine::PlayerPrefs::GetInt(MyPlayerPrefs::ConsentDialouge, 0) == 1)
    engine::SceneManager::Load("GamePlay");
  else
    engine::SceneManager::Load("ConsentScene");
}

}  // namespace game
