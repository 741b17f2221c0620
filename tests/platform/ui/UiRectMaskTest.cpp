/*
 * Checks that a rectangular mask limits both what the canvas hands over for drawing and what a
 * press can reach, on a widget tree built anew for each test.
 */
#include "UiFixture.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"

namespace {

// A mask over 100..300 x 100..300 with a button straddling its top edge and a label beyond it.
class UiRectMaskTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    view = &Widget("View", {100.f, 100.f}, {200.f, 200.f});
    view->Add<engine::RectMask2D>();
    ButtonAt("Straddling", {50.f, 150.f}, {100.f, 100.f}, view);
    Widget("Beyond", {50.f, 260.f}, {100.f, 30.f}, view).Add<engine::Text>().text = "cut";
    Widget("Inside", {50.f, 20.f}, {100.f, 30.f}, view).Add<engine::Text>().text = "kept";
  }
  engine::SceneObject* view = nullptr;
};

TEST_F(UiRectMaskTest, PicturesAreCutAtTheEdgeAndTextsOutsideAreLeftOut) {
  std::vector<engine::DrawItem> items;
  canvas->Collect(items);
  std::vector<std::string> texts;
  const engine::DrawItem* button = nullptr;
  for (const auto& item : items) {
    if (item.text) texts.push_back(item.text->text);
    if (item.image) button = &item;
  }
  EXPECT_EQ(texts, std::vector<std::string>{"kept"});
  ASSERT_TRUE(button);
  // The button's local y of 150 plus the view's 100 gives 250..350. That full span stays in rect,
  // while drawRect stops at the mask's edge, 300.
  EXPECT_FLOAT_EQ(button->rect.max.y, 350.f);
  EXPECT_FLOAT_EQ(button->drawRect.max.y, 300.f);
  EXPECT_FLOAT_EQ(button->drawRect.min.y, 250.f);
}

TEST_F(UiRectMaskTest, PressesOutsideTheMaskMissWhatItHides) {
  // Height 330 is on the button's 250..350 but above the mask's 300; 280 is within both.
  Tap({200.f, 330.f});
  EXPECT_EQ(clicks, "");
  Tap({200.f, 280.f});
  EXPECT_EQ(clicks, "Straddling;");
}

}  // namespace
