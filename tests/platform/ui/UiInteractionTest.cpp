/*
 * Checks the calls that work UI controls by object name or by screen position instead of through
 * real input. Calls by name don't depend on where a widget lies, so most widgets here share one
 * small rectangle; only the tap by position needs a proper layout. The return value tells whether
 * the control responded, and a refused PressButton also leaves one log line with the reason and
 * the name.
 */
#include "UiFixture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInteraction.h"

namespace {

using UiInteractionTest = uitest::UiTest;
using engine::UiInteraction;

TEST_F(UiInteractionTest, PressButtonByNameOnlyWhenItCanBePressed) {
  ButtonAt("Ok", {0.f, 0.f}, {10.f, 10.f});
  ButtonAt("Hidden", {0.f, 0.f}, {10.f, 10.f}).gameObject().SetActive(false);
  ButtonAt("Grey", {0.f, 0.f}, {10.f, 10.f}).interactable = false;
  // Only the component is disabled while its object stays active, yet the refusal is worded as for
  // an inactive object.
  ButtonAt("Off", {0.f, 0.f}, {10.f, 10.f}).SetEnabled(false);
  // An object without a button is refused with the same words as a name that doesn't exist.
  engine::Scene::Create("Plain", canvasObject);
  engine::SceneObject& dialog = engine::Scene::Create("Dialog", canvasObject);
  ButtonAt("Child", {0.f, 0.f}, {10.f, 10.f}, &dialog);
  dialog.SetActive(false);

  struct Case {
    const char* name;
    bool pressed;
    const char* logged;  // fragment of the one log line on refusal
  };
  const Case cases[] = {{"Ok", true, nullptr},
                        {"Hidden", false, "inactive"},
                        {"Child", false, "inactive"},  // its parent is inactive
                        {"Grey", false, "not interactable"},
                        {"Off", false, "inactive"},
                        {"Plain", false, "no button"},
                        {"Nobody", false, "no button"}};
  for (const Case& c : cases) {
    // A new capture for each case, so the line count below covers that one call.
    engine::LogCapture log;
    EXPECT_EQ(UiInteraction::PressButton(c.name), c.pressed) << c.name;
    if (c.logged) {
      EXPECT_EQ(log.lines().size(), 1u) << c.name;
      EXPECT_TRUE(log.Contains(c.logged)) << c.name;
      EXPECT_TRUE(log.Contains(c.name)) << c.name;
    } else {
      EXPECT_TRUE(log.lines().empty()) << c.name;
    }
  }
  // A lone name shows that none of the refused presses reached onClick.
  EXPECT_EQ(clicks, "Ok;");
}

TEST_F(UiInteractionTest, OfSeveralSameNamedButtonsTheUsableOneIsPressed) {
  // Every dialog has its own "HomeButton"; only the open dialog's may answer.
  engine::SceneObject& pause = engine::Scene::Create("Pause", canvasObject);
  engine::SceneObject& fail = engine::Scene::Create("Fail", canvasObject);
  auto& a = ButtonAt("HomeButton", {0.f, 0.f}, {10.f, 10.f}, &pause);
  auto& b = ButtonAt("HomeButton", {0.f, 0.f}, {10.f, 10.f}, &fail);
  int pausePresses = 0, failPresses = 0;
  a.onClick.Add([&] { ++pausePresses; });
  b.onClick.Add([&] { ++failPresses; });
  // The inactive button belongs to the dialog created first, so a lookup that settled for the
  // first match by name could pick the wrong one.
  pause.SetActive(false);
  EXPECT_TRUE(UiInteraction::PressButton("HomeButton"));
  EXPECT_EQ(pausePresses, 0);
  EXPECT_EQ(failPresses, 1);
}

TEST_F(UiInteractionTest, HoldAndReleaseAndOtherControls) {
  engine::Button& fire = ButtonAt("Fire", {0.f, 0.f}, {10.f, 10.f});
  std::string heard;
  fire.onDown.Add([&] { heard += "down;"; });
  fire.onUp.Add([&] { heard += "up;"; });
  EXPECT_TRUE(UiInteraction::HoldButton("Fire"));
  EXPECT_TRUE(UiInteraction::ReleaseButton("Fire"));
  // The second release finds nothing held, so it returns false and adds no further "up;" to heard.
  EXPECT_FALSE(UiInteraction::ReleaseButton("Fire"));  // not held any more
  EXPECT_EQ(heard, "down;up;");
  // Holding and releasing by name raises onDown and onUp but no click, unlike PressButton.
  EXPECT_EQ(clicks, "");

  auto& slider = Widget("Music", {0.f, 0.f}, {10.f, 10.f}).Add<engine::Slider>();
  EXPECT_TRUE(UiInteraction::SetSlider("Music", 0.4f));
  EXPECT_FLOAT_EQ(slider.value(), 0.4f);

  auto& toggle = Widget("Sound", {0.f, 0.f}, {10.f, 10.f}).Add<engine::Toggle>();
  auto& check =
      Widget("Check", {0.f, 0.f}, {10.f, 10.f}, &toggle.gameObject()).Add<engine::Image>();
  toggle.checkmark = check;
  EXPECT_TRUE(UiInteraction::PressToggle("Sound"));
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(check.enabled());
  toggle.interactable = false;
  // The refusal must leave the state alone: the toggle stays on from the press before.
  EXPECT_FALSE(UiInteraction::PressToggle("Sound"));
  EXPECT_TRUE(toggle.isOn());
}

TEST_F(UiInteractionTest, TapAtScreenGoesThroughHitTesting) {
  ButtonAt("Play", {0.f, 0.f}, {100.f, 100.f});
  // Screen turns canvas points into the pixels that TapAtScreen takes, with y flipped. The first
  // point is the middle of Play; at the second there is no widget, so the tap reports false.
  const glm::vec2 on = Screen({50.f, 50.f});
  const glm::vec2 off = Screen({500.f, 500.f});
  EXPECT_TRUE(UiInteraction::TapAtScreen(on.x, on.y));
  EXPECT_FALSE(UiInteraction::TapAtScreen(off.x, off.y));
  EXPECT_EQ(clicks, "Play;");
}

}  // namespace
