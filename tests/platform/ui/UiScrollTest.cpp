#include "UiFixture.h"
#include "platform/ui/ScrollRect.h"

namespace {

// A 400-tall viewport over 1000-tall content: 600 units can be hidden.
class UiScrollTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::SceneObject& view = Widget("List", {100.f, 100.f}, {300.f, 400.f});
    scroll = &view.Add<engine::ScrollRect>();
    content = Widget("Content", {0.f, 0.f}, {300.f, 1000.f}, &view).Get<engine::RectTransform>();
    scroll->content = content;
  }
  float contentTop() const { return content->WorldRect().max.y; }
  float contentBottom() const { return content->WorldRect().min.y; }

  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
};

TEST_F(UiScrollTest, NormalizedPositionPlacesTheContent) {
  struct Case {
    float n;
    float bottom;  // content's low edge in canvas units (view spans 100..500)
  };
  const Case cases[] = {{1.f, -500.f}, {0.f, 100.f}, {0.5f, -200.f}, {1.5f, -500.f}, {-1.f, 100.f}};
  for (const Case& c : cases) {
    scroll->SetVerticalNormalizedPosition(c.n);
    EXPECT_FLOAT_EQ(contentBottom(), c.bottom) << "n " << c.n;
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), std::clamp(c.n, 0.f, 1.f));
  }
  // At 1 the content's top is at the view's top.
  scroll->SetVerticalNormalizedPosition(1.f);
  EXPECT_FLOAT_EQ(contentTop(), 500.f);
}

TEST_F(UiScrollTest, DragScrollsAndStopsAtBothEnds) {
  scroll->SetVerticalNormalizedPosition(1.f);
  std::vector<glm::vec2> heard;
  scroll->onValueChanged.Add([&](glm::vec2 n) { heard.push_back(n); });

  scroll->ScrollBy({0.f, 150.f});  // finger moves up: lower entries come into view
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.75f);
  scroll->ScrollBy({0.f, 10000.f});
  EXPECT_FLOAT_EQ(contentBottom(), 100.f);  // no gap under the last entry
  scroll->ScrollBy({0.f, -10000.f});
  EXPECT_FLOAT_EQ(contentTop(), 500.f);  // no gap over the first
  scroll->ScrollBy({0.f, -10.f});        // already at the top: nothing changes, nothing heard
  EXPECT_EQ(heard.size(), 3u);
  scroll->ScrollBy({500.f, 0.f});  // horizontal is off
  EXPECT_FLOAT_EQ(content->WorldRect().min.x, 100.f);
}

TEST_F(UiScrollTest, ContentThatFitsDoesNotScroll) {
  content->sizeDelta.y = 300.f;
  const float bottom = contentBottom();
  scroll->ScrollBy({0.f, 100.f});
  EXPECT_FLOAT_EQ(contentBottom(), bottom);
}

TEST_F(UiScrollTest, MissingContentFailsThatCallbackWithItsName) {
  scroll->content = nullptr;
  EXPECT_THROW(scroll->normalizedPosition(), engine::MissingReference);
  // Through the pointer path the failure is logged, not thrown.
  engine::LogCapture log;
  events().PointerDown(0, Screen({200.f, 200.f}));
  events().PointerMove(0, Screen({200.f, 300.f}));
  events().PointerUp(0, Screen({200.f, 300.f}));
  EXPECT_TRUE(log.Contains("content"));
}

}  // namespace
