// The sun's view for the shadow map: it holds the focus, and slides only in whole texels.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>

#include "platform/render/ShadowCamera.h"

namespace {

using engine::FitShadowView;

glm::vec3 Ndc(const glm::mat4& viewProj, glm::vec3 world) {
  const glm::vec4 c = viewProj * glm::vec4(world, 1.f);
  return glm::vec3(c) / c.w;
}

bool Inside(glm::vec3 ndc) {
  return std::abs(ndc.x) <= 1.f && std::abs(ndc.y) <= 1.f && std::abs(ndc.z) <= 1.f;
}

struct SunCase {
  glm::vec3 sun;
  glm::vec3 focus;
};

class ShadowCameraFit : public testing::TestWithParam<SunCase> {};

TEST_P(ShadowCameraFit, HoldsTheFocusAndWhatStandsOverItNearTheMiddle) {
  const auto [sun, focus] = GetParam();
  const auto view = FitShadowView(focus, sun, 70.f, 1024, 100.f);
  const glm::vec3 centre = Ndc(view.viewProj, focus);
  EXPECT_TRUE(Inside(centre));
  EXPECT_LT(std::abs(centre.x), 0.01f);
  EXPECT_LT(std::abs(centre.y), 0.01f);
  // A robot flying 20 units up and the street below it are both in the box.
  EXPECT_TRUE(Inside(Ndc(view.viewProj, focus + glm::vec3(0.f, 20.f, 0.f))));
  EXPECT_TRUE(Inside(Ndc(view.viewProj, focus - glm::vec3(0.f, 5.f, 0.f))));
  // 30 units to the side is inside; 60 is not.
  EXPECT_TRUE(Inside(Ndc(view.viewProj, focus + glm::vec3(30.f, 0.f, 0.f) * 0.9f)));
  EXPECT_FALSE(Inside(Ndc(view.viewProj, focus + glm::vec3(60.f, 0.f, 60.f))));
  EXPECT_FLOAT_EQ(view.texel, 70.f / 1024.f);
}

INSTANTIATE_TEST_SUITE_P(
    Suns, ShadowCameraFit,
    testing::Values(SunCase{{0.35f, -0.8f, 0.45f}, {12.f, 0.f, -40.f}},
                    SunCase{{0.f, -1.f, 0.f}, {-300.f, 2.f, 250.f}},  // straight overhead
                    SunCase{{0.9f, -0.25f, 0.1f}, {0.f, 0.f, 0.f}},   // low evening sun
                    SunCase{{0.f, 0.f, 0.f}, {5.f, 1.f, 5.f}}));      // no direction at all

TEST(ShadowCameraSnap, TheBoxStaysPutForSubTexelMovesAndStepsByWholeTexels) {
  const glm::vec3 sun = glm::normalize(glm::vec3(0.35f, -0.8f, 0.45f));
  const auto first = FitShadowView({10.f, 0.f, 10.f}, sun, 70.f, 1024, 100.f);
  // Along the light's own right axis, so the move shows in the map's x alone.
  const glm::vec3 right = glm::vec3(glm::row(first.view, 0));
  // Start from the middle of a texel: a third of a texel either way stays on it.
  const glm::vec3 lightSpace = glm::vec3(first.view * glm::vec4(10.f, 0.f, 10.f, 1.f));
  const float offset = (std::floor(lightSpace.x / first.texel) + 0.5f) * first.texel - lightSpace.x;
  const glm::vec3 mid = glm::vec3(10.f, 0.f, 10.f) + right * offset;
  const auto base = FitShadowView(mid, sun, 70.f, 1024, 100.f);
  for (float step : {-0.33f, -0.1f, 0.1f, 0.33f}) {
    const auto moved = FitShadowView(mid + right * (first.texel * step), sun, 70.f, 1024, 100.f);
    EXPECT_EQ(moved.viewProj, base.viewProj) << step;
  }
  // One texel on, the box slides by exactly one texel: a fixed world point moves by 2/1024 in
  // the map's coordinates.
  const auto next = FitShadowView(mid + right * first.texel, sun, 70.f, 1024, 100.f);
  const glm::vec3 point(3.f, 0.f, 4.f);
  EXPECT_NEAR(Ndc(base.viewProj, point).x - Ndc(next.viewProj, point).x, 2.f / 1024.f, 1e-4f);
  EXPECT_NEAR(Ndc(base.viewProj, point).y, Ndc(next.viewProj, point).y, 1e-5f);
}

}  // namespace
