// Every label of the menu screens, as the game scene builds them, reads at 4.5:1 or better
// against what it is drawn on: the faces, panels and screen backs under it, laid over each other
// (a see-through one counted over anything from black to white).
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiStyle.h"
#include "scenes/menus/MenuFixture.h"

namespace {

using engine::SceneObject;
using engine::UiStyle;

glm::vec4 Over(glm::vec4 top, glm::vec4 bottom) {
  const float a = top.a + bottom.a * (1.f - top.a);
  if (a <= 0.f) return glm::vec4(0.f);
  const glm::vec3 rgb = (glm::vec3(top) * top.a + glm::vec3(bottom) * bottom.a * (1.f - top.a)) / a;
  return {rgb, a};
}

// Pictures on a label's path that are not a ground for it: icons, outlines, bars, hit areas.
bool IsGround(const engine::Image& image) {
  return image.color.a > 0.f && image.sprite.rfind("icon/", 0) != 0 &&
         image.sprite != UiStyle::kFrameSprite && image.type != engine::Image::Type::Filled;
}

struct Finding {
  std::string where;
  float contrast;
};

void Walk(const SceneObject& o, glm::vec4 ground, const std::string& path,
          std::vector<Finding>& out) {
  if (const auto* image = o.Get<engine::Image>(); image && IsGround(*image))
    ground = Over(image->color, ground);
  if (const auto* text = o.Get<engine::Text>(); text && !text->text.empty())
    out.push_back(
        {path + " \"" + text->text + "\"", UiStyle::WorstLabelContrast(text->color, ground)});
  for (const SceneObject* c : o.children()) Walk(*c, ground, path + "/" + c->name(), out);
}

class LabelContrastTest : public testsupport::MenuTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(LabelContrastTest, EveryLabelReadsAgainstItsGround) {
  engine::SceneManager::LoadImmediately("GamePlay");
  const SceneObject& screen = Object(GetParam());
  std::vector<Finding> labels;
  Walk(screen, glm::vec4(0.f), screen.name(), labels);
  ASSERT_FALSE(labels.empty());
  for (const Finding& f : labels) EXPECT_GE(f.contrast, 4.5f) << f.where;
}

INSTANTIATE_TEST_SUITE_P(MenuScreens, LabelContrastTest,
                         ::testing::Values("RobotSelection", "LevelSelection", "MainMenu",
                                           "DailyAwardDialogue", "SettingsPanel", "ExitDialogue",
                                           "RateUsDialogue", "AboutUsPanel"));

}  // namespace
