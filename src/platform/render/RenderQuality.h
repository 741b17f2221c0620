#pragma once
// Three levels of picture quality, what each sets in the renderer, and the watch on frame
// times that picks a level on a device's first start and steps down when frames stay slow.
// The same code serves the desktop and the browser; a run without a window never feeds it.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/render/RenderSettings.h"

namespace engine {

enum class Quality { kLow = 0, kMedium = 1, kHigh = 2 };

// "low", "medium", "high": how a level is stored.
const char* QualityName(Quality quality);
std::optional<Quality> QualityFromName(std::string_view name);

// Shadows, detail distances, multisampling and render scale of a level.
void ApplyQuality(Quality quality, RenderSettings& settings);

// The level a device runs well at, from its typical (median) frame time at high quality.
Quality PickQuality(double typicalFrameMs);

class QualityGovernor {
 public:
  // Frames of the 3D picture that are judged together, in milliseconds of frames.
  static constexpr double kWindowMs = 4000.0;
  // Fewer frames than this in a window say nothing yet (a device at 2 fps fills it slowly).
  static constexpr std::size_t kLeastFrames = 8;
  // A frame longer than this is a hitch (a level being built, a page coming back), not a rate.
  static constexpr double kHitchMs = 1000.0;
  // Frames whose median is longer than this (under 20 per second) are too slow to keep.
  static constexpr double kSlowMs = 50.0;

  // `pick`: no level was chosen yet, so the first window picks one.
  QualityGovernor(Quality current, bool pick) : current_(current), picking_(pick) {}

  // One shown frame that drew the 3D picture; the new level when this frame changed it (a
  // pick, or one step down with one log line).
  std::optional<Quality> Feed(double frameMs);
  // The player chose a level: it is kept, and slow frames are judged from here on.
  void Chose(Quality quality);
  Quality current() const { return current_; }
  bool picking() const { return picking_; }

 private:
  Quality current_;
  bool picking_;
  std::vector<double> frames_;
  double windowMs_ = 0.0;
};

}  // namespace engine
