/*
 * Keeps no count of its own: the number lives in the LevelModel beside it, where EnemyDied lowers
 * it, the HUD text reads it and CompletionCheck polls it. Watch connects a fighter's OnDead to
 * EnemyDied, so a win is noticed at the next check and not in the death itself.
 */
#include "level/FightingLevelCount.h"

#include "hud/GpUiManager.h"
#include "level/EnemyDied.h"
#include "level/LevelModel.h"
#include "platform/ui/Text.h"

namespace game {

LevelModel& FightingLevelCount::Model() const {
  if (auto* model = Get<LevelModel>()) return *model;
  throw engine::MissingReference("LevelModel (beside FightingLevelCount)");
}

void FightingLevelCount::OnEnable() {
  if (!Model().isFightingLevel) return;
  ShowEnemiesLeft();
  StartRoutine(CompletionCheck());
}

void FightingLevelCount::ShowEnemiesLeft() {
  GpUiManager::instance->criminalCountPunch->SetText(std::to_string(Model().enemiesCount));
}

engine::Routine FightingLevelCount::CompletionCheck() {
  // Runs until the scene is left; the level-end latch makes every repeat after the win harmless.
  for (;;) {
    co_await engine::Seconds(kCheckInterval);
    // A count of 0 or below is a win, so one death too many does not block it.
    if (Model().enemiesCount > 0) continue;
    if (GpUiManager* hud = GpUiManager::instance.get()) {
      hud->ShowLevelCompleteDialogue();
    } else if (!reportedNoHud_) {
      // The check repeats every 1.5 s, so the latch keeps this to one log entry.
      reportedNoHud_ = true;
      engine::Log::Error("FightingLevelCount on '" + gameObject().name() +
                         "': every enemy is down but no HUD is there to complete the level");
    }
  }
}

void FightingLevelCount::EnemyDied(engine::SceneObject* enemy) {
  LevelModel& model = Model();
  model.enemiesCount -= 1;
  // The enemy goes whatever happens to the HUD text.
  if (enemy) {
    // The object may be destroyed before the 3 s are up, so the delayed call asks the Ref again.
    engine::Ref<engine::SceneObject> gone(enemy);
    Invoke(
        [gone] {
          if (engine::SceneObject* o = gone.get()) o->SetActive(false);
        },
        kRemoveEnemyDelay);
  }
  ShowEnemiesLeft();
}

void FightingLevelCount::Watch(game::EnemyDied& fighter) {
  engine::Ref<FightingLevelCount> self(this);
  engine::Ref<engine::SceneObject> enemy(fighter.gameObject());
  fighter.OnDead.Add([self, enemy] {
    if (FightingLevelCount* count = self.get()) count->EnemyDied(enemy.get());
  });
}

}  // namespace game
