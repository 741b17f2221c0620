// What a durable preference write costs next to a read: the write waits for the disk, the read
// is a lookup in memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A preference file in a private temp folder, removed afterwards.
class BenchPrefsFile {
 public:
  BenchPrefsFile() {
    // mkdtemp replaces the X characters in place, so it needs a writable string. On failure dir_
    // stays empty, which is what ok() tests.
    std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
  }
  ~BenchPrefsFile() {
    // Passing ec makes a failed removal report through it instead of throwing from the destructor.
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  bool ok() const { return !dir_.empty(); }
  fs::path path() const { return dir_ / "prefs.db"; }

 private:
  fs::path dir_;
};

void BM_PrefsDurableSetInt(benchmark::State& state) {
  // Declared before the store, so that the store is destroyed first and the folder is removed
  // after it.
  BenchPrefsFile file;
  if (!file.ok()) {
    state.SkipWithError("no temp folder");
    return;
  }
  std::unique_ptr<engine::PreferenceStore> store = engine::SqlitePreferenceStore::Open(file.path());
  int coins = 0;
  // Each write carries a new value, 50, 100, 150, so none repeats what is already stored.
  for (auto _ : state) store->SetInt("coins", coins += 50);
}
// Waiting for the disk uses little CPU time, so wall time is measured.
BENCHMARK(BM_PrefsDurableSetInt)->UseRealTime();

void BM_PrefsGetInt(benchmark::State& state) {
  BenchPrefsFile file;
  if (!file.ok()) {
    state.SkipWithError("no temp folder");
    return;
  }
  std::unique_ptr<engine::PreferenceStore> store = engine::SqlitePreferenceStore::Open(file.path());
  // Gives the lookup other keys to pass over.
  for (int i = 0; i < 30; ++i) store->SetInt("key" + std::to_string(i), i);
  store->SetInt("coins", 50);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("coins"));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsMemorySetInt(benchmark::State& state) {
  engine::MemoryPreferenceStore store;
  int coins = 0;
  for (auto _ : state) store.SetInt("coins", coins += 50);
}
BENCHMARK(BM_PrefsMemorySetInt);

}  // namespace
