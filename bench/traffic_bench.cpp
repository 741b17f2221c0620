// What the street life costs a frame as the traffic grows: the shipped city's routes and
// sidewalks with n cars (the content has 40), first the whole frame (movers, the flow, the
// kinematic bodies), then the flow's own pass alone. The flow finds neighbours through a grid of
// cells, so its cost should grow with the cars, not with their pairs.
#include <benchmark/benchmark.h>

#include "CrowdScenes.h"
#include "missions/TrafficFlow.h"
#include "platform/core/Core.h"

namespace {

game::TrafficFlow& Streets(int cars) {
  game::TrafficFlow* flow = benchscenes::Streets(cars).root->Get<game::TrafficFlow>();
  // Long enough for queues and waits at the junctions to form.
  engine::Engine::Get().RunFor(20.f);
  return *flow;
}

void BM_TrafficFrame(benchmark::State& state) {
  Streets(static_cast<int>(state.range(0)));
  for (auto _ : state) engine::Engine::Get().Step();
  state.counters["cars"] = static_cast<double>(state.range(0));
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_TrafficFrame)->Arg(40)->Arg(160)->Arg(320)->Unit(benchmark::kMicrosecond);

void BM_TrafficFlowPass(benchmark::State& state) {
  game::TrafficFlow& flow = Streets(static_cast<int>(state.range(0)));
  for (auto _ : state) flow.Update();
  state.counters["perCar"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_TrafficFlowPass)->Arg(40)->Arg(160)->Arg(320)->Unit(benchmark::kMicrosecond);

}  // namespace
