// What our physics layer costs on top of Bullet: one fixed step of a city-sized level (a flying
// hero, 100 walking enemies with capsules, 2,000 static buildings, 100 rays a step) through
// Rigidbody/Collider/Physics, next to the same bodies and rays driven on a bare Bullet world.
// BM_PhysicsLayerOverhead runs both in the same loop and reports the ratio. BM_PhysicsTraffic
// moves more and more cars (kinematic bodies with a trigger in front, as the street life builds
// them) by their Transforms on the same streets: its cost a car should stay flat.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kDt = 0.02f;
constexpr int kGrid = 50;  // 50 x 40 buildings
constexpr int kRows = 40;
// Buildings are 8 u wide, so a spacing of 12 leaves streets of 4 u between them.
constexpr float kSpacing = 12.f;
constexpr int kEnemies = 100;
constexpr int kRays = 100;

// The level, described once and built into both worlds.
struct Building {
  glm::vec3 center, size;
};
// Everything here follows from the indices, with no random numbers, so both worlds get the same
// buildings, enemies, velocities and rays on every run.
struct CityLayout {
  std::vector<Building> buildings;
  // A grid of 10 by 10 from -54 to 54 on x and z. Buildings are centred on multiples of 12, so the
  // extra half spacing of 6 lands in the middle of a street.
  std::vector<glm::vec3> enemies;
  // Higher than the tallest roof (29 u), so the hero flies on without striking a building.
  glm::vec3 hero{0.f, 40.f, 0.f};
  CityLayout() {
    for (int x = 0; x < kGrid; ++x)
      for (int z = 0; z < kRows; ++z) {
        // Heights run from 10 to 29: x = 3, z = 2 gives 47 % 20 = 7, so 17 u. The centre is then
        // put at half the height, which rests the base on y = 0.
        const float h = 10.f + static_cast<float>((x * 7 + z * 13) % 20);
        buildings.push_back(
            {{(x - kGrid / 2) * kSpacing, h * 0.5f, (z - kRows / 2) * kSpacing}, {8.f, h, 8.f}});
      }
    // Enemies stand in the streets between the blocks.
    for (int i = 0; i < kEnemies; ++i)
      enemies.push_back({((i % 10) - 5) * kSpacing + kSpacing * 0.5f, 1.0f,
                         ((i / 10) - 5) * kSpacing + kSpacing * 0.5f});
  }
  // The enemies pace up and down their street.
  static glm::vec3 EnemyVelocity(int i, int step) {
    // The direction flips every 50 steps, which is 1 s at kDt, so an enemy covers about 1.5 u each
    // way. Enemy 0 starts at -1.5 and turns to +1.5 at step 50; odd enemies walk the opposite way.
    const float s = ((step / 50 + i) % 2) ? 1.5f : -1.5f;
    return {0.f, 0.f, s};
  }
  // Half the rays are ground probes under the enemies, half look along the streets.
  void Ray(int i, glm::vec3& from, glm::vec3& to) const {
    // Rays start from the enemies' first places and not from where the bodies have walked to, so
    // both worlds are asked exactly the same questions.
    const glm::vec3& e = enemies[i % kEnemies];
    if (i % 2 == 0) {
      // With the enemy at y = 1 the probe runs from 1.9 down to -0.6, which crosses the ground's
      // top at 0.
      from = e + glm::vec3(0.f, 0.9f, 0.f);
      to = from - glm::vec3(0.f, 2.5f, 0.f);
    } else {
      // Across the block row next to the street: the first building stops it.
      from = e + glm::vec3(0.f, 1.5f, kSpacing * 0.5f);
      // Ray 1 starts at (-42, 2.5, -48), level with a row of buildings. The next one is centred on
      // x = -36 with its face at -40, so the ray stops after 2 u of its 100.
      to = from + glm::vec3(100.f, 0.f, 0.f);
    }
  }
};

const CityLayout& Layout() {
  static const CityLayout layout;
  return layout;
}

// --- our layer -------------------------------------------------------------------------------

class OurCity {
 public:
  OurCity() {
    // The engine is one shared instance, reset here and again in the destructor, so only one city
    // built on it can be alive at a time. BareCity doesn't touch the engine and can live beside
    // it.
    engine::Engine::Get().ResetForTests();
    const CityLayout& city = Layout();
    auto& ground = engine::Scene::Create("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.Add<engine::BoxCollider>().SetSize({2000, 1, 2000});
    auto& root = engine::Scene::Create("city");
    for (std::size_t i = 0; i < city.buildings.size(); ++i) {
      auto& b = engine::Scene::Create("building", &root);
      b.SetLayer(9);
      b.transform().SetPosition(city.buildings[i].center);
      b.Add<engine::BoxCollider>().SetSize(city.buildings[i].size);
    }
    for (const glm::vec3& p : city.enemies) {
      auto& e = engine::Scene::Create("enemy");
      e.SetLayer(10);
      e.transform().SetPosition(p);
      auto& cap = e.Add<engine::CapsuleCollider>();
      cap.SetRadius(0.4f);
      cap.SetHeight(1.8f);
      auto& rb = e.Add<engine::Rigidbody>();
      rb.SetMass(70.f);
      // Keeps the capsules upright, as the zero angular factor does in BareCity::AddBody.
      rb.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
      enemies_.push_back(&rb);
    }
    auto& hero = engine::Scene::Create("hero");
    hero.SetLayer(8);
    hero.transform().SetPosition(city.hero);
    auto& cap = hero.Add<engine::CapsuleCollider>();
    cap.SetCenter({0, 1, 0});
    auto& rb = hero.Add<engine::Rigidbody>();
    rb.SetMass(3.f);
    rb.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    // These hero settings have counterparts in BareCity: zero gravity, the drag factor in Step and
    // DISABLE_DEACTIVATION. Change them in both places or the two worlds no longer do the same
    // work.
    rb.SetUseGravity(false);
    rb.SetDrag(1.4f);
    rb.SetSleepingAllowed(false);
    hero_ = &rb;
    world_ = &engine::Engine::Get().System<engine::PhysicsWorld>();
    // Step uses hero_, world_ and the enemy list, so this must come after they are filled in. It
    // leaves step_ at 100, the same as in BareCity.
    for (int i = 0; i < 100; ++i) Step();  // settle: enemies land, pairs exist
  }
  ~OurCity() { engine::Engine::Get().ResetForTests(); }

  int Step() {
    // Only the walking velocity is replaced. The vertical part is carried over, so gravity still
    // acts on the enemies from step to step.
    for (int i = 0; i < kEnemies; ++i)
      enemies_[i]->SetVelocity(CityLayout::EnemyVelocity(i, step_) +
                               glm::vec3(0.f, enemies_[i]->velocity().y, 0.f));
    hero_->SetVelocity({3.f, 0.f, 2.f});
    world_->FixedStep(kDt);
    int hits = 0;
    glm::vec3 from, to;
    // The rays follow the step, so they meet the bodies where this step has left them.
    for (int r = 0; r < kRays; ++r) {
      Layout().Ray(r, from, to);
      if (engine::Physics::Linecast(from, to, engine::Physics::kAllLayers)) ++hits;
    }
    ++step_;
    return hits;
  }

 private:
  std::vector<engine::Rigidbody*> enemies_;
  engine::Rigidbody* hero_ = nullptr;
  engine::PhysicsWorld* world_ = nullptr;
  int step_ = 0;
};

// --- bare Bullet ---------------------------------------------------------------------------

class BareCity {
 public:
  BareCity() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);  // the same tuning our layer uses
    const CityLayout& city = Layout();
    AddStatic({0, -0.5f, 0}, {2000, 1, 2000});
    for (const Building& b : city.buildings) AddStatic(b.center, b.size);
    // Bullet's capsule height leaves out the round ends: 1.0 + 2 x 0.4 gives the 1.8 that OurCity
    // sets as the full height.
    capsule_ = std::make_unique<btCapsuleShape>(0.4f, 1.0f);
    for (const glm::vec3& p : city.enemies) enemies_.push_back(AddBody(p, 70.f, *capsule_, true));
    heroShape_ = std::make_unique<btCapsuleShape>(0.5f, 1.0f);
    // The hero's capsule centre sits 1 m above its feet.
    hero_ = AddBody(city.hero + glm::vec3(0, 1, 0), 3.f, *heroShape_, false);
    hero_->setActivationState(DISABLE_DEACTIVATION);
    for (int i = 0; i < 100; ++i) Step();
  }
  ~BareCity() {
    // The world holds plain pointers, and the vectors that own the objects are destroyed before
    // it, so everything is taken out first. Counting down keeps the indices valid while the array
    // shrinks.
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
      world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
  }

  int Step() {
    for (int i = 0; i < kEnemies; ++i) {
      const glm::vec3 v = CityLayout::EnemyVelocity(i, step_);
      enemies_[i]->setLinearVelocity(btVector3(v.x, enemies_[i]->getLinearVelocity().y(), v.z));
      // Setting a velocity doesn't wake a sleeping Bullet body, so each enemy is woken explicitly;
      // otherwise it could stay still after coming to rest.
      enemies_[i]->activate(true);
    }
    // The velocity is set anew on each step, so the hero's drag of 1.4 is applied by hand: 1 / (1
    // + 1.4 x 0.02) is about 0.973, which turns 3 into about 2.92.
    hero_->setLinearVelocity(btVector3(3.f, 0.f, 2.f) * (1.f / (1.f + 1.4f * kDt)));
    // With 0 substeps Bullet advances once by exactly kDt, without saving up time or
    // interpolating, so one call is one step.
    world_.stepSimulation(kDt, 0);
    int hits = 0;
    glm::vec3 from, to;
    for (int r = 0; r < kRays; ++r) {
      Layout().Ray(r, from, to);
      const btVector3 a(from.x, from.y, from.z), b(to.x, to.y, to.z);
      btCollisionWorld::ClosestRayResultCallback cb(a, b);
      world_.rayTest(a, b, cb);
      if (cb.hasHit()) ++hits;
    }
    ++step_;
    return hits;
  }

 private:
  // Bullet's box takes half extents, hence the factor of 0.5 on the full size.
  void AddStatic(const glm::vec3& c, const glm::vec3& size) {
    auto shape = std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f);
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(shape.get());
    obj->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
    obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Static objects are kept from pairing with each other, so the ground and the 2,000 buildings
    // make no pairs among themselves.
    world_.addCollisionObject(obj.get(), btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // With forced updates of all bounds switched off, Bullet recomputes them only for active
    // objects. Marking the object as asleep takes it out of that work on each step; its bounds
    // were already computed when it was added.
    obj->forceActivationState(ISLAND_SLEEPING);
    shapes_.push_back(std::move(shape));
    statics_.push_back(std::move(obj));
  }
  // The shape stays the caller's and must outlive the body; all the enemies share one capsule. The
  // returned pointer doesn't own the body, bodies_ does.
  btRigidBody* AddBody(const glm::vec3& p, float mass, btCollisionShape& shape, bool gravity) {
    btVector3 inertia(0, 0, 0);
    shape.calculateLocalInertia(mass, inertia);
    // There is no motion state, so the starting pose is written straight to the body below.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    auto body = std::make_unique<btRigidBody>(info);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    body->setAngularFactor(btVector3(0, 0, 0));
    body->setSleepingThresholds(0.1f, 0.1f);
    world_.addRigidBody(body.get());
    // This has to follow addRigidBody, which gives the body the world's gravity and would
    // overwrite an earlier setting.
    if (!gravity) body->setGravity(btVector3(0, 0, 0));
    btRigidBody* raw = body.get();
    bodies_.push_back(std::move(body));
    return raw;
  }

  // The order of these members matters: the world is built from pointers to the four above it, so
  // they must be constructed before it and destroyed after it.
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::unique_ptr<btCapsuleShape> capsule_, heroShape_;
  std::vector<btRigidBody*> enemies_;
  btRigidBody* hero_ = nullptr;
  int step_ = 0;
};

void BM_PhysicsStepOurLayer(benchmark::State& state) {
  // Building the city and its 100 settling steps happen before the loop, outside the timing.
  OurCity city;
  for (auto _ : state) benchmark::DoNotOptimize(city.Step());
}
BENCHMARK(BM_PhysicsStepOurLayer)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepBareBullet(benchmark::State& state) {
  BareCity city;
  for (auto _ : state) benchmark::DoNotOptimize(city.Step());
}
BENCHMARK(BM_PhysicsStepBareBullet)->Unit(benchmark::kMicrosecond);

// Both worlds stepped alternately in one loop, so machine noise hits them alike.
void BM_PhysicsLayerOverhead(benchmark::State& state) {
  // Both cities start the loop at step 100 and advance together, so their enemies are given the
  // same walking velocities throughout.
  OurCity ours;
  BareCity bare;
  using Clock = std::chrono::steady_clock;
  double oursNs = 0, bareNs = 0;
  int hitsOurs = 0, hitsBare = 0;
  for (auto _ : state) {
    // The benchmark's own time covers both steps together, so each one is timed separately here,
    // with t1 ending the first and starting the second.
    auto t0 = Clock::now();
    hitsOurs = ours.Step();
    auto t1 = Clock::now();
    hitsBare = bare.Step();
    auto t2 = Clock::now();
    oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    bareNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_us"] = oursNs / n / 1000.0;
  state.counters["bare_us"] = bareNs / n / 1000.0;
  // How much longer our layer takes, in per cent: 300 us against 250 us gives 20.
  state.counters["overhead_pct"] = bareNs > 0 ? (oursNs / bareNs - 1.0) * 100.0 : 0.0;
  // The hits of the last iteration, one figure for each world, show whether the two answered the
  // same rays alike.
  state.counters["ray_hits_ours"] = hitsOurs;
  state.counters["ray_hits_bare"] = hitsBare;
}
BENCHMARK(BM_PhysicsLayerOverhead)->Unit(benchmark::kMicrosecond);

// --- traffic on fixed streets -------------------------------------------------------------

// Twenty lanes of 480 units between rows of buildings; the cars of a lane drive round it, one
// frame of 1/60 s a step, and three rays a frame look along the streets (a camera and two feet).
class TrafficCity {
 public:
  static constexpr int kLanes = 20;
  static constexpr float kLaneLength = 480.f;

  explicit TrafficCity(int cars) {
    engine::Engine::Get().ResetForTests();
    using engine::Layers;
    auto& ground = engine::Scene::Create("ground");
    ground.SetLayer(Layers::kGround);
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.Add<engine::BoxCollider>().SetSize({1000, 1, 1000});
    // One row more than there are lanes, so the last lane also has buildings on both sides. A row
    // is 24 boxes 20 u apart, which spans the 480 u of a lane.
    for (int lane = 0; lane <= kLanes; ++lane)
      for (int b = 0; b < 24; ++b) {
        auto& o = engine::Scene::Create("building");
        o.SetLayer(Layers::kBuilding);
        o.transform().SetPosition({b * 20.f - kLaneLength * 0.5f, 6.f, LaneZ(lane) - 7.f});
        o.Add<engine::BoxCollider>().SetSize({16, 12, 6});
      }
    for (int i = 0; i < cars; ++i) {
      auto& car = engine::Scene::Create("car");
      car.SetLayer(Layers::kVehicle);
      auto& body = car.Add<engine::Rigidbody>();
      // The car is placed by its Transform in Frame and isn't driven by forces, gravity or
      // collisions.
      body.SetIsKinematic(true);
      body.SetUseGravity(false);
      auto& box = car.Add<engine::BoxCollider>();
      box.SetCenter({0, 0.85f, 0});
      box.SetSize({1.8f, 1.5f, 4.2f});
      // As a child of the car, the sensor follows it without being moved itself.
      auto& sensor = engine::Scene::Create("sensor", &car);
      sensor.SetLayer(Layers::kVehicle);
      auto& volume = sensor.Add<engine::BoxCollider>();
      volume.SetIsTrigger(true);
      // Along z the trigger reaches from 2.15 to 7.65, just ahead of the car's own box, which ends
      // at 2.1.
      volume.SetCenter({0, 1.5f, 4.9f});
      volume.SetSize({2.2f, 3.f, 5.5f});
      cars_.push_back(&car.transform());
    }
    world_ = &engine::Engine::Get().System<engine::PhysicsWorld>();
    for (int i = 0; i < 10; ++i) Frame();
  }
  ~TrafficCity() { engine::Engine::Get().ResetForTests(); }

  int Frame() {
    const int n = static_cast<int>(cars_.size());
    // The cars are spread evenly over all the lanes laid end to end, 9600 u: 240 u apart for 40
    // cars, 19.2 u for 500.
    const float gap = kLaneLength * kLanes / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
      // A car advances 0.2 u a frame, 12 u/s at 60 frames a second, and goes from the end of one
      // lane to the start of the next; the remainder brings it back from the last lane to the
      // first. Car 3 of 40 starts at 720, which is lane 1 at x = 0.
      const float along = std::fmod(static_cast<float>(i) * gap + frame_ * 0.2f, kLaneLength *
                                                                                   kLanes);
      const int lane = static_cast<int>(along / kLaneLength);
      cars_[static_cast<std::size_t>(i)]->SetPosition(
          {along - lane * kLaneLength - kLaneLength * 0.5f, 0.1f, LaneZ(lane)});
      // Turns the car's forward axis from +z to +x, its direction of travel, so the sensor lies
      // ahead of it.
      cars_[static_cast<std::size_t>(i)]->SetRotation(
          glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    }
    int hits = 0;
    for (int r = 0; r < 3; ++r) {
      const glm::vec3 from{-100.f + r * 2.f, 1.f + r, LaneZ(r)};
      if (engine::Physics::Raycast(from, {1, 0, 0.2f}, 30.f, engine::Physics::kAllLayers)) ++hits;
    }
    // Five steps in six frames, as at 60 frames a second with steps of 0.02 s.
    if (frame_ % 6 != 5) world_->FixedStep(kDt);
    // The count sets both the cars' places and which frames skip the physics step, so it moves on
    // last. It carries on from the 10 frames run by the constructor.
    ++frame_;
    return hits;
  }

 private:
  // Lanes lie 20 u apart, from z = -200 for lane 0 to 180 for lane 19.
  static float LaneZ(int lane) { return (lane - kLanes / 2) * 20.f; }
  std::vector<engine::Transform*> cars_;
  engine::PhysicsWorld* world_ = nullptr;
  int frame_ = 0;
};

void BM_PhysicsTraffic(benchmark::State& state) {
  TrafficCity city(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(city.Frame());
  state.SetItemsProcessed(state.iterations() * state.range(0));  // car-frames a second
}
BENCHMARK(BM_PhysicsTraffic)->Arg(40)->Arg(160)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
