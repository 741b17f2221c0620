// Temporary definitions until the real sources land.
#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInteraction.h"

namespace engine {
// Both anchors collapse onto the single point a, so the node is tied to one spot of its parent and
// does not span a part of it.
void RectTransform::Place(glm::vec2 a, glm::vec2 p, glm::vec2 s) {
  anchorMin = anchorMax = a;
  anchoredPosition = p;
  sizeDelta = s;
}
// Leaves the anchors, position and size as they are; an anchoredPosition or sizeDelta assigned
// after the call is therefore kept as written.
void RectTransform::Stretch() {}
UiRect RectTransform::ParentRect() const { return {}; }
UiRect RectTransform::rect() const { return {}; }
// A default UiRect has both corners at 0, so width() and height() are 0 and a caller must test
// them before dividing.
UiRect RectTransform::WorldRect() const { return {}; }
void RectTransform::SetSize(glm::vec2) {}
glm::vec2 RectTransform::WorldPosition() const { return {}; }
void RectTransform::SetWorldPosition(glm::vec2) {}
glm::vec2 RectTransform::LocalPosition() const { return {}; }
Canvas* RectTransform::canvas() const { return nullptr; }
void Image::SetFillAmount(float a) {
  // NaN would pass through std::clamp unchanged, so non-finite amounts are dropped and the last
  // fill stays; 1.3 is stored as 1.
  if (std::isfinite(a)) fill_ = std::clamp(a, 0.f, 1.f);
}
// The frame comes back whole whatever fill_ holds.
UiRect Image::FilledRect(const UiRect& f) const { return f; }
// The state is fixed at Normal, which agrees with tint() returning normalColor.
Selectable::State Selectable::state() const { return State::Normal; }
glm::vec4 Selectable::tint() const { return normalColor; }
Graphic* Selectable::tintedGraphic() const { return nullptr; }
void Selectable::OnPointerDown(const PointerEvent&) {}
void Selectable::OnPointerDrag(const PointerEvent&) {}
void Selectable::OnPointerUp(const PointerEvent&) {}
void Selectable::OnPointerCancel(const PointerEvent&) {}
void Selectable::OnDisable() {}
bool Button::Hold() { return false; }
bool Button::Release() { return false; }
void Button::PressStarted(const PointerEvent&) {}
void Button::PressEnded(const PointerEvent&, bool) {}
void Button::OnDisable() {}
float Slider::normalizedValue() const { return 0.f; }
void Slider::SetNormalizedValue(float) {}
void Slider::PressStarted(const PointerEvent&) {}
void Slider::PressDragged(const PointerEvent&) {}
void Slider::Set(float v, bool notify) {
  if (!std::isfinite(v)) return;
  // Clamping comes before the comparison: on a 0..1 range already at 1, a request for 3 becomes 1
  // and returns without notifying.
  v = std::clamp(v, minValue, maxValue);
  if (v == value_) return;
  value_ = v;
  if (notify) onValueChanged.Invoke(value_);
}
void Slider::SetFromPointer(const PointerEvent&) {}
void Slider::UpdateVisuals() {}
void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }
bool Toggle::Press() { return false; }
void Toggle::Awake() {}
void Toggle::PressEnded(const PointerEvent&, bool) {}
// Only the state is stored. The notify flag is unnamed and unused, so both setters behave alike:
// no listener runs and the checkmark is not touched.
void Toggle::Apply(bool on, bool) { isOn_ = on; }
glm::vec2 ScrollRect::normalizedPosition() const { return {}; }
void ScrollRect::SetNormalizedPosition(glm::vec2) {}
void ScrollRect::SetHorizontalNormalizedPosition(float) {}
void ScrollRect::SetVerticalNormalizedPosition(float) {}
void ScrollRect::ScrollBy(glm::vec2) {}
RectTransform* ScrollRect::viewRect() const { return nullptr; }
void ScrollRect::Clamp() {}
// The screen is taken to be exactly the reference resolution. That fits the scale of 1 and the two
// identity conversions below, so a point survives a round trip unchanged.
glm::vec2 Canvas::screenSize() const { return referenceResolution; }
float Canvas::scaleFactor() const { return 1.f; }
glm::vec2 Canvas::ScreenToCanvas(glm::vec2 p) const { return p; }
glm::vec2 Canvas::CanvasToScreen(glm::vec2 p) const { return p; }
void Canvas::Collect(std::vector<DrawItem>&) const {}
Canvas::Hit Canvas::Raycast(glm::vec2) const { return {}; }
std::vector<Canvas*> Canvas::ActiveCanvasesTopFirst() { return {}; }
// The instance is looked up through Engine on each call; no pointer to it is cached here.
EventSystem& EventSystem::Get() { return Engine::Get().System<EventSystem>(); }
void EventSystem::SetScreenSize(glm::vec2 p) {
  screenSize_ = p;
  // Records that a size was supplied, which the size value alone could not tell.
  hasScreenSize_ = true;
}
void EventSystem::SetSelectedGameObject(SceneObject* o) { selected_ = o; }
bool EventSystem::Navigate(Direction) { return false; }
bool EventSystem::Submit() { return false; }
void EventSystem::PointerDown(int, glm::vec2) {}
void EventSystem::PointerMove(int, glm::vec2) {}
void EventSystem::PointerUp(int, glm::vec2) {}
void EventSystem::CancelAllPointers() {}
// Null means that no widget holds the pointer.
Component* EventSystem::PointerCapture(int) const { return nullptr; }
Canvas::Hit EventSystem::Raycast(glm::vec2) const { return {}; }
void EventSystem::BeforeSceneLoad() {}
bool UiInteraction::PressButton(std::string) { return false; }
bool UiInteraction::HoldButton(std::string) { return false; }
bool UiInteraction::ReleaseButton(std::string) { return false; }
bool UiInteraction::SetSlider(std::string, float) { return false; }
bool UiInteraction::PressToggle(std::string) { return false; }
bool UiInteraction::TapAtScreen(float, float) { return false; }
}  // namespace engine
