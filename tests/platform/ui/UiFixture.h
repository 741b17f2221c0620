#pragma once
// A canvas at its reference resolution (1280x720, scale 1) and helpers that build widgets at
// canvas rectangles, so tests can speak in canvas units.
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace uitest {

class UiTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvasObject = &engine::Scene::Create("Canvas");
    canvas = &canvasObject->Add<engine::Canvas>();
  }

  // An object whose rect has its bottom-left at `min` and this size, in canvas units.
  engine::SceneObject& Widget(const std::string& name, glm::vec2 min, glm::vec2 size,
                              engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = engine::Scene::Create(name, parent ? parent : canvasObject);
    auto& rt = o.Add<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.f, 0.f};
    // Anchored at the parent's bottom-left, so positions are relative to it.
    rt.anchoredPosition = min;
    rt.sizeDelta = size;
    return o;
  }

  engine::Button& ButtonAt(const std::string& name, glm::vec2 min, glm::vec2 size,
                           engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = Widget(name, min, size, parent);
    o.Add<engine::Image>();
    auto& b = o.Add<engine::Button>();
    b.onClick.Add([this, name] { clicks += name + ";"; });
    return b;
  }

  // Screen pixels for a canvas point (y flips; scale 1 at the reference resolution).
  glm::vec2 Screen(glm::vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }
  engine::EventSystem& events() { return engine::EventSystem::Get(); }
  void Tap(glm::vec2 canvasPoint, int id = 0) {
    events().PointerDown(id, Screen(canvasPoint));
    events().PointerUp(id, Screen(canvasPoint));
  }

  engine::SceneObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  std::string clicks;
};

}  // namespace uitest
