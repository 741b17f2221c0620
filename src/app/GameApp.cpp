#include "app/GameApp.h"

#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>

#include "ads/AdManager.h"
#include "app/Adapters.h"
#include "app/Autoplay.h"
#include "app/LevelEndStop.h"
#include "app/RunLoop.h"
#include "app/WindowSize.h"
#include "app/ScriptPlayer.h"
#include "app/StopSignal.h"
#include "app/TraceFile.h"
#include "platform/ads/SimulatedAdSdk.h"
#include "platform/audio/Audio.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/net/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Window.h"
#include "scenes/Content.h"
#include "scenes/ContentCheck.h"
#include "scenes/ModelGalleryScene.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "state/GraphicsQuality.h"

namespace app {
namespace {

// Flushed line by line, so a run piped to another program shows its progress at once. The stamp is
// game time, which barely moves while the game is paused.
void Progress(const std::string& line) {
  std::printf("[%8.2f] %s\n", engine::Time::time(), line.c_str());
  std::fflush(stdout);
}

std::filesystem::path DataDir(const Options& o) {
  return o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
}

void InstallStore(const Options& o) {
  engine::PlayerPrefs::Install(engine::SqlitePreferenceStore::Open(DataDir(o) / "prefs.sqlite"));
}

// What a run keeps until its last frame: on the desktop that is before RunGame returns, in the
// browser long after, when the page's frames have played it out.
struct GameRun {
  Options options;
  TraceFile trace;
  std::unique_ptr<engine::Window> window;
  std::future<void> pictures;  // the interface's pictures, drawn beside the start in a window
  std::optional<RunLoop> loop;
  int exitCode = 0;
};

// After the last frame: the summary lines, the screenshot, and the engine's shutdown.
int EndRun(GameRun& run, const LoopResult& result) {
  const Options& o = run.options;
  engine::Engine& eng = engine::Engine::Get();
  game::GraphicsQuality::StopWatching();
  if (StopSignal::received()) Progress("stopped by a signal");
  Progress("stopped after " + std::to_string(result.frames) + " frames");
  if (o.benchFrames) std::printf("%s\n", result.stats.c_str());
  if (!o.screenshotFile.empty()) {
    if (run.window && engine::Screenshot::WritePng(o.screenshotFile))
      Progress("screenshot " + o.screenshotFile);
    else
      engine::Log::Error("screenshot: no frame was drawn (is there a window?); nothing written");
  }
  // A content error that left no playable scene, else a trace that could not be kept.
  const int exitCode =
      eng.exitCode() != 0 ? eng.exitCode() : run.trace.failed() ? kExitTraceFailed : 0;
  eng.Shutdown();
  engine::Audio::Shutdown();
  return exitCode;
}

// Damaged content stops the run before the store, the window or any scene. Before a window the
// check and then the store's opening run beside the graphics driver's start, which takes as long
// and opens nothing; the window waits for the check, and what reads the store for `storeOpened`.
bool CheckContentAndOpenStore(const Options& o, std::future<void>& storeOpened) {
  auto checkThenStore = [&o] {
    if (!game::CheckAllContent()) return false;
    InstallStore(o);
    return true;
  };
#ifdef __EMSCRIPTEN__
  (void)storeOpened;
  return checkThenStore();  // one thread, and the page's canvas is there already
#else
  if (o.headless) return checkThenStore();
  auto checked = std::make_shared<std::promise<bool>>();
  std::future<bool> sound = checked->get_future();
  storeOpened = std::async(std::launch::async, [&o, checked] {
    const bool ok = game::CheckAllContent();
    checked->set_value(ok);
    if (ok) InstallStore(o);
  });
  engine::Window::PrepareDriver();
  if (sound.get()) return true;
  storeOpened.get();
  engine::Window::ReleaseDriver();
  return false;
#endif
}

}  // namespace

void UseContentSettings() {
  // Both readers of the settings follow SKYGUARD_CONTENT_DIR, the ad key included.
  const std::string settings = (game::Content::Dir() / "settings.json").string();
  engine::Application::SetSettingsFile(settings);
  game::AdManager::SetSettingsFile(settings);
}

int RunGame(const Options& options) {
  auto run = std::make_shared<GameRun>();
  run->options = options;
  const Options& o = run->options;
  TraceFile& trace = run->trace;
  engine::Engine& eng = engine::Engine::Get();
  engine::Random::Seed(o.seed);
#ifndef __EMSCRIPTEN__
  // The interface's pictures take tens of milliseconds to draw: ready before the first frame.
  if (!o.headless) run->pictures = std::async(std::launch::async, engine::SpriteLibrary::Warm);
#endif
  std::future<void> storeOpened;  // waited for on every way out, as a future of std::async is
  if (!CheckContentAndOpenStore(o, storeOpened)) return game::kExitBadContent;

  if (!o.traceFile.empty()) {
    if (const std::string error = trace.Open(o.traceFile); !error.empty()) {
      std::fprintf(stderr, "skyguard: %s\n", error.c_str());
      return trace.noReader() ? kExitTraceFailed : kExitBadArgument;
    }
  }
  game::AdManager::SetTraceObserver([](const std::string& op) {
    if (engine::Trace::enabled()) engine::Trace::Emit("ad", {{"op", engine::JsonQuote(op)}});
  });
  game::AdManager::SetSdk(std::make_shared<engine::SimulatedAdSdk>());
  InstallAdapters();
  UseContentSettings();

  // A window when one can be had; else the headless run, with one log line saying why.
  std::unique_ptr<engine::Window>& window = run->window;
  if (!o.headless) {
    const std::filesystem::path sizeFile = WindowSizeFile(DataDir(o));
    const bool asked = o.windowWidth > 0 && o.windowHeight > 0;
    const auto [width, height] =
        ChooseWindowSize(o, asked ? std::nullopt : LoadWindowSize(sizeFile));
    window = OpenWindow(/*sdlInput=*/o.scriptFile.empty() && !o.autoplay, width, height);
    engine::Window::ReleaseDriver();  // the window holds the driver now
    // The player's own resizes are kept for the next start (not a switch to full screen).
    if (engine::Window* w = window.get())
      w->onResized.Add([w, sizeFile](int newWidth, int newHeight) {
        if (!w->fullscreen()) SaveWindowSize(sizeFile, {newWidth, newHeight});
      });
  }
  if (storeOpened.valid()) storeOpened.get();
  WatchPage(window.get());
  if (window) {
    game::GraphicsQuality::ApplySaved(o.shadows);
    // A benchmark measures one picture quality, the one saved.
    if (!o.benchFrames) game::GraphicsQuality::WatchFrames();
  }
  const bool headless = !window;

  if (!o.scriptFile.empty()) {
    const ScriptParse script = LoadScript(o.scriptFile);
    if (!script.error.empty()) {
      std::fprintf(stderr, "skyguard: script %s\n", script.error.c_str());
      return kExitBadArgument;
    }
    ScheduleScript(script.actions);
    LevelEndStop::Enable(o.levels);
    Progress("script: " + std::to_string(script.actions.size()) + " actions from " + o.scriptFile);
  } else if (headless || o.autoplay) {
    engine::Input::UseScripted();
    Autoplay::Enable(Progress, o.autoplayRead, o.levels);
  }

  game::RegisterScenes();
  // Every scene load is a line of progress in a headless run.
  engine::SceneManager::SetLoadObserver([&](const std::string& name) {
    Progress("scene " + name);
    if (engine::Trace::enabled()) engine::Trace::Emit("scene", {{"name", engine::JsonQuote(name)}});
  });

  if (o.gallery) {
    engine::SceneManager::LoadImmediately(game::kModelGalleryScene);
  } else if (o.level) {
    // Straight into a level, the way the robot selection's select button goes.
    game::GameConstants::currentLevel = *o.level;
    game::GameConstants::currentRobot = o.robot;
    game::GameConstants::PlayLevel = true;
    engine::SceneManager::LoadImmediately("Loading");
  } else {
    engine::SceneManager::LoadImmediately(game::kStartupScene);
  }

  const double limit = o.seconds.value_or(o.headless || !window ? 30.0 : 1e12);
  StopSignal::Install();
  run->loop.emplace(
      RunLoop{eng, window.get(), limit, o.benchFrames, o.benchAfter, o.statsEvery, o.benchPaceMs});
  // The run is kept by this callback until it has ended, in the browser long after RunGame.
  run->loop->onFrameShown = [](double frameMs, bool drewScene) {
    game::GraphicsQuality::FrameShown(frameMs, drewScene);
  };
  run->loop->Start([run](const LoopResult& result) { run->exitCode = EndRun(*run, result); });
  return run->exitCode;
}

}  // namespace app
