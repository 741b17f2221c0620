#pragma once
// The house-ads SDK on screen: the full-screen interstitial with its close button, the rewarded
// video with its countdown, the docked banner and the banner and medium-rectangle views. The
// layout (AdLayout) is in logical window pixels (origin top-left, as pointer positions arrive),
// so the same rectangles serve drawing and tapping.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>

#include "platform/ads/AdLayout.h"
#include "platform/ads/SimulatedAdSdk.h"
#include "platform/ui/UiRect.h"

namespace engine {

class SpriteBatch;
class GpuCache;
class TextRenderer;

class AdOverlay {
 public:
  // Rectangles with origin top-left and +y down (min is the top-left corner).
  using Layout = AdLayout::Rects;

  static constexpr float kCloseSize = AdLayout::kCloseSize;
  static constexpr float kCloseMargin = AdLayout::kCloseMargin;
  static constexpr float kViewBannerWidth = AdLayout::kViewBannerWidth;
  static constexpr float kMrecWidth = AdLayout::kMrecWidth, kMrecHeight = AdLayout::kMrecHeight;

  static Layout Compute(const SimulatedAdSdk::VisibleState& state, glm::vec2 screen,
                        float bannerHeight);

  // The house-ads SDK in use, or null when the game runs another SDK (or none yet).
  static SimulatedAdSdk* ActiveSdk();

  // A pointer went down at a logical window point. True when an ad took it, in which case the
  // game must not see it: the close button closes the full-screen ad, anywhere else on it or on
  // a banner or rectangle is a click on that ad.
  static bool HandlePointerDown(glm::vec2 point, glm::vec2 screen);
  static bool HandlePointerDown(SimulatedAdSdk& sdk, glm::vec2 point, glm::vec2 screen);

  // Draws over everything else, in framebuffer pixels (origin bottom-left).
  void Draw(SpriteBatch& batch, GpuCache& cache, TextRenderer& text, int width, int height,
            float pixelRatio, glm::vec2 screen);

 private:
  void Panel(const UiRect& r, glm::vec4 color);
  void Label(const std::string& s, const UiRect& r, float size, glm::vec4 color);

  SpriteBatch* batch_ = nullptr;
  GpuCache* cache_ = nullptr;
  TextRenderer* text_ = nullptr;
  float ratio_ = 1.f;
  float height_ = 0.f;
};

}  // namespace engine
