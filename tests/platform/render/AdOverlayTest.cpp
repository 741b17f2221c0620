/*
 * Shows ads through a simulated SDK, computes the overlay layout from that SDK's visible state,
 * and taps points on the screen. The fixture registers the SDK with AdServices, which is how taps
 * sent to AdOverlay reach it without being handed the SDK. Its listener feeds the fixture's
 * counters, and the tests read those counters only after a Tick that follows the tap.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ads/AdServices.h"
#include "platform/render/AdOverlay.h"
#include "support/EngineFixture.h"

namespace {

using engine::AdKind;
using engine::AdOverlay;
using engine::AdShowStyle;
using engine::AdViewPosition;
using engine::SimulatedAdSdk;

// Width and height differ, so a layout that mixed up the axes would miss the expected rectangles.
const glm::vec2 kScreen{1280.f, 720.f};

class RenderAdOverlayTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SimulatedAdSdk::Config config;
    // The interstitial test needs the ad to stay up through its Tick calls, so that the tap on the
    // close button is what ends it.
    config.interstitialAutoCloseSeconds = 0.f;
    sdk_ = std::make_shared<SimulatedAdSdk>(config);
    engine::AdSdkListener l;
    l.onInterstitialClicked = [this] { ++clicks_; };
    l.onInterstitialClosed = [this] { ++closed_; };
    l.onBannerClicked = [this] { ++bannerClicks_; };
    l.onMrecClicked = [this] { ++mrecClicks_; };
    sdk_->SetListener(l);
    sdk_->Initialize(std::string(48, 'a'), AdKind::kAll);
    sdk_->Tick(5.f);  // everything cached
    engine::AdServices::Get().SetSdk(sdk_);
  }
  // Returns a snapshot: a layout taken before a later Show or Tick doesn't follow the change, so
  // tests call this again after showing something new.
  AdOverlay::Layout Layout() const {
    return AdOverlay::Compute(sdk_->visible(), kScreen,
                              static_cast<float>(sdk_->config().bannerHeight));
  }

  std::shared_ptr<SimulatedAdSdk> sdk_;
  int clicks_ = 0, closed_ = 0, bannerClicks_ = 0, mrecClicks_ = 0;
};

TEST_F(RenderAdOverlayTest, NothingShownTakesNoTaps) {
  const auto l = Layout();
  EXPECT_FALSE(l.fullScreen || l.banner || l.bannerView || l.mrecView);
  EXPECT_FALSE(AdOverlay::HandlePointerDown({640.f, 360.f}, kScreen));
}

TEST_F(RenderAdOverlayTest, TheCloseButtonClosesTheInterstitialAndEveryOtherTapIsAClick) {
  ASSERT_TRUE(sdk_->Show(AdShowStyle::kInterstitial, "Default"));
  const auto l = Layout();
  ASSERT_TRUE(l.fullScreen && l.closeButton);
  EXPECT_EQ(l.fullScreen->size(), kScreen);
  // Top-right corner, inside the screen.
  EXPECT_GT(l.closeButton->min.x, kScreen.x * 0.9f);
  // Y grows downwards, so the top of the screen is small y: the button must start right of x =
  // 1152 and end above y = 72.
  EXPECT_LT(l.closeButton->max.y, kScreen.y * 0.1f);
  EXPECT_LE(l.closeButton->max.x, kScreen.x);

  EXPECT_TRUE(AdOverlay::HandlePointerDown({100.f, 600.f}, kScreen));
  sdk_->Tick(0.f);
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(sdk_->visible().overlay.kind, AdKind::kInterstitial);

  EXPECT_TRUE(AdOverlay::HandlePointerDown(l.closeButton->center(), kScreen));
  sdk_->Tick(0.f);
  EXPECT_EQ(closed_, 1);
  EXPECT_EQ(sdk_->visible().overlay.kind, 0);
  // The same point that counted as a click above now falls through, because nothing covers the
  // screen any more.
  EXPECT_FALSE(AdOverlay::HandlePointerDown({100.f, 600.f}, kScreen));
}

TEST_F(RenderAdOverlayTest, BannersDockToTheirEdgeAndViewsSitAtTheirCodes) {
  // The one height serves as the thickness on all four edges: a left or right banner is h wide and
  // as tall as the screen.
  const float h = static_cast<float>(sdk_->config().bannerHeight);
  struct Case {
    int style;
    engine::UiRect expected;
  } cases[] = {
      {AdShowStyle::kBannerBottom, {{0.f, kScreen.y - h}, kScreen}},
      {AdShowStyle::kBannerTop, {{0.f, 0.f}, {kScreen.x, h}}},
      {AdShowStyle::kBannerLeft, {{0.f, 0.f}, {h, kScreen.y}}},
      {AdShowStyle::kBannerRight, {{kScreen.x - h, 0.f}, kScreen}},
  };
  // No banner is hidden between cases, so each Show must move it to the new edge. The right-hand
  // banner from the last case stays up and is tapped further down.
  for (const auto& c : cases) {
    ASSERT_TRUE(sdk_->Show(c.style, "Default"));
    sdk_->Tick(0.f);
    const auto l = Layout();
    ASSERT_TRUE(l.banner) << c.style;
    EXPECT_EQ(*l.banner, c.expected) << c.style;
  }
  ASSERT_TRUE(sdk_->ShowMrecView(AdViewPosition::kBottom, AdViewPosition::kCentre, "Default"));
  sdk_->Tick(0.f);
  const auto l = Layout();
  ASSERT_TRUE(l.mrecView);
  EXPECT_EQ(l.mrecView->size(), glm::vec2(AdOverlay::kMrecWidth, AdOverlay::kMrecHeight));
  EXPECT_FLOAT_EQ(l.mrecView->max.y, kScreen.y);
  EXPECT_FLOAT_EQ(l.mrecView->center().x, kScreen.x * 0.5f);
  EXPECT_TRUE(AdOverlay::HandlePointerDown(l.mrecView->center(), kScreen));
  EXPECT_TRUE(AdOverlay::HandlePointerDown(l.banner->center(), kScreen));
  EXPECT_FALSE(AdOverlay::HandlePointerDown({640.f, 100.f}, kScreen));
  sdk_->Tick(0.f);
  EXPECT_EQ(mrecClicks_, 1);
  EXPECT_EQ(bannerClicks_, 1);
}

TEST_F(RenderAdOverlayTest, ViewsAtOddOffsetsStayOnScreen) {
  // The first value is vertical and the second horizontal: 5000 would push the view below the
  // bottom and -4000 past the left, so those two edges are checked.
  ASSERT_TRUE(sdk_->ShowMrecView(5000, -4000, "Default"));
  sdk_->Tick(0.f);
  const auto l = Layout();
  ASSERT_TRUE(l.mrecView);
  EXPECT_GE(l.mrecView->min.x, 0.f);
  EXPECT_LE(l.mrecView->max.y, kScreen.y);
}

TEST_F(RenderAdOverlayTest, AnotherSdkIsNotDrawnOrTapped) {
  engine::AdServices::Get().SetSdk(nullptr);
  EXPECT_EQ(AdOverlay::ActiveSdk(), nullptr);
  EXPECT_FALSE(AdOverlay::HandlePointerDown({1.f, 1.f}, kScreen));
}

}  // namespace
