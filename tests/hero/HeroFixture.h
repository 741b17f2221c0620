/*
 * Builds the scene the hero tests share and keeps raw pointers to its parts, so that tests can
 * change fields and read results directly. SetUp switches to scripted input and loads the animator
 * controllers; a test then calls Build, which creates the objects and connects their components
 * using those controllers. The gun and the launcher come last, because they are children of the
 * robot and the gun also needs the camera's shake component. FixedSteps then advances the engine
 * by physics steps instead of frames.
 */
#pragma once
// A small world for the hero robot: flat ground, one wall, the robot (capsule, rigid body,
// animator with the content controllers, controller, vitals, camera rig, minigun, launcher), the
// camera, a rocket distraction point and a few enemies. Input is scripted.
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "hero/HeroCamera.h"
#include "hero/HeroControllerExtension.h"
#include "hero/HeroCtrl.h"
#include "hero/HomingMissile_Launcher.h"
#include "hero/LauncherMechanics_Handler.h"
#include "hero/MiniGun_FireScript_Handler.h"
#include "hero/ShakeCamera.h"
#include "hero/ShellRemover_Handler.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/enemykit/CharacterDamage.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace herotest {

// The wall stands across the world's X axis, its face towards the robot's start at z = -2.75.
inline constexpr float kWallFaceZ = -2.75f;

class HeroFixture : public testsupport::EngineTest {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so Build never runs with a
  // controller that did not load.
  void SetUp() override {
    EngineTest::SetUp();
    input = &engine::Input::UseScripted();
    const auto set =
        engine::AnimatorControllerLoader::Load(SKYGUARD_CONTENT_DIR "/anim/robot_controllers.json");
    ASSERT_TRUE(set.ok()) << set.error;
    baseC = set.Get("baseC");
    fly = set.Get("fly");
    baseCWithPersonInHand = set.Get("baseCWithPersonInHand");
    flyWithPersonInHand = set.Get("flyWithPersonInHand");
    climb = set.Get("climb");
    swim = set.Get("swim");
    // Get looks controllers up by name; checking all six here reports an absent one at once,
    // before it can turn up as a null pointer inside some test.
    ASSERT_TRUE(baseC && fly && baseCWithPersonInHand && flyWithPersonInHand && climb && swim);
  }

  // The position is the middle of the box, not its base: the ground is 1 thick and centred at y =
  // -0.5, which puts its top at y = 0.
  static engine::SceneObject& Box(const std::string& name, glm::vec3 centre, glm::vec3 size,
                                  int layer = 0) {
    auto& o = engine::Scene::Create(name);
    o.transform().SetPosition(centre);
    o.SetLayer(layer);
    o.Add<engine::BoxCollider>().SetSize(size);
    return o;
  }

  // The given point is the object's origin, and the capsule's centre sits 1 above it. There is no
  // rigid body, so physics does not move the enemy.
  static engine::SceneObject& Enemy(const std::string& name, glm::vec3 at) {
    auto& e = engine::Scene::Create(name);
    e.SetTag("Enemy");
    e.transform().SetPosition(at);
    auto& capsule = e.Add<engine::CapsuleCollider>();
    capsule.SetCenter(glm::vec3(0.f, 1.f, 0.f));
    e.Add<engine::CharacterDamage>();
    return e;
  }

  // Builds everything; the robot stands at `start` facing `yaw` degrees.
  void Build(glm::vec3 start = glm::vec3(0.f), float yaw = 0.f) {
    // One scope covers the whole build, including the gun and the launcher, because components are
    // added first and their fields are filled in afterwards.
    engine::Scene::BuildScope scope;
    ground = &Box("Ground", glm::vec3(0.f, -0.5f, 0.f), glm::vec3(200.f, 1.f, 200.f));
    // The centre is set back by half the thickness of 0.5, to z = -3, so the near face lies
    // exactly at kWallFaceZ and the far one at -3.25.
    wall = &Box("Wall", glm::vec3(0.f, 5.f, kWallFaceZ - 0.25f), glm::vec3(20.f, 10.f, 0.5f));

    camera = &engine::Scene::Create("Main Camera");
    camera->SetTag("MainCamera");
    // The offset is in world axes and is not turned by yaw. From the default start the camera is
    // at z = -5, beyond the wall's far face, so the wall blocks its view of the robot from the
    // beginning.
    camera->transform().SetPosition(start + glm::vec3(0.f, 2.f, -5.f));
    camera->transform().SetEulerAngles(glm::vec3(5.f, yaw, 0.f));
    shake = &camera->Add<game::ShakeCamera>();

    distraction = &engine::Scene::Create("RocketDistraction");
    distraction->SetTag("RocketDistraction");
    distraction->transform().SetPosition(glm::vec3(0.f, 20.f, 100.f));

    robot = &engine::Scene::Create("Robot");
    robot->SetTag("Player");
    robot->SetLayer(8);
    robot->transform().SetPosition(start);
    robot->transform().SetEulerAngles(glm::vec3(0.f, yaw, 0.f));
    auto& rootBone = engine::Scene::Create("RootBone", robot);
    rootBone.transform().SetLocalPosition(glm::vec3(0.f, 1.f, 0.f));
    auto& head = engine::Scene::Create("head", robot);
    head.transform().SetLocalPosition(glm::vec3(0.f, 1.8f, 0.f));
    capsule = &robot->Add<engine::CapsuleCollider>();
    capsule->SetCenter(glm::vec3(0.f, 1.f, 0.f));
    capsule->SetRadius(0.5f);
    capsule->SetHeight(2.f);
    body = &robot->Add<engine::Rigidbody>();
    animator = &robot->Add<engine::Animator>();
    animator->SetController(baseC);
    ctrl = &robot->Add<game::HeroCtrl>();
    ctrl->rootBone = &rootBone.transform();
    ctrl->animCtrl.baseC = baseC;
    ctrl->animCtrl.fly = fly;
    ctrl->animCtrl.baseCWithPersonInHand = baseCWithPersonInHand;
    ctrl->animCtrl.flyWithPersonInHand = flyWithPersonInHand;
    ctrl->animCtrl.climb = climb;
    ctrl->animCtrl.swim = swim;
    // Every layer except 8, which is the robot's own, so its capsule is not taken for ground or
    // for a wall to run on.
    ctrl->groundLayers = ~engine::Physics::LayerBit(8);
    ctrl->wallRunLayers = ~engine::Physics::LayerBit(8);
    ext = &robot->Add<game::HeroControllerExtension>();
    flyParticle = &engine::Scene::Create("FlyParticles", robot);
    flyParticle->SetActive(false);
    ext->flyParticles.emplace_back(flyParticle);
    heroCam = &robot->Add<game::HeroCamera>();
    heroCam->cam = &camera->transform();
    // Equal limits fix the pitch at 5, the same angle the camera was given above. Tests that need
    // to look up or down widen them after Build.
    heroCam->minAngleY = 5;
    heroCam->maxAngleY = 5;

    BuildMiniGun();
    BuildLauncher();
    ext->miniGun = miniGun;
    ext->rocketLauncher = launcher;
  }

  // Needs robot and shake to be set, so it can only run from Build after both exist.
  void BuildMiniGun() {
    miniGun = &engine::Scene::Create("MiniGun", robot);
    miniGun->transform().SetLocalPosition(glm::vec3(0.6f, 1.5f, 0.f));
    // The first child is the far end of the aim line.
    auto& aimEnd = engine::Scene::Create("AimEnd", miniGun);
    aimEnd.transform().SetLocalPosition(glm::vec3(0.f, 0.f, 40.f));
    auto& barrel = engine::Scene::Create("Barrel", miniGun);
    barrel.Add<engine::Animation>().AddClip("spin", 0.2f, true);
    auto& shellSpawn = engine::Scene::Create("ShellSpawn", miniGun);
    shellSpawn.transform().SetLocalPosition(glm::vec3(0.3f, 0.f, 0.f));
    gun = &miniGun->Add<game::MiniGun_FireScript_Handler>();
    gun->startPosition = &miniGun->transform();
    gun->gun_object = &barrel;
    gun->emptyShellSpawn_location = &shellSpawn;
    // A prefab is a name with a function that equips a new object, so each shell gets its own
    // collider, body and remover. Shells have gravity switched off and a layer of their own, 10.
    gun->emptyshells = engine::Prefab{"Shell", [](engine::SceneObject& shell) {
                                        shell.SetLayer(10);
                                        shell.Add<engine::BoxCollider>().SetSize(glm::vec3(0.05f));
                                        shell.Add<engine::Rigidbody>().SetUseGravity(false);
                                        shell.Add<game::ShellRemover_Handler>();
                                      }};
    // Iterates over the addresses of the four members so that each one receives its own object.
    // The markers start inactive, so a test that finds one active knows it was switched on later.
    for (auto* marker : {&scanner, &targetLocked, &greenCrossHair, &redCrossHair}) {
      *marker = &engine::Scene::Create("Marker");
      (*marker)->SetActive(false);
    }
    gun->scanner = scanner;
    gun->targetLocked = targetLocked;
    gun->greenCrossHair = greenCrossHair;
    gun->redCrossHair = redCrossHair;
    gun->cam = shake;
  }

  // With the robot at the origin and no yaw, the launcher is at (-0.5, 1.75, 0) and rockets appear
  // at (-0.5, 2.05, 0.5), above and in front of it.
  void BuildLauncher() {
    launcher = &engine::Scene::Create("Launcher", robot);
    launcher->SetTag("Launcher");
    launcher->transform().SetLocalPosition(glm::vec3(-0.5f, 1.75f, 0.f));  // exact in floats
    auto& spawn = engine::Scene::Create("RocketSpawn", launcher);
    spawn.transform().SetLocalPosition(glm::vec3(0.f, 0.3f, 0.5f));
    rockets = &launcher->Add<game::LauncherMechanics_Handler>();
    rockets->rocketSpawn_Point = &spawn;
    rockets->rocket = RocketPrefab();
  }

  // The body is kinematic, so forces and gravity do not move the rocket; its motion has to be set
  // by code. The explosion prefab adds no components, leaving just a named object that a test can
  // look for.
  static engine::Prefab RocketPrefab() {
    return engine::Prefab{
        "Rocket", [](engine::SceneObject& r) {
          r.SetTag("Rocket");
          r.SetLayer(11);
          r.Add<engine::SphereCollider>().SetRadius(0.2f);
          auto& rb = r.Add<engine::Rigidbody>();
          rb.SetIsKinematic(true);
          rb.SetUseGravity(false);
          auto& missile = r.Add<game::HomingMissile_Launcher>();
          missile.explosion = engine::Prefab{"Explosion", [](engine::SceneObject&) {}};
        }};
  }

  // The small margin keeps rounding from causing an extra step. For example, with a step of 0.02
  // and n = 3 the loop ends once 0.059999 has passed, which is at the third step even if the sum
  // falls slightly short of 0.06. With n = 0 it does not run at all.
  void FixedSteps(int n) {
    // One frame at the headless frame time runs one or no fixed step; run until n more ran.
    const double until = engine::Time::fixedTime() + n * engine::Time::fixedDeltaTime() - 1e-6;
    while (engine::Time::fixedTime() < until) engine().Step();
  }

  engine::ScriptedInput* input = nullptr;
  std::shared_ptr<const engine::AnimatorController> baseC, fly, baseCWithPersonInHand,
      flyWithPersonInHand, climb, swim;
  // These stay null until Build has run. They do not own anything: once a test destroys an object,
  // its pointer here must not be used again.
  engine::SceneObject* ground = nullptr;
  engine::SceneObject* wall = nullptr;
  engine::SceneObject* camera = nullptr;
  engine::SceneObject* distraction = nullptr;
  engine::SceneObject* robot = nullptr;
  engine::SceneObject* flyParticle = nullptr;
  engine::SceneObject* miniGun = nullptr;
  engine::SceneObject* launcher = nullptr;
  engine::SceneObject* scanner = nullptr;
  engine::SceneObject* targetLocked = nullptr;
  engine::SceneObject* greenCrossHair = nullptr;
  engine::SceneObject* redCrossHair = nullptr;
  engine::CapsuleCollider* capsule = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::Animator* animator = nullptr;
  game::HeroCtrl* ctrl = nullptr;
  game::HeroControllerExtension* ext = nullptr;
  game::HeroCamera* heroCam = nullptr;
  game::MiniGun_FireScript_Handler* gun = nullptr;
  game::LauncherMechanics_Handler* rockets = nullptr;
  game::ShakeCamera* shake = nullptr;
};

}  // namespace herotest
