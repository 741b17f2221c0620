// The picture quality's levels and the watch on frame times: what a device's first frames pick,
// and the step down (with one log line) when frames stay slow.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Log.h"
#include "platform/render/RenderQuality.h"

namespace {

using engine::Quality;
using engine::QualityGovernor;

// Frames of one length until the governor has judged a whole window; what it said last.
std::optional<Quality> FeedWindow(QualityGovernor& g, double frameMs) {
  std::optional<Quality> said;
  for (double ms = 0.0; ms < QualityGovernor::kWindowMs + frameMs; ms += frameMs)
    if (auto q = g.Feed(frameMs)) said = q;
  return said;
}

struct PickCase {
  double frameMs;
  Quality picked;
};

class FirstStartPick : public ::testing::TestWithParam<PickCase> {};

TEST_P(FirstStartPick, TheFirstSecondsOfFramesChooseTheLevel) {
  EXPECT_EQ(engine::PickQuality(GetParam().frameMs), GetParam().picked);
  QualityGovernor g(Quality::kHigh, /*pick=*/true);
  engine::LogCapture log;
  EXPECT_EQ(FeedWindow(g, GetParam().frameMs), GetParam().picked);
  EXPECT_FALSE(g.picking());
  EXPECT_EQ(log.Count("picked"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    FrameTimes, FirstStartPick,
    ::testing::Values(PickCase{8.0, Quality::kHigh}, PickCase{16.7, Quality::kHigh},
                      PickCase{30.0, Quality::kMedium}, PickCase{40.0, Quality::kMedium},
                      PickCase{70.0, Quality::kLow}, PickCase{450.0, Quality::kLow}));

TEST(QualityGovernor, SustainedSlowFramesLowerOneStepWithOneLogLine) {
  QualityGovernor g(Quality::kHigh, /*pick=*/false);
  engine::LogCapture log;
  // Fast frames, and a slow one now and then, change nothing.
  for (int i = 0; i < 600; ++i) EXPECT_FALSE(g.Feed(i % 10 == 0 ? 120.0 : 16.7));
  EXPECT_EQ(g.current(), Quality::kHigh);
  // A level being built is a hitch, not a frame rate.
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(g.Feed(3000.0));
  EXPECT_EQ(log.Count("quality"), 0);
  EXPECT_EQ(FeedWindow(g, 80.0), Quality::kMedium);
  EXPECT_EQ(log.Count("quality lowered to medium"), 1);
  EXPECT_EQ(log.Count("quality"), 1);
  EXPECT_EQ(g.current(), Quality::kMedium);
}

TEST(QualityGovernor, NothingBelowLowAndAChoiceIsKept) {
  QualityGovernor g(Quality::kLow, /*pick=*/true);
  g.Chose(Quality::kLow);  // chosen before the first window: no pick any more
  engine::LogCapture log;
  EXPECT_FALSE(FeedWindow(g, 200.0));
  EXPECT_EQ(g.current(), Quality::kLow);
  EXPECT_EQ(log.Count("quality"), 0);
}

TEST(RenderQuality, LevelsSetShadowsDetailSamplesAndScale) {
  engine::RenderSettings s;
  engine::ApplyQuality(Quality::kLow, s);
  EXPECT_FALSE(s.shadows);
  EXPECT_EQ(s.msaaSamples, 1);
  EXPECT_LT(s.renderScale, 1.f);
  EXPECT_LT(s.detailScale, 1.f);
  engine::ApplyQuality(Quality::kHigh, s);
  const engine::RenderSettings defaults;
  EXPECT_EQ(s.shadows, defaults.shadows);
  EXPECT_EQ(s.shadowMapSize, defaults.shadowMapSize);
  EXPECT_EQ(s.msaaSamples, defaults.msaaSamples);
  EXPECT_FLOAT_EQ(s.renderScale, 1.f);
  EXPECT_FLOAT_EQ(s.detailScale, 1.f);
  for (Quality q : {Quality::kLow, Quality::kMedium, Quality::kHigh})
    EXPECT_EQ(engine::QualityFromName(engine::QualityName(q)), q);
  EXPECT_FALSE(engine::QualityFromName("ultra"));
}

}  // namespace
