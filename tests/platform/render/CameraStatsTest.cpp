/*
 * Checks which camera gets the screen, how world points map to the viewport, and how frame timings
 * are summarised. The camera tests build small scenes and change tags, depth and active state,
 * then ask Camera for its choice again after each change. The statistics tests need no engine
 * fixture and feed FrameStats directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/Camera.h"
#include "platform/render/FrameStats.h"
#include "support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::FrameStats;

class RenderCameraTest : public testsupport::EngineTest {};

TEST_F(RenderCameraTest, MainIsTheTaggedCameraElseTheFirstEnabled) {
  // Holds only when the test starts with no camera left over from an earlier one.
  EXPECT_EQ(Camera::main(), nullptr);
  auto& a = engine::Scene::Create("a").Add<Camera>();
  auto& tagged = engine::Scene::Create("hero cam");
  tagged.SetTag("MainCamera");
  auto& b = tagged.Add<Camera>();
  // The tagged camera wins although the other was created first; once disabled, it loses the claim
  // its tag gave it.
  EXPECT_EQ(Camera::main(), &b);
  b.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &a);
}

TEST_F(RenderCameraTest, ACutSceneCameraSwitchedOnIsShownAndSwitchingItOffReturns) {
  auto& hero = engine::Scene::Create("hero cam");
  hero.SetTag("MainCamera");
  auto& heroCam = hero.Add<Camera>();
  auto& cut = engine::Scene::Create("cut cam");
  auto& cutCam = cut.Add<Camera>();
  cut.SetActive(false);
  EXPECT_EQ(Camera::Current(), &heroCam);
  cut.SetActive(true);
  // Both cameras have the same depth here, so the one switched on last wins, even over the
  // MainCamera tag.
  EXPECT_EQ(Camera::Current(), &cutCam);
  cut.SetActive(false);
  EXPECT_EQ(Camera::Current(), &heroCam);
  // Depth outranks the order of switching on.
  heroCam.depth = 1.f;
  cut.SetActive(true);
  EXPECT_EQ(Camera::Current(), &heroCam);
}

TEST_F(RenderCameraTest, ACameraDrawingIntoATextureNeverTakesTheScreen) {
  auto& hero = engine::Scene::Create("hero cam").Add<Camera>();
  auto& preview = engine::Scene::Create("preview cam");
  preview.SetTag("MainCamera");
  auto& previewCam = preview.Add<Camera>();
  // Tag and depth would both favour this camera, so only its render target can keep it off the
  // screen.
  previewCam.depth = 5.f;
  previewCam.targetTexture = engine::Texture::CreateRenderTarget("preview", 64, 32);
  EXPECT_EQ(Camera::Current(), &hero);
  EXPECT_EQ(Camera::main(), &hero);
  EXPECT_EQ(previewCam.targetTexture->width(), 64);
  EXPECT_EQ(previewCam.targetTexture->height(), 32);
}

TEST_F(RenderCameraTest, ViewportPointsFollowTheEngineAxes) {
  auto& obj = engine::Scene::Create("cam");
  auto& cam = obj.Add<Camera>();
  obj.transform().SetPosition({0.f, 2.f, -10.f});
  const glm::vec3 ahead = cam.WorldToViewportPoint({0.f, 2.f, 0.f}, 16.f / 9.f);
  EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
  EXPECT_NEAR(ahead.y, 0.5f, 1e-4f);
  // The z result is the distance along the view direction, here from z = -10 to 0; a point behind
  // the camera gives a negative value.
  EXPECT_NEAR(ahead.z, 10.f, 1e-3f);
  EXPECT_GT(cam.WorldToViewportPoint({3.f, 2.f, 0.f}, 1.f).x, 0.5f);   // +X is right
  EXPECT_GT(cam.WorldToViewportPoint({0.f, 5.f, 0.f}, 1.f).y, 0.5f);   // +Y is up
  EXPECT_LT(cam.WorldToViewportPoint({0.f, 2.f, -20.f}, 1.f).z, 0.f);  // behind
  // Turned right by 90 degrees it looks along +X.
  obj.transform().SetEulerAngles({0.f, 90.f, 0.f});
  const glm::vec3 side = cam.WorldToViewportPoint({10.f, 2.f, -10.f}, 1.f);
  EXPECT_NEAR(side.x, 0.5f, 1e-4f);
  EXPECT_NEAR(side.z, 10.f, 1e-3f);
  // Pitched down, a point below the view centre moves to the centre.
  obj.transform().SetEulerAngles({45.f, 0.f, 0.f});
  // From (0, 2, -10) the point lies 10 ahead and 10 down, exactly 45 degrees below level, so a
  // positive pitch looks down.
  EXPECT_NEAR(cam.WorldToViewportPoint({0.f, -8.f, 0.f}, 1.f).y, 0.5f, 1e-3f);
}

TEST(RenderFrameStatsTest, NearestRankPercentiles) {
  FrameStats s;
  for (int i = 1; i <= 100; ++i) s.Add(i, 2.0 * i, 3.0 * i);
  using P = FrameStats::Part;
  // With 100 samples, percentile p is the sample of rank p: render at 95 is 2 * 95 = 190.
  // Percentiles outside 0 to 100 clamp, so 250 gives the largest sample and -5 the smallest.
  struct Case {
    P part;
    double p, expected;
  } cases[] = {{P::Logic, 50, 50},   {P::Logic, 95, 95},   {P::Logic, 99, 99},
               {P::Logic, 100, 100}, {P::Logic, 0, 1},     {P::Render, 95, 190},
               {P::Total, 50, 150},  {P::Logic, 250, 100}, {P::Logic, -5, 1}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(s.Percentile(c.part, c.p), c.expected) << c.p;
  EXPECT_DOUBLE_EQ(s.Mean(P::Logic), 50.5);
  EXPECT_NE(s.Summary().find("frames 100"), std::string::npos);
  EXPECT_NE(s.Summary().find("logic+physics p50 50.00 p95 95.00"), std::string::npos);
}

TEST(RenderFrameStatsTest, EmptyAndBadSamples) {
  FrameStats s;
  EXPECT_EQ(s.Percentile(FrameStats::Part::Total, 95), 0.0);
  // A NaN, negative or infinite time reads back as zero, yet the frame still counts.
  s.Add(std::numeric_limits<double>::quiet_NaN(), -3.0, std::numeric_limits<double>::infinity());
  EXPECT_EQ(s.count(), 1u);
  EXPECT_EQ(s.Percentile(FrameStats::Part::Logic, 50), 0.0);
  EXPECT_EQ(s.Percentile(FrameStats::Part::Render, 50), 0.0);
  EXPECT_EQ(s.Percentile(FrameStats::Part::Total, 50), 0.0);
  s.Clear();
  EXPECT_EQ(s.count(), 0u);
}

}  // namespace
