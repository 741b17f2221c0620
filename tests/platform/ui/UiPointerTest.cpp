#include "UiFixture.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace {

using UiPointerTest = uitest::UiTest;

TEST_F(UiPointerTest, TopmostWidgetUnderThePointerGetsIt) {
  // B is created after A and overlaps its right half; A's child C lies under B too.
  engine::Button& a = ButtonAt("A", {100.f, 100.f}, {200.f, 100.f});
  ButtonAt("C", {150.f, 10.f}, {30.f, 30.f}, &a.gameObject());
  ButtonAt("B", {200.f, 100.f}, {200.f, 100.f});

  Tap({150.f, 150.f});  // A only
  Tap({250.f, 150.f});  // A and B: B is drawn later
  Tap({260.f, 120.f});  // A, C and B: B still on top of A's child
  Tap({120.f, 115.f});  // A and nothing else (C is at 250..280)
  Tap({50.f, 50.f});    // nothing
  EXPECT_EQ(clicks, "A;B;B;A;");
}

TEST_F(UiPointerTest, HigherSortOrderCanvasIsHitFirst) {
  ButtonAt("Under", {0.f, 0.f}, {100.f, 100.f});
  engine::SceneObject& dialogs = engine::Scene::Create("Dialogs");
  dialogs.Add<engine::Canvas>().sortOrder = 5;
  ButtonAt("Over", {0.f, 0.f}, {100.f, 100.f}, &dialogs);
  Tap({50.f, 50.f});
  dialogs.SetActive(false);
  Tap({50.f, 50.f});
  EXPECT_EQ(clicks, "Over;Under;");
}

TEST_F(UiPointerTest, InactiveWidgetsAreSkippedButSwitchedOffOnesAndBackdropsBlock) {
  ButtonAt("Under", {0.f, 0.f}, {100.f, 100.f});
  engine::Button& over = ButtonAt("Over", {0.f, 0.f}, {100.f, 100.f});

  over.gameObject().SetActive(false);
  Tap({50.f, 50.f});
  EXPECT_EQ(clicks, "Under;");

  // A greyed-out button covers what is below it, as on screen.
  over.gameObject().SetActive(true);
  over.interactable = false;
  Tap({50.f, 50.f});
  EXPECT_EQ(clicks, "Under;");

  // An overlay image does not block unless it is a raycast target (a modal backdrop).
  over.gameObject().SetActive(false);
  auto& glow = Widget("Glow", {0.f, 0.f}, {1280.f, 720.f}).Add<engine::Image>();
  Tap({50.f, 50.f});
  EXPECT_EQ(clicks, "Under;Under;");
  glow.raycastTarget = true;
  Tap({50.f, 50.f});
  EXPECT_EQ(clicks, "Under;Under;");
}

TEST_F(UiPointerTest, PointerOnAButtonsIconGoesToTheButton) {
  engine::Button& b = ButtonAt("Play", {0.f, 0.f}, {100.f, 100.f});
  Widget("Icon", {25.f, 25.f}, {50.f, 50.f}, &b.gameObject()).Add<engine::Image>().raycastTarget =
      true;
  Tap({50.f, 50.f});
  EXPECT_EQ(clicks, "Play;");
}

TEST_F(UiPointerTest, ClickNeedsDownAndUpOnTheSameButton) {
  engine::Button& a = ButtonAt("A", {0.f, 0.f}, {100.f, 100.f});
  ButtonAt("B", {200.f, 0.f}, {100.f, 100.f});

  // Down on A, slide to B, up on B: the pointer stays A's and A is not clicked.
  events().PointerDown(1, Screen({50.f, 50.f}));
  EXPECT_TRUE(a.pressed());
  events().PointerMove(1, Screen({250.f, 50.f}));
  EXPECT_FALSE(a.pressed());  // shown released while the finger is off it
  EXPECT_EQ(events().PointerCapture(1), &a);
  events().PointerUp(1, Screen({250.f, 50.f}));
  EXPECT_EQ(clicks, "");

  // Sliding off and back on still clicks.
  events().PointerDown(1, Screen({50.f, 50.f}));
  events().PointerMove(1, Screen({250.f, 50.f}));
  events().PointerMove(1, Screen({60.f, 50.f}));
  events().PointerUp(1, Screen({60.f, 50.f}));
  EXPECT_EQ(clicks, "A;");
  EXPECT_EQ(events().PointerCapture(1), nullptr);
}

TEST_F(UiPointerTest, EachFingerKeepsItsOwnWidget) {
  engine::SceneObject& sliderObject = Widget("Volume", {0.f, 0.f}, {200.f, 40.f});
  auto& slider = sliderObject.Add<engine::Slider>();
  engine::Button& fire = ButtonAt("Fire", {1000.f, 0.f}, {100.f, 100.f});
  int downs = 0, ups = 0;
  fire.onDown.Add([&] { ++downs; });
  fire.onUp.Add([&] { ++ups; });

  events().PointerDown(7, Screen({50.f, 20.f}));    // finger 7 on the slider
  events().PointerDown(3, Screen({1050.f, 50.f}));  // finger 3 holds fire
  events().PointerMove(7, Screen({150.f, 20.f}));   // dragging the slider
  events().PointerMove(7, Screen({600.f, 20.f}));   // far past its end: still the slider's
  EXPECT_FLOAT_EQ(slider.value(), 1.f);
  EXPECT_TRUE(fire.held());
  EXPECT_EQ(downs, 1);
  events().PointerUp(7, Screen({600.f, 20.f}));
  EXPECT_TRUE(fire.held());  // lifting the other finger does not release fire
  events().PointerUp(3, Screen({1050.f, 50.f}));
  EXPECT_FALSE(fire.held());
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(clicks, "Fire;");
}

TEST_F(UiPointerTest, HidingAHeldButtonReleasesIt) {
  engine::Button& fire = ButtonAt("Fire", {0.f, 0.f}, {100.f, 100.f});
  int ups = 0;
  fire.onUp.Add([&] { ++ups; });
  events().PointerDown(0, Screen({50.f, 50.f}));
  fire.gameObject().SetActive(false);
  EXPECT_EQ(ups, 1);
  events().PointerUp(0, Screen({50.f, 50.f}));
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(clicks, "");
}

TEST_F(UiPointerTest, SliderFollowsThePointerAndMovesItsFill) {
  engine::SceneObject& s = Widget("Music", {100.f, 100.f}, {200.f, 20.f});
  auto& slider = s.Add<engine::Slider>();
  engine::SceneObject& fill = Widget("Fill", {0.f, 0.f}, {0.f, 0.f}, &s);
  slider.fillRect = fill.Get<engine::RectTransform>();
  std::vector<float> heard;
  slider.onValueChanged.Add([&](float v) { heard.push_back(v); });

  events().PointerDown(0, Screen({150.f, 110.f}));
  events().PointerMove(0, Screen({250.f, 110.f}));
  events().PointerUp(0, Screen({250.f, 110.f}));
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f}));
  EXPECT_FLOAT_EQ(fill.Get<engine::RectTransform>()->anchorMax.x, 0.75f);

  slider.interactable = false;
  Tap({110.f, 110.f});
  EXPECT_FLOAT_EQ(slider.value(), 0.75f);
}

TEST_F(UiPointerTest, DraggingAButtonInsideAListScrollsTheListWithoutAClick) {
  engine::SceneObject& view = Widget("Levels", {0.f, 0.f}, {300.f, 400.f});
  auto& scroll = view.Add<engine::ScrollRect>();
  engine::SceneObject& content = Widget("Content", {0.f, -600.f}, {300.f, 1000.f}, &view);
  scroll.content = content.Get<engine::RectTransform>();
  ButtonAt("Card", {50.f, 650.f}, {200.f, 100.f}, &content);  // canvas y 50..150
  const float before = scroll.verticalNormalizedPosition();

  events().PointerDown(0, Screen({100.f, 100.f}));
  events().PointerMove(0, Screen({100.f, 160.f}));  // 60 up: past the drag threshold
  events().PointerUp(0, Screen({100.f, 160.f}));
  EXPECT_EQ(clicks, "");
  EXPECT_EQ(content.Get<engine::RectTransform>()->anchoredPosition.y, -540.f);
  EXPECT_LT(scroll.verticalNormalizedPosition(), before);

  Tap({100.f, 160.f});  // the card moved up with the content: now at 110..210
  EXPECT_EQ(clicks, "Card;");
}

TEST_F(UiPointerTest, PressingSelectsAndNavigationMovesTheSelection) {
  engine::Button& top = ButtonAt("Top", {100.f, 500.f}, {100.f, 50.f});
  engine::Button& middle = ButtonAt("Middle", {100.f, 300.f}, {100.f, 50.f});
  ButtonAt("Bottom", {100.f, 100.f}, {100.f, 50.f});
  ButtonAt("Aside", {600.f, 280.f}, {100.f, 50.f});

  Tap({150.f, 525.f});
  EXPECT_EQ(events().currentSelectedGameObject(), &top.gameObject());
  EXPECT_TRUE(events().Navigate(engine::EventSystem::Direction::Down));
  EXPECT_EQ(events().currentSelectedGameObject(), &middle.gameObject());
  EXPECT_TRUE(events().Submit());
  EXPECT_TRUE(events().Navigate(engine::EventSystem::Direction::Right));
  EXPECT_EQ(events().currentSelectedGameObject()->name(), "Aside");
  EXPECT_FALSE(events().Navigate(engine::EventSystem::Direction::Right));
  EXPECT_EQ(clicks, "Top;Middle;");

  Tap({1200.f, 700.f});  // empty space clears the selection
  EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
}

TEST_F(UiPointerTest, DestroyedCaptureIsDroppedQuietly) {
  engine::Button& b = ButtonAt("Gone", {0.f, 0.f}, {100.f, 100.f});
  events().PointerDown(0, Screen({50.f, 50.f}));
  engine::Scene::Destroy(b.gameObject());
  Frames(1);
  events().PointerMove(0, Screen({60.f, 50.f}));
  events().PointerUp(0, Screen({60.f, 50.f}));
  EXPECT_EQ(events().PointerCapture(0), nullptr);
  EXPECT_EQ(clicks, "");
}

}  // namespace
