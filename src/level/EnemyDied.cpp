/*
 * Awake hooks the fighter's onDead, FighterDied lets the first report through, and HandleDeath
 * waits out the delay as a routine before it fails the level, tells OnDead's listeners and removes
 * the fighter.
 */
#include "level/EnemyDied.h"

#include "hud/GpUiManager.h"
#include "platform/melee/MeleeCharacter.h"

namespace game {

void EnemyDied::Awake() {
  auto* fighter = Get<engine::MeleeCharacter>();
  if (!fighter) return;  // not a fighter: nothing to watch
  listening_ = true;
  // The listener holds a Ref instead of `this`, so a death reported after this component is gone
  // does nothing.
  engine::Ref<EnemyDied> self(this);
  fighter->onDead.Add([self] {
    if (auto* me = self.get()) me->FighterDied();
  });
}

void EnemyDied::FighterDied() {
  if (handled_) return;
  handled_ = true;
  StartRoutine(HandleDeath());
}

engine::Routine EnemyDied::HandleDeath() {
  co_await engine::Seconds(kDeathDelay);
  const bool player = gameObject().name() == kPlayerFighterName;
  if (player) {
    // A HUD that fails half-way must not keep the fighter's listeners from running.
    if (auto* hud = GpUiManager::instance.get())
      engine::SafeCall(*this, "ShowLevelFailDialogue",
                       [hud] { hud->ShowLevelFailDialogue(GpUiManager::FailReason::FighterDown); });
    else
      engine::Log::Error("EnemyDied: the player's fighter died with no HUD to fail the level");
  }
  // Listeners run before the removal, so they can still reach the fighter's object.
  OnDead.Invoke();
  if (player)
    engine::Scene::Destroy(gameObject());
  else
    gameObject().SetActive(false);
}

}  // namespace game
