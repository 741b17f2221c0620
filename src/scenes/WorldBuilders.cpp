#include "scenes/WorldBuilders.h"

#include <map>
#include <string>

#include "hero/AimSeeThrough.h"
#include "hero/HeroCamera.h"
#include "hero/HeroClearView.h"
#include "hero/HeroControllerExtension.h"
#include "hero/HeroCtrl.h"
#include "hero/HomingMissile_Launcher.h"
#include "hero/LauncherMechanics_Handler.h"
#include "hero/MiniGun_FireScript_Handler.h"
#include "hero/RocketDamage_AreaHandler.h"
#include "hero/ShakeCamera.h"
#include "hero/ShellRemover_Handler.h"
#include "hud/MapIcon.h"
#include "level/DeathBurst.h"
#include "missions/Pedestrian.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/audio/AudioListener.h"
#include "platform/enemykit/CharacterDamage.h"
#include "platform/enemykit/EnemyAI.h"
#include "platform/enemykit/NPCAttack.h"
#include "platform/model/ModelRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffects.h"
#include "platform/render/TextureGenerator.h"
#include "scenes/Content.h"
#include "scenes/GunFeel.h"
#include "scenes/ModelBuilders.h"
#include "scenes/WeaponLooks.h"
#include "state/GameConstants.h"

namespace game {

using engine::Scene;
using engine::SceneObject;

namespace {

// Radius of the trigger a rocket's blast leaves behind, larger than the one each enemy carries
// around itself.
constexpr float kExplosionBlastRadius = 2.f;
// Reaches a little beyond the enemy's body, so a missile meets it before the body.
constexpr float kEnemyBlastRadius = 1.2f;

// Returns one shared mesh per name, made on first use, so an edit to a returned mesh shows on
// everything that uses that name. A name outside the four tested ones gives a box and is cached
// under that name, so a misspelt "spere" shows up as a box and not as an error. The map has no
// lock, so calls must stay on one thread.
std::shared_ptr<engine::Mesh> MeshNamed(const std::string& name) {
  static std::map<std::string, std::shared_ptr<engine::Mesh>> meshes;
  auto it = meshes.find(name);
  if (it != meshes.end()) return it->second;
  std::shared_ptr<engine::Mesh> m;
  if (name == "sphere")
    m = engine::Mesh::Sphere();
  else if (name == "capsule")
    m = engine::Mesh::Capsule();
  else if (name == "cylinder")
    m = engine::Mesh::Cylinder();
  else if (name == "plane")
    m = engine::Mesh::Plane();
  else
    m = engine::Mesh::Box();
  return meshes.emplace(name, m).first->second;
}

// The colour is always opaque, since alpha is fixed at 1.
std::shared_ptr<engine::Material> Colour(const glm::vec3& c) {
  return engine::Material::Create("colour", glm::vec4(c, 1.f));
}

// Puts the mesh on a child object, so its offset and scale stay off the parent's colliders and
// other children. The child is named after the parent: "Shell" gets "ShellMesh".
void Visual(SceneObject& parent, const std::string& mesh, const glm::vec3& localPos,
            const glm::vec3& scale, std::shared_ptr<engine::Material> material) {
  SceneObject& v = Scene::Create(parent.name() + "Mesh", &parent);
  v.transform().SetLocalPosition(localPos);
  v.transform().SetLocalScale(scale);
  v.Add<engine::MeshRenderer>(MeshNamed(mesh), std::move(material));
}

}  // namespace

// Loads the controller file on the first call and keeps the result for the run. A failed load is
// only logged and the failed set is kept too, so later calls neither retry nor log again.
const engine::AnimatorControllerSet& RobotControllers() {
  static const engine::AnimatorControllerSet set = [] {
    auto s = engine::AnimatorControllerLoader::Load(
        (Content::Dir() / "anim" / "robot_controllers.json").string());
    if (!s.ok()) engine::Log::Error("robot controllers: " + s.error);
    return s;
  }();
  return set;
}

namespace {

engine::Prefab ShellPrefab() {
  return {"Shell", [](SceneObject& shell) {
            shell.SetLayer(kShellLayer);
            shell.Add<engine::BoxCollider>().SetSize(glm::vec3(0.05f, 0.05f, 0.12f));
            auto& rb = shell.Add<engine::Rigidbody>();
            rb.SetMass(0.05f);
            shell.Add<ShellRemover_Handler>();
            static auto brass = Colour({0.85f, 0.65f, 0.2f});
            // Drawn a little larger than the case it is, so a spent shell reads at play distance.
            Visual(shell, "cylinder", glm::vec3(0.f), glm::vec3(0.07f, 0.11f, 0.07f), brass);
          }};
}

// The blast is a trigger: it reports overlaps to the damage handler without pushing bodies.
// Everything belonging to it, looks included, hangs on this one object, so the delayed Destroy at
// the end clears it all away.
engine::Prefab ExplosionPrefab() {
  return {"Explosion", [](SceneObject& blast) {
            // Missiles that fly into the blast go up with it.
            blast.SetLayer(engine::Layers::kBlastVolume);
            auto& volume = blast.Add<engine::SphereCollider>();
            volume.SetRadius(kExplosionBlastRadius);
            volume.SetIsTrigger(true);
            blast.Add<RocketDamage_AreaHandler>();
            blast.Add<StreetAlarm>();  // the people around run from it
            engine::ParticleEffects::Add(blast, engine::ParticleEffects::Kind::Explosion);
            DressExplosion(blast);
            // The delay leaves the effects time to play; a longer effect needs a larger number
            // here, or it is cut off.
            Scene::Destroy(blast, 2.f);
          }};
}

// The rocket brings its blast along as a prefab, so the missile script can create it at the point
// of impact without knowing how it is built.
engine::Prefab RocketPrefab() {
  return {"Rocket", [](SceneObject& r) {
            r.SetTag("Rocket");
            r.SetLayer(kRocketLayer);
            r.Add<engine::SphereCollider>().SetRadius(0.2f);
            auto& rb = r.Add<engine::Rigidbody>();
            // A kinematic body without gravity is not moved by forces, so only code that sets its
            // position steers it.
            rb.SetIsKinematic(true);
            rb.SetUseGravity(false);
            auto& missile = r.Add<HomingMissile_Launcher>();
            missile.explosion = ExplosionPrefab();
            DressRocket(r);
          }};
}

// A small unlit sphere that starts hidden, for the gun to show when needed. Unlit keeps its colour
// the same in shadow and at night. The mesh is a child, so switching the marker itself shows or
// hides both.
SceneObject& Marker(const char* name, SceneObject* parent, const glm::vec3& color) {
  SceneObject& m = Scene::Create(name, parent);
  m.SetActive(false);
  auto mat = Colour(color);
  mat->unlit = true;
  Visual(m, "sphere", glm::vec3(0.f), glm::vec3(0.25f), mat);
  return m;
}

}  // namespace

RobotParts BuildRobot() {
  RobotParts p;
  const auto& controllers = RobotControllers();

  SceneObject& camera = Scene::Create("RobotCamera");
  camera.SetTag("MainCamera");
  camera.SetActive(false);
  camera.Add<engine::Camera>();
  camera.Add<engine::AudioListener>();  // blasts are heard from behind the robot
  p.shake = &camera.Add<ShakeCamera>();
  // Minigun fire (0.03) and landings (0.2) jolt the view: both the position and the aim.
  p.shake->shakePosition = true;
  p.shake->shakeRotation = true;
  p.camera = &camera;

  SceneObject& robot = Scene::Create("Robot");
  robot.SetTag("Player");
  robot.SetLayer(kPlayerLayer);
  robot.SetActive(false);
  p.robot = &robot;
  camera.Get<engine::Camera>()->focus = &robot.transform();
  // The body is a model of the kit: its joints are the robot's bones, "RootBone" leans in
  // flight and "head" anchors the first-person camera.
  engine::ModelRenderer* body = AttachModel(robot, RobotModelName(GameConstants::currentRobot));
  p.body = body;
  engine::Transform* rootBone = body ? body->Joint("RootBone") : nullptr;
  auto joint = [&](const char* name) -> SceneObject& {
    engine::Transform* t = body ? body->Joint(name) : nullptr;
    return t ? t->gameObject() : robot;
  };
  auto& capsule = robot.Add<engine::CapsuleCollider>();
  capsule.SetCenter(glm::vec3(0.f, 1.f, 0.f));
  capsule.SetRadius(0.5f);
  capsule.SetHeight(2.f);
  robot.Add<engine::Rigidbody>();
  auto& animator = robot.Add<engine::Animator>();
  animator.SetController(controllers.Get("baseC"));
  AnimateModel(robot, "robot_clips");
  p.ctrl = &robot.Add<HeroCtrl>();
  p.ctrl->rootBone = rootBone;
  p.ctrl->animCtrl.baseC = controllers.Get("baseC");
  p.ctrl->animCtrl.climb = controllers.Get("climb");
  p.ctrl->animCtrl.swim = controllers.Get("swim");
  p.ctrl->animCtrl.fly = controllers.Get("fly");
  p.ctrl->animCtrl.baseCWithPersonInHand = controllers.Get("baseCWithPersonInHand");
  p.ctrl->animCtrl.flyWithPersonInHand = controllers.Get("flyWithPersonInHand");
  const std::uint32_t notRobot =
      ~(engine::Physics::LayerBit(kPlayerLayer) | engine::Physics::LayerBit(kShellLayer) |
        engine::Physics::LayerBit(kRocketLayer));
  p.ctrl->groundLayers = notRobot;
  p.ctrl->wallRunLayers = notRobot;
  p.ext = &robot.Add<HeroControllerExtension>();
  auto& heroCam = robot.Add<HeroCamera>();
  heroCam.cam = &camera.transform();
  auto& clearView = robot.Add<HeroClearView>();
  clearView.heroCamera = heroCam;
  clearView.view = camera.Get<engine::Camera>();

  // The hub flashes the robot by putting the damaged skin on this material; the model glows
  // red while it is on.
  p.material = engine::Material::Create("robotMaterial", glm::vec4(1.f),
                                        engine::TextureGenerator::RobotSkin(0));
  p.warningSkin = engine::TextureGenerator::DamagedSkin();
  if (body) {
    body->skin = p.material;
    body->warningTexture = p.warningSkin;
  }

  // A flame under each nozzle of the jet pack, lit in flight.
  for (const char* nozzle : {"NozzleL", "NozzleR"}) {
    SceneObject& flame = Scene::Create("FlyParticles", &joint(nozzle));
    engine::ParticleEffects::Add(flame, engine::ParticleEffects::Kind::FlightFlame);
    flame.SetActive(false);
    p.ext->flyParticles.emplace_back(flame);
  }

  SceneObject& dust = Scene::Create("DustParticles", &robot);
  engine::ParticleEffects::Add(dust, engine::ParticleEffects::Kind::Dust);
  dust.SetActive(false);
  p.dust = &dust;

  // Minigun on the right shoulder; its first child is the far end of the aim line.
  SceneObject& miniGun = Scene::Create("MiniGun", &joint("GunMount"));
  SceneObject& aimEnd = Scene::Create("AimEnd", &miniGun);
  aimEnd.transform().SetLocalPosition(glm::vec3(0.f, 0.f, 40.f));
  SceneObject& barrel = Scene::Create("Barrel", &miniGun);
  barrel.Add<engine::Animation>().AddClip("spin", 0.2f, true);
  AttachModel(barrel, "minigun");
  AnimateModel(barrel, "weapon_clips");
  SceneObject& shellSpawn = Scene::Create("ShellSpawn", &miniGun);
  shellSpawn.transform().SetLocalPosition(glm::vec3(0.3f, 0.f, 0.f));
  // Shells leave through the port on the gun's right side, up and a little back, clear of
  // the tracers and of the camera's view of the target.
  shellSpawn.transform().SetLocalEulerAngles(glm::vec3(-35.f, 110.f, 0.f));
  p.gun = &miniGun.Add<MiniGun_FireScript_Handler>();
  p.gun->startPosition = &miniGun.transform();
  p.gun->gun_object = &barrel;
  p.gun->emptyShellSpawn_location = &shellSpawn;
  p.gun->emptyshells = ShellPrefab();
  p.gun->scanner = &Marker("Scanner", &miniGun, {0.2f, 0.8f, 1.f});
  p.gun->targetLocked = &Marker("TargetLocked", &miniGun, {1.f, 0.3f, 0.2f});
  p.gun->greenCrossHair = &Marker("GreenCrossHair", &miniGun, {0.2f, 1.f, 0.3f});
  p.gun->redCrossHair = &Marker("RedCrossHair", &miniGun, {1.f, 0.1f, 0.1f});
  p.gun->cam = p.shake;
  p.gun->aimCamera = &camera.transform();
  AddGunEffects(miniGun, *p.gun, glm::vec3(0.f, 0.f, 0.9f));
  AddGunFeel(miniGun, *p.gun, barrel);
  AddHitFlash(robot);

  // Rocket launcher on the left shoulder.
  SceneObject& launcher = Scene::Create("Launcher", &joint("LauncherMount"));
  launcher.SetTag("Launcher");
  AttachModel(launcher, "launcher");
  SceneObject& spawn = Scene::Create("RocketSpawn", &launcher);
  spawn.transform().SetLocalPosition(glm::vec3(0.f, 0.3f, 0.5f));
  p.launcher = &launcher.Add<LauncherMechanics_Handler>();
  p.launcher->rocketSpawn_Point = &spawn;
  p.launcher->rocket = RocketPrefab();
  p.ext->miniGun = &miniGun;
  p.ext->rocketLauncher = &launcher;
  // Added after the gun, so it works from the aim point of the same frame.
  auto& seeThrough = robot.Add<AimSeeThrough>();
  seeThrough.gun = p.gun;
  seeThrough.view = camera.Get<engine::Camera>();

  // Rockets with no target fly towards this point high above the city.
  SceneObject& distraction = Scene::Create("RocketDistraction");
  distraction.SetTag("RocketDistraction");
  distraction.transform().SetPosition(glm::vec3(0.f, 60.f, 300.f));
  return p;
}

engine::Prefab RocketBlastPrefab() { return ExplosionPrefab(); }

// Takes a world position, not one relative to the parent, unlike BuildMesh and BuildProp.
SceneObject& BuildEnemy(const std::string& name, const glm::vec3& at, SceneObject* parent) {
  SceneObject& e = Scene::Create(name, parent);
  e.transform().SetPosition(at);
  FillEnemy(e);
  return e;
}

void FillEnemy(SceneObject& e) {
  e.SetTag("Enemy");
  e.SetLayer(engine::Layers::kEnemy);
  auto& capsule = e.Add<engine::CapsuleCollider>();
  capsule.SetCenter(glm::vec3(0.f, 1.f, 0.f));
  capsule.SetRadius(0.4f);
  capsule.SetHeight(1.8f);
  // A dynamic body keeps enemies out of walls; they never tip over.
  auto& body = e.Add<engine::Rigidbody>();
  body.SetMass(70.f);
  body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  e.Add<MapIcon>();  // on the mini-map while it is an enemy
  e.Add<engine::CharacterDamage>();
  e.Add<engine::NPCAttack>();
  e.Add<engine::EnemyAI>();
  // A missile reaching the enemy blows up in this volume and deals its damage.
  SceneObject& blast = Scene::Create("BlastVolume", &e);
  blast.SetLayer(engine::Layers::kBlastVolume);
  blast.transform().SetLocalPosition(glm::vec3(0.f, 1.f, 0.f));
  auto& volume = blast.Add<engine::SphereCollider>();
  volume.SetRadius(kEnemyBlastRadius);
  volume.SetIsTrigger(true);
  blast.Add<RocketDamage_AreaHandler>().isEnemy = true;
  // Clothes vary along the street, so a row of enemies does not look cloned.
  DressGunman(e, static_cast<int>(std::hash<std::string>{}(e.name()) % 4));
  AddEnemyGunLooks(e);
  AddEnemyHitFlash(e);
  e.Add<DeathBurst>();  // falls, raises dust, goes in a puff of smoke
}

// The renderer sits on the object itself, so scale applies to it and to whatever is later put
// under it.
SceneObject& BuildMesh(const std::string& name, SceneObject* parent, const std::string& mesh,
                       const glm::vec3& localPos, const glm::vec3& scale, const glm::vec3& color) {
  SceneObject& o = Scene::Create(name, parent);
  o.transform().SetLocalPosition(localPos);
  o.transform().SetLocalScale(scale);
  o.Add<engine::MeshRenderer>(MeshNamed(mesh), Colour(color));
  return o;
}

// The returned object stays at the parent's origin with unit scale; position and size go to its
// mesh child. Moving the returned object therefore adds to localPos, and children put under it are
// not stretched.
SceneObject& BuildProp(const std::string& name, SceneObject* parent, const std::string& mesh,
                       const glm::vec3& localPos, const glm::vec3& scale, const glm::vec3& color) {
  SceneObject& o = Scene::Create(name, parent);
  Visual(o, mesh, localPos, scale, Colour(color));
  return o;
}

}  // namespace game
