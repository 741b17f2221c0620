/*
 * Checks that material changes reach the renderers sharing them, what makes a renderer visible,
 * and that generated textures have the expected content. The texture tests compare pixels through
 * Difference, or scan them directly, so they need no drawing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureGenerator.h"
#include "support/EngineFixture.h"

namespace {

using engine::Material;
using engine::MeshRenderer;
using engine::TextureGenerator;

class RenderMaterialTest : public testsupport::EngineTest {};

TEST_F(RenderMaterialTest, ATextureOnASharedMaterialReskinsEveryRenderer) {
  auto robot = Material::Create("robotMaterial", glm::vec4(1.f), TextureGenerator::RobotSkin(0));
  auto& body = engine::Scene::Create("body");
  auto& arm = engine::Scene::Create("arm", &body);
  auto& a = body.Add<MeshRenderer>(engine::Mesh::Box(), robot);
  auto& b = arm.Add<MeshRenderer>(engine::Mesh::Capsule(), robot);
  auto skin3 = TextureGenerator::RobotSkin(3);
  robot->SetMainTexture(skin3);
  // Neither renderer is touched after creation: both point at the same material, so replacing its
  // texture or colour shows through each of them.
  EXPECT_EQ(a.sharedMaterial->mainTexture, skin3);
  EXPECT_EQ(b.sharedMaterial->mainTexture, skin3);
  robot->color = {1.f, 0.f, 0.f, 1.f};
  EXPECT_EQ(b.sharedMaterial->color, glm::vec4(1.f, 0.f, 0.f, 1.f));
}

TEST_F(RenderMaterialTest, DisabledRenderersAndInactiveObjectsAreNotVisible) {
  auto mat = Material::Create("m");
  auto& parent = engine::Scene::Create("parent");
  auto& child = engine::Scene::Create("child", &parent);
  auto& r = child.Add<MeshRenderer>(engine::Mesh::Box(), mat);
  EXPECT_TRUE(r.visible());
  r.SetEnabled(false);
  EXPECT_FALSE(r.visible());
  r.SetEnabled(true);
  // Only the parent is switched off; the child's renderer stays enabled but is hidden with its
  // ancestor.
  parent.SetActive(false);
  EXPECT_FALSE(r.visible());
  parent.SetActive(true);
  EXPECT_TRUE(r.visible());
  r.sharedMaterial = nullptr;
  EXPECT_FALSE(r.visible());
}

// Mean absolute difference per channel, 0..255.
double Difference(const engine::Bitmap& a, const engine::Bitmap& b) {
  // The negative result fails both kinds of check used below, above 20 and equal to 0, so bitmaps
  // of different sizes can't pass as distinct or as identical.
  if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return -1.0;
  double sum = 0.0;
  // Alpha counts as a channel: two images 40 apart in red, green and blue with equal alpha score
  // 120 / 4 = 30.
  for (std::size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(a.rgba[i] - b.rgba[i]);
  return sum / static_cast<double>(a.rgba.size());
}

TEST(RenderTextureTest, TheFiveSkinsAndTheDamagedSkinAreDistinctAndRepeatable) {
  std::vector<std::shared_ptr<engine::Texture>> skins;
  for (int i = 0; i < TextureGenerator::kRobotSkinCount; ++i)
    skins.push_back(TextureGenerator::RobotSkin(i, 64));
  // Added after the five robot skins, so it sits at index 5, which the repeatability check below
  // relies on.
  skins.push_back(TextureGenerator::DamagedSkin(64));
  for (std::size_t i = 0; i < skins.size(); ++i) {
    EXPECT_EQ(skins[i]->width(), 64);
    EXPECT_EQ(skins[i]->height(), 64);
    // Starting at i + 1 compares each pair once and never a skin with itself, which would score 0.
    for (std::size_t j = i + 1; j < skins.size(); ++j)
      EXPECT_GT(Difference(skins[i]->pixels(), skins[j]->pixels()), 20.0) << i << " vs " << j;
  }
  EXPECT_EQ(Difference(TextureGenerator::RobotSkin(2, 64)->pixels(), skins[2]->pixels()), 0.0);
  EXPECT_EQ(Difference(TextureGenerator::DamagedSkin(64)->pixels(), skins[5]->pixels()), 0.0);
}

TEST(RenderTextureTest, SkinIndicesOutsideTheRangeWrap) {
  EXPECT_EQ(TextureGenerator::RobotSkin(5, 16)->name(), "RobotSkin0");
  // Wrapping must also work below zero: a plain C++ remainder of -1 by 5 is -1, not the 4 expected
  // here.
  EXPECT_EQ(TextureGenerator::RobotSkin(-1, 16)->name(), "RobotSkin4");
  EXPECT_EQ(Difference(TextureGenerator::RobotSkin(7, 16)->pixels(),
                       TextureGenerator::RobotSkin(2, 16)->pixels()),
            0.0);
}

TEST(RenderTextureTest, CityTexturesAreNotFlat) {
  for (const auto& t : {TextureGenerator::Ground(64), TextureGenerator::Building(64)}) {
    const auto& px = t->pixels();
    // The limits start reversed, at the largest and smallest possible channel sums, so the first
    // pixel sets both.
    int minL = 255 * 3, maxL = 0;
    for (int y = 0; y < px.height; ++y)
      for (int x = 0; x < px.width; ++x) {
        const auto c = px.At(x, y);
        const int l = c.r + c.g + c.b;
        minL = std::min(minL, l);
        maxL = std::max(maxL, l);
        ASSERT_EQ(c.a, 255) << t->name();
      }
    EXPECT_GT(maxL - minL, 60) << t->name();
  }
}

TEST(RenderTextureTest, SoftDotFadesFromTheCentreToNothingAtTheCorners) {
  const auto dot = TextureGenerator::SoftDot(32);
  EXPECT_GT(dot->pixels().At(16, 16).a, 200);
  EXPECT_EQ(dot->pixels().At(0, 0).a, 0);
  // The second sample is 8 pixels from the first, halfway to the top edge, so the fade must
  // already have begun there.
  EXPECT_GT(dot->pixels().At(16, 16).a, dot->pixels().At(16, 8).a);
}

TEST(RenderTextureTest, NewPixelsBumpTheVersion) {
  auto t = engine::Texture::Create("t", engine::Bitmap(2, 2));
  const auto v = t->version();
  t->SetPixels(engine::Bitmap(4, 4));
  // A holder of the texture can compare versions to notice new pixels; the size may change in the
  // same call.
  EXPECT_GT(t->version(), v);
  EXPECT_EQ(t->width(), 4);
}

}  // namespace
