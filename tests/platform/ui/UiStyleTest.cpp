// Labels stay readable on every kind of button: at least 4.5:1 against the face, computed from
// the style's own colours over the whole face shading and whatever shows through it.
#include <gtest/gtest.h>

#include "platform/ui/UiStyle.h"

namespace {

using engine::UiStyle;
using Kind = UiStyle::ButtonKind;

TEST(UiStyleTest, ContrastFollowsTheWcagFormula) {
  EXPECT_NEAR(UiStyle::ContrastRatio({0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}), 21.f, 0.01f);
  EXPECT_NEAR(UiStyle::ContrastRatio({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}), 1.f, 1e-5f);
  // Mid grey on white, a known value (#777777 on white is 4.48:1).
  EXPECT_NEAR(UiStyle::ContrastRatio({0x77 / 255.f, 0x77 / 255.f, 0x77 / 255.f}, {1.f, 1.f, 1.f}),
              4.48f, 0.01f);
  // A see-through face counts the worst backdrop: white on a half-transparent dark face fails.
  EXPECT_LT(UiStyle::WorstLabelContrast({1.f, 1.f, 1.f, 1.f}, {0.1f, 0.1f, 0.1f, 0.5f}), 4.5f);
}

class ButtonContrastTest : public ::testing::TestWithParam<Kind> {};

TEST_P(ButtonContrastTest, LabelIsReadableOnItsFace) {
  const UiStyle::ButtonColours c = UiStyle::Colours(GetParam());
  EXPECT_EQ(c.label.a, 1.f);
  EXPECT_GE(UiStyle::WorstLabelContrast(c.label, c.face), 4.5f);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ButtonContrastTest,
                         ::testing::ValuesIn(UiStyle::kAllButtonKinds));

TEST(UiStyleTest, TextIsReadableOnPanels) {
  for (const auto& panel : {UiStyle::kPanel, UiStyle::kPanelInset, UiStyle::kBarBack})
    EXPECT_GE(UiStyle::WorstLabelContrast(UiStyle::kText, panel), 4.5f);
}

}  // namespace
