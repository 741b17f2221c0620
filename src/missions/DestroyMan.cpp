/*
 * Hides its object through a delayed coroutine; the object is deactivated, not destroyed.
 */
#include "missions/DestroyMan.h"

namespace game {

void DestroyMan::Start() { StartRoutine(RemoveLater()); }

engine::Routine DestroyMan::RemoveLater() {
  co_await engine::Seconds(kSeconds);
  gameObject().SetActive(false);
}

}  // namespace game
