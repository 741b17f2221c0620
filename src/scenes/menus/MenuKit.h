#pragma once
// The game's own pieces of its menu screens and dialogs, over the shared widgets of
// engine::UiKit (nodes, panels, labels, icons, buttons, bars, sliders, toggles, dialogs): the
// menu canvas, full screens, placed labels, buttons bound to a handler component, and the click
// for handlers that play none. Every touch target stays comfortably large. A button's handlers
// run in the order added; menu buttons whose handler plays no click of its own get the click
// from a Testing component first.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "platform/core/Core.h"
#include "platform/core/SafeCall.h"
#include "platform/ui/UiStyle.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game::menus {

// Colours beyond the shared style's (engine::UiStyle), which the widgets use otherwise.
namespace colors {
inline const glm::vec4 kScreen{0.05f, 0.08f, 0.14f, 1.f};
inline const glm::vec4 kAccent = engine::UiStyle::kCoin;
inline const glm::vec4 kText = engine::UiStyle::kText;
inline const glm::vec4 kDimText = engine::UiStyle::kTextMuted;
inline const glm::vec4 kTrack = engine::UiStyle::kBarBack;
inline const glm::vec4 kFill = engine::UiStyle::kStamina;
}  // namespace colors

// Anchors in the parent's rectangle (canvas space: origin bottom-left).
inline constexpr glm::vec2 kCenter{0.5f, 0.5f};
inline constexpr glm::vec2 kTop{0.5f, 1.f};
inline constexpr glm::vec2 kBottom{0.5f, 0.f};
inline constexpr glm::vec2 kLeft{0.f, 0.5f};
inline constexpr glm::vec2 kRight{1.f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0.f, 1.f};
inline constexpr glm::vec2 kTopRight{1.f, 1.f};
inline constexpr glm::vec2 kBottomLeft{0.f, 0.f};
inline constexpr glm::vec2 kBottomRight{1.f, 0.f};

// The smallest touch target of every screen is 80 units; this keeps it at 44 pixels or more on
// the smallest phone window.
inline constexpr float kMinimumTargetUnits = 80.f;
inline constexpr float kMinimumCanvasScale = 44.f / kMinimumTargetUnits;

// The canvas of a menu scene (one per scene).
engine::SceneObject& MenuCanvas(const std::string& name);

// A full-size screen with an opaque background.
engine::SceneObject& Screen(const std::string& name, engine::SceneObject& parent);
engine::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text,
                    int fontSize, glm::vec2 position, glm::vec2 size);

// A dialog in the shared style: a backdrop over everything below it (it swallows presses, so keys
// and fingers reach only the dialog) with a centred panel and a title. Returns the panel; the
// dialog object is the panel's parent. Created inactive.
engine::SceneObject& Dialog(const std::string& name, engine::SceneObject& parent,
                            const std::string& title, glm::vec2 panelSize);

struct ButtonStyle {
  engine::UiStyle::ButtonKind kind = engine::UiStyle::ButtonKind::Normal;
  std::string icon;  // an icon of the shared atlas, or none
};
engine::Button& MakeButton(const std::string& name, engine::SceneObject& parent,
                           const std::string& caption, glm::vec2 position, glm::vec2 size,
                           std::function<void()> onClick, ButtonStyle style = {});
// The same, placed at an anchor of the parent other than its centre.
engine::Button& MakeButton(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, const std::string& caption,
                           std::function<void()> onClick, ButtonStyle style = {});

// A button whose handler plays no click of its own: the click first, then the action.
engine::Button& MakeClickButton(const std::string& name, engine::SceneObject& parent,
                                const std::string& caption, glm::vec2 position, glm::vec2 size,
                                std::function<void()> onClick, ButtonStyle style = {});

// Runs call(component) for a component held by Ref: a missing component fails that press with
// a log line naming what it would have done, a failure is logged against the component.
template <class C, class F>
std::function<void()> Bind(engine::Ref<C> target, const char* what, F call) {
  return [target, what, call] {
    C* c = target.get();
    if (!c) {
      engine::Log::Error(std::string("menu button: the handler of '") + what + "' is gone");
      return;
    }
    engine::SafeCall(*c, what, [c, &call] { call(*c); });
  };
}

// Calls a method without arguments of a component held by Ref, as Bind does.
template <class C>
std::function<void()> Call(engine::Ref<C> target, void (C::*method)(), const char* what) {
  return Bind(target, what, [method](C& c) { (c.*method)(); });
}

// The click sound first (through a Testing component on the button), then the action: for
// handlers that play none themselves.
std::function<void()> WithClick(engine::SceneObject& button, std::function<void()> action);

}  // namespace game::menus
