/*
 * Keeps a table of scene builders and at most one pending load. Load and LoadAsync only record a
 * request; EndOfFrame counts an asynchronous one down, then hands the name to LoadImmediately,
 * which clears the world, runs the builder and notifies the observer. They share one State, so a
 * newer request replaces the one still waiting.
 */
#include "platform/core/SceneManager.h"

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace engine {
namespace {
struct State {
  std::map<std::string, SceneManager::Builder> builders;
  std::string active;
  std::string pending;
  int framesLeft = 0;
  std::shared_ptr<AsyncLoad> async;
  std::function<void(const std::string&)> observer;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
  S().builders[name] = std::move(builder);
}

bool SceneManager::Has(const std::string& name) { return S().builders.count(name) > 0; }

void SceneManager::Load(const std::string& name) {
  if (!Has(name)) {
    Log::Error("SceneManager: no scene named '" + name + "'; staying in '" + S().active + "'");
    return;
  }
  S().pending = name;
  // Zero makes the next EndOfFrame switch scenes, even if an asynchronous countdown was under way.
  S().framesLeft = 0;
  S().async.reset();
}

std::shared_ptr<AsyncLoad> SceneManager::LoadAsync(const std::string& name) {
  auto op = std::make_shared<AsyncLoad>();
  if (!Has(name)) {
    Log::Error("SceneManager: no scene named '" + name + "'; staying in '" + S().active + "'");
    return op;
  }
  S().pending = name;
  S().framesLeft = kAsyncFrames;
  S().async = op;
  return op;
}

const std::string& SceneManager::ActiveScene() { return S().active; }

void SceneManager::SetLoadObserver(std::function<void(const std::string&)> observer) {
  S().observer = std::move(observer);
}

void SceneManager::LoadImmediately(const std::string& name) {
  auto it = S().builders.find(name);
  if (it == S().builders.end()) {
    Log::Error("SceneManager: no scene named '" + name + "'");
    return;
  }
  Engine::Get().BeforeSceneLoad();
  World::Get().DestroyAllExceptPersistent();
  // Set before the builder runs, so ActiveScene already gives the new name inside it.
  S().active = name;
  {
    Scene::BuildScope scope;
    Builder builder = it->second;  // a builder may register or load scenes itself
    builder();
  }
  if (S().observer) S().observer(name);
}

void SceneManager::EndOfFrame() {
  State& s = S();
  if (s.pending.empty()) return;
  if (s.framesLeft > 0) {
    --s.framesLeft;
    // With kAsyncFrames at 3, three calls report 0.3, 0.6 and 0.9; the fourth does the load and
    // sets 1.
    if (s.async) s.async->progress = 0.9f * (1.f - float(s.framesLeft) / kAsyncFrames);
    return;
  }
  // The request leaves the state before the load starts, so one made by the builder stays pending
  // for the next call instead of being wiped.
  const std::string name = std::move(s.pending);
  s.pending.clear();
  auto op = std::move(s.async);
  s.async.reset();
  LoadImmediately(name);
  if (op) {
    op->progress = 1.f;
    op->isDone = true;
  }
}

void SceneManager::Reset() {
  State& s = S();
  s.builders.clear();
  s.active.clear();
  s.pending.clear();
  s.framesLeft = 0;
  s.async.reset();
  s.observer = nullptr;
}

}  // namespace engine
