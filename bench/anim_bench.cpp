// Cost of one animation frame for a crowd of robots on the ground controller, of the damped
// float the hero writes twice per physics step, and of posing a street's people when nobody
// looks at their joints (headless, off screen) against when every joint is read each frame
// (the model pass drawing them all).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/anim/JointAnimator.h"
#include "platform/core/Core.h"
#include "platform/model/ModelRenderer.h"
#include "scenes/ModelBuilders.h"

namespace {

const std::string kRobotFile = std::string(SKYGUARD_CONTENT_DIR) + "/anim/robot_controllers.json";

// Takes root motion and the IK pass like the hero does, doing nothing with them.
class Sink : public engine::Component {
 public:
  void OnAnimatorMove() override { ++moves; }
  void OnAnimatorIK(int) override { ++ik; }
  long moves = 0, ik = 0;
};

void BM_AnimateRobots(benchmark::State& state) {
  engine::Engine::Get().ResetForTests();
  const auto set = engine::AnimatorControllerLoader::Load(kRobotFile);
  if (!set.ok()) {
    state.SkipWithError(set.error.c_str());
    return;
  }
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto& o = engine::Scene::Create("robot");
    auto& a = o.Add<engine::Animator>();
    o.Add<Sink>();
    a.SetController(set.Get("baseC"));
    a.SetFloat("AxisY", 0.8f);
  }
  auto& system = engine::Engine::Get().System<engine::AnimationSystem>();
  for (auto _ : state) system.Animate(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * n);
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_AnimateRobots)->Arg(1)->Arg(20);

void BM_DampedFloat(benchmark::State& state) {
  engine::Engine::Get().ResetForTests();
  const auto set = engine::AnimatorControllerLoader::Load(kRobotFile);
  auto& a = engine::Scene::Create("robot").Add<engine::Animator>();
  a.SetController(set.Get("baseC"));
  float target = 1.f;
  for (auto _ : state) {
    a.SetFloat("AxisY", target, 0.15f, 0.02f);
    target = -target;
  }
  benchmark::DoNotOptimize(a.GetFloat("AxisY"));
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_DampedFloat);

void BM_PoseWalkers(benchmark::State& state) {
  engine::Engine::Get().ResetForTests();
  const int n = static_cast<int>(state.range(0));
  const bool looked = state.range(1) != 0;
  std::vector<engine::SceneObject*> walkers;
  for (int i = 0; i < n; ++i)
    walkers.push_back(&game::BuildPerson("walker", nullptr, "worker", "", ""));
  auto& poses = engine::Engine::Get().System<engine::PoseSystem>();
  float x = 0.f;
  glm::vec3 sum(0.f);
  for (auto _ : state) {
    x += 1.5f / 60.f;
    for (engine::SceneObject* w : walkers) w->transform().SetPosition({x, 0.f, 0.f});
    poses.Animate(1.f / 60.f);
    if (!looked) continue;
    for (engine::SceneObject* w : walkers)
      for (const auto& j : w->Get<engine::ModelRenderer>()->joints) sum += j->localPosition();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * n);
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_PoseWalkers)->ArgNames({"people", "looked"})->Args({60, 0})->Args({60, 1});

}  // namespace
