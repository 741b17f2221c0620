/*
 * Waits out the splash in a coroutine begun at Start, then picks the next scene from one saved
 * flag.
 */
#include "menus/SplashScript.h"

#include "state/SavedValues.h"

namespace game {

void SplashScript::Start() { StartRoutine(LoadingScene()); }

engine::Routine SplashScript::LoadingScene() {
  co_await engine::Seconds(kSplashSeconds);
  if (SavedValues::ReadFlag(MyPlayerPrefs::ConsentDialouge))
    engine::SceneManager::Load("GamePlay");
  else
    engine::SceneManager::Load("ConsentScene");
}

}  // namespace game
