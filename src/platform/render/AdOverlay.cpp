/*
 * Draws the simulated ad SDK's visible ads over the game and turns pointer presses on them into
 * SDK calls. Drawing and tapping both start from the SDK's visible state and compute the
 * rectangles afresh, so a press is tested against the same layout that is drawn for that state and
 * window size. Draw first stores the batch, cache, text renderer, pixel ratio and framebuffer
 * height in members; Panel and Label read them, so they work only inside Draw. What is drawn later
 * covers what came before, which is why the full-screen ad follows the banners.
 */
#include "platform/render/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/ads/AdServices.h"
#include "platform/core/Engine.h"
#include "platform/render/GpuCache.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TextureGenerator.h"

namespace engine {

AdOverlay::Layout AdOverlay::Compute(const SimulatedAdSdk::VisibleState& state, glm::vec2 screen,
                                     float bannerHeight) {
  return AdLayout::Compute(state, screen, bannerHeight);
}

SimulatedAdSdk* AdOverlay::ActiveSdk() {
  AdServices* services = Engine::Get().FindSystem<AdServices>();
  if (!services || !services->hasSdk()) return nullptr;
  // The cast gives null for any other SDK, and callers then draw nothing and take no presses.
  return dynamic_cast<SimulatedAdSdk*>(services->sdk().get());
}

bool AdOverlay::HandlePointerDown(glm::vec2 point, glm::vec2 screen) {
  SimulatedAdSdk* sdk = ActiveSdk();
  return sdk && HandlePointerDown(*sdk, point, screen);
}

bool AdOverlay::HandlePointerDown(SimulatedAdSdk& sdk, glm::vec2 point, glm::vec2 screen) {
  const auto& state = sdk.visible();
  const Layout l = Compute(state, screen, static_cast<float>(sdk.config().bannerHeight));
  // Tested first, so a banner hidden under a full-screen ad cannot be clicked through it.
  if (l.fullScreen) {
    if (l.closeButton && l.closeButton->Contains(point))
      sdk.CloseOverlay();
    else
      sdk.Click(state.overlay.kind);
    return true;  // a full-screen ad covers the game
  }
  // Where the rectangle and a banner overlap, the rectangle takes the press and the banner gets no
  // click.
  if (l.mrecView && l.mrecView->Contains(point)) {
    sdk.Click(AdKind::kMrec);
    return true;
  }
  if ((l.banner && l.banner->Contains(point)) || (l.bannerView && l.bannerView->Contains(point))) {
    sdk.Click(AdKind::kBanner);
    return true;
  }
  return false;
}

// Uses whatever texture the batch has at the moment, so the caller must set one first; color tints
// it.
void AdOverlay::Panel(const UiRect& r, glm::vec4 color) {
  using V = SpriteBatch::Vertex;
  // Layout rects are top-left based in logical pixels; the framebuffer is bottom-left.
  const float x0 = r.min.x * ratio_, x1 = r.max.x * ratio_;
  // The flip swaps the edges: with a height of 1200 and a ratio of 2, a rect from y 10 to 60 gives
  // y0 = 1200 - 120 = 1080 and y1 = 1200 - 20 = 1180.
  const float y0 = height_ - r.max.y * ratio_, y1 = height_ - r.min.y * ratio_;
  batch_->Quad(V{{x0, y0, 0.f}, {0.f, 1.f}, color}, V{{x1, y0, 0.f}, {1.f, 1.f}, color},
               V{{x1, y1, 0.f}, {1.f, 0.f}, color}, V{{x0, y1, 0.f}, {0.f, 0.f}, color});
}

// The text is rendered at framebuffer size, so the texture's width and height are used as they
// are; multiplying them by the ratio again would enlarge the text twice.
void AdOverlay::Label(const std::string& s, const UiRect& r, float size, glm::vec4 color) {
  auto tex = text_->Render(s, "", static_cast<int>(std::lround(size * ratio_)), true,
                           static_cast<int>(r.width() * ratio_), TextRenderer::Align::Center);
  if (!tex) return;
  using V = SpriteBatch::Vertex;
  const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
  const float cx = r.center().x * ratio_, cy = height_ - r.center().y * ratio_;
  // Whole-pixel corners keep the glyphs sharp: a centre at 200 with a width of 101 gives 149.5,
  // which rounds to 150.
  const float x = std::round(cx - w * 0.5f), y = std::round(cy - h * 0.5f);
  // The text texture stays set after this, so a plain panel drawn next has to set its own.
  batch_->SetTexture(cache_->TextureFor(tex));
  batch_->Quad(V{{x, y, 0.f}, {0.f, 1.f}, color}, V{{x + w, y, 0.f}, {1.f, 1.f}, color},
               V{{x + w, y + h, 0.f}, {1.f, 0.f}, color}, V{{x, y + h, 0.f}, {0.f, 0.f}, color});
}

void AdOverlay::Draw(SpriteBatch& batch, GpuCache& cache, TextRenderer& text, int width, int height,
                     float pixelRatio, glm::vec2 screen) {
  (void)width;
  SimulatedAdSdk* sdk = ActiveSdk();
  if (!sdk) return;
  const auto& state = sdk->visible();
  const Layout l = Compute(state, screen, static_cast<float>(sdk->config().bannerHeight));
  if (!l.fullScreen && !l.banner && !l.bannerView && !l.mrecView) return;
  // Panel and Label depend on these members, so they are set before the first panel or label.
  batch_ = &batch;
  cache_ = &cache;
  text_ = &text;
  ratio_ = pixelRatio;
  height_ = static_cast<float>(height);
  const unsigned white = cache.TextureFor(TextureGenerator::White());
  batch.SetBlend(SpriteBatch::Blend::Alpha);
  // White is set on every call because a Label in between leaves its text texture on the batch;
  // with white, the panel shows the plain colour.
  auto flat = [&](const UiRect& r, glm::vec4 c) {
    batch.SetTexture(white);
    Panel(r, c);
  };
  const glm::vec4 ink{1.f, 1.f, 1.f, 1.f};
  auto strip = [&](const UiRect& r, const char* what) {
    flat(r, {0.11f, 0.36f, 0.64f, 1.f});
    // The text follows the strip's height up to a limit: a height of 40 gives 18, while 60 would
    // give 27 and is held to 22.
    Label(std::string("House ad - ") + what, r, std::min(r.height() * 0.45f, 22.f), ink);
  };
  if (l.banner) strip(*l.banner, "banner");
  if (l.bannerView) strip(*l.bannerView, "banner");
  if (l.mrecView) {
    flat(*l.mrecView, {0.12f, 0.15f, 0.22f, 1.f});
    const UiRect& r = *l.mrecView;
    const float s = r.width() / kMrecWidth;  // the rectangle scales with the window
    Label("House ad", UiRect{r.min, {r.max.x, r.min.y + r.height() * 0.5f}}, 26.f * s, ink);
    Label("Skyguard: save the city", UiRect{{r.min.x, r.center().y}, r.max}, 18.f * s,
          {0.8f, 0.9f, 1.f, 1.f});
  }
  // Comes after the banners and the rectangle so that it covers them; its alpha of 0.97 lets a
  // trace of the picture below through.
  if (l.fullScreen) {
    const UiRect& s = *l.fullScreen;
    flat(s, {0.04f, 0.06f, 0.1f, 0.97f});
    const bool rewarded = state.overlay.kind == AdKind::kRewardedVideo;
    // On a 1000 by 600 screen the card runs from (200, 150) to (800, 420).
    const UiRect card{{s.width() * 0.2f, s.height() * 0.25f},
                      {s.width() * 0.8f, s.height() * 0.7f}};
    flat(card, rewarded ? glm::vec4(0.35f, 0.18f, 0.55f, 1.f) : glm::vec4(0.1f, 0.38f, 0.6f, 1.f));
    Label(rewarded ? "Rewarded video" : "House ad", card, 40.f, ink);
    if (rewarded) {
      // The lower limit keeps the division below defined when the configured length is zero.
      const float total = std::max(sdk->config().rewardedSeconds, 0.001f);
      const float left = state.overlay.remainingSeconds;
      const UiRect track{{card.min.x, card.max.y + 20.f}, {card.max.x, card.max.y + 32.f}};
      flat(track, {0.2f, 0.2f, 0.25f, 1.f});
      // The bar fills as time runs out: with 30 seconds in total and 12 left it covers 1 - 12/30 =
      // 0.6 of the track. The clamp keeps it inside the track if the time left is above the total
      // or below zero.
      flat(UiRect{track.min,
                  {track.min.x + track.width() * std::clamp(1.f - left / total, 0.f, 1.f),
                   track.max.y}},
           {1.f, 0.8f, 0.2f, 1.f});
      // Rounding up shows 5 for 4.2 seconds left, so the count reaches 0 only when no time
      // remains.
      Label("Reward in " + std::to_string(static_cast<int>(std::ceil(left))),
            UiRect{{card.min.x, track.max.y + 8.f}, {card.max.x, track.max.y + 48.f}}, 24.f, ink);
    }
    // Drawn last so that it stays on top of the card. It calls Panel directly because flat would
    // replace the circle's texture with white.
    if (l.closeButton) {
      batch.SetTexture(cache.TextureFor(SpriteLibrary::Find("Circle")));
      Panel(*l.closeButton, {0.9f, 0.9f, 0.9f, 1.f});
      Label("X", *l.closeButton, 24.f, {0.1f, 0.1f, 0.1f, 1.f});
    }
  }
}

}  // namespace engine
