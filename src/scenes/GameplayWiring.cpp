/*
 * Joins the robot, the fighter, the HUD and the levels, which are already built when they arrive
 * here, to the gameplay hub. WireGameplay is the way in: it installs the enemy kit's hooks,
 * connects the HUD to both characters, gives each carrying level its markers and people, builds
 * the wreck, and then fills in the hub's references. The person swap handler is added before the
 * levels are walked, because every rescue level registers its people with it. Objects made for a
 * level are written back into its LevelObjects, so the caller can reach them afterwards.
 */
#include "audio/SoundManager.h"
#include "hero/AimSeeThrough.h"
#include "hero/HeroControllerExtension.h"
#include "hero/LauncherMechanics_Handler.h"
#include "hero/MiniGun_FireScript_Handler.h"
#include "hud/FighterHealthBar.h"
#include "hud/AimReticle.h"
#include "hud/GpUiManager.h"
#include "platform/ui/DrawnOver.h"
#include "hud/HudBuilder.h"
#include "hud/MapIcon.h"
#include "level/FinalSpotHandler.h"
#include "level/GamePlayManager.h"
#include "level/LevelHandler.h"
#include "level/LevelModel.h"
#include "level/PersonSwitchingHandler.h"
#include "level/PickUpHandler.h"
#include "platform/enemykit/NPCAttack.h"
#include "platform/joystick/Joystick.h"
#include "platform/melee/MeleeFighter.h"
#include "platform/model/ModelRenderer.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/render/ParticleEffects.h"
#include "platform/render/TextureGenerator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "scenes/GamePlaySceneParts.h"
#include "scenes/GunFeel.h"
#include "scenes/ModelBuilders.h"
#include "scenes/PersonPairs.h"
#include "scenes/WeaponLooks.h"
#include "state/GameConstants.h"

namespace game {

using engine::Scene;
using engine::SceneObject;

namespace {

// Sets both the trigger's radius and the horizontal scale of the disc on the ground, so a change
// here resizes the two together.
constexpr float kMarkerRadius = 3.f;
// Half of this, 40, is both the height of the beam's centre and its vertical scale, so a longer
// beam is also raised in proportion.
constexpr float kBeamHeight = 80.f;

// The enemy kit cannot see game code; these hooks let its shots meet the robot's shield, its
// vitals and the sound manager. They reach the game only through its static instances, so
// they stay valid across scene loads.
void InstallEnemyKitHooks() {
  // The answer depends on the shield flag alone: with the flag set the hook returns true even when
  // no HUD exists, and with it clear the HUD is not touched.
  engine::NPCAttack::shieldHook = [] {
    if (!GameConstants::shield_check) return false;
    if (GpUiManager* hud = GpUiManager::gpui_instance.get()) hud->shield_health_function();
    return true;
  };
  engine::NPCAttack::fireSoundHook = [] {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayEnemyFireSound();
  };
  // Looks for the component on the very object passed in; parents and children are not searched
  // here.
  engine::NPCAttack::heroVitalsHook = [](SceneObject& hit) {
    return hit.Get<HeroControllerExtension>() != nullptr;
  };
}

// The fighter plays from the HUD's fighter stick (which the pause dialog stops) and its punch
// button.
void WireFighterControls(GpUiManager& hud, const FighterParts& fighter) {
  // Without a stick on the HUD the fighter keeps the joystick it already had, and nothing is
  // logged.
  if (SceneObject* stick = hud.thirdPersonJoystick.get())
    fighter.fighter->joystick = stick->Get<engine::Joystick>();
  // The fill is found by the bar's own name with "Fill" added, so renaming either object in the
  // HUD breaks the pair. Both objects and the fill's Image must exist before anything is added, so
  // a HUD that has only some of them gets no half-made bar.
  const std::string fillName = std::string(HudBuilder::Names::kFighterHealthBar) + "Fill";
  SceneObject* back = hud.gameObject().FindDescendant(HudBuilder::Names::kFighterHealthBar);
  if (SceneObject* fill = hud.gameObject().FindDescendant(fillName);
      back && fill && fill->Get<engine::Image>()) {
    auto& bar = back->Add<FighterHealthBar>();
    bar.fill = fill->Get<engine::Image>();
    // The points left, written over the whole bar (the fill alone is too thin for them).
    engine::Text& points = engine::UiKit::Label(*back, "", 20, "FighterHealthPoints");
    points.color = {1.f, 1.f, 1.f, 1.f};
    points.gameObject().Add<engine::DrawnOver>();
    bar.value = points;
    // Follow comes last, when the bar already has both its fill and its label.
    bar.Follow(*fighter.fighter);
  } else {
    engine::Log::Error("GamePlay: the HUD has no fighter health bar; the fighter's health is not shown");
  }
  SceneObject* punch = hud.gameObject().FindDescendant(HudBuilder::Names::kPunch);
  // Leaving here drops only the punch: the stick and the health bar wired above stay in place.
  if (!punch || !punch->Get<engine::Button>()) {
    engine::Log::Error("GamePlay: the HUD has no punch button; the fighter cannot punch");
    return;
  }
  // The click handler keeps a Ref and tests it on each press, so a press after the fighter is gone
  // does nothing. A raw pointer captured here would dangle.
  engine::Ref<engine::MeleeFighter> target(fighter.fighter);
  punch->Get<engine::Button>()->onClick.Add([target] {
    if (auto* f = target.get()) f->PunchPressed();
  });
}

// The shield the HUD raises, and the guns it shows on shooting levels.
void WireHudToRobot(GpUiManager& hud, const RobotParts& robot) {
  // The robot, its gun and its launcher must all be present, as they are dereferenced without a
  // test. Only the body may be null.
  SceneObject& r = *robot.robot;
  hud.player = &r;
  hud.shield = &r;  // the robot's animator carries the block and shield states
  SceneObject& bubble = BuildProp("RobotShield", &r, "sphere", glm::vec3(0.f, 1.f, 0.f),
                                  glm::vec3(2.4f), glm::vec3(0.3f, 0.7f, 1.f));
  // The bubble, the sparkle and the arm shield start hidden while the back shield stays visible,
  // so play begins with the shield stowed.
  bubble.SetActive(false);
  hud.robot_shield = &bubble;
  SceneObject& sparkle = Scene::Create("ShieldParticles", &r);
  engine::ParticleEffects::Add(sparkle, engine::ParticleEffects::Kind::Shield);
  BuildShieldBubble(sparkle, glm::vec3(0.f, 1.f, 0.f), 1.5f);
  sparkle.SetActive(false);
  hud.Shield_particals = &sparkle;
  // Raised, the shield rides on the left forearm; stowed, on the jet pack.
  auto joint = [&](const char* name) -> SceneObject& {
    // With no body model, or no joint of that name, the shield hangs from the robot's root
    // instead. The HUD then still gets an object to switch, though the offsets below are measured
    // from the root and not from the joint.
    engine::Transform* t = robot.body ? robot.body->Joint(name) : nullptr;
    return t ? t->gameObject() : r;
  };
  SceneObject& armShield = Scene::Create("ArmShield", &joint("ForearmL"));
  armShield.transform().SetLocalPosition(glm::vec3(-0.16f, -0.16f, 0.f));
  armShield.transform().SetLocalEulerAngles(glm::vec3(0.f, -90.f, 0.f));
  AttachModel(armShield, "shield");
  armShield.SetActive(false);
  hud.arm_shield = &armShield;
  SceneObject& backShield = Scene::Create("BackShield", &joint("JetPack"));
  backShield.transform().SetLocalPosition(glm::vec3(0.f, 0.12f, -0.24f));
  backShield.transform().SetLocalEulerAngles(glm::vec3(0.f, 180.f, 0.f));
  AttachModel(backShield, "shield");
  hud.back_shield = &backShield;
  hud.left_gun = robot.launcher->gameObject();
  hud.right_gun = robot.gun->gameObject();
  WireCrosshair(hud, *robot.gun);
  // Looks up the GunSound, BarrelSpin and WeaponSwapMotion that AddGunFeel puts on the gun, so the
  // gun must have been through that call before this point.
  WireGunCues(hud, robot);
  // The robot thins out round the crosshair only while the crosshair may show.
  if (auto* reticle = hud.gameObject().Get<AimReticle>())
    if (auto* seeThrough = robot.robot->Get<AimSeeThrough>())
      seeThrough->weaponControl = reticle->weaponControl.get();
}

}  // namespace

SceneObject& BuildMarker(const std::string& name, const glm::vec3& at, SceneObject* parent,
                         const glm::vec3& color, MapIcon::Kind kind) {
  SceneObject& o = Scene::Create(name, parent);
  // Takes a world position, so an offset on the parent does not shift the marker.
  o.transform().SetPosition(at);
  auto& sphere = o.Add<engine::SphereCollider>();
  sphere.SetRadius(kMarkerRadius);
  sphere.SetIsTrigger(true);
  // Has to be created before the Beacon, because WireRescue takes child(0) as the map point. The
  // beam hangs under it, so switching the map point off removes the icon and the beam together.
  SceneObject& mapPoint = Scene::Create("MapPoint", &o);
  mapPoint.Add<MapIcon>().kind = kind;
  SceneObject& beam =
      BuildMesh("Beam", &mapPoint, "cylinder", glm::vec3(0.f, kBeamHeight * 0.5f, 0.f),
                glm::vec3(1.4f, kBeamHeight * 0.5f, 1.4f), color);
  auto& light = *beam.Get<engine::MeshRenderer>()->sharedMaterial;
  // Unlit keeps the beam's colour the same by day and at dusk, and the alpha of 0.35 needs the
  // transparent flag to let the city show through.
  light.unlit = true;
  light.transparent = true;
  light.color.a = 0.35f;
  BuildMesh("Beacon", &o, "cylinder", glm::vec3(0.f, 0.05f, 0.f),
            glm::vec3(kMarkerRadius, 0.05f, kMarkerRadius), color);
  return o;
}

SceneObject& BuildLyingPerson(const std::string& name, SceneObject* parent, const glm::vec3& at) {
  SceneObject& lying = BuildPerson(name, parent, "worker", "", "lie");
  lying.transform().SetPosition(at);
  return lying;
}

namespace {

// A rescue level: the waiting person with its pick-up marker, and the destination that opens
// once the person is picked up.
void WireRescue(LevelObjects& level, int number, PersonSwitchingHandler& persons,
                const RobotParts& robot) {
  // A level that carries nobody, or has no destination, leaves here with its four rescue pointers
  // still null, so readers of LevelObjects must test them. Past this test the level's picking
  // position must be set.
  LevelModel& model = *level.model;
  if (!(model.isRescueLevel || model.isDualLevel) || !level.destination) return;
  SceneObject& cfg = model.gameObject();
  SceneObject& finalSpot = BuildMarker("FinalSpot", level.destination->position(), &cfg,
                                       glm::vec3(0.2f, 1.f, 0.4f), MapIcon::Kind::Destination);
  finalSpot.Add<FinalSpotHandler>();
  // Hidden until someone is picked up; the pick-up handler below is given this object for that.
  finalSpot.SetActive(false);

  SceneObject& pickSpot = BuildMarker("PickUpSpot", model.pickingPosition->position(), &cfg,
                                      glm::vec3(1.f, 0.8f, 0.2f), MapIcon::Kind::PickUp);
  auto& pick = pickSpot.Add<PickUpHandler>();
  pick.finalSpot = &finalSpot;
  pick.mapPoint = pickSpot.child(0);

  // The worker lies hurt beside the marker; the same worker rides in the robot's arms.
  SceneObject& lying = BuildLyingPerson("LyingPerson", &cfg,
                                        model.pickingPosition->position() + glm::vec3(1.5f, 0, 0));
  // Hangs from the robot and not from the level's object, so hiding a level does not hide it. The
  // robot carries one such hidden person for each level that gets this far.
  SceneObject& inHand = BuildPersonInArms("PersonInHand", *robot.robot);
  inHand.SetActive(false);
  level.pickSpot = &pickSpot;
  level.finalSpot = &finalSpot;
  level.lyingPerson = &lying;
  level.personInHand = &inHand;
  // A false result is only logged: the markers and both people built above remain.
  if (!AssignPersonPair(persons, number, {&lying, nullptr, &inHand}, GameConstants::currentLevel))
    engine::Log::Warning("GamePlay: level " + std::to_string(number) +
                         " has no person swap; the person stays where they lie");
}

// The wreck shown in the robot's place when it is destroyed, with its sparks.
SceneObject& BuildWreck(SceneObject*& sparks) {
  SceneObject& wreck = Scene::Create("RobotDeathScene");
  BuildProp("Hull", &wreck, "capsule", glm::vec3(0.f, 0.5f, 0.f), glm::vec3(0.9f, 0.5f, 0.7f),
            glm::vec3(0.25f, 0.22f, 0.2f));
  // A child of the wreck, so the sparks cannot show before the wreck itself is switched on. The
  // pointer goes out through the parameter because the hub needs both objects.
  SceneObject& flare = Scene::Create("FlareParticles", &wreck);
  engine::ParticleEffects::Add(flare, engine::ParticleEffects::Kind::Sparks);
  sparks = &flare;
  wreck.SetActive(false);
  return wreck;
}

}  // namespace

void WireGameplay(SceneObject& hubObject, GpUiManager& hud, const RobotParts& robot,
                  const FighterParts& fighter, GamePlayLevels& levels, SceneObject& handlerObject) {
  InstallEnemyKitHooks();
  WireFighterControls(hud, fighter);
  WireHudToRobot(hud, robot);

  auto& persons = hubObject.Add<PersonSwitchingHandler>();
  // The position in the list is passed on as the level number, so the list must stay in level
  // order with no gaps.
  for (std::size_t i = 0; i < levels.levels.size(); ++i)
    WireRescue(levels.levels[i], static_cast<int>(i), persons, robot);

  SceneObject* sparks = nullptr;
  SceneObject& wreck = BuildWreck(sparks);

  auto& hub = hubObject.Add<GamePlayManager>();
  hub.myPlayer = robot.robot;
  hub.punchingCharacter = fighter.object;
  hub.playerCam = robot.camera;
  hub.thirdPersonCamera = fighter.camera;
  hub.dustParticles = robot.dust;
  hub.miniGunFireHandler = robot.gun;
  hub.rocketLauncherHandler = robot.launcher;
  hub.gpUiManager = hud;
  hub.personSwitchingHandler = persons;
  hub.levelHandler = handlerObject.Get<LevelHandler>();
  // Skins are added in index order, so entry 2 of robotTextures is RobotSkin(2); skipping or
  // reordering one would shift the skins after it.
  for (int i = 0; i < engine::TextureGenerator::kRobotSkinCount; ++i)
    hub.robotTextures.push_back(engine::TextureGenerator::RobotSkin(i));
  hub.robotMaterial = robot.material;
  hub.robotDeathTexture = robot.warningSkin;
  hub.robotDeathScene = wreck;
  hub.flareParticles = sparks;
}

}  // namespace game
