#pragma once
// Keyboard and game-pad focus for every screen. The focus moves among the controls a finger
// could press right now: interactable, on screen, not covered by a dialog's backdrop, on the
// topmost canvas that has any. Screens need no wiring of their own: the neighbour in a
// direction is found by position, the first control (top-left, or the one marked firstFocus)
// takes the focus when a screen comes up, the back key presses the control marked
// pressedByBackKey, and when a dialog closes the focus goes back to the control that had it
// before the dialog covered it (the one that opened it).
//
// Keys: arrows and the pad's d-pad or left stick move, Tab / Shift+Tab step through in reading
// order, Return, Space and the pad's A press, Escape and the pad's B are the back key. The
// focus frame is drawn once a key or the pad has been used, and hidden again by a pointer.
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/ui/MoveDirection.h"

namespace engine {

class SceneObject;
class Selectable;

class FocusNavigator : public EngineSystem {
 public:
  // Input buttons the pad produces for the focus (the SDL backend sets them; scripts may too).
  static constexpr const char* kPadUp = "UiUp";
  static constexpr const char* kPadDown = "UiDown";
  static constexpr const char* kPadLeft = "UiLeft";
  static constexpr const char* kPadRight = "UiRight";
  static constexpr const char* kPadSubmit = "UiSubmit";

  static FocusNavigator& Get();

  // A finger could press it now: interactable, and a tap at its centre reaches it (or, inside
  // a scroll view, the view itself is reachable and would scroll to it).
  static bool FingerCouldPress(const Selectable& s);
  // The controls of the topmost usable screen that the focus may visit, in reading order (top
  // row first, then left to right).
  std::vector<Selectable*> Reachable() const;
  // Some control under root is on the topmost usable screen (the screen is in front).
  bool IsFrontmost(const SceneObject& root) const;

  Selectable* focused() const;
  // The focus frame is shown (keys or the pad were used since the last pointer).
  bool focusVisible() const { return visible_ && focused() != nullptr; }

  // What the keys do; each false when nothing could take it.
  bool Move(MoveDirection direction);
  bool Step(bool backwards);
  bool Submit();
  bool Back();
  // The back key pressed a control this frame, so nothing else should act on it.
  bool backKeyTaken() const { return backTaken_; }

  // A finger or the mouse went down: the focus frame hides until the next key.
  void PointerUsed() { visible_ = false; }

  // After input is sampled (-1000) and the event system's pointers (-2000), before Update.
  int order() const override { return -900; }
  void BeginFrame() override;
  void BeforeSceneLoad() override;

 private:
  void Focus(Selectable* s);
  void KeepFocusOnTopScreen(const std::vector<Selectable*>& reachable);
  // The topmost remembered control that is reachable again (popping it and those above it).
  Selectable* TakeCoveredFocus(const std::vector<Selectable*>& reachable);
  // Controls that had the focus when something covered them, innermost last.
  std::vector<Ref<Selectable>> covered_;
  bool visible_ = false;
  bool backTaken_ = false;
};

}  // namespace engine
