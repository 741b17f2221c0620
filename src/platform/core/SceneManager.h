#pragma once
// Scenes are builder functions registered by name. A load destroys every object not kept with
// DontDestroyOnLoad and runs the builder; it happens at the end of the frame (or a few frames
// later for an asynchronous load), never in the middle of a walk.
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct AsyncLoad {
  bool isDone = false;
  float progress = 0.f;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void Register(const std::string& name, Builder builder);
  static bool Has(const std::string& name);
  static void Load(const std::string& name);
  static std::shared_ptr<AsyncLoad> LoadAsync(const std::string& name);
  static const std::string& ActiveScene();
  // Loads a registered scene right now; for start-up and tests, outside any frame.
  static void LoadImmediately(const std::string& name);
  // Called after each load with the scene's name (the gameplay trace).
  static void SetLoadObserver(std::function<void(const std::string&)> observer);
  // Frames an asynchronous load takes before the scene switches.
  static constexpr int kAsyncFrames = 3;

 private:
  friend class Engine;
  static void EndOfFrame();
  static void Reset();
};

}  // namespace engine
