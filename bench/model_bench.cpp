// Cost of the model kit per frame on the CPU: posing a crowd of people from their clips, and
// turning their joints into the matrices the skinning shader reads; and loading a model.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/anim/JointAnimator.h"
#include "platform/anim/JointClip.h"
#include "platform/core/Core.h"
#include "platform/model/ModelLoader.h"
#include "platform/model/ModelRenderer.h"

namespace {

// Measures two per-frame jobs for animated people, posing them from clips and building their joint
// matrices, and separately the loading of a model file. The crowd cases share MakeCrowd, which
// loads one model and one clip set and gives both to every person. Each then calls its own job
// directly instead of stepping the engine, so the rest of a frame is not counted. The renderer
// pointers in Crowd belong to scene objects and must not be used after an engine reset.
const std::string kContent = SKYGUARD_CONTENT_DIR;

struct Crowd {
  std::vector<engine::ModelRenderer*> renderers;
};

Crowd MakeCrowd(int n, benchmark::State& state) {
  engine::Engine::Get().ResetForTests();
  Crowd c;
  const auto model = engine::ModelLoader::LoadFile(kContent + "/models/person.json");
  const auto clips = engine::ClipSetLoader::LoadFile(kContent + "/anim/people_clips.json");
  if (!model.ok() || !clips.ok()) {
    // Joining the two errors reports whichever load failed. Once the state is skipped the callers'
    // timed loops do not run, so an empty crowd is enough to return.
    state.SkipWithError((model.error + clips.error).c_str());
    return c;
  }
  for (int i = 0; i < n; ++i) {
    auto& o = engine::Scene::Create("person");
    o.transform().SetPosition(glm::vec3(static_cast<float>(i), 0.f, 0.f));
    c.renderers.push_back(&engine::ModelRenderer::Attach(o, model.model));
    auto& a = o.Add<engine::JointAnimator>();
    a.clips = clips.set;
    a.Play(i % 2 ? "walk" : "run", 0.f);
  }
  return c;
}

void BM_PoseCrowd(benchmark::State& state) {
  const Crowd crowd = MakeCrowd(static_cast<int>(state.range(0)), state);
  auto& poses = engine::Engine::Get().System<engine::PoseSystem>();
  for (auto _ : state) poses.Animate(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoseCrowd)->Arg(10)->Arg(60)->Arg(200);

void BM_JointMatricesOfCrowd(benchmark::State& state) {
  const Crowd crowd = MakeCrowd(static_cast<int>(state.range(0)), state);
  std::vector<glm::mat4> out;
  for (auto _ : state) {
    // Drops the last pass's matrices but keeps the capacity.
    out.clear();
    for (const auto* r : crowd.renderers) r->JointMatrices(r->transform().localToWorld(), out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_JointMatricesOfCrowd)->Arg(60)->Arg(200);

void BM_LoadRobotModel(benchmark::State& state) {
  for (auto _ : state) {
    auto r = engine::ModelLoader::LoadFile(kContent + "/models/robot_classic.json");
    benchmark::DoNotOptimize(r.model.get());
  }
}
BENCHMARK(BM_LoadRobotModel);

}  // namespace
