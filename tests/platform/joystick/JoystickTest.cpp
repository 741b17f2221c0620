/*
 * Drives the on-screen Joystick and TouchPad with pointer events and reads the outcome from the
 * shared Input axes. Most tests call the pointer handlers directly, and the axes then change at
 * once; scripted input and the end of a pause need Frames to step the engine first. The finger
 * that goes down on the stick owns it until it lifts. While stopMovement is set, the stick keeps
 * the axes it had, but the pad reads zero.
 */
#include <cmath>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/joystick/Joystick.h"
#include "platform/joystick/TouchPad.h"
#include "support/EngineFixture.h"

using engine::Input;
using engine::Joystick;
using engine::PointerEvent;
using engine::PointerPhase;
using engine::TouchPad;

namespace {

PointerEvent At(int id, glm::vec2 p, PointerPhase phase = PointerPhase::Move) {
  return PointerEvent{id, phase, p, glm::vec2(0.f)};
}

// Sends every pointer to the one control, as the UI does for a finger that went down on it.
class SingleTargetRouter : public engine::PointerRouter {
 public:
  explicit SingleTargetRouter(engine::PointerHandler& h) : target(h) {}
  void Route(const PointerEvent& e) override {
    if (e.phase == PointerPhase::Down) target.OnPointerDown(e);
    if (e.phase == PointerPhase::Move) target.OnDrag(e);
    // A cancelled touch has to let go like a lifted one, or the control would stay held by a
    // finger that is gone.
    if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel) target.OnPointerUp(e);
  }
  engine::PointerHandler& target;
};

class JoystickTest : public testsupport::EngineTest {
 protected:
  // A radius of 100 makes each axis the offset from (200, 200) divided by 100: a finger at (250,
  // 170) gives 0.5 and -0.3.
  Joystick& MakeStick() {
    Joystick& j = engine::Scene::Create("stick").Add<Joystick>();
    j.center = glm::vec2(200.f, 200.f);
    j.radius = 100.f;
    return j;
  }
};

TEST_F(JoystickTest, DragWithinTheRadiusGivesProportionalAxes) {
  Joystick& j = MakeStick();
  j.OnPointerDown(At(0, {200.f, 200.f}, PointerPhase::Down));
  j.OnDrag(At(0, {250.f, 170.f}));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.3f);
  EXPECT_EQ(j.knobPosition(), glm::vec2(250.f, 170.f));
  // Far outside: clamped onto the rim, direction kept.
  j.OnDrag(At(0, {500.f, 600.f}));
  // The offset (300, 400) is 500 long, so its direction is (0.6, 0.8), which is also the axis pair
  // at full deflection.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0.8f, 1e-5f);
}

TEST_F(JoystickTest, PointerUpAndReleaseSpringBackAndOtherFingersAreIgnored) {
  Joystick& j = MakeStick();
  j.OnPointerDown(At(3, {200.f, 200.f}, PointerPhase::Down));
  j.OnDrag(At(3, {300.f, 200.f}));
  // Finger 3 holds the stick, so neither the move nor the lift of finger 4 may change it.
  j.OnDrag(At(4, {100.f, 200.f}));
  j.OnPointerUp(At(4, {100.f, 200.f}, PointerPhase::Up));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
  j.OnPointerUp(At(3, {300.f, 200.f}, PointerPhase::Up));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
  EXPECT_FALSE(j.dragging());
  // Touching down off centre deflects at once, without a drag: (300 - 200) / 100 = 1.
  j.OnPointerDown(At(3, {200.f, 300.f}, PointerPhase::Down));
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
  j.Release();
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
  EXPECT_EQ(j.knobPosition(), j.center);
}

TEST_F(JoystickTest, StopMovementFreezesTheAxesUntilItClears) {
  Joystick& j = MakeStick();
  j.OnPointerDown(At(0, {200.f, 200.f}, PointerPhase::Down));
  j.OnDrag(At(0, {200.f, 250.f}));
  j.stopMovement = true;
  j.OnDrag(At(0, {200.f, 150.f}));
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.5f);
  j.OnPointerUp(At(0, {200.f, 150.f}, PointerPhase::Up));
  j.Release();
  Frames(2);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.5f);
  // At (300, 200) this touch would push Horizontal to 1 if the pause did not hold it off.
  j.OnPointerDown(At(1, {300.f, 200.f}, PointerPhase::Down));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
  // Resumed: the finger lifted during the pause lets go instead of leaving the stick pushed.
  j.stopMovement = false;
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
  EXPECT_FALSE(j.dragging());
}

TEST_F(JoystickTest, HidingTheStickReleasesIt) {
  Joystick& j = MakeStick();
  j.OnPointerDown(At(0, {200.f, 200.f}, PointerPhase::Down));
  j.OnDrag(At(0, {100.f, 200.f}));
  // Hiding must win over the pause: with stopMovement set, an ordinary Release would leave the
  // axis at -1.
  j.stopMovement = true;
  j.gameObject().SetActive(false);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
}

TEST_F(JoystickTest, KeyboardAndPadMoveOnlyThroughAShownStickThatIsNotStopped) {
  auto& keys = Input::UseScripted();
  Joystick& j = MakeStick();
  keys.SetAxis("StickVertical", 1.f);
  Frames(2);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
  // A finger on the stick wins over the keys.
  j.OnPointerDown(At(0, {200.f, 200.f}, PointerPhase::Down));
  j.OnDrag(At(0, {250.f, 200.f}));
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
  j.OnPointerUp(At(0, {250.f, 200.f}, PointerPhase::Up));
  // Paused: the keys do nothing.
  j.stopMovement = true;
  // The finger lifted just before the pause and no frame ran in between, so the frozen value is 0
  // although the key axis is still 1.
  Frames(2);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
  j.stopMovement = false;
  Frames(2);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
  // Hidden (pick-up mode): the keys do nothing either.
  j.gameObject().SetActive(false);
  Frames(2);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
  // Letting go of the keys springs the stick back.
  j.gameObject().SetActive(true);
  Frames(2);
  keys.SetAxis("StickVertical", 0.f);
  Frames(2);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
}

TEST_F(JoystickTest, TouchPadDragIsThisFramesLookDeltaOnly) {
  auto& scripted = Input::UseScripted();
  TouchPad& pad = engine::Scene::Create("pad").Add<TouchPad>();
  SingleTargetRouter router(pad);
  Input::SetPointerRouter(&router);
  scripted.TouchDown(0, {600.f, 300.f});
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal_Touch"), 0.f);
  scripted.TouchMove(0, {620.f, 290.f});
  scripted.TouchMove(0, {630.f, 290.f});
  Frames(1);
  // Moves within one frame add up: 20 + 10 = 30 pixels at a tenth per pixel gives 3, and 10 pixels
  // down give -1.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal_Touch"), 3.f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical_Touch"), -1.f);
  Frames(1);  // finger held still
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal_Touch"), 0.f);
  pad.stopMovement = true;
  scripted.TouchMove(0, {700.f, 290.f});
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal_Touch"), 0.f);
  pad.stopMovement = false;
  // Measured from 630, the last place before the pause, this drag would be 80 pixels and read 8.
  // The pad has to keep track of the finger while stopped, so that only the last 10 pixels count.
  scripted.TouchMove(0, {710.f, 290.f});
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal_Touch"), 1.f);  // no jump from the frozen drag
  scripted.TouchUp(0);
  Frames(1);
  EXPECT_FALSE(pad.dragging());
  // The router is a local variable, so Input must let go of it before the test returns.
  Input::ClearPointerRouter(&router);
}

}  // namespace
