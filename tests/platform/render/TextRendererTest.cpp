// Labels keep their words whole: a word wider than its box is drawn smaller, never split.
#include "platform/render/TextRenderer.h"

#include <gtest/gtest.h>

namespace {

class TextRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so no test renders without fonts.
    if (!text.Open()) GTEST_SKIP() << "no fonts";
  }
  engine::TextRenderer text;
};

TEST_F(TextRendererTest, AWordWiderThanItsBoxShrinksOntoOneLine) {
  const auto oneLine = text.Render("R", "", 30, true, 0, engine::TextRenderer::Align::Center);
  const auto whole = text.Render("RESTART", "", 30, true, 0, engine::TextRenderer::Align::Center);
  ASSERT_TRUE(oneLine && whole);
  // Three quarters of the natural width, so RESTART cannot fit at size 30 and must either shrink
  // or break. The height of the lone R, one line at full size, tells the two apart.
  const int box = whole->width() * 3 / 4;
  const auto fitted =
      text.Render("RESTART", "", 30, true, box, engine::TextRenderer::Align::Center);
  ASSERT_TRUE(fitted);
  EXPECT_LE(fitted->width(), box);
  EXPECT_LE(fitted->height(), oneLine->height()) << "the word was broken over two lines";
  EXPECT_LT(text.FittedPixelSize("RESTART", "", 30, true, box), 30);
}

TEST_F(TextRendererTest, WordsThatFitKeepTheirSizeAndWrapBetweenWords) {
  const auto word = text.Render("ROCKET", "", 24, false, 0, engine::TextRenderer::Align::Left);
  ASSERT_TRUE(word);
  // Four pixels of slack hold one ROCKET but not two. An unchanged fitted size of 24 rules out
  // shrinking, so the extra height below can only come from wrapping.
  const int box = word->width() + 4;
  EXPECT_EQ(text.FittedPixelSize("ROCKET ROCKET", "", 24, false, box), 24);
  const auto two =
      text.Render("ROCKET ROCKET", "", 24, false, box, engine::TextRenderer::Align::Left);
  ASSERT_TRUE(two);
  EXPECT_GT(two->height(), word->height()) << "two words in a one-word box go on two lines";
}

}  // namespace
