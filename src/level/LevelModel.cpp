/*
 * Keeps a fighting level's enemy count on the HUD and polls it to end the level. Deaths arrive
 * through the callbacks bound in WatchFighter and only lower the count; CompletionCheck alone acts
 * on it, so the dialog can follow the last death by up to 1.5 s.
 */
#include "level/LevelModel.h"

#include "hud/GpUiManager.h"
#include "level/EnemyDied.h"
#include "platform/ui/Text.h"

namespace game {

void LevelModel::OnEnable() {
  if (!isFightingLevel) return;
  ShowCount();
  StartRoutine(CompletionCheck());
}

void LevelModel::ShowCount() {
  GpUiManager& hud = GpUiManager::instance.Require();
  hud.criminalCountPunch->text = std::to_string(enemiesCount);
}

engine::Routine LevelModel::CompletionCheck() {
  // Repeats until the scene is left; the level-end latch makes the repeats harmless.
  for (;;) {
    co_await engine::Seconds(kCompletionCheckSeconds);
    if (enemiesCount <= 0) GpUiManager::instance.Require().ShowLevelCompleteDialogue();
  }
}

// The count drops before the null test, so a death still counts when its object is already gone.
// The body stays for 3 s and is then switched off, if it still exists.
void LevelModel::EnemyDied(engine::SceneObject* enemy) {
  --enemiesCount;
  ShowCount();
  if (!enemy) return;
  engine::Ref<engine::SceneObject> fallen(enemy);
  Invoke(
      [fallen] {
        if (auto* o = fallen.get()) o->SetActive(false);
      },
      kFallenEnemySeconds);
}

void LevelModel::WatchFighter(game::EnemyDied& fighter) {
  engine::Ref<LevelModel> self(this);
  engine::Ref<engine::SceneObject> enemy(fighter.gameObject());
  // Captures references, not raw pointers, and resolves them when the fighter dies, so a model
  // that is gone is skipped.
  fighter.OnDead.Add([self, enemy] {
    if (LevelModel* model = self.get()) model->EnemyDied(enemy.get());
  });
}

}  // namespace game
