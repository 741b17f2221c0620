/*
 * Turns the SDK's visible state into rectangles for one window size. Compute takes a single factor
 * from Scale and applies it to banner and view sizes, while the close button keeps its fixed size.
 * An ad that is not visible leaves its optional empty.
 */
#include "platform/ads/AdLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

UiRect Rect(float x, float y, float w, float h) { return UiRect{{x, y}, {x + w, y + h}}; }

// A banner or rectangle view at the SDK's position codes (offsets in view units).
UiRect ViewRect(int yCode, int xCode, float w, float h, float scale, glm::vec2 screen,
                bool fullWidthBanner) {
  float x = 0.f, y = 0.f;
  // Only a banner stretches to the window; a rectangle with the full-width code keeps its width
  // and is centred, so 300 wide on 1280 gives x = 490.
  if (xCode == AdViewPosition::kFullWidth && fullWidthBanner) w = screen.x;
  if (xCode == AdViewPosition::kFullWidth || xCode == AdViewPosition::kCentre)
    x = (screen.x - w) * 0.5f;
  else
    x = static_cast<float>(xCode) * scale;
  if (yCode == AdViewPosition::kBottom)
    y = screen.y - h;
  else if (yCode == AdViewPosition::kTop)
    y = 0.f;
  else
    y = static_cast<float>(yCode) * scale;
  // The inner max keeps the upper bound from going below 0 when the view is larger than the
  // window, since clamp needs ordered bounds.
  x = std::clamp(x, 0.f, std::max(0.f, screen.x - w));
  y = std::clamp(y, 0.f, std::max(0.f, screen.y - h));
  return Rect(x, y, w, h);
}

}  // namespace

float AdLayout::Scale(glm::vec2 screen) {
  // Written as a negated test so that NaN sizes are caught along with zero and negative ones.
  if (!(screen.x > 0.f && screen.y > 0.f)) return 1.f;
  // Geometric mean of the two ratios: 2560x1440 gives 2, while 640x360 gives 0.5, which is raised
  // to 0.55.
  const float s = std::sqrt((screen.x / 1280.f) * (screen.y / 720.f));
  return std::isfinite(s) ? std::max(s, kSmallestScale) : 1.f;
}

AdLayout::Rects AdLayout::Compute(const SimulatedAdSdk::VisibleState& state, glm::vec2 screen,
                                  float bannerHeight) {
  Rects l;
  const float s = Scale(screen);
  if (state.overlay.kind != 0) {
    l.fullScreen = Rect(0.f, 0.f, screen.x, screen.y);
    l.closeButton =
        Rect(screen.x - kCloseMargin - kCloseSize, kCloseMargin, kCloseSize, kCloseSize);
  }
  // This is the banner's thickness: its height at top or bottom, its width at the left or right
  // edge.
  const float h = bannerHeight * s;
  if (state.banner.visible) {
    switch (state.banner.style) {
      case AdShowStyle::kBannerTop:
        l.banner = Rect(0.f, 0.f, screen.x, h);
        break;
      case AdShowStyle::kBannerLeft:
        l.banner = Rect(0.f, 0.f, h, screen.y);
        break;
      case AdShowStyle::kBannerRight:
        l.banner = Rect(screen.x - h, 0.f, h, screen.y);
        break;
      // Any other style docks at the bottom.
      default:
        l.banner = Rect(0.f, screen.y - h, screen.x, h);
        break;
    }
  }
  if (state.bannerView.visible)
    l.bannerView = ViewRect(state.bannerView.yCode, state.bannerView.xCode, kViewBannerWidth * s,
                            h, s, screen, true);
  if (state.mrecView.visible)
    l.mrecView = ViewRect(state.mrecView.yCode, state.mrecView.xCode, kMrecWidth * s,
                          kMrecHeight * s, s, screen, false);
  return l;
}

}  // namespace engine
