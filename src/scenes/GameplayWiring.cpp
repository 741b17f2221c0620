#include "audio/SoundManager.h"
#include "hero/HeroControllerExtension.h"
#include "hud/GpUiManager.h"
#include "hud/HudBuilder.h"
#include "platform/enemykit/NPCAttack.h"
#include "platform/joystick/Joystick.h"
#include "platform/melee/MeleeFighter.h"
#include "platform/ui/Button.h"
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

// The fighter plays from the HUD's fighter stick (which the pause dialog stops) and its punch
// button.
void WireFighterControls(GpUiManager& hud, const FighterParts& fighter) {
  if (engine::SceneObject* stick = hud.thirdPersonJoystick.get())
    fighter.fighter->joystick = stick->Get<engine::Joystick>();
  engine::SceneObject* punch = hud.gameObject().FindDescendant(HudBuilder::Names::kPunch);
  if (!punch || !punch->Get<engine::Button>()) {
    engine::Log::Error("GamePlay: the HUD has no punch button; the fighter cannot punch");
    return;
  }
  engine::Ref<engine::MeleeFighter> target(fighter.fighter);
  punch->Get<engine::Button>()->onClick.Add([target] {
    if (auto* f = target.get()) f->PunchPressed();
  });
}

}  // namespace

void WireGameplay(engine::SceneObject&, GpUiManager& hud, const RobotParts&,
                  const FighterParts& fighter, const GamePlayLevels&, engine::SceneObject&) {
  InstallEnemyKitHooks();
  WireFighterControls(hud, fighter);
}

}  // namespace game
