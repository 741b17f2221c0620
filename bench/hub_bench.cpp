// Cost of the gameplay hub's busiest paths: a minigun hit, reported every frame the aim rests
// on an enemy, and switching the hub on and off with its 52 subscriptions.
#include <benchmark/benchmark.h>

#include "hero/MiniGun_FireScript_Handler.h"
#include "level/GamePlayManager.h"
#include "platform/core/Core.h"
#include "platform/enemykit/CharacterDamage.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace {

game::GamePlayManager& MakeHub() {
  engine::Engine::Get().ResetForTests();
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::Scene::BuildScope scope;
  auto& hub = engine::Scene::Create("GamePlayManager").Add<game::GamePlayManager>();
  hub.punchingCharacter = &engine::Scene::Create("Fighter");
  hub.robotMaterial = engine::Material::Create("Robot");
  hub.robotTextures.push_back(engine::Texture::Create("Skin0", engine::Bitmap(1, 1)));
  return hub;
}

void BM_BulletHitThroughHub(benchmark::State& state) {
  MakeHub();
  auto& enemy = engine::Scene::Create("Drone");
  enemy.SetTag("Enemy");
  auto& damage = enemy.Add<engine::CharacterDamage>();
  for (auto _ : state) {
    damage.hitPoints = 1e9f;
    game::MiniGun_FireScript_Handler::GunBulletsFired.Raise(&enemy);
  }
  benchmark::DoNotOptimize(damage.hitPoints);
}
BENCHMARK(BM_BulletHitThroughHub);

void BM_HubEnableDisable(benchmark::State& state) {
  game::GamePlayManager& hub = MakeHub();
  for (auto _ : state) {
    hub.SetEnabled(false);
    hub.SetEnabled(true);
  }
}
BENCHMARK(BM_HubEnableDisable);

}  // namespace
