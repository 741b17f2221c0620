/*
 * Starts its routine by name, so Awake must register "DelayInLoading" before Start asks for it.
 */
#include "menus/dummyLoading.h"

namespace game {

void dummyLoading::Awake() { ExposeRoutine("DelayInLoading", &dummyLoading::DelayInLoading); }

void dummyLoading::Start() { StartRoutine("DelayInLoading"); }

engine::Routine dummyLoading::DelayInLoading() {
  co_await engine::Seconds(0.1f);
  engine::SceneManager::LoadAsync("GamePlay");
}

}  // namespace game
