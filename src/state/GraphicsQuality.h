#pragma once
// The player's picture quality: stored as one word, applied to the renderer, picked on a
// device's first start from how fast its frames come and stepped down when they stay slow.
#include <memory>

#include "platform/render/RenderQuality.h"

namespace game {

class GraphicsQuality {
 public:
  GraphicsQuality() = delete;

  static constexpr const char* kKey = "graphicsQuality";  // "low", "medium" or "high"
  // What a store without a level, or with anything else under the key, reads as.
  static constexpr engine::Quality kDefault = engine::Quality::kHigh;

  // Whether a level was stored (picked on an earlier start, or chosen).
  static bool Stored();
  static engine::Quality Saved();
  // The player's choice (the settings panel): stored and applied at once.
  static void Choose(engine::Quality quality);

  // Puts the saved level on the renderer. `shadowsAllowed` false keeps shadows off whatever the
  // level (the command line's choice).
  static void ApplySaved(bool shadowsAllowed = true);
  // Window runs: from now on the frames shown are watched (and the first ones pick a level
  // when none is stored).
  static void WatchFrames();
  // One frame shown; `drewScene` false (a menu over no city, a loading screen) is not judged.
  static void FrameShown(double frameMs, bool drewScene);
  // Stops watching (a test, the end of a run).
  static void StopWatching();

 private:
  static void Store(engine::Quality quality);
  static void Apply(engine::Quality quality);
  static inline bool shadowsAllowed_ = true;
  static inline std::unique_ptr<engine::QualityGovernor> governor_;
};

}  // namespace game
