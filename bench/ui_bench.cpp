// What the interface costs per frame on a HUD-sized canvas: flattening it for drawing and
// hit-testing a finger, both walked from the canvas root every time.
#include <benchmark/benchmark.h>

#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// panels x rows of buttons, each with an icon and a label: about what the gameplay HUD and its
// dialogs hold at once.
engine::Canvas& BuildHud(int panels, int perPanel) {
  engine::Engine::Get().ResetForTests();
  engine::SceneObject& root = engine::Scene::Create("Canvas");
  engine::Canvas& canvas = root.Add<engine::Canvas>();
  for (int p = 0; p < panels; ++p) {
    engine::SceneObject& panel = engine::Scene::Create("Panel", &root);
    panel.Add<engine::RectTransform>().Stretch();
    for (int i = 0; i < perPanel; ++i) {
      engine::SceneObject& b = engine::Scene::Create("Button", &panel);
      b.Add<engine::RectTransform>().Place({0.f, 0.f}, {20.f + 60.f * i, 20.f + 60.f * p},
                                           {50.f, 50.f});
      b.Add<engine::Image>();
      b.Add<engine::Button>();
      engine::SceneObject& label = engine::Scene::Create("Label", &b);
      label.Add<engine::RectTransform>().Stretch();
      label.Add<engine::Text>().text = "12/20";
    }
  }
  return canvas;
}

void BM_CanvasCollect(benchmark::State& state) {
  engine::Canvas& canvas = BuildHud(static_cast<int>(state.range(0)), 10);
  std::vector<engine::DrawItem> items;
  for (auto _ : state) {
    items.clear();
    canvas.Collect(items);
    benchmark::DoNotOptimize(items.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items.size()));
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_CanvasCollect)->Arg(2)->Arg(10);

void BM_PointerDownUp(benchmark::State& state) {
  BuildHud(static_cast<int>(state.range(0)), 10);
  engine::EventSystem& events = engine::EventSystem::Get();
  for (auto _ : state) {
    events.PointerDown(0, {45.f, 45.f});
    events.PointerUp(0, {45.f, 45.f});
  }
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_PointerDownUp)->Arg(2)->Arg(10);

// The focus's per-frame look at the screen on top: every control tested as a finger would reach
// it. Menu screens hold a dozen buttons; the in-level controls are passed by.
void BM_FocusReachable(benchmark::State& state) {
  BuildHud(static_cast<int>(state.range(0)), 10);
  engine::FocusNavigator& focus = engine::FocusNavigator::Get();
  std::size_t reachable = 0;
  for (auto _ : state) {
    reachable = focus.Reachable().size();
    benchmark::DoNotOptimize(reachable);
  }
  state.counters["reachable"] = static_cast<double>(reachable);
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_FocusReachable)->Arg(2)->Arg(10);

}  // namespace
