#pragma once
// How the minigun feels beyond its looks: the flash's light, the barrels' spin and sounds, the
// weapon change's motion, and the HUD's answers (a dry-fire cue, hit marks, where a hit on the
// robot came from). Built onto the objects the world and HUD builders make; nothing here
// changes what a weapon does.
#include "platform/core/Core.h"

namespace game {

class GpUiManager;
class MiniGun_FireScript_Handler;
struct RobotParts;

// On the gun, after AddGunEffects: `barrel` carries the minigun's model.
void AddGunFeel(engine::SceneObject& miniGun, MiniGun_FireScript_Handler& gun,
                engine::SceneObject& barrel);
// An enemy lights up when the robot's rounds or rockets hit it.
void AddEnemyHitFlash(engine::SceneObject& enemy);
// The HUD's side: its fire and weapon buttons, crosshair and edges, to the robot's gun.
void WireGunCues(GpUiManager& hud, const RobotParts& robot);

}  // namespace game
