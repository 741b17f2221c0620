#include "platform/ui/UiInteraction.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace engine {

namespace {

// The interactable control of that type on an object of that name; with several objects of the
// same name (one per dialog) the one that can be operated wins. Logs why when there is none.
template <class T>
T* FindControl(const std::string& name, const char* kind, const char* action) {
  std::vector<T*> named;
  for (T* t : Scene::FindObjectsOfType<T>(true))
    if (t->gameObject().name() == name) named.push_back(t);
  for (T* t : named)
    if (t->IsInteractable()) return t;
  std::string why;
  if (named.empty()) {
    why = std::string("no ") + kind + " on an object named '" + name + "'";
  } else {
    bool active = false;
    for (T* t : named) active = active || t->isActiveAndEnabled();
    why = std::string(kind) + " '" + name + "' is " + (active ? "not interactable" : "inactive");
  }
  Log::Warning(std::string("UiInteraction: cannot ") + action + ": " + why);
  return nullptr;
}

}  // namespace

bool UiInteraction::PressButton(std::string objectName) {
  Button* b = FindControl<Button>(objectName, "button", "press");
  return b && b->Press();
}

bool UiInteraction::HoldButton(std::string objectName) {
  Button* b = FindControl<Button>(objectName, "button", "hold");
  return b && b->Hold();
}

bool UiInteraction::ReleaseButton(std::string objectName) {
  for (Button* b : Scene::FindObjectsOfType<Button>(true))
    if (b->gameObject().name() == objectName && b->held()) return b->Release();
  Log::Warning("UiInteraction: cannot release: button '" + objectName + "' is not held");
  return false;
}

bool UiInteraction::SetSlider(std::string objectName, float value) {
  Slider* s = FindControl<Slider>(objectName, "slider", "move");
  if (!s) return false;
  s->SetValue(value);
  return true;
}

bool UiInteraction::PressToggle(std::string objectName) {
  Toggle* t = FindControl<Toggle>(objectName, "toggle", "press");
  return t && t->Press();
}

bool UiInteraction::TapAtScreen(float x, float y) {
  // A pointer id no finger or mouse uses.
  constexpr int kScriptPointer = -100;
  EventSystem& es = EventSystem::Get();
  es.PointerDown(kScriptPointer, {x, y});
  const bool taken = es.PointerCapture(kScriptPointer) != nullptr;
  es.PointerUp(kScriptPointer, {x, y});
  return taken;
}

}  // namespace engine
