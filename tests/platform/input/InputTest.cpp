/*
 * Drives the input layer through a scripted backend and checks what game code reads from Input.
 * What a script does to keys, axes and touches shows up with the next frame, so tests act, run a
 * frame and then read. Virtual axes, virtual buttons and axis deltas are set on Input itself and
 * can be read at once. Further tests cover press edges in fixed steps, the order of scheduled
 * actions and the delivery of touches to a router.
 */
#include <string>
#include <utility>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "support/EngineFixture.h"

using engine::Input;
using engine::Key;
using engine::PointerEvent;
using engine::PointerPhase;
using engine::ScriptedInput;
using engine::TouchPhase;

namespace {

// Counts key and button edges as the hero controller reads them: in FixedUpdate.
class FixedReader : public engine::Component {
 public:
  // A true result adds one, so an edge seen by two fixed steps would count twice and a missed one
  // not at all.
  void FixedUpdate() override {
    downs += Input::GetKeyDown(Key::W);
    ups += Input::GetKeyUp(Key::W);
    jumps += Input::GetButtonDown("Jump");
  }
  int downs = 0, ups = 0, jumps = 0;
};

class RecordingRouter : public engine::PointerRouter {
 public:
  void Route(const PointerEvent& e) override { events.push_back(e); }
  std::vector<PointerEvent> events;
};

class InputTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The backend is fetched after the base set-up, so in() must not be called earlier.
    in_ = &Input::UseScripted();
  }
  ScriptedInput& in() { return *in_; }
  ScriptedInput* in_ = nullptr;
};

TEST_F(InputTest, KeyPressIsDownForOneFrameAndHeldUntilReleased) {
  in().PressKey(Key::Space);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
  in().ReleaseKey(Key::Space);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_FALSE(Input::GetKey(Key::Space));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyUp(Key::Space));
}

// A scripted key takes the window's path: W and D move the on-screen stick, Space jumps, and
// an axis set by the script still wins.
TEST_F(InputTest, ScriptedKeysDriveTheSameAxesAndButtonsAsTheWindowsKeys) {
  in().PressKey(Key::W);
  in().PressKey(Key::D);
  in().PressKey(Key::Space);
  Frames(1);
  EXPECT_EQ(Input::GetAxisRaw("StickVertical"), 1.f);
  EXPECT_EQ(Input::GetAxisRaw("StickHorizontal"), 1.f);
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetKey(Key::W));
  in().SetAxis("StickHorizontal", -0.5f);
  in().ReleaseKey(Key::W);
  Frames(1);
  EXPECT_EQ(Input::GetAxisRaw("StickVertical"), 0.f);
  // D is still held and would give 1, so -0.5 shows that the script's value takes precedence over
  // the key.
  EXPECT_EQ(Input::GetAxisRaw("StickHorizontal"), -0.5f);
  EXPECT_TRUE(Input::GetKeyUp(Key::W));
}

TEST_F(InputTest, TapShorterThanAFrameStillCountsAsOnePress) {
  in().TapKey(Key::E);
  in().TapButton("Jump");
  Frames(1);
  // Both edges appear in the same frame while the key already reads as not held.
  EXPECT_TRUE(Input::GetKeyDown(Key::E));
  EXPECT_TRUE(Input::GetKeyUp(Key::E));
  EXPECT_FALSE(Input::GetKey(Key::E));
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

TEST_F(InputTest, FixedStepSeesEachPressExactlyOnceWhateverTheFrameRate) {
  auto& reader = engine::Scene::Create("hero").Add<FixedReader>();
  // At 60 frames a second with 50 fixed steps a second some frames have no fixed step; at
  // 20 frames a second each has two or three. Tap on every frame of a stretch.
  const float rates[] = {1.f / 60.f, 1.f / 20.f};
  for (float frame : rates) {
    SCOPED_TRACE(frame);
    engine().SetFrameTime(frame);
    reader.downs = reader.ups = reader.jumps = 0;
    // A round lasts two frames. At 60 a second that is 33 ms, longer than the 20 ms fixed step, so
    // at least one step falls in it. At 20 a second it is 100 ms with about five steps, of which
    // just one may see the edge.
    for (int i = 0; i < 30; ++i) {
      in().TapKey(Key::W);
      // This is true for i = 0, 3, up to 27, which makes ten jumps.
      if (i % 3 == 0) in().TapButton("Jump");
      Frames(1);
      Frames(1);  // gives a 60 Hz frame without a fixed step a chance to pass the edge on
    }
    // These frames let the last edges reach a fixed step before the counts are read.
    Frames(3);
    EXPECT_EQ(reader.downs, 30);
    EXPECT_EQ(reader.ups, 30);
    EXPECT_EQ(reader.jumps, 10);
  }
}

TEST_F(InputTest, AxesTakeTheStrongerOfDeviceAndOnScreenControls) {
  in().SetAxis("Horizontal", 0.3f);
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.3f);
  Input::SetVirtualAxis("Horizontal", -0.8f);
  // Strength is measured without the sign: -0.8 beats 0.3, while 0.1 below loses to it.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.8f);
  Input::SetVirtualAxis("Horizontal", 0.1f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.3f);
  Input::ClearVirtualAxis("Horizontal");
  in().ClearAxis("Horizontal");
  // The virtual axis is cleared at once, but the script's axis needs a frame to fall back to zero.
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
  // An unknown name reads as zero and is not an error.
  EXPECT_FLOAT_EQ(Input::GetAxis("No Such Axis"), 0.f);
}

TEST_F(InputTest, AxisDeltasLastOneFrame) {
  Frames(1);
  Input::AddAxisDelta("Horizontal_Touch", 0.4f);
  Input::AddAxisDelta("Horizontal_Touch", 0.2f);
  // Deltas add up within the frame, 0.4 + 0.2 = 0.6, where a plain set would leave 0.2.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal_Touch"), 0.6f);
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal_Touch"), 0.f);
}

TEST_F(InputTest, ScheduledActionsRunAtTheirTime) {
  // The later action is scheduled first, so the times must decide and not the order of the calls.
  in().At(0.5, [](ScriptedInput& s) { s.PressButton("Jump"); });
  in().At(0.1, [](ScriptedInput& s) { s.SetAxis("Vertical", 1.f); });
  int jumpFrame = -1;
  for (int i = 0; i < 60 && jumpFrame < 0; ++i) {
    Frames(1);
    // After the fourth frame the clock stands at 4/60, about 0.067 s, so the action due at 0.1 s
    // must not have run.
    if (i == 3) {
      EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
    }
    if (Input::GetButtonDown("Jump")) jumpFrame = i;
  }
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
  // Index 29 is the thirtieth frame, and 30/60 is 0.5.
  EXPECT_EQ(jumpFrame, 29);  // the first frame whose clock reaches 0.5 s
  EXPECT_EQ(in().pendingActions(), 0u);
}

TEST_F(InputTest, ActionsDueTogetherRunInTheOrderScheduledWhateverOrderTheyCameIn) {
  std::string order;
  for (const auto& [t, name] : std::vector<std::pair<double, char>>{
           {0.2, 'c'}, {0.1, 'a'}, {0.2, 'd'}, {0.1, 'b'}, {0.3, 'f'}, {0.2, 'e'}}) {
    // The init capture copies the letter, since a structured binding cannot be captured by name
    // before C++20.
    in().At(t, [&order, name = name](ScriptedInput&) { order += name; });
  }
  in().At(0.05, [&order](ScriptedInput& s) {
    order += '0';
    s.At(0.1, [&order](ScriptedInput&) { order += '+'; });  // scheduled while running
  });
  Frames(30);
  // The action at 0.05 writes 0 and then schedules the plus for 0.1, behind a and b, which were
  // scheduled for that time earlier. At 0.2 come c, d and e in the order they were added, and f
  // follows at 0.3.
  EXPECT_EQ(order, "0ab+cdef");
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndReachTheRouter) {
  RecordingRouter router;
  Input::SetPointerRouter(&router);
  in().TouchDown(0, {100.f, 100.f});
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  in().TouchMove(0, {110.f, 95.f});
  in().TouchDown(1, {500.f, 300.f});
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta is the new position less the old one: 110 - 100 and 95 - 100.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10.f, -5.f));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  in().TouchUp(0);
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frames(1);
  // An ended touch stays listed for one frame so that its end can be read. Then it drops out and
  // finger 1 moves from index 1 to index 0, so an index does not identify a finger.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  // The events are down and move for finger 0, down for finger 1, and up for finger 0; the frame
  // in which nothing moved sends none.
  ASSERT_EQ(router.events.size(), 4u);
  EXPECT_EQ(router.events[1].phase, PointerPhase::Move);
  EXPECT_EQ(router.events[2].pointerId, 1);
  EXPECT_EQ(router.events[3].phase, PointerPhase::Up);
  // The router is a local object, so it must be detached before the test ends. The release that
  // follows no longer reaches it.
  Input::ClearPointerRouter(&router);
  in().TouchUp(1);
  Frames(1);
  EXPECT_EQ(router.events.size(), 4u);
}

TEST_F(InputTest, WithoutABackendEverythingReadsIdle) {
  // The reset drops the scripted backend, so in() is not used from here on.
  engine().ResetForTests();
  Frames(1);
  EXPECT_FALSE(Input::GetKey(Key::W));
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
  EXPECT_EQ(Input::touchCount(), 0);
  // An index past the end gives a default touch, and the key value outside the enum below reads as
  // not pressed.
  EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
  EXPECT_FALSE(Input::GetKey(static_cast<Key>(9999)));
}

TEST_F(InputTest, VirtualButtonShowsItsEdgesAndHolds) {
  Frames(1);
  Input::SetVirtualButton("Jump", true);
  // The edge is visible without running a frame, lasts until the next one, and leaves the button
  // held.
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  Frames(1);
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetButton("Jump"));
  Input::SetVirtualButton("Jump", false);
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  Frames(1);
  EXPECT_FALSE(Input::GetButton("Jump"));
}

}  // namespace
