#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/joystick/Joystick.h"

namespace {

// Pointers sampled by Input reach the widgets without anyone wiring the two together.
class UiInputRoutingTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    input = &engine::Input::UseScripted();
    events();  // the UI exists once a canvas is used
  }
  engine::ScriptedInput* input = nullptr;
};

TEST_F(UiInputRoutingTest, TouchesAndTheMouseReachButtonsThroughInput) {
  ButtonAt("Fly", {100.f, 100.f}, {100.f, 100.f});
  input->TouchDown(0, {150.f, 150.f});
  Frames(1);
  input->TouchUp(0);
  Frames(1);
  input->MouseDown(0, {150.f, 150.f});
  Frames(1);
  input->MouseUp(0);
  Frames(1);
  EXPECT_EQ(clicks, "Fly;Fly;");
}

TEST_F(UiInputRoutingTest, StickUnderTheCanvasGetsItsFingerInScreenPixels) {
  // The stick's area is a widget; the stick itself works in screen pixels.
  events().SetScreenSize({2560.f, 1440.f});
  canvas->matchWidthOrHeight = 0.f;  // scale 2
  engine::SceneObject& area = Widget("StickArea", {0.f, 0.f}, {400.f, 400.f});
  auto& stick = area.Add<engine::Joystick>();
  stick.center = {400.f, 400.f};
  stick.radius = 100.f;
  engine::Button& fire = ButtonAt("Fire", {1000.f, 100.f}, {100.f, 100.f});

  input->TouchDown(1, {400.f, 400.f});   // canvas (200, 200): on the stick area
  input->TouchDown(2, {2100.f, 300.f});  // canvas (1050, 150): on fire
  Frames(1);
  input->TouchMove(1, {450.f, 400.f});
  Frames(1);
  EXPECT_FLOAT_EQ(stick.horizontal(), 0.5f);
  EXPECT_TRUE(fire.held());
  input->TouchMove(1, {2100.f, 400.f});  // dragged far over the fire button: still the stick's
  Frames(1);
  EXPECT_FLOAT_EQ(stick.horizontal(), 1.f);
  input->TouchUp(1);
  input->TouchUp(2);
  Frames(1);
  EXPECT_FLOAT_EQ(stick.horizontal(), 0.f);
  EXPECT_EQ(clicks, "Fire;");
}

TEST_F(UiInputRoutingTest, CancelledTouchReleasesWithoutAClick) {
  engine::Button& b = ButtonAt("Fire", {0.f, 0.f}, {100.f, 100.f});
  input->TouchDown(0, {50.f, 50.f});
  Frames(1);
  EXPECT_TRUE(b.held());
  input->TouchCancel(0);
  Frames(1);
  EXPECT_FALSE(b.held());
  EXPECT_EQ(clicks, "");
}

}  // namespace
