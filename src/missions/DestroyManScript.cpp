/*
 * Waits in a coroutine, then detaches its object before deactivating it, without destroying it.
 */
#include "missions/DestroyManScript.h"

namespace game {

void DestroyManScript::Start() { StartRoutine(RemoveLater()); }

engine::Routine DestroyManScript::RemoveLater() {
  co_await engine::Seconds(kSeconds);
  gameObject().SetParent(nullptr);
  gameObject().SetActive(false);
}

}  // namespace game
