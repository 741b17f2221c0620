#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "platform/ui/Text.h"

namespace {

using UiLayoutTest = uitest::UiTest;
using engine::UiRect;

TEST_F(UiLayoutTest, WorldRectFollowsAnchorsPivotAndParents) {
  // A panel centred on the canvas, 400x200.
  engine::SceneObject& panel = engine::Scene::Create("Panel", canvasObject);
  auto& prt = panel.Add<engine::RectTransform>();
  prt.Place({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 200.f});
  EXPECT_EQ(prt.WorldRect(), (UiRect{{440.f, 260.f}, {840.f, 460.f}}));

  // A child stretched over the panel's top half, inset by 10 on each side.
  engine::SceneObject& header = engine::Scene::Create("Header", &panel);
  auto& hrt = header.Add<engine::RectTransform>();
  hrt.SetAnchors({0.f, 0.5f}, {1.f, 1.f});
  hrt.sizeDelta = {-20.f, -20.f};
  EXPECT_EQ(hrt.WorldRect(), (UiRect{{450.f, 370.f}, {830.f, 450.f}}));

  // A grandchild with a top-right pivot at the header's top-right corner.
  engine::SceneObject& close = engine::Scene::Create("Close", &header);
  auto& crt = close.Add<engine::RectTransform>();
  crt.Place({1.f, 1.f}, {0.f, 0.f}, {30.f, 30.f});
  crt.pivot = {1.f, 1.f};
  EXPECT_EQ(crt.WorldRect(), (UiRect{{800.f, 420.f}, {830.f, 450.f}}));

  // Moving the panel carries the whole tree.
  prt.anchoredPosition = {100.f, -50.f};
  EXPECT_EQ(crt.WorldRect(), (UiRect{{900.f, 370.f}, {930.f, 400.f}}));
  EXPECT_EQ(crt.canvas(), canvas);
}

TEST_F(UiLayoutTest, ObjectWithoutRectTransformFillsItsParent) {
  engine::SceneObject& panel = Widget("Panel", {100.f, 100.f}, {200.f, 50.f});
  engine::SceneObject& group = engine::Scene::Create("Group", &panel);  // no RectTransform
  engine::SceneObject& item = Widget("Item", {10.f, 10.f}, {20.f, 20.f}, &group);
  EXPECT_EQ(engine::Canvas::WorldRectOf(group), (UiRect{{100.f, 100.f}, {300.f, 150.f}}));
  EXPECT_EQ(item.Get<engine::RectTransform>()->WorldRect(),
            (UiRect{{110.f, 110.f}, {130.f, 130.f}}));
}

TEST_F(UiLayoutTest, SetWorldPositionMovesThePivotOnly) {
  // The joystick base moved to its home marker keeps its size and anchors.
  engine::SceneObject& home = Widget("Home", {150.f, 120.f}, {10.f, 10.f});
  engine::SceneObject& base = Widget("Base", {600.f, 300.f}, {200.f, 200.f});
  auto& brt = *base.Get<engine::RectTransform>();
  brt.pivot = {0.5f, 0.5f};
  brt.SetWorldPosition(home.Get<engine::RectTransform>()->WorldPosition());
  EXPECT_EQ(brt.WorldPosition(), (glm::vec2{150.f, 120.f}));
  EXPECT_EQ(brt.size(), (glm::vec2{200.f, 200.f}));
}

TEST_F(UiLayoutTest, CanvasScalesToTheScreen) {
  canvas->matchWidthOrHeight = 0.f;
  events().SetScreenSize({2560.f, 1440.f});
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f);
  EXPECT_EQ(canvas->size(), (glm::vec2{1280.f, 720.f}));
  // Both spaces have their origin at the bottom-left.
  EXPECT_EQ(canvas->ScreenToCanvas({2560.f, 1440.f}), (glm::vec2{1280.f, 720.f}));
  EXPECT_EQ(canvas->CanvasToScreen({640.f, 100.f}), (glm::vec2{1280.f, 200.f}));

  // A wider phone matched on height keeps the height and shows more width.
  canvas->matchWidthOrHeight = 1.f;
  events().SetScreenSize({2400.f, 1080.f});
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
  EXPECT_FLOAT_EQ(canvas->size().y, 720.f);
  EXPECT_FLOAT_EQ(canvas->size().x, 1600.f);

  // A right-anchored button stays at the right edge of the wider screen.
  engine::SceneObject& pause = engine::Scene::Create("Pause", canvasObject);
  auto& rt = pause.Add<engine::RectTransform>();
  rt.Place({1.f, 1.f}, {-50.f, -50.f}, {60.f, 60.f});
  EXPECT_EQ(rt.WorldRect(), (UiRect{{1520.f, 640.f}, {1580.f, 700.f}}));
}

TEST_F(UiLayoutTest, ImageFillIsAlwaysWithinZeroAndOne) {
  auto& image = Widget("Bar", {0.f, 0.f}, {100.f, 10.f}).Add<engine::Image>();
  struct Case {
    float set;
    float expect;
  };
  const Case cases[] = {{0.5f, 0.5f},
                        {-0.2f, 0.f},
                        {1.7f, 1.f},
                        {std::numeric_limits<float>::quiet_NaN(), 1.f},  // ignored: keeps 1
                        {std::numeric_limits<float>::infinity(), 1.f},
                        {0.f, 0.f}};
  for (const Case& c : cases) {
    image.SetFillAmount(1.f);
    image.SetFillAmount(c.set);
    EXPECT_FLOAT_EQ(image.fillAmount(), c.expect) << "set " << c.set;
  }
}

TEST_F(UiLayoutTest, TenTenthsEmptyAFullBarExactly) {
  // The shield bar: ten subtractions of 0.1 overshoot below zero in float and must read 0.
  auto& image = Widget("Shield", {0.f, 0.f}, {100.f, 10.f}).Add<engine::Image>();
  for (int i = 0; i < 10; ++i) image.AddFillAmount(-0.1f);
  EXPECT_EQ(image.fillAmount(), 0.f);
}

TEST_F(UiLayoutTest, CollectListsVisibleGraphicsInDrawOrderWithFillAndTint) {
  engine::SceneObject& back = Widget("Back", {0.f, 0.f}, {400.f, 400.f});
  back.Add<engine::Image>();
  engine::SceneObject& bar = Widget("Bar", {10.f, 10.f}, {200.f, 20.f}, &back);
  auto& fill = bar.Add<engine::Image>();
  fill.type = engine::Image::Type::Filled;
  fill.SetFillAmount(0.25f);
  auto& label = Widget("Label", {0.f, 0.f}, {50.f, 20.f}, &bar).Add<engine::Text>();
  label.text = "3/10";
  engine::Button& button = ButtonAt("Fire", {300.f, 300.f}, {50.f, 50.f});
  button.interactable = false;
  Widget("Hidden", {0.f, 0.f}, {10.f, 10.f}).Add<engine::Image>().gameObject().SetActive(false);
  Widget("Off", {0.f, 0.f}, {10.f, 10.f}).Add<engine::Image>().SetEnabled(false);

  std::vector<engine::DrawItem> items;
  canvas->Collect(items);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].image, back.Get<engine::Image>());
  EXPECT_EQ(items[1].image, &fill);
  EXPECT_EQ(items[1].drawRect, (UiRect{{10.f, 10.f}, {60.f, 30.f}}));
  EXPECT_EQ(items[2].kind, engine::DrawItem::Kind::Text);
  EXPECT_EQ(items[2].text, &label);
  EXPECT_EQ(items[3].image, button.gameObject().Get<engine::Image>());
  EXPECT_EQ(items[3].color, button.disabledColor);  // white image, disabled tint
}

}  // namespace
