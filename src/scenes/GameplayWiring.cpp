#include "audio/SoundManager.h"
#include "hero/HeroControllerExtension.h"
#include "hud/GpUiManager.h"
#include "platform/enemykit/NPCAttack.h"
#include "scenes/GamePlaySceneParts.h"
#include "state/GameConstants.h"

namespace game {
namespace {

// The enemy kit cannot see game code; these hooks let its shots meet the robot's shield, its
// vitals and the sound manager. They reach the game only through its static instances, so
// they stay valid across scene loads.
void InstallEnemyKitHooks() {
  engine::NPCAttack::shieldHook = [] {
    if (!GameConstants::shield_check) return false;
    if (GpUiManager* hud = GpUiManager::gpui_instance.get()) hud->shield_health_function();
    return true;
  };
  engine::NPCAttack::fireSoundHook = [] {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayEnemyFireSound();
  };
  engine::NPCAttack::heroVitalsHook = [](engine::SceneObject& hit) {
    return hit.Get<HeroControllerExtension>() != nullptr;
  };
}

}  // namespace

void WireGameplay(engine::SceneObject&, GpUiManager&, const RobotParts&, const FighterParts&,
                  const GamePlayLevels&, engine::SceneObject&) {
  InstallEnemyKitHooks();
}

}  // namespace game
