// Whether a frame's logic and physics grow in step with the crowd: the per-unit middle frame
// (p50) of the shipped streets with cars only and with people only, from the content's numbers
// to 12.5 times them, and of a fight from 8 to 80 enemy fighters. A headless frame is logic and
// physics; bench/goals/40-crowd-scaling.sh divides the big crowd's figure by the small one's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "CrowdScenes.h"
#include "platform/core/Core.h"

namespace {

// Times each frame and reports the middle one per unit of the crowd, in microseconds.
void MiddleFramePerUnit(benchmark::State& state, std::size_t units) {
  std::vector<double> frames;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine::Engine::Get().Step();
    frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                         .count());
  }
  std::nth_element(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2),
                   frames.end());
  const double p50 = frames.empty() ? 0.0 : frames[frames.size() / 2];
  state.counters["units"] = static_cast<double>(units);
  state.counters["p50_us_per_unit"] = units > 0 ? p50 / static_cast<double>(units) : 0.0;
}

// The shipped city's streets with this many cars and people, run until queues have formed; what
// found room is counted.
std::size_t Streets(int cars, int people) {
  const game::StreetLifeParts parts = benchscenes::Streets(cars, people);
  engine::Engine::Get().RunFor(10.f);
  return cars > 0 ? parts.cars->children().size() : parts.people->children().size();
}

// Cars: the content's 40, then 12.5 times as many (what finds room on the routes is counted).
void BM_CrowdCars(benchmark::State& state) {
  MiddleFramePerUnit(state, Streets(static_cast<int>(state.range(0)), 0));
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_CrowdCars)->Arg(40)->Arg(500)->Unit(benchmark::kMicrosecond);

// People: the content's 60, then 12.5 times as many.
void BM_CrowdPeople(benchmark::State& state) {
  MiddleFramePerUnit(state, Streets(0, static_cast<int>(state.range(0))));
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_CrowdPeople)->Arg(60)->Arg(750)->Unit(benchmark::kMicrosecond);

// A fight: the player's fighter and n enemy fighters closing in from a ring and punching.
void BM_CrowdFighters(benchmark::State& state) {
  engine::Engine::Get().ResetForTests();
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  const int n = static_cast<int>(state.range(0));
  benchscenes::Fight(n);
  engine::Engine::Get().RunFor(5.f);  // they have closed in
  MiddleFramePerUnit(state, static_cast<std::size_t>(n));
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_CrowdFighters)->Arg(8)->Arg(80)->Unit(benchmark::kMicrosecond);

}  // namespace
