/*
 * Builds the weapons' effects as child objects of a gun, rocket, blast, enemy or robot and hands
 * them to the scripts and events that play them. Small helpers make a painted mesh part or a
 * preset particle system, which the dressing functions then tune. Materials and meshes held in
 * function statics are made once and shared by later copies, so changing one at run time would
 * change them all. The crosshair wiring builds nothing and links existing HUD objects to the gun.
 */
#include "scenes/WeaponLooks.h"

#include <glm/gtc/quaternion.hpp>

#include "hero/BlastFlash.h"
#include "hero/BlastScorch.h"
#include "hero/BlastShake.h"
#include "hero/GunFireEffects.h"
#include "hero/HeroHitFlash.h"
#include "hero/MiniGun_FireScript_Handler.h"
#include "hero/ShockRing.h"
#include "hero/SmokeTrail.h"
#include "hud/AimReticle.h"
#include "hud/GpUiManager.h"
#include "hud/HudBuilder.h"
#include "platform/enemykit/NPCAttack.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffects.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"
#include "platform/render/TextureGenerator.h"
#include "platform/render/TrailRenderer.h"

namespace game {

using engine::ParticleEffects;
using engine::Scene;
using engine::SceneObject;
using Kind = engine::ParticleEffects::Kind;

namespace {

std::shared_ptr<engine::Material> Paint(const char* name, glm::vec4 colour, bool unlit = false) {
  auto m = engine::Material::Create(name, colour);
  m->unlit = unlit;
  // Blending follows from the alpha, so callers choose it by colour alone: 0.22 for the shield
  // blends, 1 for the rocket's body stays opaque.
  m->transparent = colour.a < 1.f;
  return m;
}

SceneObject& Part(const char* name, SceneObject& parent, const std::shared_ptr<engine::Mesh>& mesh,
                  const std::shared_ptr<engine::Material>& material, const glm::vec3& at,
                  const glm::vec3& scale, const glm::vec3& euler = glm::vec3(0.f)) {
  SceneObject& o = Scene::Create(name, &parent);
  o.transform().SetLocalPosition(at);
  o.transform().SetLocalEulerAngles(euler);
  o.transform().SetLocalScale(scale);
  o.Add<engine::MeshRenderer>(mesh, material);
  return o;
}

// Returns the system with its preset already applied, so values a caller sets afterwards override
// the preset.
engine::ParticleSystem& Effect(const char* name, SceneObject& parent, Kind kind,
                               const glm::vec3& at = glm::vec3(0.f)) {
  SceneObject& o = Scene::Create(name, &parent);
  o.transform().SetLocalPosition(at);
  return ParticleEffects::Add(o, kind);
}

}  // namespace

void AddGunEffects(SceneObject& miniGun, MiniGun_FireScript_Handler& gun,
                   const glm::vec3& muzzleLocal) {
  // The flash hangs from this child and follows the barrel end; tracers and impacts hang from the
  // gun itself.
  SceneObject& muzzle = Scene::Create("Muzzle", &miniGun);
  muzzle.transform().SetLocalPosition(muzzleLocal);
  auto& fx = miniGun.Add<GunFireEffects>();
  fx.gun = gun;
  fx.muzzle = &muzzle.transform();
  fx.muzzleFlash = Effect("MuzzleFlash", muzzle, Kind::MuzzleFlash);
  fx.tracers = Effect("Tracers", miniGun, Kind::Tracer);
  fx.impact = Effect("GunImpact", miniGun, Kind::Impact);
}

void DressRocket(SceneObject& rocket) {
  // The missile flies along its forward (+Z) axis: a white body with a red nose and dark fins.
  static const auto body = Paint("rocketBody", {0.92f, 0.92f, 0.9f, 1.f});
  static const auto nose = Paint("rocketNose", {0.85f, 0.15f, 0.1f, 1.f});
  static const auto fin = Paint("rocketFin", {0.2f, 0.22f, 0.25f, 1.f});
  static const auto glow = Paint("rocketGlow", {1.f, 0.75f, 0.35f, 1.f}, true);
  static const auto cylinder = engine::Mesh::Cylinder(12);
  static const auto sphere = engine::Mesh::Sphere(12, 8);
  static const auto box = engine::Mesh::Box();
  // The cylinder stands along its own Y axis, so the 90 degree turn about X lays it along the
  // flight axis; its length is therefore the Y scale.
  Part("RocketBody", rocket, cylinder, body, {0.f, 0.f, 0.f}, {0.2f, 0.45f, 0.2f},
       {90.f, 0.f, 0.f});
  Part("RocketNose", rocket, sphere, nose, {0.f, 0.f, 0.45f}, {0.2f, 0.2f, 0.32f});
  Part("RocketFinH", rocket, box, fin, {0.f, 0.f, -0.35f}, {0.55f, 0.04f, 0.22f});
  Part("RocketFinV", rocket, box, fin, {0.f, 0.f, -0.35f}, {0.04f, 0.55f, 0.22f});
  Part("RocketNozzle", rocket, sphere, glow, {0.f, 0.f, -0.47f}, {0.14f, 0.14f, 0.1f});
  SceneObject& exhaust = Scene::Create("RocketExhaust", &rocket);
  exhaust.transform().SetLocalPosition({0.f, 0.f, -0.5f});
  // A white-hot jet with a glow that lights what the rocket passes.
  auto& flame = ParticleEffects::Add(exhaust, Kind::FlightFlame);
  flame.emitDirection = {0.f, 0.f, -1.f};
  // At 120 a second and 0.2 s of life, about 24 flame particles exist at once; raising either
  // value raises that number for each rocket in flight.
  flame.emissionRate = 120.f;
  flame.startSize = 0.5f;
  flame.startLifetime = 0.2f;
  flame.startColor = {1.f, 0.95f, 0.75f, 1.f};
  flame.endColor = {1.f, 0.4f, 0.05f, 0.f};
  auto& glowLight = exhaust.Add<engine::PointLight>();
  glowLight.color = {1.f, 0.65f, 0.3f};
  glowLight.intensity = 2.2f;
  glowLight.range = 7.f;
  // The hot streak right behind the nozzle; the smoke is laid by SmokeTrail.
  auto& streak = exhaust.Add<engine::TrailRenderer>();
  streak.time = 0.25f;
  streak.startWidth = 0.3f;
  streak.endWidth = 0.05f;
  streak.startColor = {1.f, 0.9f, 0.6f, 0.95f};
  streak.endColor = {1.f, 0.45f, 0.1f, 0.f};
  streak.additive = true;
  auto& smoke = rocket.Add<SmokeTrail>();
  smoke.tail = {0.f, 0.f, -0.6f};
  // Looks the body up by the name given to the part above. If the two names drift apart,
  // smoke.body is left unset without any error.
  if (SceneObject* b = rocket.FindDescendant("RocketBody")) smoke.body = b->Get<engine::MeshRenderer>();
}

void DressExplosion(SceneObject& blast) {
  static const auto flash = Paint("blastFlash", {1.f, 0.85f, 0.5f, 0.55f}, true);
  static const auto sphere = engine::Mesh::Sphere(16, 10);
  static const auto plane = engine::Mesh::Plane(1);
  // A short white-hot ball at the centre, under the fireball's sprites.
  SceneObject& core = Part("BlastCore", blast, sphere, flash, glm::vec3(0.f), glm::vec3(2.6f));
  // The core goes on its own timer, well before the blast object, which its prefab removes after 2
  // s.
  Scene::Destroy(core, 0.12f);
  // The fire of the ball: bright, added light that burns out before the smoke rolls up.
  auto& fire = Effect("BlastFire", blast, Kind::Explosion);
  // The blast's prefab also puts an Explosion system on the blast itself. This one sits on its own
  // child, so the tuning here leaves that one as it is.
  fire.additive = true;
  fire.burstCount = 36;
  fire.emissionRate = 30.f;
  // The burst of 36 plus 30 a second for 0.15 s gives about 40 particles, the last of them gone by
  // roughly 0.15 + 0.5 = 0.65 s.
  fire.duration = 0.15f;
  fire.startLifetime = 0.5f;
  fire.startSize = 2.f;
  fire.endSizeFactor = 1.8f;
  fire.startColor = {1.f, 0.85f, 0.45f, 1.f};
  fire.endColor = {1.f, 0.3f, 0.05f, 0.f};
  Effect("BlastDebris", blast, Kind::Debris);
  Effect("BlastSmoke", blast, Kind::BlastSmoke);
  // Sparks in every direction, all at once when the blast appears.
  auto& sparks = Effect("BlastSparks", blast, Kind::Impact);
  sparks.loop = false;
  sparks.duration = 0.05f;
  sparks.burstCount = 40;
  sparks.emitDirection = {0.f, 1.f, 0.f};
  sparks.spread = 0.8f;
  sparks.startSpeed = 14.f;
  // The flash: the street around lights up orange for a moment.
  SceneObject& light = Scene::Create("BlastLight", &blast);
  light.transform().SetLocalPosition({0.f, 0.6f, 0.f});
  auto& point = light.Add<engine::PointLight>();
  point.color = {1.f, 0.7f, 0.35f};
  point.range = 16.f;
  light.Add<BlastFlash>().light = point;
  // The shock wave racing out flat from the centre; its own material, as it fades alone.
  auto ringPaint = engine::Material::Create("blastRing", {1.f, 0.9f, 0.7f, 0.85f},
                                            engine::TextureGenerator::SoftRing());
  ringPaint->unlit = true;
  ringPaint->transparent = true;
  // Starts almost closed, at a tenth of the plane's size, and 0.1 above the centre so it does not
  // coincide with a flat surface at that height.
  SceneObject& ring = Part("BlastRing", blast, plane, ringPaint, glm::vec3(0.f, 0.1f, 0.f),
                           glm::vec3(0.1f, 1.f, 0.1f));
  ring.Add<ShockRing>().ring = ring.Get<engine::MeshRenderer>();
  blast.Add<BlastScorch>();
  blast.Add<BlastShake>();
}

void AddEnemyGunLooks(SceneObject& enemy) {
  auto* attack = enemy.Get<engine::NPCAttack>();
  // The attack component has to be on the enemy before this call; otherwise the enemy gets no
  // flash and no tracers.
  if (!attack) return;
  engine::Ref<engine::ParticleSystem> flash = Effect("EnemyMuzzleFlash", enemy, Kind::MuzzleFlash);
  engine::Ref<engine::ParticleSystem> tracers = Effect("EnemyTracers", enemy, Kind::Tracer);
  tracers->startColor = {1.f, 0.45f, 0.35f, 1.f};
  tracers->endColor = {1.f, 0.3f, 0.2f, 0.9f};
  // The handler keeps Refs and checks them at each shot, as it may be called after an effect is
  // gone. The flash is moved and turned before it emits, so its particles start at the shot's
  // origin. Each call of this function adds another handler, so calling it twice for one enemy
  // would double the effects.
  attack->onFired.Add([flash, tracers](glm::vec3 from, glm::vec3 to) {
    if (auto* f = flash.get()) {
      f->transform().SetPosition(from);
      f->transform().LookAt(to);
      f->Emit(3);
    }
    if (auto* t = tracers.get()) t->EmitToward(from, to);
  });
}

void AddHitFlash(SceneObject& robot) {
  auto& flash = robot.Add<HeroHitFlash>();
  // 1.2 up from the robot's origin is a little above the middle of its collider, which is 2 high
  // and centred at 1.
  flash.sparks = Effect("HitSparks", robot, Kind::HitSparks, {0.f, 1.2f, 0.f});
}

SceneObject& BuildShieldBubble(SceneObject& parent, const glm::vec3& localCentre, float radius) {
  static const auto skin = Paint("shieldBubble", {0.35f, 0.75f, 1.f, 0.22f}, true);
  static const auto sphere = engine::Mesh::Sphere(32, 20);
  // The scale is a diameter, for a sphere mesh one unit across: radius 1.5 gives scale 3. A scale
  // on the parent multiplies it further.
  return Part("ShieldBubble", parent, sphere, skin, localCentre, glm::vec3(radius * 2.f));
}

void WireCrosshair(GpUiManager& hud, MiniGun_FireScript_Handler& gun) {
  using N = HudBuilder::Names;
  SceneObject& root = hud.gameObject();
  auto* reticle = root.Get<AimReticle>();
  SceneObject* green = root.FindDescendant(N::kGreenCrossHair);
  SceneObject* red = root.FindDescendant(N::kRedCrossHair);
  SceneObject* scanner = root.FindDescendant(N::kScanner);
  SceneObject* locked = root.FindDescendant(N::kTargetLocked);
  // Everything is looked up before anything is assigned, so a HUD lacking one mark leaves the gun
  // with the full set of markers it was built with, not a mix of both.
  if (!reticle || !green || !red || !scanner || !locked) {
    engine::Log::Error("GamePlay: the HUD has no crosshair; the gun keeps its own marks");
    return;
  }
  reticle->gun = gun;
  gun.greenCrossHair = green;
  gun.redCrossHair = red;
  gun.scanner = scanner;
  gun.targetLocked = locked;
}

}  // namespace game
