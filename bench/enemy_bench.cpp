// A frame of a busy shooting level's enemies, and one shot through a street of colliders.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "CrowdScenes.h"
#include "platform/core/Core.h"
#include "platform/enemykit/EnemyAI.h"
#include "platform/enemykit/NPCAttack.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"

namespace {

// Times whole engine frames with a crowd of shooters or melee fighters around a player, and
// separately a single shot with no frame around it. Each case resets the engine, places a target
// tagged Player and builds its enemies; the crowd cases then run the engine for a second so that
// start-up stays out of the figures. This helper makes the target of the two shooting cases, a box
// 2 units tall whose centre is raised by 1 so that it stands on the object's position. The melee
// case builds its own, which needs a MeleeFighter.
engine::SceneObject& Hero() {
  auto& hero = engine::Scene::Create("Robot");
  hero.SetTag("Player");
  hero.transform().SetPosition({0.f, 0.f, 0.f});
  auto& box = hero.Add<engine::BoxCollider>();
  box.SetSize({1.f, 2.f, 1.f});
  box.SetCenter({0.f, 1.f, 0.f});
  return hero;
}

// n engaged shooter enemies in a ring around the hero, all walking and firing.
void BM_ShooterEnemiesFrame(benchmark::State& state) {
  engine::Engine::Get().ResetForTests();
  Hero();
  engine::NPCAttack::ConsumePlayerHealth.Add([](float) {});
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    engine::Scene::BuildScope scope;
    auto& e = engine::Scene::Create("Enemy" + std::to_string(i));
    // Spreads the enemies evenly, in radians: with n = 10, enemy 0 stands at (0, 0, 30) and enemy
    // 5, at half a turn, at about (0, 0, -30).
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    e.transform().SetPosition({std::sin(a) * 30.f, 0.f, std::cos(a) * 30.f});
    e.Add<engine::CapsuleCollider>().SetCenter({0.f, 1.f, 0.f});
    e.Add<engine::NPCAttack>();
    auto& ai = e.Add<engine::EnemyAI>();
    ai.keepDistance = 0.f;  // keep them walking
    ai.retreatDistance = 0.f;
    ai.fireInterval = 0.1f;
  }
  engine::Engine::Get().RunFor(1.f);
  for (auto _ : state) engine::Engine::Get().Step();
  state.SetItemsProcessed(state.iterations() * n);
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_ShooterEnemiesFrame)->Arg(10)->Arg(50);

// One shot down a street with a wall of boxes every metre behind the hero.
void BM_NPCAttackShot(benchmark::State& state) {
  engine::Engine::Get().ResetForTests();
  auto& hero = Hero();
  // The hero's box ends at z 20.5 and the blocks are centred from z 22 to 81, so all of them lie
  // beyond the aim point at z 20.
  hero.transform().SetPosition({0.f, 0.f, 20.f});
  for (int i = 0; i < 60; ++i) {
    auto& b = engine::Scene::Create("Block" + std::to_string(i));
    b.transform().SetPosition({0.f, 1.f, 22.f + static_cast<float>(i)});
    b.Add<engine::BoxCollider>().SetSize({1.f, 1.f, 0.2f});
  }
  auto& shooter = engine::Scene::Create("Shooter");
  shooter.Add<engine::CapsuleCollider>().SetCenter({0.f, 1.f, 0.f});
  auto& gun = shooter.Add<engine::NPCAttack>();
  engine::NPCAttack::ConsumePlayerHealth.Add([](float) {});
  // No engine frame runs in this case, so the positions set above are handed to physics here,
  // before the first shot.
  engine::Physics::SyncTransforms();
  for (auto _ : state) benchmark::DoNotOptimize(gun.FireAt({0.f, 1.f, 20.f}));
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_NPCAttackShot);

// A fighting level's crowd: n enemy fighters closing in on and punching the fighter.
void BM_EnemyFightersFrame(benchmark::State& state) {
  engine::Engine::Get().ResetForTests();
  const int n = static_cast<int>(state.range(0));
  benchscenes::Fight(n);
  engine::Engine::Get().RunFor(1.f);
  for (auto _ : state) engine::Engine::Get().Step();
  state.SetItemsProcessed(state.iterations() * n);
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_EnemyFightersFrame)->Arg(8)->Arg(32);

}  // namespace
