/*
 * Turns frame times into a quality level and a level into renderer settings. The governor collects
 * frame times into a window and judges its median: the first window may pick any level, later ones
 * can only step down. Feed just reports the new level, so its caller has to pass it to
 * ApplyQuality for the picture to change.
 */
#include "platform/render/RenderQuality.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Log.h"

namespace engine {

namespace {

struct Preset {
  const char* name;
  bool shadows;
  int shadowMapSize;
  float detailScale;
  int msaaSamples;
  float renderScale;
};

// Low draws a quarter of the pixels without shadows or anti-aliasing: a software rasteriser's
// cost is nearly all per pixel. High is the picture the renderer draws by default.
constexpr Preset kPresets[] = {
    {"low", false, 512, 0.6f, 1, 0.5f},
    {"medium", true, 512, 0.8f, 2, 0.75f},
    {"high", true, 1024, 1.f, 4, 1.f},
};

// The enum value is the index, so the table's rows must stay in the order of Quality.
const Preset& PresetOf(Quality q) { return kPresets[static_cast<int>(q)]; }

// Typical frames up to these times keep the level: 45 and 25 frames a second.
constexpr double kHighUpToMs = 22.0;
constexpr double kMediumUpToMs = 40.0;

// Takes a copy because nth_element reorders it. The list must not be empty; an even count gives
// the upper of the two middle values.
double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

}  // namespace

const char* QualityName(Quality quality) { return PresetOf(quality).name; }

std::optional<Quality> QualityFromName(std::string_view name) {
  for (int i = 0; i < 3; ++i)
    if (name == kPresets[i].name) return static_cast<Quality>(i);
  return std::nullopt;
}

void ApplyQuality(Quality quality, RenderSettings& settings) {
  const Preset& p = PresetOf(quality);
  settings.shadows = p.shadows;
  settings.shadowMapSize = p.shadowMapSize;
  settings.detailScale = p.detailScale;
  settings.msaaSamples = p.msaaSamples;
  settings.renderScale = p.renderScale;
}

Quality PickQuality(double typicalFrameMs) {
  if (typicalFrameMs <= kHighUpToMs) return Quality::kHigh;
  if (typicalFrameMs <= kMediumUpToMs) return Quality::kMedium;
  return Quality::kLow;
}

// Drops the times collected so far, since they were measured at the previous level.
void QualityGovernor::Chose(Quality quality) {
  current_ = quality;
  picking_ = false;
  frames_.clear();
  windowMs_ = 0.0;
}

std::optional<Quality> QualityGovernor::Feed(double frameMs) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(frameMs > 0.0) || frameMs > kHitchMs) return std::nullopt;
  frames_.push_back(frameMs);
  windowMs_ += frameMs;
  // Both limits must be met: at 600 ms a frame, seven frames pass 4000 ms, but the window waits
  // for the eighth.
  if (windowMs_ < kWindowMs || frames_.size() < kLeastFrames) return std::nullopt;
  const double typical = Median(frames_);
  frames_.clear();
  windowMs_ = 0.0;
  char line[128];
  if (picking_) {
    picking_ = false;
    // A median of 30 ms picks medium, being over 22 but within 40.
    current_ = PickQuality(typical);
    std::snprintf(line, sizeof line,
                  "render: quality %s picked for this device (frames of %.1f ms)",
                  QualityName(current_), typical);
    Log::Info(line);
    return current_;
  }
  // One step per window, so the lower level is measured afresh before another step; low has
  // nothing beneath it.
  if (typical <= kSlowMs || current_ == Quality::kLow) return std::nullopt;
  current_ = static_cast<Quality>(static_cast<int>(current_) - 1);
  std::snprintf(line, sizeof line, "render: frames stay slow (%.1f ms); quality lowered to %s",
                typical, QualityName(current_));
  Log::Info(line);
  return current_;
}

}  // namespace engine
