/*
 * Gives the hub tests a fixture that assembles a level switched off, starts it on request and
 * exposes its pieces for inspection. SetUp installs the scripted input, the recording SDK and the
 * observers that log time scales and scene loads; Build creates the objects from a LevelSetup, and
 * Open activates them. StartPlay or PlayFromSetup then moves an opened level on to play. The
 * builder helpers hand results to one another through the raw pointer members, so they depend on
 * running in Build's order, and the scene pointers are null until Build has run.
 */
#pragma once
// One level of the gameplay scene, as small as the hub's tests need: ground, the level handler
// with its configurations, the real HUD, the hero robot (controller, vitals, camera rig, minigun,
// launcher), its follow camera, the fighter and its camera, the wreck, the dust, the rescue
// markers and persons, a sound manager and the ad manager over the recording SDK. Objects are
// switched on in the order the screen router uses: level handler, HUD, hub, then either the
// robot and its camera or, on a fighting level, the fighter and its camera.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "audio/SoundManager.h"
#include "audio/SoundManagerBuilder.h"
#include "hero/HeroCamera.h"
#include "hero/HeroControllerExtension.h"
#include "hero/HeroCtrl.h"
#include "hero/HomingMissile_Launcher.h"
#include "hero/LauncherMechanics_Handler.h"
#include "hero/MiniGun_FireScript_Handler.h"
#include "hero/ShakeCamera.h"
#include "hud/GpUiManager.h"
#include "hud/HudBuilder.h"
#include "hud/ObjectiveDialogueHandler.h"
#include "level/DropPerson.h"
#include "level/EnemyDied.h"
#include "level/FinalSpotHandler.h"
#include "level/GamePlayManager.h"
#include "level/LevelHandler.h"
#include "level/PersonSwitchingHandler.h"
#include "level/PickUpHandler.h"
#include "missions/HiestHandler.h"
#include "missions/RobotBattleHandler.h"
#include "missions/TriosLevelHandler.h"
#include "platform/ads/RecordingAdSdk.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/enemykit/CharacterDamage.h"
#include "platform/enemykit/NPCAttack.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/melee/EnemyFighter.h"
#include "platform/melee/MeleeFighter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GameConstants.h"
#include "support/GameFixture.h"

namespace hubtest {

using engine::Scene;
using engine::SceneObject;
using game::GameConstants;
using game::GamePlayManager;
using game::GpUiManager;

// Mission scripts are shells until their missions are built; these answer the calls the hub
// makes by name and count them.
template <class Script>
class CountingScript : public Script {
 public:
  // Public so that a test can read them directly. They belong to the instance, so two scripts of
  // the same type, such as policeHeist and museumHeist, count separately.
  int showPickingPosition = 0, manageEnemies = 0, showCriminals = 0;
  // Replaces the script's own Awake without calling it, so just these three names are registered
  // here. The explicit this-> is required because Expose comes from a base that depends on the
  // template parameter, where an unqualified name would not be looked up.
  void Awake() override {
    this->Expose("ShowPickingPosition", &CountingScript::ShowPickingPosition);
    this->Expose("ManageEnemies", &CountingScript::ManageEnemies);
    this->Expose("ShowCriminals", &CountingScript::ShowCriminals);
  }
  void ShowPickingPosition() { ++showPickingPosition; }
  void ManageEnemies() { ++manageEnemies; }
  void ShowCriminals() { ++showCriminals; }
};
using Heist = CountingScript<game::HiestHandler>;
using Trios = CountingScript<game::TriosLevelHandler>;
using Battle = CountingScript<game::RobotBattleHandler>;

// Describes the kind of level to build. BuildLevels copies the values into the level's
// configuration, and Build passes the fighting flag to BuildFighter as well. It must stay a plain
// aggregate, because the factories below fill it by position.
struct LevelSetup {
  bool shooting = false, rescue = false, dual = false, fighting = false;
  int criminals = 0;  // kill target
  int enemies = 0;    // live enemies of a fighting level
};

// The values follow the member order: four kind flags, then criminals, then enemies. Shooting(3)
// therefore gives shooting = true, criminals = 3 and enemies = 0, while Fighting(2) puts its
// number in the last place, giving criminals = 0 and enemies = 2. A new member in the middle of
// LevelSetup would shift these lists.
inline LevelSetup Shooting(int target) { return {true, false, false, false, target, 0}; }
inline LevelSetup Rescue() { return {false, true, false, false, 0, 0}; }
inline LevelSetup Dual(int target) { return {false, false, true, false, target, 0}; }
inline LevelSetup Fighting(int enemies) { return {false, false, false, true, 0, enemies}; }

class HubTest : public testsupport::GameTest {
 protected:
  // Number of skins BuildHub gives the hub. They are named Skin0 to Skin4, so robotIndex values 0
  // to 4 have a matching texture.
  static constexpr int kRobots = 5;

  // Prepares what does not depend on the level; the level itself waits for Build, because its
  // number and kind differ from test to test. The base fixture is set up first, and the additions
  // here go on top of it.
  void SetUp() override {
    GameTest::SetUp();
    input = &engine::Input::UseScripted();
    sdk = std::make_shared<engine::RecordingAdSdk>();
    // Set before the AdManager is added on the next line, so the manager has the recording SDK
    // from the start. The test keeps its own shared pointer and can read the recorded calls.
    game::AdManager::SetSdk(sdk);
    Scene::Create(game::AdManager::kObjectName).Add<game::AdManager>();
    sound = &game::SoundManagerBuilder::Build(Scene::Create("SoundManager"));
    // Both observers capture this and append to the fixture's vectors, so a test can check the
    // order of changes as well as the last value. The capture is also why TearDown has to remove
    // them before the fixture goes away.
    engine::Time::SetTimeScaleObserver([this](float s) { timeScales.push_back(s); });
    engine::SceneManager::SetLoadObserver(
        [this](const std::string& name) { loadedScenes.push_back(name); });
    // Registers the scene the hub leaves to with an empty callback, so a test can follow the
    // departure in loadedScenes without building that scene's content.
    engine::SceneManager::Register(GamePlayManager::kLeaveScene, [] {});
  }
  // Removes the observers before the base teardown, so that nothing done there is logged and no
  // callback is left pointing at a destroyed fixture.
  void TearDown() override {
    engine::Time::SetTimeScaleObserver(nullptr);
    engine::SceneManager::SetLoadObserver(nullptr);
    GameTest::TearDown();
  }

  // Builds level `level` of kind `setup`, everything inactive, wired as the scene builder wires
  // it. Call Open() to start the level.
  void Build(int level, const LevelSetup& setup, int robotIndex = 0) {
    // The level and robot choices are global state, so they are written before any object is
    // created and replaced on each call to Build.
    GameConstants::currentLevel = level;
    GameConstants::currentRobot = robotIndex;
    // Lives until the end of Build, so it covers the work of all the helpers called below.
    Scene::BuildScope scope;
    SceneObject& ground = Scene::Create("Ground");
    ground.transform().SetPosition(glm::vec3(0.f, -0.5f, 0.f));
    // The box is 1 unit high and centred at y = -0.5, so its top face lies exactly at y = 0, the
    // height at which the start point, the pick point and the markers are placed.
    ground.Add<engine::BoxCollider>().SetSize(glm::vec3(400.f, 1.f, 400.f));
    // The order matters. BuildLevels sets config, which BuildCarry dereferences; BuildHud sets
    // hud, which BuildRobot fills in; BuildRobot sets robot, the parent of the carried persons in
    // BuildCarry; BuildHub comes last because it links what the others made.
    BuildLevels(level, setup);
    BuildHud();
    BuildRobot();
    BuildFighter(setup.fighting);
    BuildCarry(level);
    BuildHub();
  }

  // Switches the objects on in the screen router's order.
  void Open() {
    // Needs a finished Build, since the object pointers and config are dereferenced unchecked. The
    // hub comes after the level handler and the HUD, so both are already active when it is
    // switched on.
    levelHandlerObject->SetActive(true);
    hudObject->SetActive(true);
    hubObject->SetActive(true);
    // Reads the configuration rather than the LevelSetup, so the choice follows what the level
    // itself says. One pair is switched on and the other stays off; in both branches the camera
    // goes before its character.
    if (config->isFightingLevel) {
      fighterCam->SetActive(true);
      fighter->SetActive(true);
    } else {
      robotCam->SetActive(true);
      robot->SetActive(true);
    }
  }

  void BuildAndOpen(int level, const LevelSetup& setup, int robotIndex = 0) {
    Build(level, setup, robotIndex);
    Open();
  }

  // The objective is shown and its OK pressed: the controls are up and the timer runs.
  void StartPlay() {
    // Needs an opened level. The dialogue is shown first, then the event is raised directly with
    // the HUD's own dialogue as its argument, which stands for the press on OK without going
    // through a button click.
    hud->ShowObjectiveDialogue("objective");
    game::ObjectiveDialogueHandler::ShowControls.Raise(hud->objectiveDialogue.get());
  }

  // Runs until the level setup has placed the hero (11 s) and starts play.
  void PlayFromSetup() {
    // The extra 0.1 s carries the run past the 11 s mark, so the result does not hang on whether
    // the frame that lands on 11 s already counts.
    engine().RunFor(11.1f);
    StartPlay();
  }

  // An enemy of the kit set up for the animated death (one body at most), so its death counts.
  static SceneObject& Enemy(const std::string& name, glm::vec3 at = glm::vec3(0.f, 0.f, -50.f)) {
    // Can be called before or after Build, as it uses no fixture member. The default position is
    // 50 units from the origin along negative z, away from the start point at (10, 0, 20); pass
    // another position when distance matters to the test.
    SceneObject& e = Scene::Create(name);
    e.SetTag("Enemy");
    e.transform().SetPosition(at);
    e.Add<engine::CapsuleCollider>().SetCenter(glm::vec3(0.f, 1.f, 0.f));
    e.Add<engine::CharacterDamage>();
    return e;
  }
  static void Kill(SceneObject& enemy) {
    // One hit of 1000, meant to be far more than the enemy's health, so a single call is enough.
    // The object must carry CharacterDamage, as those made by Enemy do, because the component is
    // used without a check.
    enemy.Get<engine::CharacterDamage>()->ApplyDamage(1000.f, glm::vec3(0.f), glm::vec3(0.f),
                                                      nullptr, true, false);
  }

  static std::shared_ptr<engine::Texture> Skin(const std::string& name) {
    // The name is what matters: SkinName reads it back to tell which texture the material shows.
    // The 2 by 2 bitmap is just the smallest practical content.
    return engine::Texture::Create(name, engine::Bitmap(2, 2));
  }
  std::string SkinName() const {
    // Tells the skins apart by texture name: Skin0 to Skin4 for the robots, Wreck for the death
    // texture. The material is built without a texture, so the (none) case covers the time before
    // one is assigned and avoids dereferencing a null pointer.
    return robotMaterial->mainTexture ? robotMaterial->mainTexture->name() : "(none)";
  }
  std::string EnemyBar() const { return hud->criminalCount->text; }
  // Reads the object's own switch, not that of its parents. The flares, for instance, are built
  // switched on beneath a wreck that is off.
  static bool Active(const engine::Ref<engine::SceneObject>& o) { return o->activeSelf(); }
  static bool Playing(const engine::Ref<engine::AudioSource>& s) { return s->isPlaying(); }
  static bool MeshShown(SceneObject& marker) {
    // Relies on the order in Marker: the ring is created first and is child 0, the mesh second and
    // is child 1. A child inserted before the mesh there would make this look at the wrong object.
    return marker.child(1)->Get<engine::MeshRenderer>()->enabled();
  }

  // --- Objects (public, so that test tables can name them).
 public:
  // Set in SetUp, so a test can use it even before Build. The pointers in this section refer to
  // objects that the engine or the scene holds; the fixture does not delete them.
  engine::ScriptedInput* input = nullptr;
  std::shared_ptr<engine::RecordingAdSdk> sdk;
  game::SoundManager* sound = nullptr;
  // Time scales in the order they were reported. Calls made during setup are included, so a test
  // interested in a later step should compare from that point or clear the vector first.
  std::vector<float> timeScales;
  std::vector<std::string> loadedScenes;

  SceneObject* levelHandlerObject = nullptr;
  game::LevelHandler* levelHandler = nullptr;
  game::LevelModel* config = nullptr;
  // Points to the same object as config, so a change through one name is visible through the
  // other.
  game::LevelModel* fightingCount = nullptr;  // the configuration keeps the fighting count
  SceneObject* startPoint = nullptr;
  SceneObject* pickPoint = nullptr;

  SceneObject* hudObject = nullptr;
  GpUiManager* hud = nullptr;

  SceneObject* robot = nullptr;
  SceneObject* robotCam = nullptr;
  game::HeroCtrl* ctrl = nullptr;
  game::HeroControllerExtension* ext = nullptr;
  game::HeroCamera* heroCam = nullptr;
  game::ShakeCamera* shake = nullptr;
  game::MiniGun_FireScript_Handler* gun = nullptr;
  game::LauncherMechanics_Handler* launcher = nullptr;
  SceneObject* miniGun = nullptr;
  SceneObject* rocketLauncher = nullptr;
  // Kept by the fixture so that a test can compare the animator's current controller with them.
  // They come from the content file, not from code, and are filled in BuildRobot.
  std::shared_ptr<const engine::AnimatorController> baseC, flyC, baseCWithPerson, flyWithPerson;

  SceneObject* fighter = nullptr;
  SceneObject* fighterCam = nullptr;

  SceneObject* wreck = nullptr;
  SceneObject* flares = nullptr;
  SceneObject* dust = nullptr;
  std::shared_ptr<engine::Material> robotMaterial;

  SceneObject* pickUpMarker = nullptr;
  SceneObject* finalSpot = nullptr;
  SceneObject* mapPoint = nullptr;
  SceneObject* dropMarker = nullptr;
  SceneObject* dropMapPoint = nullptr;
  SceneObject* lyingPerson = nullptr;
  SceneObject* personInHand = nullptr;
  game::PersonSwitchingHandler* persons = nullptr;

  SceneObject* hubObject = nullptr;
  GamePlayManager* hub = nullptr;
  Heist* policeHeist = nullptr;
  Heist* museumHeist = nullptr;
  Trios* criminalOnLoose = nullptr;
  Trios* warDogs = nullptr;
  Trios* killingSpree = nullptr;
  Battle* robotBattle = nullptr;
  Battle* prisonEscape = nullptr;
  Battle* gangChaos = nullptr;
  Battle* scientificExperiment = nullptr;

 protected:
  // Creates the object and switches it off at once, so components added by the caller join an
  // object that is already inactive. With no parent given, it becomes a root object.
  static SceneObject& Inactive(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject& o = Scene::Create(name, parent);
    o.SetActive(false);
    return o;
  }

  // Builds a pick-up or drop spot: a 3 unit trigger box, which reports overlaps instead of
  // blocking the hero, with a ring and a mesh below it. The children must keep this order for
  // MeshShown.
  static SceneObject& Marker(const std::string& name, glm::vec3 at, SceneObject* parent) {
    SceneObject& m = Scene::Create(name, parent);
    m.transform().SetPosition(at);
    auto& box = m.Add<engine::BoxCollider>();
    box.SetSize(glm::vec3(3.f));
    box.SetIsTrigger(true);
    Scene::Create(name + "Ring", &m);
    Scene::Create(name + "Mesh", &m).Add<engine::MeshRenderer>();
    return m;
  }

  void BuildLevels(int level, const LevelSetup& setup) {
    levelHandlerObject = &Inactive("LevelHandler");
    levelHandler = &levelHandlerObject->Add<game::LevelHandler>();
    // Creates configurations 0 to level, so that the child index under the level handler equals
    // the level number. Build(7, ...) makes eight children, Level0 to Level7. The level must not
    // be negative: the loop would not run and config would stay null.
    for (int i = 0; i <= level; ++i) {
      SceneObject& cfg = Inactive("Level" + std::to_string(i), levelHandlerObject);
      auto& model = cfg.Add<game::LevelModel>();
      // Lower levels are fillers with an untouched LevelModel; they exist to keep the numbering
      // right.
      if (i != level) continue;
      config = &model;
      fightingCount = &model;
      model.isShootingLevel = setup.shooting;
      model.isRescueLevel = setup.rescue;
      model.isDualLevel = setup.dual;
      model.isFightingLevel = setup.fighting;
      model.criminalCount = setup.criminals;
      model.enemiesCount = setup.enemies;
      model.objectiveText = "Level " + std::to_string(i);
      // The two points differ in position and in yaw, 90 and -45 degrees, and neither sits at the
      // origin, so a test can tell which one the hero was moved to and that he was moved at all.
      startPoint = &Scene::Create("StartPoint");
      startPoint->transform().SetPosition(glm::vec3(10.f, 0.f, 20.f));
      startPoint->transform().SetEulerAngles(glm::vec3(0.f, 90.f, 0.f));
      pickPoint = &Scene::Create("PickPoint");
      pickPoint->transform().SetPosition(glm::vec3(-30.f, 0.f, 40.f));
      pickPoint->transform().SetEulerAngles(glm::vec3(0.f, -45.f, 0.f));
      // The configuration refers to the transforms themselves, so moving startPoint or pickPoint
      // after Build changes what the level reads.
      model.startPosition = &startPoint->transform();
      model.pickingPosition = &pickPoint->transform();
    }
  }

  void BuildHud() {
    SceneObject& canvas = Scene::Create("Canvas");
    // The builder returns the HUD component; its object is switched off afterwards so that Open
    // decides when the HUD starts.
    hud = &game::HudBuilder::Build(canvas);
    hudObject = &hud->gameObject();
    hudObject->SetActive(false);
  }

  void BuildRobot() {
    const auto set =
        engine::AnimatorControllerLoader::Load(SKYGUARD_CONTENT_DIR "/anim/robot_controllers.json");
    // Records a failure with the loader's message and carries on, since ADD_FAILURE does not leave
    // the function. A broken content file is thus named in the output next to whatever fails later
    // because of it.
    if (!set.ok()) ADD_FAILURE() << set.error;
    baseC = set.Get("baseC");
    flyC = set.Get("fly");
    baseCWithPerson = set.Get("baseCWithPersonInHand");
    flyWithPerson = set.Get("flyWithPersonInHand");

    // The camera is made before the robot because the hero camera and the minigun both take a
    // pointer to it below. It is a separate root object, so Open can switch it independently of
    // the robot.
    robotCam = &Inactive("RobotCamera");
    robotCam->SetTag("MainCamera");
    shake = &robotCam->Add<game::ShakeCamera>();

    robot = &Inactive("Robot");
    robot->SetTag("Player");
    // Layer 8 is the hero's own layer here and must match the two masks below.
    robot->SetLayer(8);
    auto& rootBone = Scene::Create("RootBone", robot);
    rootBone.transform().SetLocalPosition(glm::vec3(0.f, 1.f, 0.f));
    auto& capsule = robot->Add<engine::CapsuleCollider>();
    // With height 2 and centre y = 1 the capsule runs from y = 0 to y = 2, so the robot's origin
    // is at its feet and it stands on the ground when placed at y = 0.
    capsule.SetCenter(glm::vec3(0.f, 1.f, 0.f));
    capsule.SetRadius(0.5f);
    capsule.SetHeight(2.f);
    robot->Add<engine::Rigidbody>();
    robot->Add<engine::Animator>().SetController(baseC);
    ctrl = &robot->Add<game::HeroCtrl>();
    ctrl->rootBone = &rootBone.transform();
    ctrl->animCtrl.baseC = baseC;
    ctrl->animCtrl.fly = flyC;
    ctrl->animCtrl.baseCWithPersonInHand = baseCWithPerson;
    ctrl->animCtrl.flyWithPersonInHand = flyWithPerson;
    // Every layer except 8. Without the exclusion the ground and wall checks could hit the hero's
    // own capsule. If the robot's layer changes, both masks have to change with it.
    ctrl->groundLayers = ~engine::Physics::LayerBit(8);
    ctrl->wallRunLayers = ~engine::Physics::LayerBit(8);
    ext = &robot->Add<game::HeroControllerExtension>();
    heroCam = &robot->Add<game::HeroCamera>();
    heroCam->cam = &robotCam->transform();

    miniGun = &Inactive("MiniGun", robot);
    // The minigun's first child, 40 units straight ahead in the gun's own space, so the aim turns
    // with the gun.
    Scene::Create("AimEnd", miniGun).transform().SetLocalPosition(glm::vec3(0.f, 0.f, 40.f));
    gun = &miniGun->Add<game::MiniGun_FireScript_Handler>();
    gun->startPosition = &miniGun->transform();
    gun->cam = shake;
    rocketLauncher = &Inactive("Launcher", robot);
    rocketLauncher->SetTag("Launcher");
    auto& spawn = Scene::Create("RocketSpawn", rocketLauncher);
    launcher = &rocketLauncher->Add<game::LauncherMechanics_Handler>();
    launcher->rocketSpawn_Point = &spawn;
    // The missile's own flight is the hero's business; a plain object is enough here.
    launcher->rocket = engine::Prefab{"Rocket", [](SceneObject& r) { r.SetTag("Rocket"); }};
    ext->miniGun = miniGun;
    ext->rocketLauncher = rocketLauncher;

    // The HUD's hero stand-ins: the shield pieces it moves on a pick-up.
    hud->player = robot;
    // Initial look: the shield, arm shield and robot shield are on, while the back shield,
    // particles and both guns are off. A test that checks the pick-up swap starts from this state.
    // All hang under the robot and so are hidden until it is active.
    SceneObject& shieldObject = Scene::Create("Shield", robot);
    hud->shield = &shieldObject;
    hud->arm_shield = &Scene::Create("ArmShield", robot);
    hud->back_shield = &Inactive("BackShield", robot);
    hud->Shield_particals = &Inactive("ShieldParticles", robot);
    hud->robot_shield = &Scene::Create("RobotShield", robot);
    hud->left_gun = &Inactive("LeftGun", robot);
    hud->right_gun = &Inactive("RightGun", robot);

    // A root object rather than a child of the robot, so it can be shown while the robot is
    // switched off.
    wreck = &Inactive("RobotDeathScene");
    flares = &Scene::Create("Flares", wreck);
    dust = &Inactive("DustParticles");
    robotMaterial = engine::Material::Create("RobotMaterial");
  }

  void BuildFighter(bool fighting) {
    // The name is taken from the constant in EnemyDied instead of being typed again, so the two
    // cannot drift apart.
    fighter = &Inactive(game::EnemyDied::kPlayerFighterName);
    fighter->Add<engine::MeleeFighter>();
    fighter->Add<game::EnemyDied>();
    // The robot carries the Player tag on every level, the fighter just on a fighting one. There
    // both have it, but Open leaves the robot off, so the fighter is the active one.
    if (fighting) fighter->SetTag("Player");
    fighterCam = &Inactive("FighterCamera");
  }

  void BuildCarry(int level) {
    // Markers, map icons and the lying person hang under the level's configuration, which is built
    // inactive, so they appear along with it.
    SceneObject& cfg = config->gameObject();
    // Same position as the pick point in BuildLevels, (-30, 0, 40), so a hero placed there stands
    // inside the marker's trigger box. Move both together.
    pickUpMarker = &Marker("PickUpMarker", glm::vec3(-30.f, 0.f, 40.f), &cfg);
    finalSpot = &Marker("FinalSpot", glm::vec3(60.f, 0.f, -60.f), &cfg);
    // Off by its own switch, so activating the configuration alone does not reveal it. The pick-up
    // handler receives it below.
    finalSpot->SetActive(false);
    finalSpot->Add<game::FinalSpotHandler>();
    mapPoint = &Scene::Create("PickUpMapIcon", &cfg);
    auto& pick = pickUpMarker->Add<game::PickUpHandler>();
    pick.finalSpot = finalSpot;
    pick.mapPoint = mapPoint;
    dropMarker = &Marker("DropMarker", glm::vec3(30.f, 0.f, 40.f), &cfg);
    dropMapPoint = &Scene::Create("DropMapIcon", &cfg);
    dropMarker->Add<game::DropPerson>().mapPoint = dropMapPoint;

    SceneObject& holder = Scene::Create("PersonSwitchingHandler");
    persons = &holder.Add<game::PersonSwitchingHandler>();
    lyingPerson = &Scene::Create("LyingPerson", &cfg);
    personInHand = &Inactive("PersonInHand", robot);
    // Level 14's carried person is also the one a gang script takes back.
    persons->level14PersonInHand = &Inactive("Level14PersonInHand", robot);
    // Level 7 fills the slots named level6, level 9 those named level9. On other levels both
    // persons still exist but stay unlinked, so a test must use 7 or 9 to have the switching
    // handler work on them.
    if (level == 7) {
      persons->level6LyingPerson = lyingPerson;
      persons->level6PersonInHand = personInHand;
    } else if (level == 9) {
      persons->level9LyingPerson = lyingPerson;
      persons->level9PersonInHand = personInHand;
    }
  }

  void BuildHub() {
    hubObject = &Inactive("GamePlayManager");
    hub = &hubObject->Add<GamePlayManager>();
    hub->myPlayer = robot;
    hub->punchingCharacter = fighter;
    hub->playerCam = robotCam;
    hub->thirdPersonCamera = fighterCam;
    hub->dustParticles = dust;
    hub->miniGunFireHandler = gun;
    hub->rocketLauncherHandler = launcher;
    hub->gpUiManager = hud;
    hub->personSwitchingHandler = persons;
    hub->levelHandler = levelHandler;
    // Pushed in index order, so entry i is the texture named Skin followed by i; for example,
    // entry 2 is Skin2.
    for (int i = 0; i < kRobots; ++i)
      hub->robotTextures.push_back(Skin("Skin" + std::to_string(i)));
    hub->robotMaterial = robotMaterial;
    hub->robotDeathTexture = Skin("Wreck");
    hub->robotDeathScene = wreck;
    hub->flareParticles = flares;

    // The scripts sit under an object of their own that is left active and is not touched by Open.
    // Each mission gets a separate instance, so a test can show that the intended script was
    // called and the others of its type still count zero.
    SceneObject& scripts = Scene::Create("MissionScripts");
    policeHeist = &Scene::Create("PoliceHeist", &scripts).Add<Heist>();
    museumHeist = &Scene::Create("MuseumHeist", &scripts).Add<Heist>();
    criminalOnLoose = &Scene::Create("CriminalOnLoose", &scripts).Add<Trios>();
    warDogs = &Scene::Create("WarDogs", &scripts).Add<Trios>();
    killingSpree = &Scene::Create("KillingSpree", &scripts).Add<Trios>();
    robotBattle = &Scene::Create("RobotBattle", &scripts).Add<Battle>();
    prisonEscape = &Scene::Create("PrisonEscape", &scripts).Add<Battle>();
    gangChaos = &Scene::Create("GangChaos", &scripts).Add<Battle>();
    scientificExperiment = &Scene::Create("ScientificExperiment", &scripts).Add<Battle>();
    hub->policeHiestHandler = policeHeist;
    hub->museumHiestHandler = museumHeist;
    hub->criminalOnLoose = criminalOnLoose;
    hub->warDogs = warDogs;
    hub->killingSpree = killingSpree;
    hub->robotBattleHandler = robotBattle;
    hub->prisonEscapeHandler = prisonEscape;
    hub->gangChaosHandler = gangChaos;
    hub->scientificExperimentHandler = scientificExperiment;
  }
};

}  // namespace hubtest
