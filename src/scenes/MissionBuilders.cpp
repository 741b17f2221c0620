/*
 * Turns the parsed openings into scene objects under each level's configuration object.
 * BuildMissions pairs entries with levels and sends each by its mission name to the tutorial,
 * battle or street builder; BuildStreetOpening then picks one of the functions above it. Such a
 * function adds the mission script to the configuration object, creates the camera, actors and
 * effects, and stores them in the script's fields. Objects that belong to a later moment are
 * created at once and switched off until then. Positions written in the opening's own coordinates
 * pass through MissionSetup::At.
 */
#include "scenes/MissionBuilders.h"

#include "level/LevelModel.h"
#include "missions/AccidentHandler.h"
#include "missions/AmbulanceHandler.h"
#include "missions/BeatingInnocenthandler.h"
#include "missions/CarBlastHandler.h"
#include "missions/DestroyMan.h"
#include "missions/KidnapedSceneHandler.h"
#include "missions/PersonHitHandler.h"
#include "missions/PushPerson_RoofTop.h"
#include "missions/RoofTopFireHandler.h"
#include "missions/atmhack_script.h"
#include "missions/petrolPumpBlastHandler.h"
#include "platform/anim/Animation.h"
#include "platform/anim/JointAnimator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/SplineMove.h"
#include "scenes/MissionProps.h"

namespace game {

using engine::SceneObject;
using Kind = engine::ParticleEffects::Kind;
using props::Look;
using props::Vehicle;

// The configuration object is the one that carries the level's model, so objects.model must be set
// before a street builder runs.
SceneObject& MissionLevel::cfg() const { return objects.model->gameObject(); }

namespace {

SceneObject& Camera(const MissionLevel& l) {
  return props::CutSceneCamera(l.cfg(), l.setup, glm::vec3(0.f, 9.f, -20.f));
}

// Someone running from the scene in panic, gone a few seconds later (out of the picture by then).
void Fleeing(const std::string& name, SceneObject& cfg, const glm::vec3& from, const glm::vec3& to,
             float speed) {
  SceneObject& p = props::Person(name, &cfg, from, Look::Civilian);
  props::Path(p, cfg, {from, to}, speed, true);
  // The clip plays only if the person has a JointAnimator; without one he still gets his path and
  // DestroyMan.
  if (auto* model = p.Get<engine::JointAnimator>()) model->Play("flee", 0.f);
  p.Add<DestroyMan>();
}

// The rescue's pick-up marker and lying person wait for the opening to reveal them.
void HideUntilRevealed(SceneObject* o) {
  // Null is accepted, so an opening can be built for a level that has no marker or no lying
  // person.
  if (o) o->SetActive(false);
}

void Atm(const MissionLevel& l) {
  SceneObject& cfg = l.cfg();
  props::Block("AtmMachine", &cfg, l.setup.At({0.f, 0.f, 2.f}), {1.2f, 2.f, 0.8f},
               {0.3f, 0.35f, 0.4f});
  auto& script = cfg.Add<atmhack_script>();
  SceneObject& cam = Camera(l);
  script.cutscene_camera = cam;
  // Customers run from the bank as the robbers hold the street.
  const MissionSetup& m = l.setup;
  Fleeing("FleeingCustomer", cfg, m.At({2.f, 0.f, 5.f}), m.At({-10.f, 0.f, -14.f}), 4.5f);
  Fleeing("FleeingCustomer1", cfg, m.At({3.f, 0.f, 3.f}), m.At({-6.f, 0.f, -16.f}), 5.f);
  // The robbers keep watch round the machine, guns up, each at his own pace.
  float pace = 0.85f;
  for (SceneObject* robber : l.objects.enemies) {
    if (robber) props::ActsWhileFilmed(*robber, "aim_look", cam, pace);
    // The pace grows outside the null check, so a missing robber still uses up his step: three
    // slots give 0.85, 1.0 and 1.15, whichever of them are filled.
    pace += 0.15f;
  }
}

void Accident(const MissionLevel& l) {
  SceneObject& cfg = l.cfg();
  const MissionSetup& m = l.setup;
  auto& script = cfg.Add<AccidentHandler>();
  // The fallbacks count when the content leaves a setting out. The car speeds below are worked out
  // from these same two fields, so the script and the paths keep one timing.
  script.timeDelay = m.Number("timeDelay", 1.f);
  script.timeOfHit = m.Number("timeOfHit", 2.f);
  script.cutSceneCam = Camera(l);
  // Both cars reach the crossing at the moment of the impact.
  SceneObject& slow = props::Car("SlowCar", &cfg, m.At({-30.f, 0.f, 0.f}), 90.f, Vehicle::Car);
  // This car has 28 units to cover in timeOfHit, the fast one 57.5 units in timeDelay + timeOfHit,
  // so they meet if this one sets off timeDelay seconds later. With the defaults of 1 s and 2 s
  // that is 14 units a second here and about 19.2 there. The content check keeps timeOfHit at 0.5
  // or more, so the division never meets a zero.
  props::Path(slow, cfg, {m.At({-30.f, 0.f, 0.f}), m.At({-2.f, 0.f, 0.f})}, 28.f / script.timeOfHit,
              false);
  SceneObject& fast = props::Car("FastCar", &cfg, m.At({0.f, 0.f, 60.f}), 180.f, Vehicle::Van);
  props::Path(fast, cfg, {m.At({0.f, 0.f, 60.f}), m.At({0.f, 0.f, 2.5f})},
              57.5f / (script.timeDelay + script.timeOfHit), true);
  script.slowCar = slow;
  script.fastCar = fast;
  script.hitParticle = props::Effect("HitParticle", &cfg, m.At({-1.f, 1.f, 0.5f}), Kind::Explosion);
  SceneObject& wreck =
      props::Car("DamagedCar", &cfg, m.At({-1.5f, 0.f, 0.f}), 70.f, Vehicle::Wreck);
  // The wreck already stands at the point of impact but is off, or it would be in the picture
  // while the cars are still coming.
  wreck.SetActive(false);
  script.damagedCar = wreck;
  HideUntilRevealed(l.objects.lyingPerson);
  HideUntilRevealed(l.objects.pickSpot);
  script.dyingPerson = l.objects.lyingPerson;
  script.dummySpot = l.objects.pickSpot;
}

void Kidnap(const MissionLevel& l) {
  SceneObject& cfg = l.cfg();
  const MissionSetup& m = l.setup;
  auto& script = cfg.Add<KidnapedSceneHandler>();
  script.cutSceneCam = Camera(l);
  // The kidnappers' van comes down the street behind the victim and stops beside him.
  SceneObject& car = props::Car("JokerCar", &cfg, m.At({-4.f, 0.f, 45.f}), 180.f, Vehicle::Van);
  // The drive from z = 45 to z = 3 is 42 units, about 4.7 seconds at speed 9, and ends one unit
  // short of the victim's z = 2.
  auto& drive = props::Path(car, cfg, {m.At({-4.f, 0.f, 45.f}), m.At({-4.f, 0.f, 3.f})}, 9.f, true);
  // The side door slides open when the script wakes the van's clips, and shut on "CarDoorClos".
  engine::Animation& doors = props::Clips(car, {"CarDoorOpen", "CarDoorClos"});
  doors.SetDefaultClip("CarDoorOpen");
  doors.playAutomatically = true;
  doors.SetEnabled(false);
  script.JokerCar = drive;
  // The kidnapper rides inside, out of sight: he stood beside the van and slid along with it.
  props::Person("Kidnapper", &car, m.At({-4.4f, 0.f, 45.f}), Look::Criminal, 180.f);
  SceneObject& victim = props::Person("Victim", &cfg, m.At({-1.f, 0.f, 2.f}), Look::Civilian);
  props::Animated(victim, "victim", true);  // thrown out, he falls where "isStable" says
  // Two figures are handed to the script, this one as man and the level's lying person as
  // DummyMan. Both start switched off, so neither is seen before its moment.
  victim.SetActive(false);
  script.man = victim;
  HideUntilRevealed(l.objects.lyingPerson);
  HideUntilRevealed(l.objects.pickSpot);
  script.DummyMan = l.objects.lyingPerson;
  script.pickingSpot = l.objects.pickSpot;
}

void Beating(const MissionLevel& l) {
  SceneObject& cfg = l.cfg();
  const MissionSetup& m = l.setup;
  auto& script = cfg.Add<BeatingInnocenthandler>();
  SceneObject& cam = Camera(l);
  // This builder switches its camera off itself, so it has to be turned on before the beating can
  // be seen through it.
  cam.SetActive(false);
  script.cutSceneCam = cam;
  SceneObject& victim = props::Person("Victim", &cfg, m.At({0.f, 0.f, 0.f}), Look::Civilian, 180.f);
  props::Animated(victim, "beaten", false);  // he cowers once the script switches it on
  script.man = victim;
  SceneObject& t = props::Person("Terrorist", &cfg, m.At({0.f, 0.f, 1.3f}), Look::Criminal, 180.f);
  props::Clips(t, {"attack 1", "idle"});
  script.terrorist = t;
  SceneObject& t1 =
      props::Person("Terrorist1", &cfg, m.At({1.2f, 0.f, 0.8f}), Look::Criminal, 220.f);
  props::ActsWhileFilmed(t1, "kick", cam);
  script.terrorist1 = t1;
  // On the fighting level the beaten man stays sitting by the wall once the thugs are gone.
  SceneObject& spot = props::Person("BeatenMan", &cfg, m.At({-3.f, 0.f, 2.f}), Look::Civilian);
  spot.SetActive(false);
  // Here pickingSpot is the sitting man made for this scene, not the level's pick-up marker as in
  // the other openings that set it; l.objects.pickSpot is left alone.
  script.pickingSpot = spot;
  // fighter is null in a scene without one; the script's camera field then stays as it was.
  if (l.scene.fighter) script.thirdPersonCamera = l.scene.fighter->camera;
}

void RoofPush(const MissionLevel& l) {
  SceneObject& cfg = l.cfg();
  const MissionSetup& m = l.setup;
  auto& script = cfg.Add<PushPerson_RoofTop>();
  SceneObject& cam = Camera(l);
  script.cutscene_camera = cam;
  // The scene stands on the roof edge of a city building, or on a building of its own.
  glm::vec3 edge = m.area;
  // An area less than one unit up counts as street level and gets a building of its own; a higher
  // one is taken as the roof edge itself. The block is 10 deep round z = 7, so its near face lies
  // at z = 2, and with a height of 16 the edge becomes (0, 16, 2).
  if (m.area.y < 1.f) {
    constexpr float kRoof = 16.f;
    props::Block("RoofBuilding", &cfg, m.At({0.f, 0.f, 7.f}), {10.f, kRoof, 10.f},
                 {0.55f, 0.5f, 0.45f});
    edge = m.At({0.f, kRoof, 2.f});
  }
  SceneObject& pusher =
      props::Person("Pusher", &cfg, edge + glm::vec3(0.f, 0.f, 1.5f), Look::Criminal, 180.f);
  props::ActsWhileFilmed(pusher, "push", cam);  // the shove lands as the man goes over
  // He stands just past the roof's edge, held until the push lets gravity take him.
  SceneObject& man =
      props::Person("Man", &cfg, edge + glm::vec3(0.f, 0.f, -0.8f), Look::Worker, 180.f);
  auto& capsule = man.Add<engine::CapsuleCollider>();
  // A centre at 0.9 with a height of 1.8 makes the capsule reach from the man's feet at 0 to his
  // head at 1.8.
  capsule.SetCenter(glm::vec3(0.f, 0.9f, 0.f));
  capsule.SetRadius(0.35f);
  capsule.SetHeight(1.8f);
  auto& body = man.Add<engine::Rigidbody>();
  // He already stands 0.8 units out over the drop, so a body left free to move would fall before
  // the push.
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  props::Animated(man, "faller", false);  // he flails once the push switches it on
  script.man = man;
  HideUntilRevealed(l.objects.lyingPerson);
  HideUntilRevealed(l.objects.pickSpot);
  script.DummyMan = l.objects.lyingPerson;
  script.pickingSpot = l.objects.pickSpot;
}

void CarBlast(const MissionLevel& l) {
  SceneObject& cfg = l.cfg();
  const MissionSetup& m = l.setup;
  // This adds a second script to the same configuration object, beside the petrol pump's, and is
  // reached only when the content sets carBlast.
  auto& blast = cfg.Add<CarBlastHandler>();
  blast.explosion1Time = m.Number("explosion1Time", 1.f);
  blast.explosion2Time = m.Number("explosion2Time", 0.5f);
  blast.explosion3Time = m.Number("explosion3Time", 0.5f);
  for (int k = 0; k < CarBlastHandler::kCars; ++k) {
    // The cars stand in a row six units apart: k = 0, 1, 2 give z = -6, 0, 6. The three lists are
    // filled in the same pass, so one index means the same car in cars, burnedCars and explosion.
    const glm::vec3 at = m.At({12.f, 0.f, -6.f + 6.f * static_cast<float>(k)});
    const std::string n = std::to_string(k);
    blast.cars.emplace_back(&props::Car("ParkedCar" + n, &cfg, at, 0.f, Vehicle::Car));
    SceneObject& burned = props::Car("BurnedCar" + n, &cfg, at, 10.f, Vehicle::Wreck);
    burned.SetActive(false);
    blast.burnedCars.emplace_back(&burned);
    blast.explosion.emplace_back(
        &props::Effect("CarExplosion" + n, &cfg, at + glm::vec3(0, 1, 0), Kind::Explosion));
  }
}

void PetrolPump(const MissionLevel& l) {
  SceneObject& cfg = l.cfg();
  const MissionSetup& m = l.setup;
  props::Block("PetrolPump", &cfg, m.At({0.f, 0.f, 4.f}), {1.5f, 2.2f, 1.f}, {0.9f, 0.8f, 0.1f});
  props::Block("PumpRoof", &cfg, m.At({0.f, 5.f, 4.f}), {12.f, 0.4f, 8.f}, {0.85f, 0.85f, 0.8f});
  auto& script = cfg.Add<petrolPumpBlastHandler>();
  script.cutSceneCam = Camera(l);
  script.explosionParticles =
      props::Effect("PumpExplosion", &cfg, m.At({0.f, 1.5f, 4.f}), Kind::Explosion);
  script.repairedCar = props::Car("Car", &cfg, m.At({3.5f, 0.f, 4.f}), 0.f, Vehicle::Car);
  // The wreck shares the whole car's position, so it must stay off while that car is shown, or the
  // two would overlap.
  SceneObject& wreck = props::Car("DamagedCar", &cfg, m.At({3.5f, 0.f, 4.f}), 8.f, Vehicle::Wreck);
  wreck.SetActive(false);
  script.damagedCar = wreck;
  HideUntilRevealed(l.objects.pickSpot);
  script.pickingSpot = l.objects.pickSpot;
  // The bomber runs in from the street and blows himself up at the end of his run.
  const glm::vec3 end = m.At({-4.f, 0.f, 1.f});
  script.exp_1 = props::Effect("BomberExplosion", &cfg, end + glm::vec3(0, 1, 0), Kind::Explosion);
  SceneObject& bomber = props::Person("Bomber", &cfg, m.At({-14.f, 0.f, -6.f}), Look::Criminal);
  // The run is 10 units across and 7 deep, about 12.2 in all, so at speed 16 it is over in roughly
  // 0.76 seconds.
  auto& run = props::Path(bomber, cfg, {m.At({-14.f, 0.f, -6.f}), end}, 16.f, true);
  engine::Ref<petrolPumpBlastHandler> target(script);
  // The callback keeps a Ref and asks it again at the end of the run, so nothing is called if the
  // script can no longer be reached by then.
  run.onPathEnd.Add([target] {
    if (auto* s = target.get()) s->last_waypoint_event();
  });
  script.bomber = bomber;
  // The attendant and a customer run from the pump as it goes up.
  Fleeing("FleeingAttendant", cfg, m.At({1.5f, 0.f, 2.f}), m.At({16.f, 0.f, -14.f}), 5.5f);
  Fleeing("FleeingCustomer", cfg, m.At({4.f, 0.f, 1.f}), m.At({20.f, 0.f, -12.f}), 5.f);
  if (m.carBlast) CarBlast(l);
}

void Ambulance(const MissionLevel& l) {
  SceneObject& cfg = l.cfg();
  const MissionSetup& m = l.setup;
  auto& script = cfg.Add<AmbulanceHandler>();
  script.cutSceneCam = Camera(l);
  // It drives for five seconds, then stutters to a halt at the end of its road.
  SceneObject& moving =
      props::Car("Ambulance", &cfg, m.At({-50.f, 0.f, 0.f}), 90.f, Vehicle::Ambulance);
  // The 50 units take about 5.2 seconds at speed 9.6; five seconds cover 48 of them, which leaves
  // the last 2 for the halt.
  script.ambulance =
      props::Path(moving, cfg, {m.At({-50.f, 0.f, 0.f}), m.At({0.f, 0.f, 0.f})}, 9.6f, true);
  SceneObject& standing =
      props::Car("BrokenAmbulance", &cfg, m.At({0.f, 0.f, 0.f}), 90.f, Vehicle::Ambulance);
  // The standing ambulance has the place and heading in which the drive ends, so exchanging the
  // two does not make the vehicle jump.
  standing.SetActive(false);
  script.dummyAmbulance = standing;
  SceneObject& driver = props::Person("Driver", &cfg, m.At({1.f, 0.f, -2.f}), Look::Medic, 200.f);
  driver.SetActive(false);
  script.ambulanceDriver = driver;
  HideUntilRevealed(l.objects.lyingPerson);
  HideUntilRevealed(l.objects.pickSpot);
  script.patient = l.objects.lyingPerson;
  script.pickingSpot = l.objects.pickSpot;
}

void RoofFire(const MissionLevel& l) {
  SceneObject& cfg = l.cfg();
  const MissionSetup& m = l.setup;
  auto& script = cfg.Add<RoofTopFireHandler>();
  script.delay = m.Number("delay", 6.f);
  script.cutSceneCam = Camera(l);
  // Flames on the roof of a city building (the content's points), or on a building of its own.
  std::vector<glm::vec3> flames = m.points;
  if (flames.empty()) {
    props::Block("BurningBuilding", &cfg, m.At({0.f, 0.f, 12.f}), {14.f, 14.f, 12.f},
                 {0.45f, 0.4f, 0.38f});
    // These points are local, like those from the content, since both go through At in the loop
    // below. The block is 14 high, so 14.5 puts the flames half a unit above its roof.
    flames = {{-4.f, 14.5f, 12.f}, {0.f, 14.5f, 12.f}, {4.f, 14.5f, 12.f}};
  }
  // The roof burns from the first moment, so each fire is switched on here; the explosions of the
  // other openings are left as Effect made them.
  for (std::size_t i = 0; i < flames.size(); ++i)
    props::Effect("Fire" + std::to_string(i), &cfg, m.At(flames[i]), Kind::FlightFlame)
        .SetActive(true);
  struct Arrival {
    const char* dummy;
    const char* real;
    Vehicle kind;
    glm::vec3 from, to;
  };
  // The order is fixed: the code after the loop reads index 0 as the ambulance and index 1 as the
  // fire engine.
  const Arrival arrivals[] = {
      {"ArrivingAmbulance",
       "Ambulance",
       Vehicle::Ambulance,
       {-40.f, 0.f, -16.f},
       {-9.f, 0.f, -16.f}},
      {"ArrivingFireEngine",
       "FireEngine",
       Vehicle::FireEngine,
       {40.f, 0.f, -18.f},
       {9.f, 0.f, -18.f}},
  };
  SceneObject* dummies[2];
  SceneObject* reals[2];
  for (int i = 0; i < 2; ++i) {
    const Arrival& a = arrivals[i];
    // Driving towards larger x gives 90, the other way -90: the ambulance goes from -40 to -9 and
    // gets 90, the fire engine from 40 to 9 and gets -90.
    const float yaw = a.from.x < a.to.x ? 90.f : -90.f;
    SceneObject& d = props::Car(a.dummy, &cfg, m.At(a.from), yaw, a.kind);
    // Each drive is 31 units long. With the default delay of 6 the speed is 8 and the drive takes
    // about 3.9 seconds, well inside the delay. The content allows a delay of 0, so the divisor is
    // held at 1 or more, which caps the speed at 48.
    props::Path(d, cfg, {m.At(a.from), m.At(a.to)}, 48.f / std::max(script.delay, 1.f), true);
    SceneObject& r = props::Car(a.real, &cfg, m.At(a.to), yaw, a.kind);
    // The real vehicle waits, switched off, where the dummy's path ends and with the same yaw, so
    // one can replace the other on the spot.
    r.SetActive(false);
    dummies[i] = &d;
    reals[i] = &r;
  }
  script.dummyAmbulance = dummies[0];
  script.dummyFireCar = dummies[1];
  script.realAmbulance = reals[0];
  script.realFireCar = reals[1];
  // The three crew members are children of one object, so a single SetActive hides or shows them
  // together.
  SceneObject& crew = engine::Scene::Create("Crew", &cfg);
  props::Person("Medic", &crew, m.At({-5.f, 0.f, -3.f}), Look::Medic, 30.f);
  props::Person("Firefighter", &crew, m.At({5.f, 0.f, 2.f}), Look::Firefighter);
  props::Person("Firefighter1", &crew, m.At({11.f, 0.f, 3.f}), Look::Firefighter);
  crew.SetActive(false);
  script.characters = crew;
  // People run out of the burning building as the engines arrive.
  Fleeing("FleeingResident", cfg, m.At({-2.f, 0.f, 5.f}), m.At({-14.f, 0.f, -12.f}), 4.5f);
  Fleeing("FleeingResident1", cfg, m.At({2.5f, 0.f, 5.f}), m.At({12.f, 0.f, -14.f}), 5.f);
  HideUntilRevealed(l.objects.pickSpot);
  script.pickingPoint = l.objects.pickSpot;
}

void PersonHit(const MissionLevel& l) {
  SceneObject& cfg = l.cfg();
  const MissionSetup& m = l.setup;
  auto& script = cfg.Add<PersonHitHandler>();
  script.walkingDelay = m.Number("walkingDelay", 1.f);
  script.hitDelay = m.Number("hitDelay", 2.f);
  script.cutSceneCam = Camera(l);
  SceneObject& walker =
      props::Person("Pedestrian", &cfg, m.At({-6.f, 0.f, 0.f}), Look::Civilian, 90.f);
  // The walker has hitDelay seconds for his 6 units: the default of 2 gives a speed of 3. The
  // content allows a hitDelay of 0, so the divisor is held at 0.5 or more, which caps the speed at
  // 12.
  props::Path(walker, cfg, {m.At({-6.f, 0.f, 0.f}), m.At({0.f, 0.f, 0.f})},
              6.f / std::max(script.hitDelay, 0.5f), false);
  script.walkingPerson = walker;
  SceneObject& car = props::Car("HitCar", &cfg, m.At({0.5f, 0.f, -3.f}), 0.f, Vehicle::Car);
  script.wheelAnims.emplace_back(&props::Clips(car, {"wheels"}));
  SceneObject& traffic = props::Car("TrafficCar", &cfg, m.At({6.f, 0.f, 10.f}), 0.f, Vehicle::Car);
  script.trafficCar = traffic;
  HideUntilRevealed(l.objects.lyingPerson);
  HideUntilRevealed(l.objects.pickSpot);
  script.realInjuredPerson = l.objects.lyingPerson;
  script.pickingSpot = l.objects.pickSpot;
}

}  // namespace

// The names exclude one another, so at most one builder runs; a name that matches none builds
// nothing and reports nothing. A new street mission needs a branch here and its name in
// MissionScripts(), or the parser refuses it.
void BuildStreetOpening(const MissionLevel& l) {
  const std::string& name = l.setup.mission;
  if (name == "atmhack_script") Atm(l);
  if (name == "AccidentHandler") Accident(l);
  if (name == "KidnapedSceneHandler") Kidnap(l);
  if (name == "BeatingInnocenthandler") Beating(l);
  if (name == "PushPerson_RoofTop") RoofPush(l);
  if (name == "petrolPumpBlastHandler") PetrolPump(l);
  if (name == "AmbulanceHandler") Ambulance(l);
  if (name == "RoofTopFireHandler") RoofFire(l);
  if (name == "PersonHitHandler") PersonHit(l);
}

void BuildMissions(const std::vector<LevelEntry>& entries, GamePlayLevels& levels,
                   const MissionScene& scene) {
  // Entry i belongs to level i. The shorter list ends the loop, so surplus entries are passed over
  // without a message.
  for (std::size_t i = 0; i < entries.size() && i < levels.levels.size(); ++i) {
    if (!entries[i].opening) continue;
    // MissionLevel holds references to the entry, its opening, the level's objects and the scene,
    // so a builder must not keep it beyond their life. Its number is the index counted from 0.
    const MissionLevel level{entries[i], *entries[i].opening, levels.levels[i], scene,
                             static_cast<int>(i)};
    const std::string& name = level.setup.mission;
    // The tutorial and battle missions are picked out by name; every other name goes to the street
    // builder.
    if (name == "TutorialHandler")
      BuildTutorial(level);
    else if (name == "HiestHandler" || name == "TriosLevelHandler" || name == "RobotBattleHandler")
      BuildBattleOpening(level);
    else
      BuildStreetOpening(level);
  }
}

}  // namespace game
