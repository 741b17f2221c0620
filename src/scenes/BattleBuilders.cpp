// The openings that lead into a fight: the heists, the gang levels and the robot battles.
#include <cmath>
#include <glm/geometric.hpp>

#include "level/DropPerson.h"
#include "level/GamePlayManager.h"
#include "level/LevelModel.h"
#include "level/PersonSwitchingHandler.h"
#include "level/PickUpHandler.h"
#include "missions/HiestHandler.h"
#include "missions/RobotBattleCutSceneHandler.h"
#include "missions/RobotBattleHandler.h"
#include "missions/TriosLevelHandler.h"
#include "platform/anim/Animation.h"
#include "platform/spline/SplineMove.h"
#include "platform/ui/Image.h"
#include "scenes/MissionBuilders.h"
#include "scenes/MissionProps.h"
#include "scenes/PersonPairs.h"
#include "scenes/WorldBuilders.h"
#include "state/GameConstants.h"

namespace game {

using engine::SceneObject;
using Kind = engine::ParticleEffects::Kind;
using props::Look;
using props::Vehicle;

namespace {

// Shared by Heist and Gang. Battle calls CutSceneCamera itself, with its own scene object and a
// different offset.
SceneObject& Camera(const MissionLevel& l) {
  return props::CutSceneCamera(l.cfg(), l.setup, glm::vec3(0.f, 9.f, -20.f));
}

// The hub calls one script per level number; the level being played wins a shared reference.
template <class T>
void Claim(engine::Ref<T>& ref, T& script, int level) {
  // An empty reference takes whichever script is built first; after that only the script of
  // currentLevel may replace it. Levels 8 and 9 share policeHiestHandler: when 9 is played, 8 may
  // fill the reference but 9 then takes it over; when 8 is played, 9 finds it filled and leaves it
  // alone.
  if (level == GameConstants::currentLevel || !ref) ref = script;
}

// Actors created under a group are shown or hidden by switching this one object, so a mission
// script needs a reference to the group and not to each actor.
SceneObject& Group(const std::string& name, SceneObject& parent, bool active) {
  SceneObject& g = engine::Scene::Create(name, &parent);
  g.SetActive(active);
  return g;
}

// Adds the mission script to the level's config object, then builds the actors and props and
// stores references to them in the script. The script must exist first, because every later step
// writes into it.
void Heist(const MissionLevel& l) {
  SceneObject& cfg = l.cfg();
  const MissionSetup& m = l.setup;
  auto& script = cfg.Add<HiestHandler>();
  script.delayTime = m.Number("delayTime", 6.f);
  script.isDualLevel = l.entry.dual;
  SceneObject& cam = Camera(l);
  cam.SetActive(false);
  script.cutSceneCam = cam;
  script.realCriminals = l.objects.criminals;

  // The robbers hold the officers at gunpoint, watching the street.
  SceneObject& robbers = Group("DummyCriminals", cfg, false);
  // The robbers stand at x = -2, 0 and 2, and their last ActsWhileFilmed argument is 0.85, 1 and
  // 1.15, so no two are set up alike.
  for (int i = 0; i < 3; ++i) {
    SceneObject& robber =
        props::Person("Robber" + std::to_string(i), &robbers,
                      m.At({-2.f + 2.f * static_cast<float>(i), 0.f, 3.f}), Look::Criminal, 180.f);
    props::ActsWhileFilmed(robber, "aim_look", cam, 0.85f + 0.15f * static_cast<float>(i));
  }
  script.dummyCriminals = robbers;

  // Only dual levels get officers and a pick-up reference; on the others these script fields are
  // left untouched and the pick spot is not hidden here.
  if (script.isDualLevel) {
    // The filmed officers start visible while the standing ones below start hidden, so the two
    // sets are not on show together at the start.
    SceneObject& officers = Group("DummyOfficers", cfg, true);
    SceneObject& shot =
        props::Person("OfficerToDie", &officers, m.At({0.f, 0.f, -3.f}), Look::Officer);
    script.OfficerToDie = props::Clips(shot, {"GotShot"});
    SceneObject& partner =
        props::Person("Officer", &officers, m.At({2.5f, 0.f, -4.f}), Look::Officer, 20.f);
    props::ActsWhileFilmed(partner, "aim_look", cam, 1.1f);
    script.dummyOfficers = officers;
    SceneObject& standing = Group("RealOfficers", cfg, false);
    props::Person("Officer", &standing, m.At({-8.f, 0.f, -8.f}), Look::Officer, 40.f);
    props::Person("Officer1", &standing, m.At({8.f, 0.f, -8.f}), Look::Officer, -40.f);
    script.realOfficers = standing;
    // The hostage's pick-up point shows once the gang is down.
    if (l.objects.pickSpot) l.objects.pickSpot->SetActive(false);
    // Stays empty when the level has no pick spot, as the pointer is passed on unchecked.
    script.pickingPosition = l.objects.pickSpot;
  }

  // The getaway van blows up where its road ends.
  SceneObject& van = props::Car("GetawayVan", &cfg, m.At({-6.f, 0.f, 0.f}), 0.f, Vehicle::Van);
  const glm::vec3 end = m.At({-6.f, 0.f, 30.f});
  auto& drive = props::Path(van, cfg, {m.At({-6.f, 0.f, 0.f}), end}, 12.f, true);
  // Both effects sit on the last point of the van's path, 1 and 2 units up. The height is added
  // after At, so it is a plain upward shift of the placed point.
  script.exp_1 = props::Effect("VanExplosion", &cfg, end + glm::vec3(0, 1, 0), Kind::Explosion);
  script.exp_2 = props::Effect("VanFire", &cfg, end + glm::vec3(0, 2, 0), Kind::FlightFlame);
  // The path's callback holds a Ref and tests it on each call, so reaching the end of the road
  // after the script is gone does nothing.
  engine::Ref<HiestHandler> target(script);
  drive.onPathEnd.Add([target] {
    if (auto* h = target.get()) h->LastWaypointEvent();
  });

  GamePlayManager& hub = *l.scene.hub;
  // Any other number still gets its script built, but no hub field refers to it; Gang and Battle
  // differ, as their default case claims one.
  switch (l.number) {
    case 8:
    case 9:
      Claim(hub.policeHiestHandler, script, l.number);
      break;
    case 10:
      Claim(hub.museumHiestHandler, script, l.number);
      break;
    case 12:
      Claim(hub.streetTerrorHiestHandler, script, l.number);
      break;
    case 13:
      Claim(hub.roofTopHiestHandler, script, l.number);
      break;
    default:
      break;
  }
}

// The drop flag picks colour and map icon together, so the two cannot disagree. Markers start
// hidden.
SceneObject& Marker(const char* name, SceneObject& cfg, const glm::vec3& at, bool drop) {
  SceneObject& o =
      BuildMarker(name, at, &cfg, drop ? glm::vec3(0.3f, 0.6f, 1.f) : glm::vec3(1.f, 0.8f, 0.2f),
                  drop ? MapIcon::Kind::Drop : MapIcon::Kind::PickUp);
  o.SetActive(false);
  return o;
}

// Sets up two rescue stages in one script: the level's own pick spot and lying person serve the
// first, and a second marker and civilian made here serve the other.
void Gang(const MissionLevel& l) {
  SceneObject& cfg = l.cfg();
  const MissionSetup& m = l.setup;
  LevelObjects& objects = l.objects;
  auto& script = cfg.Add<TriosLevelHandler>();
  script.delayTime = m.Number("delayTime", 6.f);
  script.fadeAmount = m.Number("fadeAmount", kDefaultFadeAmount);
  script.fadeDelay = m.Number("fadeDelay", kDefaultFadeDelay);
  SceneObject& cam = Camera(l);
  script.cutSceneCam = cam;
  script.realCriminals = objects.criminals;

  // The gang threatens the street, guns up, until two of them break and run.
  SceneObject& runners = Group("DummyCriminals", cfg, false);
  for (int i = 0; i < 3; ++i) {
    const float side = static_cast<float>(i) - 1.f;
    SceneObject& r = props::Person("Runner" + std::to_string(i), &runners,
                                   m.At({side * 1.5f, 0.f, 4.f}), Look::Criminal);
    props::ActsWhileFilmed(r, "aim_look", cam, 0.9f + 0.1f * static_cast<float>(i));
    // Side is -1, 0 and 1, so the first two run to x = -12 and x = 0 at z = 40, while the third,
    // at x = 1.5, gets no path and stays.
    if (i < 2) {
      props::Path(r, cfg, {m.At({side * 1.5f, 0.f, 4.f}), m.At({side * 12.f, 0.f, 40.f})}, 7.f,
                  false);
      props::Clips(r, {"run"});
    }
  }
  script.dummyCriminals = runners;
  SceneObject& civilians = Group("DummyCivilians", cfg, true);
  props::Clips(props::Person("ShotCivilian", &civilians, m.At({1.f, 0.f, 0.f}), Look::Civilian),
               {"GotShot"});
  script.dummyCivilians = civilians;

  // First stage: the wounded civilian goes to the drop point. Second stage: the second civilian
  // goes to the destination once the criminals are dead.
  const glm::vec3 drop = m.points.size() > 0 ? m.At(m.points[0]) : m.At({0.f, 0.f, -40.f});
  // Each point falls back on its own: with a single entry in points, the drop comes from the
  // content and this one stays at (10, 0, 0).
  const glm::vec3 second = m.points.size() > 1 ? m.At(m.points[1]) : m.At({10.f, 0.f, 0.f});
  SceneObject& dropSpot = Marker("DropSpot", cfg, drop, true);
  // Uses the marker's first child as the map point, so BuildMarker has to give every marker at
  // least one child.
  dropSpot.Add<DropPerson>().mapPoint = dropSpot.child(0);
  // The first pick-up is pointed at the new drop spot, which leaves the level's own finalSpot for
  // the second one below.
  if (SceneObject* pick = objects.pickSpot) {
    pick->SetActive(false);
    if (auto* handler = pick->Get<PickUpHandler>()) handler->finalSpot = dropSpot;
  }
  if (objects.lyingPerson) objects.lyingPerson->SetActive(false);
  script.pickingPosition1 = objects.pickSpot;
  script.realCivilian = objects.lyingPerson;

  SceneObject& pick2 = Marker("PickUpSpot2", cfg, second, false);
  auto& handler2 = pick2.Add<PickUpHandler>();
  handler2.finalSpot = objects.finalSpot;
  handler2.mapPoint = pick2.child(0);
  script.pickingPosition2 = pick2;
  SceneObject& civilian2 = BuildLyingPerson("LyingPerson2", &cfg, second + glm::vec3(1.5f, 0, 0));
  civilian2.SetActive(false);
  script.realCivilian2 = civilian2;
  if (l.scene.canvas) script.blackImage = props::FullScreenBlack("GangFade", *l.scene.canvas);
  // The second civilian always exists, but the other two pointers may be null, depending on the
  // level's objects.
  AssignPersonPair(l.scene.hub->personSwitchingHandler.Require(), l.number,
                   {objects.lyingPerson, &civilian2, objects.personInHand},
                   GameConstants::currentLevel);

  GamePlayManager& hub = *l.scene.hub;
  switch (l.number) {
    case 14:
      Claim(hub.criminalOnLoose, script, l.number);
      break;
    case 16:
      Claim(hub.killingSpree, script, l.number);
      break;
    default:
      Claim(hub.warDogs, script, l.number);
      break;
  }
}

void Battle(const MissionLevel& l) {
  SceneObject& cfg = l.cfg();
  const MissionSetup& m = l.setup;
  auto& script = cfg.Add<RobotBattleHandler>();
  // The cast drops any fraction, so 2.9 in the content gives 2.
  script.minimumEnemiesToSpawn = static_cast<int>(m.Number("minimumEnemiesToSpawn", 2));
  script.maximumEnemiesToSpawn = static_cast<int>(m.Number("maximumEnemiesToSpawn", 4));
  script.group2ActiveTime = m.Number("group2ActiveTime", 2.f);
  script.cutSceneLength = m.Number("cutSceneLength", 3.f);
  // The prefab holds a function that fills an empty root, so no enemy is built at this point.
  script.enemyPrefab = engine::Prefab{"EnemyRobot", [](SceneObject& root) { FillEnemy(root); }};
  script.spawnParent = cfg;
  for (std::size_t i = 0; i < m.points.size(); ++i) {
    SceneObject& point = engine::Scene::Create("SpawnPoint" + std::to_string(i), &cfg);
    point.transform().SetPosition(m.At(m.points[i]));
    // Spawned robots face the middle of the arena.
    const glm::vec3 toMiddle = m.area - point.transform().position();
    // A point on the middle itself has no direction to look in, so it keeps its rotation.
    if (glm::length(toMiddle) > 0.1f) point.transform().LookAt(m.area);
    script.spawnPositions.emplace_back(&point);
  }
  // The opening: robots march in, a second squad appears behind them.
  SceneObject& scene = Group("BattleCutScene", cfg, true);
  scene.Add<RobotBattleCutSceneHandler>();
  props::CutSceneCamera(scene, m, {0.f, 10.f, -24.f});
  // Three abreast, from where the arena lets them in (the content's march) towards its middle.
  const glm::vec3 from = m.march.size() == 2 ? m.march[0] : glm::vec3(0.f, 0.f, 20.f);
  // The march counts only with exactly two entries; otherwise the robots go from z = 20 to z = 8.
  const glm::vec3 to = m.march.size() == 2 ? m.march[1] : glm::vec3(0.f, 0.f, 8.f);
  glm::vec3 ahead = to - from;
  ahead.y = 0.f;
  // Height is dropped first so the direction stays level. Normalizing a zero vector would give
  // NaN, hence the fixed -z direction when both ends coincide.
  ahead = glm::length(ahead) > 0.01f ? glm::normalize(ahead) : glm::vec3(0.f, 0.f, -1.f);
  // A level vector at right angles to the march. For the default march ahead is (0, 0, -1), which
  // gives side (1, 0, 0) and a yaw of 180 degrees.
  const glm::vec3 side(-ahead.z, 0.f, ahead.x);
  const float yaw = glm::degrees(std::atan2(ahead.x, ahead.z));
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 offset = side * (-4.f + 4.f * static_cast<float>(i));
    SceneObject& r = props::Person("MarchingRobot" + std::to_string(i), &scene, m.At(from + offset),
                                   Look::Robot, yaw);
    // Both ends take the same offset of -4, 0 or 4 along side, so the lanes stay parallel. The
    // default march is 12 long and passes 3 here.
    props::Path(r, scene, {m.At(from + offset), m.At(to + offset)}, glm::length(to - from) / 4.f,
                true);
  }
  for (int i = 0; i < 2; ++i) {
    // Six units behind the start and six to either side: (-6, 0, 26) and (6, 0, 26) for the
    // default march.
    const glm::vec3 behind = from - ahead * 6.f + side * (-6.f + 12.f * static_cast<float>(i));
    SceneObject& squad =
        props::Person("SecondSquad" + std::to_string(i), &scene, m.At(behind), Look::Robot, yaw);
    // Hidden until something switches it on; the script gets each robot through group2Objects.
    squad.SetActive(false);
    script.group2Objects.emplace_back(&squad);
  }
  script.cutScene = scene;
  // The streets empty for the opening, so no car drives through the marching robots.
  script.liveEnvironment = l.scene.streetPeople;
  script.traffic = l.scene.streetCars;

  GamePlayManager& hub = *l.scene.hub;
  switch (l.number) {
    case 17:
      Claim(hub.robotBattleHandler, script, l.number);
      break;
    case 18:
      Claim(hub.prisonEscapeHandler, script, l.number);
      break;
    case 19:
      Claim(hub.gangChaosHandler, script, l.number);
      break;
    default:
      Claim(hub.scientificExperimentHandler, script, l.number);
      break;
  }
}

}  // namespace

// The mission string must match one of these spellings exactly; with any other name nothing is
// built.
void BuildBattleOpening(const MissionLevel& l) {
  const std::string& name = l.setup.mission;
  if (name == "HiestHandler") Heist(l);
  if (name == "TriosLevelHandler") Gang(l);
  if (name == "RobotBattleHandler") Battle(l);
}

}  // namespace game
