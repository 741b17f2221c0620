/*
 * Gives the minigun its light, sound and motion, then ties the HUD's cues to it. AddGunFeel works
 * on the gun and leaves GunSound, BarrelSpin and WeaponSwapMotion on it and its barrel;
 * WireGunCues later finds those components by type, so it has to run second. From then on a press
 * on the fire button goes to the dry-fire cue and a click on the weapon button to the swap motion.
 * The HUD marks are built hidden and handed to the components that own them.
 */
#include "scenes/GunFeel.h"

#include "hero/BarrelSpin.h"
#include "hero/EnemyHitFlash.h"
#include "hero/GunFireEffects.h"
#include "hero/GunSound.h"
#include "hero/MiniGun_FireScript_Handler.h"
#include "hero/WeaponSwapMotion.h"
#include "hud/DamageDirectionCue.h"
#include "hud/DryFireCue.h"
#include "hud/GpUiManager.h"
#include "hud/HitMarker.h"
#include "hud/HudBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/model/ModelRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawnOver.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "scenes/WorldBuilders.h"

namespace game {

using engine::Scene;
using engine::SceneObject;
using engine::UiKit;
using engine::UiStyle;

void AddGunFeel(SceneObject& miniGun, MiniGun_FireScript_Handler& gun, SceneObject& barrel) {
  // Without GunFireEffects the flash, tracers and light are skipped, but the sound and motion
  // further down are still added. Each effect is also tested by itself, so one that is absent does
  // not stop the others.
  if (auto* fx = miniGun.Get<GunFireEffects>()) {
    // The robot's gun is heavier than an enemy's rifle and is seen from behind the robot: a
    // bigger flash and thicker, longer tracers read past the robot's shoulder.
    if (engine::ParticleSystem* flash = fx->muzzleFlash.get()) flash->startSize = 0.85f;
    if (engine::ParticleSystem* tracers = fx->tracers.get()) {
      tracers->startSize = 0.13f;
      tracers->velocityStretch = 0.03f;
    }
    if (SceneObject* muzzle = miniGun.FindDescendant("Muzzle")) {
      // Parented to the muzzle so the light moves with it. A gun with no Muzzle object simply gets
      // no flash light.
      SceneObject& glow = Scene::Create("MuzzleLight", muzzle);
      auto& light = glow.Add<engine::PointLight>();
      light.color = {1.f, 0.72f, 0.35f};
      light.range = 5.f;
      light.intensity = 0.f;  // dark until a round is fired
      fx->flashLight = light;
    }
  }
  // The source sits on a child of its own, which keeps it apart from any audio source on the gun
  // object itself.
  SceneObject& cues = Scene::Create("GunCues", &miniGun);
  auto& source = cues.Add<engine::AudioSource>();
  source.feedback = true;
  auto& sound = miniGun.Add<GunSound>();
  sound.gun = gun;
  sound.source = source;

  // A barrel without a model and a model without the joint both end in the error below. No
  // BarrelSpin is added then, so the dry-fire cue later finds none either; the rest of the gun's
  // feel is unaffected.
  engine::Transform* rotor = nullptr;
  if (auto* model = barrel.Get<engine::ModelRenderer>()) rotor = model->Joint("Rotor");
  if (rotor) {
    auto& spin = barrel.Add<BarrelSpin>();
    spin.gun = gun;
    spin.rotor = rotor;
  } else {
    engine::Log::Error("GamePlay: the minigun's model has no Rotor; its barrels stand still");
  }
  // Moves the barrel's transform, not the gun object's, and shares the one GunSound made above,
  // which therefore has to exist first.
  auto& swap = miniGun.Add<WeaponSwapMotion>();
  swap.model = &barrel.transform();
  swap.sound = sound;
}

void AddEnemyHitFlash(SceneObject& enemy) { enemy.Add<EnemyHitFlash>(); }

namespace {

constexpr glm::vec2 kCenter{0.5f, 0.5f};

// Makes a centred icon that starts inactive. It returns the Image, so a caller can keep either
// that or its object.
engine::Image& Mark(SceneObject& parent, const char* icon, const char* name, float size,
                    glm::vec4 colour) {
  engine::Image& image = UiKit::Icon(parent, icon, kCenter, {0.f, 0.f}, size, colour, name);
  image.gameObject().SetActive(false);
  return image;
}

}  // namespace

void WireGunCues(GpUiManager& hud, const RobotParts& robot) {
  using N = HudBuilder::Names;
  SceneObject& root = hud.gameObject();
  SceneObject* crosshair = root.FindDescendant("Crosshair");
  SceneObject* fireButton = root.FindDescendant(N::kFire);
  SceneObject* weaponButton = root.FindDescendant(N::kWeapon);
  auto* fire = fireButton ? fireButton->Get<engine::Button>() : nullptr;
  auto* weapon = weaponButton ? weaponButton->Get<engine::Button>() : nullptr;
  // Everything the cues depend on is checked before the first component is added, so a HUD that
  // lacks one piece gets no cues at all instead of a partial set.
  if (!crosshair || !fire || !weapon || !robot.gun || !robot.robot) {
    engine::Log::Error("GamePlay: the HUD has no crosshair or weapon buttons; no gun cues");
    return;
  }
  MiniGun_FireScript_Handler& gun = *robot.gun;
  SceneObject& gunObject = gun.gameObject();

  auto& marker = root.Add<HitMarker>();
  marker.marker =
      &Mark(*crosshair, "hit_marker", "HitMarker", HitMarker::kBulletSize, {1.f, 1.f, 1.f, 1.f})
           .gameObject();

  auto& dry = root.Add<DryFireCue>();
  dry.gun = gun;
  dry.pulse = Mark(*crosshair, "crosshair", "DryFirePulse", 60.f, UiStyle::kAimIdle);
  // Null unless AddGunFeel ran on this same object. The barrel on the next line likewise has its
  // spin only if gun_object is the barrel that was given to AddGunFeel.
  dry.sound = gunObject.Get<GunSound>();
  if (SceneObject* barrel = gun.gun_object.get()) dry.barrel = barrel->Get<BarrelSpin>();
  // Under the timer bar, between the counter and the map (on two lines where the interface is
  // large), clear of the tutorial's heading and the crosshair, and under any dialog.
  SceneObject* levelLayer = root.FindDescendant(HudBuilder::Names::kLevelOverlays);
  // Falls back to the HUD's root when the overlay layer is absent, so the hint still exists but is
  // no longer kept under the dialogs.
  SceneObject& hint = UiKit::Node("DryFireHint", levelLayer ? *levelLayer : root, {0.5f, 1.f},
                                  {-88.f, -100.f}, {400.f, 50.f});
  UiKit::AddPanel(hint, UiStyle::kBarBack);
  UiKit::Label(hint, DryFireCue::kHintText, 20, "Label");
  hint.SetActive(false);
  dry.hint = hint;
  engine::Ref<DryFireCue> dryRef = dry;
  // Uses onDown and not onClick, so an empty gun answers when the button goes down and not when it
  // is let go. The Ref is tested on each press because the button may outlive the cue.
  fire->onDown.Add([dryRef] {
    if (DryFireCue* d = dryRef.get())
      engine::SafeCall(*d, "FirePressed", [d] { d->FirePressed(); });
  });

  // A gun without the motion just leaves the weapon button without this extra handler; what the
  // button already does is not changed.
  if (auto* swap = gunObject.Get<WeaponSwapMotion>()) {
    engine::Ref<WeaponSwapMotion> swapRef = *swap;
    weapon->onClick.Add([swapRef] {
      if (WeaponSwapMotion* s = swapRef.get()) engine::SafeCall(*s, "Swap", [s] { s->Swap(); });
    });
  }

  auto& cue = root.Add<DamageDirectionCue>();
  cue.robot = &robot.robot->transform();
  // On the layer of the level's own pieces, under the dialogs; each chevron rides its edge.
  SceneObject& edges = UiKit::Stretched("DamageDirection", levelLayer ? *levelLayer : root);
  // The two lists run in step, clockwise from the top, and their index is also the slot in
  // cue.arrows: 0 is top, 1 right, 2 bottom, 3 left. Reordering one list alone would put the wrong
  // picture under a name.
  const char* icons[] = {"damage_up", "damage_right", "damage_down", "damage_left"};
  const char* names[] = {"DamageTop", "DamageRight", "DamageBottom", "DamageLeft"};
  for (int i = 0; i < 4; ++i)
    cue.arrows[static_cast<std::size_t>(i)] =
        Mark(edges, icons[i], names[i], 84.f, {1.f, 0.16f, 0.1f, 1.f}).gameObject();
  for (auto& arrow : cue.arrows)
    if (SceneObject* a = arrow.get()) a->Add<engine::DrawnOver>().passing = true;
}

}  // namespace game
