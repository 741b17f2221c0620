// Event raise and routine resumption against plain baselines in the same run.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "platform/core/Core.h"
#include "platform/core/RoutineScheduler.h"

namespace {

// The handler only adds to a sum, so nearly all the time measured is the delivery of the event and
// not the work done on receiving it.
class Hub : public engine::Component {
 public:
  long long sum = 0;
  void OnValue(int v) { sum += v; }
};

struct Raiser {
  using Value = void(int v);
  static inline engine::Event<Value> OnValue{"Raiser", "OnValue"};
};

constexpr int kSubscribers = 52;

void BM_EventRaise52Subscribers(benchmark::State& state) {
  engine::Engine::Get().ResetForTests();
  std::vector<Hub*> hubs;
  for (int i = 0; i < kSubscribers; ++i) {
    auto& h = engine::Scene::Create("hub").Add<Hub>();
    Raiser::OnValue.Add(&h, &Hub::OnValue);
    hubs.push_back(&h);
  }
  int v = 0;
  // The value changes on each raise, so every call adds a different number to every hub's sum.
  for (auto _ : state) Raiser::OnValue.Raise(++v);
  benchmark::DoNotOptimize(hubs[0]->sum);
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_EventRaise52Subscribers);

// The same subscribers, made the same way, called from a vector of std::function: what the
// raise costs beyond the calls themselves.
void BM_BaselineFunctionVector52(benchmark::State& state) {
  engine::Engine::Get().ResetForTests();
  std::vector<Hub*> hubs;
  std::vector<std::function<void(int)>> fns;
  for (int i = 0; i < kSubscribers; ++i) {
    auto& h = engine::Scene::Create("hub").Add<Hub>();
    // Capturing h by reference is sound here although h ends with each pass: it refers to the
    // component itself, which lives in the scene until the reset.
    fns.emplace_back([&h](int v) { h.OnValue(v); });
    hubs.push_back(&h);
  }
  int v = 0;
  for (auto _ : state) {
    ++v;
    for (auto& f : fns) f(v);
  }
  benchmark::DoNotOptimize(hubs[0]->sum);
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_BaselineFunctionVector52);

class Waiter : public engine::Component {
 public:
  long long resumed = 0;
  // The count goes up after the await, so it records resumptions and not starts. The loop never
  // returns, which keeps every routine waiting for the next frame.
  engine::Routine Loop() {
    for (;;) {
      co_await engine::NextFrame();
      ++resumed;
    }
  }
};

constexpr int kRoutines = 10000;

void BM_Resume10000Routines(benchmark::State& state) {
  engine::Engine::Get().ResetForTests();
  auto& w = engine::Scene::Create("waiters").Add<Waiter>();
  // All the routines belong to one component and share its counter, so no per-object cost is mixed
  // in.
  for (int i = 0; i < kRoutines; ++i) w.StartRoutine(w.Loop());
  // One frame of the engine with nothing else in it resumes every routine once.
  for (auto _ : state) engine::Engine::Get().Step();
  // Shows that the frames did the expected work: 500 iterations that resumed 5,000,000 times give
  // 10,000 a frame.
  state.counters["resumed_per_frame"] =
      static_cast<double>(w.resumed) / static_cast<double>(state.iterations());
  engine::Engine::Get().ResetForTests();
}
BENCHMARK(BM_Resume10000Routines)->Unit(benchmark::kMicrosecond);

void BM_Baseline10000Functions(benchmark::State& state) {
  long long resumed = 0;
  // The vector is filled with copies of one function, and each copy holds a reference to the same
  // counter.
  std::vector<std::function<void()>> fns(kRoutines, [&resumed] { ++resumed; });
  for (auto _ : state)
    for (auto& f : fns) f();
  benchmark::DoNotOptimize(resumed);
}
BENCHMARK(BM_Baseline10000Functions)->Unit(benchmark::kMicrosecond);

}  // namespace
