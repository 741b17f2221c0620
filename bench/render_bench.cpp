// Per-frame CPU work of the effects the renderer draws (they run in headless play too), and the
// screenshot encoder.
#include <benchmark/benchmark.h>

#include "platform/core/Core.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleEffects.h"
#include "platform/render/PngWriter.h"
#include "platform/render/TrailRenderer.h"

namespace {

// Five busy effects at once, as in a blast with the robot flying and shielded.
void BM_ParticleFrameFiveEffects(benchmark::State& state) {
  engine::Engine::Get().ResetForTests();
  using K = engine::ParticleEffects::Kind;
  for (K k : {K::Dust, K::Explosion, K::Sparks, K::FlightFlame, K::Shield})
    engine::ParticleEffects::Add(engine::Scene::Create("fx"), k);
  for (int i = 0; i < 60; ++i) engine::Engine::Get().Step();  // reach a steady count
  for (auto _ : state) engine::Engine::Get().Step();
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_ParticleFrameFiveEffects);

void BM_TrailFrameTenRockets(benchmark::State& state) {
  engine::Engine::Get().ResetForTests();
  std::vector<engine::SceneObject*> rockets;
  for (int i = 0; i < 10; ++i) {
    auto& r = engine::Scene::Create("rocket");
    r.Add<engine::TrailRenderer>();
    rockets.push_back(&r);
  }
  for (auto _ : state) {
    for (auto* r : rockets) r->transform().Translate({0.3f, 0.f, 0.f}, true);
    engine::Engine::Get().Step();
  }
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_TrailFrameTenRockets);

void BM_SphereMesh(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::Mesh::Sphere(24, 16));
}
BENCHMARK(BM_SphereMesh);

void BM_PngEncode1280x720(benchmark::State& state) {
  const engine::Bitmap frame(1280, 720, {90, 140, 200, 255});
  for (auto _ : state) benchmark::DoNotOptimize(engine::PngWriter::Encode(frame));
}
BENCHMARK(BM_PngEncode1280x720)->Unit(benchmark::kMillisecond);

}  // namespace
