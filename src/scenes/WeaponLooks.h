#pragma once
// The visible side of the weapons, built onto the objects the world builders make: the
// minigun's flash, tracers and impact sparks; a rocket you can follow with its glowing exhaust
// and lasting smoke; the blast with fireball, flash of light, debris, smoke, shock-wave ring,
// scorch and a camera shake; the enemies' muzzle
// flashes and tracers; the robot's hit flash; the shield's translucent bubble; the crosshair
// that follows the gun's aim. Looks only: nothing here changes what a weapon does.
#include "platform/core/Core.h"

namespace game {

class GpUiManager;
class MiniGun_FireScript_Handler;
struct RobotParts;

// Muzzle at the gun's barrel end (local position along the aim line).
void AddGunEffects(engine::SceneObject& miniGun, MiniGun_FireScript_Handler& gun,
                   const glm::vec3& muzzleLocal);
void DressRocket(engine::SceneObject& rocket);
void DressExplosion(engine::SceneObject& blast);
void AddEnemyGunLooks(engine::SceneObject& enemy);
void AddHitFlash(engine::SceneObject& robot);
// A see-through bubble under `parent` (shown and hidden with it), centred at localCentre.
engine::SceneObject& BuildShieldBubble(engine::SceneObject& parent, const glm::vec3& localCentre,
                                       float radius);
// Hands the HUD's crosshair marks to the gun and the gun to the crosshair.
void WireCrosshair(GpUiManager& hud, MiniGun_FireScript_Handler& gun);

}  // namespace game
