// How the engine's per-frame costs grow with the scene: a fighting level with more fighters and
// a bigger city, components that never start, the robot's ground probe, routines waiting for
// time, building the game scene, and a street full of shooter enemies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "CrowdScenes.h"
#include "platform/core/Core.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/enemykit/EnemyAI.h"
#include "platform/enemykit/NPCAttack.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/Scenes.h"
#include "scenes/WorldBuilders.h"

namespace {

void Quiet() { engine::Log::SetMinimumLevel(engine::LogLevel::Error); }

// Static buildings with a collider and a renderer each, as the city builder makes them.
void City(int buildings) {
  static const auto mesh = engine::Mesh::Box();
  static const auto material = engine::Material::Create("building");
  engine::Scene::BuildScope scope;
  auto& env = engine::Scene::Create("Environment");
  const int side = std::max(1, static_cast<int>(std::sqrt(static_cast<float>(buildings))));
  for (int i = 0; i < buildings; ++i) {
    auto& b = engine::Scene::Create("Building" + std::to_string(i), &env);
    b.transform().SetPosition(
        {40.f + 30.f * static_cast<float>(i % side), 10.f, 30.f * static_cast<float>(i / side)});
    b.Add<engine::BoxCollider>().SetSize({20.f, 20.f, 20.f});
    b.Add<engine::MeshRenderer>(mesh, material);
  }
}

// A fighting level's frame: the fighter and n enemy fighters closing in, in a city of m
// buildings. Per-fighter code must not pay for the buildings.
void BM_FightingFrame(benchmark::State& state) {
  engine::Engine::Get().ResetForTests();
  Quiet();
  City(static_cast<int>(state.range(1)));
  benchscenes::Fight(static_cast<int>(state.range(0)));
  engine::Engine::Get().RunFor(1.f);
  for (auto _ : state) engine::Engine::Get().Step();
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_FightingFrame)
    ->Args({8, 0})
    ->Args({80, 0})
    ->Args({80, 2000})
    ->Unit(benchmark::kMicrosecond);

class Idle : public engine::Component {
 public:
  void Update() override {}
};

// A frame of a scene holding n components on inactive objects (levels waiting their turn):
// they cannot start, so they should cost nothing.
void BM_FrameWithComponentsThatCannotStart(benchmark::State& state) {
  engine::Engine::Get().ResetForTests();
  Quiet();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto& o = engine::Scene::Create("Waiting" + std::to_string(i));
    o.SetActive(false);
    o.Add<Idle>();
  }
  engine::Engine::Get().Step();
  for (auto _ : state) engine::Engine::Get().Step();
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_FrameWithComponentsThatCannotStart)->Arg(200)->Arg(2000);

// The robot's ground probe in a street: a capsule with child colliders, the ground and walls.
struct ProbeScene {
  engine::SceneObject* robot = nullptr;
  ProbeScene() {
    engine::Engine::Get().ResetForTests();
    Quiet();
    City(400);
    auto& ground = engine::Scene::Create("Ground");
    ground.transform().SetPosition({0.f, -0.5f, 0.f});
    ground.Add<engine::BoxCollider>().SetSize({800.f, 1.f, 800.f});
    robot = &engine::Scene::Create("Robot");
    robot->SetLayer(8);
    auto& capsule = robot->Add<engine::CapsuleCollider>();
    capsule.SetCenter({0.f, 1.f, 0.f});
    robot->Add<engine::Rigidbody>();
    for (int i = 0; i < 4; ++i) {
      auto& part = engine::Scene::Create("Part" + std::to_string(i), robot);
      part.transform().SetLocalPosition({0.f, 0.5f * static_cast<float>(i), 0.f});
      part.Add<engine::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
    }
    engine::Engine::Get().Step();
  }
  ~ProbeScene() { engine::Engine::Get().ResetForTests(); }
};

// What the probes did before: every hit along the ray, sorted, then the robot's own skipped.
void BM_GroundProbeAllHitsSkipSelf(benchmark::State& state) {
  ProbeScene scene;
  const glm::vec3 from(0.f, 1.f, 0.f), down(0.f, -1.f, 0.f);
  for (auto _ : state) {
    const engine::RaycastHit* found = nullptr;
    const auto hits = engine::Physics::RaycastAll(from, down, 1.5f);
    for (const auto& h : hits) {
      if (h.object == scene.robot || h.object->IsDescendantOf(*scene.robot)) continue;
      found = &h;
      break;
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_GroundProbeAllHitsSkipSelf);

// What they do now: the nearest hit that is not the robot, without collecting the others.
void BM_GroundProbeClosestIgnoringSelf(benchmark::State& state) {
  ProbeScene scene;
  const glm::vec3 from(0.f, 1.f, 0.f), down(0.f, -1.f, 0.f);
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::Physics::RaycastIgnoring(*scene.robot, from, down, 1.5f));
}
BENCHMARK(BM_GroundProbeClosestIgnoringSelf);

// One frame of the engine while n routines wait for a time that has not come.
class Sleeper : public engine::Component {
 public:
  engine::Routine Sleep() { co_await engine::Seconds(1e6f); }
};

void BM_FrameWith10000RoutinesWaitingForTime(benchmark::State& state) {
  engine::Engine::Get().ResetForTests();
  auto& s = engine::Scene::Create("sleepers").Add<Sleeper>();
  for (int i = 0; i < 10000; ++i) s.StartRoutine(s.Sleep());
  for (auto _ : state) engine::Engine::Get().Step();
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_FrameWith10000RoutinesWaitingForTime)->Unit(benchmark::kMicrosecond);

// Building "GamePlay" (what a level start costs), the first time and again.
void BM_BuildGamePlayScene(benchmark::State& state) {
  engine::Engine::Get().ResetForTests();
  Quiet();
  game::RegisterScenes();
  for (auto _ : state) {
    engine::SceneManager::LoadImmediately("GamePlay");
    state.PauseTiming();
    engine::Engine::Get().ResetForTests();
    Quiet();
    game::RegisterScenes();
    state.ResumeTiming();
  }
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_BuildGamePlayScene)->Unit(benchmark::kMillisecond)->Iterations(5);

// A headless frame of a street with n shooter enemies around the robot, all walking and
// firing. At 60 frames a second a frame must stay well under 16.7 ms.
void BM_StreetOfShooters(benchmark::State& state) {
  engine::Engine::Get().ResetForTests();
  Quiet();
  auto& hero = engine::Scene::Create("Robot");
  hero.SetTag("Player");
  auto& box = hero.Add<engine::BoxCollider>();
  box.SetSize({1.f, 2.f, 1.f});
  box.SetCenter({0.f, 1.f, 0.f});
  engine::NPCAttack::ConsumePlayerHealth.Add([](float) {});
  const int n = static_cast<int>(state.range(0));
  {
    engine::Scene::BuildScope scope;
    for (int i = 0; i < n; ++i) {
      auto& e = engine::Scene::Create("Enemy" + std::to_string(i));
      e.SetTag("Enemy");
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
      const float r = 20.f + static_cast<float>(i % 40);
      e.transform().SetPosition({std::sin(a) * r, 0.f, std::cos(a) * r});
      auto& capsule = e.Add<engine::CapsuleCollider>();
      capsule.SetCenter({0.f, 1.f, 0.f});
      capsule.SetRadius(0.4f);
      capsule.SetHeight(1.8f);
      auto& body = e.Add<engine::Rigidbody>();
      body.SetMass(70.f);
      body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
      e.Add<engine::NPCAttack>();
      e.Add<engine::EnemyAI>();
    }
  }
  engine::Engine::Get().RunFor(1.f);
  for (auto _ : state) engine::Engine::Get().Step();
  state.SetItemsProcessed(state.iterations() * n);
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_StreetOfShooters)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same street with the game's own enemies (bodies, damage, blast volumes, looks), around
// the game's robot, on the game's ground.
void BM_StreetOfGameEnemies(benchmark::State& state) {
  engine::Engine::Get().ResetForTests();
  Quiet();
  const int n = static_cast<int>(state.range(0));
  {
    engine::Scene::BuildScope scope;
    game::CityLayout city;
    game::BuildCity(city);
    game::RobotParts robot = game::BuildRobot();
    robot.robot->SetActive(true);
    robot.camera->SetActive(true);
    for (int i = 0; i < n; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
      const float r = 20.f + static_cast<float>(i % 40);
      game::BuildEnemy("Enemy" + std::to_string(i), {std::sin(a) * r, 0.f, std::cos(a) * r},
                       nullptr);
    }
  }
  engine::NPCAttack::ConsumePlayerHealth.Add([](float) {});
  engine::Engine::Get().RunFor(1.f);
  for (auto _ : state) engine::Engine::Get().Step();
  state.SetItemsProcessed(state.iterations() * n);
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_StreetOfGameEnemies)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
