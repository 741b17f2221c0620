/*
 * Feeds hand-built SDL events to SdlInputMapper and checks the InputFrame that comes out. A test
 * passes each event to Handle, which updates state kept in the mapper, and then calls Sample to
 * read one frame. Held keys, stick positions and pointer ids carry over from one Sample to the
 * next, while presses, releases and pointer events belong to the frame in which they arrived, so
 * the order of Handle and Sample calls matters. Screen positions are flipped on the way, from
 * SDL's top-left origin to one at the bottom left.
 */
#include <gtest/gtest.h>

#include "platform/input/SdlInputMapper.h"

using engine::InputFrame;
using engine::Key;
using engine::PointerEvent;
using engine::PointerPhase;
using engine::SdlInputMapper;

namespace {

SDL_Event KeyEvent(SDL_Keycode sym, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// Touch coordinates are fractions of the window with y growing downwards, and dx and dy use the
// same scale. On the fixture's 1000 by 500 screen, (0.25, 0.2) is 250 pixels across and 100 down.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y, float dx = 0.f,
                      float dy = 0.f) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.dx = dx;
  e.tfinger.dy = dy;
  return e;
}

// Mouse positions are in pixels, unlike finger positions. SDL_TOUCH_MOUSEID in which marks a mouse
// event that SDL made from a touch; the default 0 stands for an ordinary mouse.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event MouseMotion(int x, int y, int dx, int dy, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  e.motion.which = which;
  return e;
}

SDL_Event StickEvent(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

SDL_Event PadButton(Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = button;
  return e;
}

class InputSdlMapping : public ::testing::Test {
 protected:
  void SetUp() override { mapper.SetScreenSize(1000, 500); }
  // Starts from a fresh frame on each call, so what carries over between two samples comes from
  // the mapper alone. Sampling uses up the pending events, so a second call does not repeat them.
  InputFrame Sample() {
    InputFrame f;
    mapper.Sample(f);
    return f;
  }
  // The enum value is the index into keys. The result refers into f, so the frame has to outlive
  // it.
  const engine::ButtonSample& KeyOf(const InputFrame& f, Key k) {
    return f.keys[static_cast<std::size_t>(k)];
  }
  SdlInputMapper mapper;
};

// Two keycodes may share one key, as Escape and the Android back key do, and Caps Lock shows that
// an unmapped keycode gives Key::None.
TEST_F(InputSdlMapping, KeycodesMapToTheGameKeys) {
  const std::pair<SDL_Keycode, Key> table[] = {{SDLK_w, Key::W},
                                               {SDLK_s, Key::S},
                                               {SDLK_a, Key::A},
                                               {SDLK_d, Key::D},
                                               {SDLK_q, Key::Q},
                                               {SDLK_e, Key::E},
                                               {SDLK_x, Key::X},
                                               {SDLK_v, Key::V},
                                               {SDLK_h, Key::H},
                                               {SDLK_j, Key::J},
                                               {SDLK_k, Key::K},
                                               {SDLK_l, Key::L},
                                               {SDLK_p, Key::P},
                                               {SDLK_g, Key::G},
                                               {SDLK_1, Key::Alpha1},
                                               {SDLK_2, Key::Alpha2},
                                               {SDLK_3, Key::Alpha3},
                                               {SDLK_LSHIFT, Key::LeftShift},
                                               {SDLK_ESCAPE, Key::Escape},
                                               {SDLK_AC_BACK, Key::Escape},
                                               {SDLK_SPACE, Key::Space},
                                               {SDLK_UP, Key::UpArrow},
                                               {SDLK_LEFT, Key::LeftArrow},
                                               {SDLK_F11, Key::F11},
                                               {SDLK_CAPSLOCK, Key::None}};
  for (const auto& [sym, key] : table) {
    SCOPED_TRACE(SDL_GetKeyName(sym));
    EXPECT_EQ(SdlInputMapper::MapKey(sym), key);
  }
  EXPECT_EQ(engine::KeyName(Key::Alpha2), "Alpha2");
  EXPECT_EQ(engine::KeyName(Key::F11), "F11");
}

TEST_F(InputSdlMapping, WasdDrivesTheStickAxesAndArrowsTheLookAxes) {
  mapper.Handle(KeyEvent(SDLK_w, true));
  mapper.Handle(KeyEvent(SDLK_a, true));
  mapper.Handle(KeyEvent(SDLK_RIGHT, true));
  auto f = Sample();
  EXPECT_FLOAT_EQ(f.axes["StickVertical"], 1.f);
  EXPECT_FLOAT_EQ(f.axes["StickHorizontal"], -1.f);
  EXPECT_FLOAT_EQ(f.axes["Horizontal_Touch"], 1.f);
  EXPECT_FLOAT_EQ(f.axes["Vertical_Touch"], 0.f);
  EXPECT_TRUE(KeyOf(f, Key::W).down);
  mapper.Handle(KeyEvent(SDLK_d, true));  // A and D cancel out
  mapper.Handle(KeyEvent(SDLK_w, true, /*repeat=*/true));
  f = Sample();
  EXPECT_FLOAT_EQ(f.axes["StickHorizontal"], 0.f);
  EXPECT_FALSE(KeyOf(f, Key::W).down);  // auto-repeat is no new press
  EXPECT_TRUE(KeyOf(f, Key::W).held);
}

TEST_F(InputSdlMapping, SpaceIsTheJumpButtonAndBackKeyIsEscape) {
  mapper.Handle(KeyEvent(SDLK_SPACE, true));
  mapper.Handle(KeyEvent(SDLK_AC_BACK, true));
  auto f = Sample();
  EXPECT_TRUE(f.buttons["Jump"].down);
  EXPECT_TRUE(KeyOf(f, Key::Escape).down);
  mapper.Handle(KeyEvent(SDLK_SPACE, false));
  f = Sample();
  EXPECT_TRUE(f.buttons["Jump"].up);
  EXPECT_FALSE(f.buttons["Jump"].held);
}

TEST_F(InputSdlMapping, FingersBecomePointersInPixelsWithSmallStableIds) {
  // SDL finger ids can be large and arbitrary, so the mapper hands out small ones in their place:
  // 77 becomes 0 and 91 becomes 1.
  mapper.Handle(FingerEvent(SDL_FINGERDOWN, 77, 0.25f, 0.2f));
  mapper.Handle(FingerEvent(SDL_FINGERDOWN, 91, 0.75f, 0.5f));
  mapper.Handle(FingerEvent(SDL_FINGERMOTION, 77, 0.26f, 0.1f, 0.01f, -0.1f));
  auto f = Sample();
  ASSERT_EQ(f.pointerEvents.size(), 3u);
  EXPECT_EQ(f.pointerEvents[0].pointerId, 0);
  EXPECT_EQ(f.pointerEvents[0].position, glm::vec2(250.f, 400.f));  // y measured from the bottom
  EXPECT_EQ(f.pointerEvents[1].pointerId, 1);
  EXPECT_EQ(f.pointerEvents[2].pointerId, 0);
  EXPECT_EQ(f.pointerEvents[2].phase, PointerPhase::Move);
  // The delta is scaled like a position and its y is flipped: 0.01 * 1000 = 10, and -0.1 * 500 =
  // -50 becomes 50.
  EXPECT_NEAR(f.pointerEvents[2].delta.x, 10.f, 1e-3f);
  EXPECT_NEAR(f.pointerEvents[2].delta.y, 50.f, 1e-3f);  // finger moved up the screen
  mapper.Handle(FingerEvent(SDL_FINGERUP, 77, 0.26f, 0.1f));
  mapper.Handle(FingerEvent(SDL_FINGERDOWN, 12, 0.5f, 0.5f));     // takes the freed id
  mapper.Handle(FingerEvent(SDL_FINGERMOTION, 555, 0.5f, 0.5f));  // never went down: dropped
  f = Sample();
  ASSERT_EQ(f.pointerEvents.size(), 2u);
  EXPECT_EQ(f.pointerEvents[0].phase, PointerPhase::Up);
  EXPECT_EQ(f.pointerEvents[1].pointerId, 0);
  // Two fingers are still down here, but a resting finger makes no event and old ones are not
  // delivered twice.
  EXPECT_TRUE(Sample().pointerEvents.empty());
}

TEST_F(InputSdlMapping, MouseDragIsAPointerAndTouchMadeMouseEventsAreIgnored) {
  mapper.Handle(MouseButton(true, 100, 100));
  mapper.Handle(MouseMotion(110, 90, 10, -10));
  // The finger already arrives as touch events, so taking this motion too would count it twice. It
  // would show below as a third pointer event and a mouse position other than (110, 410).
  mapper.Handle(MouseMotion(300, 300, 50, 50, SDL_TOUCH_MOUSEID));
  auto f = Sample();
  ASSERT_EQ(f.pointerEvents.size(), 2u);
  EXPECT_EQ(f.pointerEvents[0].pointerId, PointerEvent::kMousePointerId);
  EXPECT_EQ(f.pointerEvents[0].position, glm::vec2(100.f, 400.f));
  EXPECT_EQ(f.pointerEvents[1].delta, glm::vec2(10.f, 10.f));
  EXPECT_TRUE(f.mouseButtons[0].down);
  // Ten pixels give an axis of 1, a tenth per pixel. Moving up from 100 to 90 counts as positive
  // because y is flipped.
  EXPECT_FLOAT_EQ(f.axes["Mouse X"], 1.f);
  EXPECT_FLOAT_EQ(f.axes["Mouse Y"], 1.f);
  EXPECT_EQ(f.mousePosition, glm::vec2(110.f, 410.f));
  mapper.Handle(MouseButton(false, 110, 90));
  mapper.Handle(MouseMotion(120, 90, 10, 0));  // button up: no drag
  f = Sample();
  ASSERT_EQ(f.pointerEvents.size(), 1u);
  EXPECT_EQ(f.pointerEvents[0].phase, PointerPhase::Up);
}

TEST_F(InputSdlMapping, GameControllerFeedsTheSameAxesAndButtons) {
  mapper.Handle(StickEvent(SDL_CONTROLLER_AXIS_LEFTX, 32767));
  mapper.Handle(StickEvent(SDL_CONTROLLER_AXIS_LEFTY, -32767));  // pushed up
  // 3000 / 32767 is about 0.09, under the dead zone of 0.2 used in the later check, so the axis
  // must read 0.
  mapper.Handle(StickEvent(SDL_CONTROLLER_AXIS_RIGHTX, 3000));   // inside the dead zone
  mapper.Handle(PadButton(SDL_CONTROLLER_BUTTON_A, true));
  mapper.Handle(PadButton(SDL_CONTROLLER_BUTTON_B, true));
  auto f = Sample();
  EXPECT_FLOAT_EQ(f.axes["StickHorizontal"], 1.f);
  EXPECT_NEAR(f.axes["StickVertical"], 1.f, 1e-3f);
  EXPECT_FLOAT_EQ(f.axes["Horizontal_Touch"], 0.f);
  EXPECT_TRUE(f.buttons["Jump"].down);
  EXPECT_TRUE(KeyOf(f, Key::Escape).down);
  mapper.Handle(StickEvent(SDL_CONTROLLER_AXIS_LEFTX, -16384));
  f = Sample();
  // Beyond the dead zone the remaining travel is stretched to reach 1, so the axis grows from 0 at
  // the edge instead of jumping to 0.2. Here 16384 / 32767 is about 0.5, and (0.5 - 0.2) / 0.8 =
  // 0.375, with the sign put back.
  EXPECT_NEAR(f.axes["StickHorizontal"], -(0.5f - 0.2f) / 0.8f, 1e-3f);
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // The test sends neither a centred stick nor a button release, so the mapper has to reset both
  // itself when the pad goes away. A was still down from the first step, which is why Jump reports
  // up.
  mapper.Handle(removed);
  f = Sample();
  EXPECT_FLOAT_EQ(f.axes["StickHorizontal"], 0.f);
  EXPECT_TRUE(f.buttons["Jump"].up);
}

TEST_F(InputSdlMapping, WindowEventsAreLeftToTheWindowButTracked) {
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 800;
  resize.window.data2 = 600;
  EXPECT_FALSE(mapper.Handle(resize));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(mapper.Handle(quit));
  const auto f = Sample();
  EXPECT_EQ(f.screenSize, glm::vec2(800.f, 600.f));
  EXPECT_TRUE(f.quitRequested);
  // The counter-case to the two events above: the mapper takes a key event for itself and returns
  // true.
  EXPECT_TRUE(mapper.Handle(KeyEvent(SDLK_w, true)));
}

}  // namespace

namespace {

TEST_F(InputSdlMapping, PadButtonsPressTheDesktopControlKeys) {
  const struct {
    Uint8 button;
    Key key;
  } cases[] = {{SDL_CONTROLLER_BUTTON_X, Key::C},
               {SDL_CONTROLLER_BUTTON_Y, Key::F},
               {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::R},
               {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::T},
               {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::U}};
  for (const auto& c : cases) {
    mapper.Handle(PadButton(c.button, true));
    // Sample returns a temporary that lives until the end of this expression, so held has to be
    // read here and no reference kept. The cast prints the Uint8 as a number rather than a
    // character.
    EXPECT_TRUE(KeyOf(Sample(), c.key).held) << static_cast<int>(c.button);
    mapper.Handle(PadButton(c.button, false));
    EXPECT_FALSE(KeyOf(Sample(), c.key).held) << static_cast<int>(c.button);
  }
}

}  // namespace

namespace {

TEST_F(InputSdlMapping, DpadAndLeftStickStepTheMenuFocusAndAPresses) {
  mapper.Handle(PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true));
  mapper.Handle(PadButton(SDL_CONTROLLER_BUTTON_A, true));
  auto f = Sample();
  EXPECT_TRUE(f.buttons["UiDown"].down);
  EXPECT_TRUE(f.buttons["UiSubmit"].down);
  EXPECT_FALSE(KeyOf(f, Key::Return).held) << "the d-pad no longer confirms by itself";
  mapper.Handle(PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false));
  EXPECT_TRUE(Sample().buttons["UiDown"].up);

  // A push well over steps once; easing back a little does not step again.
  mapper.Handle(StickEvent(SDL_CONTROLLER_AXIS_LEFTX, 30000));
  EXPECT_TRUE(Sample().buttons["UiRight"].down);
  // 18000 / 32767 is about 0.55, down from 0.92. The direction must still count as held there, or
  // a thumb easing back would move the focus a second time.
  mapper.Handle(StickEvent(SDL_CONTROLLER_AXIS_LEFTX, 18000));
  f = Sample();
  EXPECT_TRUE(f.buttons["UiRight"].held);
  EXPECT_FALSE(f.buttons["UiRight"].down);
  mapper.Handle(StickEvent(SDL_CONTROLLER_AXIS_LEFTX, 0));
  EXPECT_TRUE(Sample().buttons["UiRight"].up);
  mapper.Handle(StickEvent(SDL_CONTROLLER_AXIS_LEFTY, -30000));  // pushed up
  EXPECT_TRUE(Sample().buttons["UiUp"].down);
}

}  // namespace
