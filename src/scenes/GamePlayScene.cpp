/*
 * Builds the whole game scene in one pass: sound, menus, city, levels, both heroes, HUD and
 * missions, then a GameManager that is given references to the main pieces. A fault in the city or
 * the levels is logged and ends the build early with an exit code. Later steps take the objects
 * that earlier ones return, so their order matters: the levels need their handler object, the
 * guidance and wiring need the HUD and both heroes, and the missions need the wired hub.
 */
#include "scenes/GamePlayScene.h"

#include "audio/CityAmbience.h"
#include "audio/SoundManagerBuilder.h"
#include "hud/DesktopControls.h"
#include "hud/GpUiManager.h"
#include "hud/HudBuilder.h"
#include "hud/HudOptions.h"
#include "level/DeathBurst.h"
#include "level/EnemyDied.h"
#include "level/FightImpacts.h"
#include "level/GamePlayManager.h"
#include "level/LevelHandler.h"
#include "level/LevelModel.h"
#include "menus/GameManager.h"
#include "menus/RobotSelectionHandler.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Core.h"
#include "platform/joystick/Joystick.h"
#include "platform/melee/EnemyFighter.h"
#include "platform/melee/MeleeCamera.h"
#include "platform/melee/MeleeFighter.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/CityLandmarks.h"
#include "scenes/Content.h"
#include "scenes/ContentCheck.h"
#include "scenes/GamePlaySceneParts.h"
#include "scenes/GuidanceBuilder.h"
#include "scenes/LoadingTips.h"
#include "scenes/MissionBuilders.h"
#include "scenes/ModelBuilders.h"
#include "scenes/Scenes.h"
#include "scenes/StartupScenes.h"
#include "scenes/StreetLifeBuilder.h"
#include "scenes/TimeOfDayLook.h"
#include "scenes/WorldBuilders.h"
#include "scenes/menus/DailyAwardBuilder.h"
#include "scenes/menus/LevelSelectionBuilder.h"
#include "scenes/menus/MainMenuScreens.h"
#include "scenes/menus/MenuKit.h"
#include "scenes/menus/RobotSelectionBuilder.h"
#include "state/GameConstants.h"
#include "state/GameOptions.h"

namespace game {

using engine::Scene;
using engine::SceneObject;

namespace {

// What is made here starts switched off and gets its components while it is; nothing in these
// builders switches it on.
SceneObject& Inactive(const std::string& name, SceneObject* parent = nullptr) {
  SceneObject& o = Scene::Create(name, parent);
  o.SetActive(false);
  return o;
}

engine::Transform& Point(const std::string& name, SceneObject& parent, const Placement& p) {
  SceneObject& o = Scene::Create(name, &parent);
  o.transform().SetPosition(p.pos);
  o.transform().SetEulerAngles(glm::vec3(0.f, p.yaw, 0.f));
  return o.transform();
}

// The player's control options on the HUD: both sticks' dead zone, the mirrored layout.
void AddHudOptions(GpUiManager& hud) {
  HudOptions& options = hud.gameObject().Add<HudOptions>();
  for (const char* name :
       {HudBuilder::Names::kMovementJoystick, HudBuilder::Names::kFighterJoystick})
    if (SceneObject* o = hud.gameObject().FindChild(name))
      if (auto* stick = o->Get<engine::Joystick>()) options.sticks.emplace_back(*stick);
  options.mirrored = HudOptions::PlacedChildren(hud.gameObject());
}

}  // namespace

// Makes one inactive Level object per entry, in the entries' order, so out.levels[i] and the child
// named "Level" plus i both belong to levels[i]. Flags, texts and counts are copied into the
// model, while places become child objects whose transforms the model points to.
GamePlayLevels BuildLevels(SceneObject& handlerObject, const std::vector<LevelEntry>& levels) {
  GamePlayLevels out;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelEntry& e = levels[i];
    SceneObject& cfg = Inactive("Level" + std::to_string(i), &handlerObject);
    auto& m = cfg.Add<LevelModel>();
    m.isShootingLevel = e.shooting;
    m.isRescueLevel = e.rescue;
    m.isDualLevel = e.dual;
    m.isFightingLevel = e.fighting;
    m.objectiveText = e.objective;
    m.criminalCount = e.criminalCount;
    m.enemiesCount = e.enemiesCount;
    m.startPosition = &Point("StartPosition", cfg, e.start);
    m.pickingPosition = &Point("PickingPosition", cfg, e.pick);
    LevelObjects objects;
    objects.model = &m;
    if (e.destination) objects.destination = &Point("Destination", cfg, *e.destination);
    SceneObject& criminals = Scene::Create("Criminals", &cfg);
    objects.criminals = &criminals;
    int n = 0;
    for (const glm::vec3& at : e.enemies) {
      const std::string name = "Enemy" + std::to_string(n++);
      // Fighting levels get melee fighters put together here, other levels what BuildEnemy
      // returns; both kinds land in objects.enemies in the order of the entry's positions.
      if (e.fighting) {
        SceneObject& f = Scene::Create(name, &criminals);
        static const char* kGangs[] = {"", "dark", "orange"};
        // n was already raised for the name, so Enemy0 gets index 1, "dark", Enemy1 gets "orange",
        // Enemy2 the empty string, and Enemy3 "dark" again.
        DressFighter(f, kGangs[n % 3]);
        f.SetTag("Enemy");
        f.transform().SetPosition(at);
        f.Add<engine::EnemyFighter>();
        m.WatchFighter(f.Add<EnemyDied>());
        f.Add<DeathBurst>().removeAfter = EnemyDied::kDeathDelay;
        FightImpacts::Equip(f);
        objects.enemies.push_back(&f);
      } else {
        objects.enemies.push_back(&BuildEnemy(name, at, &criminals));
      }
    }
    out.levels.push_back(objects);
  }
  return out;
}

// The camera and the fighter point at each other, so the camera object is made first, its
// transform goes to the fighter, and its target and focus are set once the fighter exists. Both
// start inactive.
FighterParts BuildFighter() {
  FighterParts p;
  SceneObject& cam = Inactive("FighterCamera");
  cam.Add<engine::Camera>();
  cam.Add<engine::AudioListener>();
  auto& follow = cam.Add<engine::MeleeCamera>();
  p.camera = &cam;
  // The fighter's object name is how its own death is told from an enemy's.
  SceneObject& f = Inactive(EnemyDied::kPlayerFighterName);
  f.SetTag("Player");
  DressFighter(f, "blue");
  p.fighter = &f.Add<engine::MeleeFighter>();
  p.fighter->playerSide = true;
  FightImpacts::Equip(f);
  p.fighter->cameraTransform = &cam.transform();
  f.Add<EnemyDied>();
  follow.target = &f.transform();
  cam.Get<engine::Camera>()->focus = &f.transform();
  p.object = &f;
  return p;
}

void BuildGamePlayScene() {
  AddAdsManager();
  SceneObject& sound = Scene::Create("SoundManager");
  SoundManagerBuilder::Build(sound);
  if (CityAmbience::LevelAhead()) CityAmbience::Build(Scene::Create("CityAmbience"), true);

  ContentError error;
  // This also makes the city the one CityLandmarks answers from, so it has to run before builders
  // that look places up by name.
  LevelsAndCity read = ReadLevelsAndCity(error);
  const auto& city = read.city;
  const auto& levels = read.levels;
  // A bad city leaves both pointers null; bad levels leave just the levels null, with the city
  // set.
  if (!levels || !city) {
    // The scene cannot be built from bad content; say exactly what is wrong and stop the run.
    engine::Log::Error("GamePlay: " + error.message);
    engine::Engine::Get().QuitWithError(kExitBadContent);
    return;
  }

  SceneObject& sun = Scene::Create("Sun");
  sun.Add<engine::Light>();

  GameOptions::ApplyUiScale();
  SceneObject& canvas = Scene::Create("Canvas");
  canvas.Add<engine::Canvas>().minimumScale = menus::kMinimumCanvasScale;
  RobotSelectionParts garage = BuildRobotSelection(canvas, Robots());
  SceneObject& levelSelection = BuildLevelSelection(canvas, *levels, *garage.panel);
  // The two screens need each other: the level selection takes the garage's panel while being
  // built, so the garage's link back can be set only now.
  garage.handler->levelSelection = levelSelection;
  const menus::MainMenuParts menuParts =
      menus::BuildMainMenuScreens(canvas, levelSelection, garage.stage);
  DailyAwardParts dailyAward = BuildDailyAward(canvas);

  SceneObject& environment = BuildCity(*city);
  {
    // The city is only seen in a level: the menus keep the day's look.
    const int shown = GameConstants::currentLevel;
    const bool playing =
        GameConstants::PlayLevel && !GameConstants::TakeToSs && !GameConstants::takeToMm;
    // With PlayLevel set and the two other flags clear, currentLevel 3 takes the fourth entry's
    // time of day; -1, or an index past the end of the list, falls back to Day.
    ApplyTimeOfDay(playing && shown >= 0 && shown < static_cast<int>(levels->size())
                       ? (*levels)[static_cast<std::size_t>(shown)].timeOfDay
                       : TimeOfDay::Day,
                   sun, environment);
  }
  // Street life is added while the environment is still on, and the whole is switched off
  // afterwards; the GameManager is given the environment further down.
  const StreetLifeParts street = BuildStreetLife(environment, *city, city->traffic);
  environment.SetActive(false);
  menus::AddMainMenuBackdrop(*menuParts.mainMenu, environment);
  SceneObject& npcManager = Inactive("NpcManager");

  SceneObject& handlerObject = Inactive("LevelHandler");
  handlerObject.Add<LevelHandler>();
  GamePlayLevels built = BuildLevels(handlerObject, *levels);

  RobotParts robot = BuildRobot();
  FighterParts fighter = BuildFighter();
  // Both heroes wait at the level's start from the first frame, so the level's own objects,
  // which come alive two seconds before the hero is placed, never find them in their midst.
  const int level = GameConstants::currentLevel;
  // An index outside the list leaves both heroes where their builders put them.
  if (level >= 0 && level < static_cast<int>(levels->size())) {
    const Placement& start = (*levels)[static_cast<std::size_t>(level)].start;
    for (SceneObject* hero : {robot.robot, fighter.object}) {
      hero->transform().SetPosition(start.pos);
      hero->transform().SetEulerAngles(glm::vec3(0.f, start.yaw, 0.f));
    }
  }

  HudBuilder::Settings hudSettings;
  if (level >= 0 && level < static_cast<int>(levels->size())) {
    // The level timer empties over the level's time limit; untimed levels never run it down.
    const float limit = (*levels)[static_cast<std::size_t>(level)].timeLimit;
    // A limit of 120 gives about 0.0083, so 120 such steps use up a full 1. A zero or negative
    // limit gives 0 without dividing.
    hudSettings.timeDecreaseAmount = limit > 0.f ? 1.f / limit : 0.f;
    hudSettings.level = level;
    hudSettings.levelName = (*levels)[static_cast<std::size_t>(level)].name;
    hudSettings.tip = LoadingTips::Current();
  }
  GpUiManager& hud = HudBuilder::Build(canvas, hudSettings);
  hud.gameObject().Add<DesktopControls>();
  AddHudOptions(hud);
  // The pause settings are skipped when the HUD has no pause dialogue or the dialogue has no child
  // named Panel.
  if (SceneObject* pausePanel =
          hud.pauseDialogue.get() ? hud.pauseDialogue->FindChild("Panel") : nullptr)
    menus::BuildPauseSettings(hud.gameObject(), *pausePanel);
  hud.player = robot.robot;
  BuildGuidance(hud, *robot.robot, *fighter.object, *city);
  // The hub is bare here. WireGameplay must run before BuildMissions, which is passed the
  // GamePlayManager component found on the hub, and nothing before that call adds one.
  SceneObject& hub = Inactive("GamePlayManager");
  WireGameplay(hub, hud, robot, fighter, built, handlerObject);
  BuildMissions(*levels, built,
                {hub.Get<GamePlayManager>(), &hud, &canvas, &robot, &fighter, street.cars,
                 street.people});

  // The GameManager comes last because its fields refer to objects made by the steps above. It
  // receives both heroes and both cameras: the robot's as character and mainCam, the fighter's as
  // punchingCharacter and thirdPersonCamera.
  auto& gm = Scene::Create("GameManager").Add<GameManager>();
  gm.mainMenu = *menuParts.mainMenu;
  // The level selection opens behind the loading-ads cover, which takes the loading scene's
  // medium rectangle away before showing it.
  gm.ssDetails = {*menuParts.loadingAdsPanel};
  gm.levelHandler = handlerObject;
  gm.gpManager = hub;
  gm.gpUiManager = hud.gameObject();
  gm.Environment = environment;
  gm.character = robot.robot;
  gm.punchingCharacter = fighter.object;
  gm.npcManager = npcManager;
  gm.mainCam = robot.camera;
  gm.thirdPersonCamera = fighter.camera;
  gm.dailyAwardDialogue = dailyAward.dialog;
  gm.dailyRewardManager = dailyAward.clock;
}

}  // namespace game
