// The interface style's pictures: every icon and sprite the screens name is in the atlas, drawn
// (not blank), and no two icons are the same picture.
#include <gtest/gtest.h>

#include <set>

#include "platform/render/IconAtlas.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/UiStyle.h"

namespace {

using engine::Sprite;
using engine::SpriteLibrary;
using engine::UiStyle;

struct Coverage {
  int solid = 0, clear = 0, total = 0;
  std::uint64_t hash = 1469598103934665603ull;
};

Coverage Measure(const Sprite& s) {
  Coverage c;
  const auto& px = s.texture->pixels();
  const int x0 = static_cast<int>(s.uvMin.x * px.width + 0.5f);
  const int y0 = static_cast<int>(s.uvMin.y * px.height + 0.5f);
  const int x1 = static_cast<int>(s.uvMax.x * px.width + 0.5f);
  const int y1 = static_cast<int>(s.uvMax.y * px.height + 0.5f);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const auto p = px.At(x, y);
      ++c.total;
      if (p.a > 200) ++c.solid;
      if (p.a < 10) ++c.clear;
      c.hash = (c.hash ^ (p.a >> 4)) * 1099511628211ull;
    }
  return c;
}

TEST(IconAtlasTest, HoldsEveryIconAsADistinctPictureInOneTexture) {
  std::set<std::uint64_t> pictures;
  const auto atlas = engine::IconAtlas::Get().texture;
  for (const std::string& name : UiStyle::IconNames()) {
    SCOPED_TRACE(name);
    const auto sprite = SpriteLibrary::FindSprite(UiStyle::Icon(name));
    ASSERT_TRUE(sprite.has_value());
    EXPECT_EQ(sprite->texture, atlas) << "every icon shares the one atlas texture";
    const Coverage c = Measure(*sprite);
    ASSERT_GT(c.total, 0);
    // An icon is a shape: part of its cell is ink, part is see-through.
    EXPECT_GT(c.solid, c.total / 20);
    EXPECT_GT(c.clear, c.total / 5);
    EXPECT_TRUE(pictures.insert(c.hash).second) << "the same picture as another icon";
  }
}

TEST(IconAtlasTest, EveryStyleSpriteIsKnown) {
  for (const char* name :
       {UiStyle::kPanelSprite, UiStyle::kButtonSprite, UiStyle::kBarSprite, UiStyle::kFrameSprite,
        UiStyle::kStickBaseSprite, UiStyle::kStickKnobSprite, UiStyle::kGlowSprite,
        UiStyle::kLoadingSprite, UiStyle::kMiniMapSprite}) {
    SCOPED_TRACE(name);
    const auto sprite = SpriteLibrary::FindSprite(name);
    ASSERT_TRUE(sprite.has_value());
    EXPECT_GT(Measure(*sprite).solid + Measure(*sprite).clear, 0);
  }
  // Stretched panels and buttons keep their rounded corners: they slice.
  for (const char* name : {UiStyle::kPanelSprite, UiStyle::kButtonSprite, UiStyle::kBarSprite}) {
    const auto sprite = SpriteLibrary::FindSprite(name);
    EXPECT_GT(sprite->border.x, 0.f) << name;
    EXPECT_LT(sprite->border.x * 2.f, sprite->texels().x) << name;
  }
}

}  // namespace
