#include "level/EnemyDied.h"

#include "platform/melee/MeleeCharacter.h"

namespace game {

void EnemyDied::Awake() {
  auto* fighter = Get<engine::MeleeCharacter>();
  if (!fighter) return;  // not a fighter: nothing to watch
  listening_ = true;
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
    if (showLevelFailDialogue)
      showLevelFailDialogue();
    else
      engine::Log::Error("EnemyDied: the player's fighter died but no HUD takes the failure");
  }
  OnDead.Invoke();
  if (player)
    engine::Scene::Destroy(gameObject());
  else
    gameObject().SetActive(false);
}

}  // namespace game
