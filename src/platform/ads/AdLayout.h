#pragma once
// Where the house-ads SDK's ads sit on a window, in logical window pixels with the origin at the
// top-left (+y down, as pointer positions arrive): the full-screen ad and its close button, the
// docked banner and the banner and medium-rectangle views. Ads scale with the window as the
// interface does at its default size (a 1280x720 window is scale 1, never below 0.55), so a
// banner or rectangle takes the same share of the screen at every size and stays readable on a
// small phone. The renderer draws these rectangles, the pointer routing taps them and the
// interface lays itself out around them.
#include <glm/vec2.hpp>
#include <optional>

#include "platform/ads/SimulatedAdSdk.h"
#include "platform/ui/UiRect.h"

namespace engine {

class AdLayout {
 public:
  struct Rects {
    std::optional<UiRect> fullScreen;   // the interstitial or rewarded video
    std::optional<UiRect> closeButton;  // on the full-screen ad
    std::optional<UiRect> banner;       // docked banner
    std::optional<UiRect> bannerView;
    std::optional<UiRect> mrecView;
  };

  // Sizes at scale 1, in logical pixels; view offsets are in these units too.
  static constexpr float kCloseSize = 44.f;
  static constexpr float kCloseMargin = 16.f;
  static constexpr float kViewBannerWidth = 320.f;
  static constexpr float kMrecWidth = 300.f, kMrecHeight = 250.f;
  static constexpr float kSmallestScale = 0.55f;

  // The ads' scale on a window of this logical size.
  static float Scale(glm::vec2 screen);
  static Rects Compute(const SimulatedAdSdk::VisibleState& state, glm::vec2 screen,
                       float bannerHeight);
};

}  // namespace engine
