// What the game's sound costs at start-up and per scene load: synthesising every clip (what a
// device mixer pays the first time each clip plays), one clip at a time, and building a sound
// manager with all its sources (what every load of a scene pays; clips are shared and lazy).
#include <benchmark/benchmark.h>

#include <cstddef>

#include "audio/SoundManagerBuilder.h"
#include "platform/audio/Audio.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/SdlMixer.h"
#include "platform/core/Core.h"

namespace {

void BM_ClipSynthAll(benchmark::State& state) {
  std::size_t samples = 0;
  for (auto _ : state) {
    samples = 0;
    for (const auto& info : engine::ClipSynth::Catalogue()) {
      engine::ClipPtr clip = engine::ClipSynth::Synthesize(info.name);
      samples += clip->samples().size();
      benchmark::DoNotOptimize(clip->samples().data());
    }
  }
  state.counters["clips"] = static_cast<double>(engine::ClipSynth::Catalogue().size());
  state.counters["samples"] = static_cast<double>(samples);
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(samples));
}
BENCHMARK(BM_ClipSynthAll)->Unit(benchmark::kMillisecond);

void BM_ClipSynthOne(benchmark::State& state) {
  const auto& info = engine::ClipSynth::Catalogue()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(info.name);
  for (auto _ : state) {
    engine::ClipPtr clip = engine::ClipSynth::Synthesize(info.name);
    benchmark::DoNotOptimize(clip->samples().data());
  }
}
BENCHMARK(BM_ClipSynthOne)
    ->DenseRange(0, static_cast<int>(engine::ClipSynth::Catalogue().size()) - 1)
    ->Unit(benchmark::kMicrosecond);

void BM_SoundManagerBuild(benchmark::State& state) {
  engine::Engine::Get().ResetForTests();
  engine::Audio::Reset();
  for (auto _ : state) {
    engine::SceneObject& host = engine::Scene::Create("SoundManager");
    benchmark::DoNotOptimize(&game::SoundManagerBuilder::Build(host));
    state.PauseTiming();
    engine::Engine::Get().ResetForTests();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SoundManagerBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// What opening the sound device costs on this machine; the window's first frame no longer pays
// it, the device opens once the first frame is shown. With no sound card the open fails and
// SDL's audio stays started, since stopping it waits ~100 ms for ALSA's hot-plug thread.
void BM_OpenSoundDevice(benchmark::State& state) {
  for (auto _ : state) {
    auto device = engine::SdlMixer::Open();
    benchmark::DoNotOptimize(device.get());
  }
}
BENCHMARK(BM_OpenSoundDevice)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
