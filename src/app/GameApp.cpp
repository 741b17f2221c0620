#include "app/GameApp.h"

#include <cstdio>
#include <filesystem>

#include "ads/AdManager.h"
#include "app/Autoplay.h"
#include "app/ScriptPlayer.h"
#include "app/TraceFile.h"
#include "platform/ads/SimulatedAdSdk.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"

namespace app {
namespace {

void Progress(const std::string& line) {
  std::printf("[%8.2f] %s\n", engine::Time::time(), line.c_str());
  std::fflush(stdout);
}

void InstallStore(const Options& o) {
  const std::filesystem::path dir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
  engine::PlayerPrefs::Install(engine::SqlitePreferenceStore::Open(dir / "prefs.sqlite"));
}

}  // namespace

int RunGame(const Options& o) {
  engine::Engine& eng = engine::Engine::Get();
  engine::Random::Seed(o.seed);
  InstallStore(o);

  TraceFile trace;
  if (!o.traceFile.empty()) trace.Open(o.traceFile);
  game::AdManager::SetTraceObserver([](const std::string& op) {
    if (engine::Trace::enabled()) engine::Trace::Emit("ad", {{"op", engine::JsonQuote(op)}});
  });
  game::AdManager::SetSdk(std::make_shared<engine::SimulatedAdSdk>());

  if (!o.scriptFile.empty()) {
    const ScriptParse script = LoadScript(o.scriptFile);
    if (!script.error.empty()) {
      std::fprintf(stderr, "skyguard: script %s\n", script.error.c_str());
      return 2;
    }
    ScheduleScript(script.actions);
    Progress("script: " + std::to_string(script.actions.size()) + " actions from " + o.scriptFile);
  } else if (o.headless) {
    engine::Input::UseScripted();
    Autoplay::Enable(Progress);
  }

  game::RegisterScenes();
  // Every scene load is a line of progress in a headless run.
  engine::SceneManager::SetLoadObserver([&](const std::string& name) {
    Progress("scene " + name);
    if (engine::Trace::enabled()) engine::Trace::Emit("scene", {{"name", engine::JsonQuote(name)}});
  });

  if (o.level) {
    // Straight into a level, the way the robot selection's select button goes.
    game::GameConstants::currentLevel = *o.level;
    game::GameConstants::currentRobot = o.robot;
    game::GameConstants::PlayLevel = true;
    engine::SceneManager::LoadImmediately("Loading");
  } else {
    engine::SceneManager::LoadImmediately(game::kStartupScene);
  }

  const double limit = o.seconds.value_or(o.headless ? 30.0 : 1e12);
  // Safety net for a run stuck in a near-zero time scale (the pause dialog): real frames.
  const double frameLimit = (limit / eng.frameTime()) * 1000.0 + 1000.0;
  double frames = 0;
  while (!eng.quitRequested() && engine::Time::time() < limit && frames < frameLimit) {
    eng.Step();
    ++frames;
  }
  Progress("stopped after " + std::to_string(static_cast<long long>(frames)) + " frames");
  eng.Shutdown();
  return 0;
}

}  // namespace app
