/*
 * Checks how keys and pad buttons move a focus between UI controls and which control they press.
 * The tests lay out widgets in canvas units, let a frame pass so that the focus settles, and then
 * send scripted taps, each followed by a frame of its own. Results are read from the name of the
 * focused control and from the fixture's clicks string, which collects button names in the order
 * they were clicked.
 */
#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace {

using engine::Key;

class FocusNavigatorTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    keys = &engine::Input::UseScripted();
    Frames(2);  // the canvas brings the focus in from the next frame
  }
  void TapKey(Key k) {
    keys->TapKey(k);
    Frames(1);
  }
  void TapPad(const char* button) {
    keys->TapButton(button);
    Frames(1);
  }
  // No focus gives an empty string, so tests can compare names without checking for null.
  std::string Focused() {
    engine::Selectable* s = focus().focused();
    return s ? s->gameObject().name() : "";
  }
  engine::FocusNavigator& focus() { return engine::FocusNavigator::Get(); }

  // A dialog over everything: a backdrop that swallows presses and its own buttons.
  engine::SceneObject& Dialog() {
    // Fills the whole 1280x720 canvas from its origin, so the buttons' positions inside it are
    // canvas positions too. As its children they go away with it when it is made inactive.
    engine::SceneObject& d = Widget("Dialog", {0.f, 0.f}, {1280.f, 720.f});
    d.Add<engine::Image>().raycastTarget = true;
    ButtonAt("Yes", {400.f, 300.f}, {150.f, 80.f}, &d);
    ButtonAt("No", {700.f, 300.f}, {150.f, 80.f}, &d).pressedByBackKey = true;
    return d;
  }

  engine::ScriptedInput* keys = nullptr;
};

TEST_F(FocusNavigatorTest, ReturnPressesTheFirstControlOfANewScreenAndArrowsMoveByPosition) {
  ButtonAt("Settings", {100.f, 600.f}, {200.f, 80.f});
  // Settings is higher and further left, so only this flag makes Play the first choice.
  ButtonAt("Play", {540.f, 300.f}, {200.f, 100.f}).firstFocus = true;
  ButtonAt("Rate", {900.f, 300.f}, {200.f, 100.f});
  ButtonAt("Quit", {540.f, 100.f}, {200.f, 80.f});
  Frames(1);
  EXPECT_EQ(Focused(), "Play");
  EXPECT_FALSE(focus().focusVisible()) << "no frame until a key is used";
  TapKey(Key::Return);
  EXPECT_EQ(clicks, "Play;");

  TapKey(Key::RightArrow);
  EXPECT_EQ(Focused(), "Rate");
  EXPECT_TRUE(focus().focusVisible());
  // Quit lies well to the left of Rate, but it is the only control below it.
  TapPad(engine::FocusNavigator::kPadDown);  // the pad's d-pad or stick
  EXPECT_EQ(Focused(), "Quit");
  TapKey(Key::DownArrow);  // nothing further down: the focus stays
  EXPECT_EQ(Focused(), "Quit");
  // Play is centred on x = 640 like Quit, while Rate is centred on x = 1000 and Settings on x =
  // 200.
  TapKey(Key::UpArrow);
  EXPECT_EQ(Focused(), "Play") << "straight ahead beats nearer but aside";
  TapPad(engine::FocusNavigator::kPadSubmit);
  EXPECT_EQ(clicks, "Play;Play;");

  // The point is inside Rate, which spans 900 to 1100 by 300 to 400, so the press also moves the
  // focus there.
  events().PointerDown(0, Screen({950.f, 350.f}));
  EXPECT_FALSE(focus().focusVisible()) << "a pointer hides the frame";
  events().PointerUp(0, Screen({950.f, 350.f}));
  EXPECT_EQ(Focused(), "Rate");
}

TEST_F(FocusNavigatorTest, TabStepsInReadingOrderAndWraps) {
  // B covers y 500 to 580 and A 520 to 600. They overlap, so they count as one row read from the
  // left, and C follows in the row below.
  ButtonAt("B", {500.f, 500.f}, {100.f, 80.f});
  ButtonAt("A", {100.f, 520.f}, {100.f, 80.f});  // the same row, a little higher
  ButtonAt("C", {300.f, 200.f}, {100.f, 80.f});
  Frames(1);
  EXPECT_EQ(Focused(), "A");
  std::string order;
  for (int i = 0; i < 4; ++i) {
    TapKey(Key::Tab);
    order += Focused();
  }
  // From A, the four taps give B, C, A again after the wrap, and B. With Shift held, the next one
  // goes back to A.
  EXPECT_EQ(order, "BCAB");
  keys->PressKey(Key::LeftShift);
  TapKey(Key::Tab);
  EXPECT_EQ(Focused(), "A");
}

TEST_F(FocusNavigatorTest, KeysReachOnlyTheDialogOnTopAndBackPressesItsNoButton) {
  ButtonAt("Behind", {100.f, 100.f}, {150.f, 80.f});
  Frames(1);
  engine::SceneObject& dialog = Dialog();
  Frames(1);
  EXPECT_EQ(Focused(), "Yes") << "a dialog takes the focus";
  // Behind is below and to the left of the dialog's buttons, so these keys would find it if the
  // search were by position alone. Which dialog button ends up focused doesn't matter here.
  for (Key k : {Key::LeftArrow, Key::DownArrow, Key::Tab}) TapKey(k);
  EXPECT_NE(Focused(), "Behind");
  EXPECT_TRUE(focus().IsFrontmost(dialog));
  EXPECT_FALSE(focus().IsFrontmost(*engine::Scene::Find("Behind")));
  // No dialog button covers Behind; the backdrop alone is what stops a finger.
  EXPECT_FALSE(engine::FocusNavigator::FingerCouldPress(
      *engine::Scene::Find("Behind")->Get<engine::Button>()));

  TapKey(Key::Escape);
  EXPECT_EQ(clicks, "No;");
  dialog.SetActive(false);
  Frames(1);
  EXPECT_EQ(Focused(), "Behind") << "back to the screen below";
  TapKey(Key::Escape);
  EXPECT_EQ(clicks, "No;") << "no back control here: Escape is left to the screen";
  EXPECT_FALSE(focus().backKeyTaken());
}

TEST_F(FocusNavigatorTest, ClosingADialogGivesTheFocusBackToTheControlThatOpenedIt) {
  ButtonAt("First", {100.f, 600.f}, {150.f, 80.f});
  ButtonAt("Opener", {600.f, 100.f}, {150.f, 80.f});
  Frames(1);
  // First is the control a new screen would pick, so moving on to Opener lets the later checks
  // tell a remembered focus from a fresh choice.
  TapKey(Key::Tab);
  ASSERT_EQ(Focused(), "Opener");
  engine::SceneObject& outer = Dialog();
  Frames(1);
  ASSERT_EQ(Focused(), "Yes");
  TapKey(Key::RightArrow);
  ASSERT_EQ(Focused(), "No");
  // A second dialog over the first, then each closes in turn.
  engine::SceneObject& inner = Widget("Inner", {0.f, 0.f}, {1280.f, 720.f});
  inner.Add<engine::Image>().raycastTarget = true;
  ButtonAt("Ok", {640.f, 360.f}, {150.f, 80.f}, &inner);
  Frames(1);
  ASSERT_EQ(Focused(), "Ok");
  inner.SetActive(false);
  Frames(1);
  // No, where the focus last was, and not Yes, which the dialog picked when it opened.
  EXPECT_EQ(Focused(), "No");
  outer.SetActive(false);
  Frames(1);
  EXPECT_EQ(Focused(), "Opener") << "not the first control of the screen";

  // A dialog whose opener went away meanwhile falls back to the screen's first control.
  engine::SceneObject& again = Dialog();
  Frames(1);
  // Made inactive while the dialog is still open, so the remembered control is unusable by the
  // time the focus returns.
  engine::Scene::Find("Opener")->SetActive(false);
  again.SetActive(false);
  Frames(1);
  EXPECT_EQ(Focused(), "First");
}

TEST_F(FocusNavigatorTest, TheTopCanvasWinsAndControlsWithKeysOfTheirOwnAreSkipped) {
  // With Navigation::None the only button is no candidate, which leaves no focus and nothing for
  // Return to press.
  ButtonAt("Fly", {100.f, 100.f}, {150.f, 150.f}).navigation = engine::Selectable::Navigation::None;
  Frames(1);
  EXPECT_EQ(Focused(), "");
  TapKey(Key::Return);
  EXPECT_EQ(clicks, "") << "the in-level controls have keys of their own";

  engine::SceneObject& menu = engine::Scene::Create("MenuCanvas");
  menu.Add<engine::Canvas>().sortOrder = 3;
  ButtonAt("Resume", {600.f, 600.f}, {150.f, 80.f}, &menu);
  // Lies below and to the left of Resume, so both arrows have a target by position and only the
  // canvas order keeps the focus where it is.
  ButtonAt("Under", {100.f, 400.f}, {150.f, 80.f});
  Frames(1);
  EXPECT_EQ(Focused(), "Resume");
  TapKey(Key::LeftArrow);
  TapKey(Key::DownArrow);
  EXPECT_EQ(Focused(), "Resume") << "a lower canvas is out of reach";
}

TEST_F(FocusNavigatorTest, ArrowsStepAFocusedSliderAndLeaveItUpOrDown) {
  engine::SceneObject& o = Widget("Music", {400.f, 400.f}, {400.f, 40.f});
  o.Add<engine::Image>();
  auto& slider = o.Add<engine::Slider>();
  slider.SetValue(0.4f);
  ButtonAt("Back", {500.f, 100.f}, {200.f, 80.f});
  Frames(1);
  EXPECT_EQ(Focused(), "Music");
  // Left and right change the value by 0.1 a tap: 0.4 to 0.5, then two taps back to 0.3. Up and
  // down are left for moving the focus.
  TapKey(Key::RightArrow);
  EXPECT_NEAR(slider.value(), 0.5f, 1e-5f);
  TapKey(Key::LeftArrow);
  TapKey(Key::LeftArrow);
  EXPECT_NEAR(slider.value(), 0.3f, 1e-5f);
  TapKey(Key::DownArrow);
  EXPECT_EQ(Focused(), "Back");
}

TEST_F(FocusNavigatorTest, FocusScrollsAListToCardsOutOfView) {
  engine::SceneObject& view = Widget("List", {0.f, 200.f}, {400.f, 300.f});
  view.Add<engine::Image>().raycastTarget = true;
  auto& scroll = view.Add<engine::ScrollRect>();
  // The content is 1200 tall in a view of 300, so a y of -900 lines up their top edges. Card4
  // starts at 250 in the content, 650 below the view's bottom edge, and can only be seen after
  // scrolling.
  engine::SceneObject& content = Widget("Content", {0.f, -900.f}, {400.f, 1200.f}, &view);
  scroll.content = content.Get<engine::RectTransform>();
  // Cards from the top of the content down; only the first two fit the view.
  for (int i = 0; i < 6; ++i)
    ButtonAt("Card" + std::to_string(i), {50.f, 1050.f - 200.f * static_cast<float>(i)},
             {300.f, 140.f}, &content);
  Frames(1);
  EXPECT_EQ(Focused(), "Card0");
  for (int i = 0; i < 4; ++i) TapKey(Key::DownArrow);
  ASSERT_EQ(Focused(), "Card4");
  const engine::UiRect card = engine::Canvas::WorldRectOf(*engine::Scene::Find("Card4"));
  const engine::UiRect shown = view.Get<engine::RectTransform>()->WorldRect();
  // Half a unit of slack at both edges allows for rounding in the scroll position.
  EXPECT_GE(card.min.y, shown.min.y - 0.5f);
  EXPECT_LE(card.max.y, shown.max.y + 0.5f);
  TapKey(Key::Return);
  EXPECT_EQ(clicks, "Card4;");
}

}  // namespace
