#pragma once
// Routes pointers to widgets and keeps the selected object. It is Input's pointer router: at the
// start of each frame it connects itself to Input (if no other router is set), and Input then
// hands it every sampled pointer event. PointerDown/Move/Up can also be called directly, in
// screen pixels with the origin at the bottom-left. Each pointer id is captured by the control
// that got its down until it goes up, so several fingers work independently. Created on first
// use and reset with the engine.
#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerRouter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/MoveDirection.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiPointerEvent.h"

namespace engine {

class SceneObject;
class Component;
class PointerTarget;
class Selectable;

class EventSystem : public EngineSystem, public PointerRouter {
 public:
  using Direction = MoveDirection;

  static EventSystem& Get();

  // Screen size in pixels that canvases scale to; until set, each canvas uses its reference
  // resolution (scale 1).
  void SetScreenSize(glm::vec2 pixels);
  bool hasScreenSize() const { return hasScreenSize_; }
  glm::vec2 screenSize() const { return screenSize_; }

  // The player's interface size multiplier (Canvas::SetUserScale); non-finite or non-positive
  // values are ignored.
  void SetUserScale(float scale) {
    if (scale > 0.f && scale < 100.f) userScale_ = scale;
  }
  float userScale() const { return userScale_; }

  // What the ads cover of the screen, in screen pixels (origin bottom-left): the docked banner
  // and the medium rectangle, as the ad service last placed them (each frame). Canvases lay
  // screens out around them (RectTransform::childrenClearOf, ScreenFit).
  struct AdCover {
    std::optional<UiRect> banner;
    std::optional<UiRect> mrec;
  };
  void SetAdCover(AdCover cover) { adCover_ = std::move(cover); }
  const AdCover& adCover() const { return adCover_; }

  // Selection cursor (keyboard, game pad, the last pressed control).
  SceneObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(SceneObject* object);
  // Moves the selection to the nearest control a finger could press in that direction (or
  // selects the first one when nothing is selected); false when there is none. FocusNavigator.
  bool Navigate(Direction direction);
  // Submit on the selected control (Enter / the pad's A button).
  bool Submit();

  // Pointer input in screen pixels (origin bottom-left, +y up).
  void PointerDown(int pointerId, glm::vec2 screenPoint);
  void PointerMove(int pointerId, glm::vec2 screenPoint);
  void PointerUp(int pointerId, glm::vec2 screenPoint);
  // That pointer is taken away without a click.
  void CancelPointer(int pointerId);
  // Input's events (Down, Move, Up, Cancel).
  void Route(const PointerEvent& e) override;
  // Takes every pointer away without clicks (focus lost, app to background).
  void CancelAllPointers();

  // The widget that holds this pointer, or nullptr.
  Component* PointerCapture(int pointerId) const;
  // Topmost hit over all active canvases for a screen point.
  Canvas::Hit Raycast(glm::vec2 screenPoint) const;

  // A drag shorter than this (screen pixels) still clicks.
  float dragThreshold = 10.f;

  // Before Input samples (order -1000), so a router is in place for the first frame's events.
  int order() const override { return -2000; }
  void BeginFrame() override;
  void BeforeSceneLoad() override;

 private:
  struct Capture {
    Ref<Component> component;
    PointerTarget* target = nullptr;
    PointerHandler* handler = nullptr;  // raw screen-pointer controls (sticks)
    Ref<Canvas> canvas;
    glm::vec2 pressPosition{0.f};
    glm::vec2 lastPosition{0.f};
    glm::vec2 pressScreen{0.f};
    glm::vec2 lastScreen{0.f};
    bool dragging = false;
  };
  UiPointerEvent MakeEvent(int id, const Capture& c, glm::vec2 screenPoint) const;
  void Deliver(Capture& c, PointerPhase phase, int id, glm::vec2 screenPoint,
               const UiPointerEvent& e);

  std::map<int, Capture> captures_;
  Ref<SceneObject> selected_{"selected"};
  glm::vec2 screenSize_{0.f};
  bool hasScreenSize_ = false;
  float userScale_ = 1.f;
  AdCover adCover_;
};

}  // namespace engine
