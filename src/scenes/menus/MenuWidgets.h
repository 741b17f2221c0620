#pragma once
// The building blocks the menu screens are made of: placed nodes, panels, labels, buttons bound
// to a handler, bars and modal dialogs. Every control is an engine Button, so touch, mouse,
// keyboard and pad focus reach it alike.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "platform/core/Core.h"
#include "platform/core/SafeCall.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game::widgets {

using glm::vec2;
using glm::vec4;

inline constexpr vec2 kCenter{0.5f, 0.5f};
inline constexpr vec2 kTop{0.5f, 1.f};
inline constexpr vec2 kBottom{0.5f, 0.f};
inline constexpr vec2 kLeft{0.f, 0.5f};
inline constexpr vec2 kRight{1.f, 0.5f};
inline constexpr vec2 kTopLeft{0.f, 1.f};
inline constexpr vec2 kTopRight{1.f, 1.f};
inline constexpr vec2 kBottomLeft{0.f, 0.f};
inline constexpr vec2 kBottomRight{1.f, 0.f};

inline const vec4 kScreenBack{0.05f, 0.07f, 0.12f, 1.f};
inline const vec4 kPanel{0.1f, 0.13f, 0.2f, 0.95f};
inline const vec4 kBackdrop{0.f, 0.f, 0.f, 0.6f};
inline const vec4 kPrimary{0.15f, 0.55f, 0.95f, 1.f};
inline const vec4 kSecondary{0.3f, 0.34f, 0.42f, 1.f};
inline const vec4 kAccept{0.2f, 0.7f, 0.35f, 1.f};
inline const vec4 kGold{1.f, 0.8f, 0.25f, 1.f};
inline const vec4 kBarBack{0.f, 0.f, 0.f, 0.5f};

engine::SceneObject& Node(const std::string& name, engine::SceneObject& parent, vec2 anchor,
                          vec2 position, vec2 size);
engine::SceneObject& Stretched(const std::string& name, engine::SceneObject& parent);
// A full-screen panel with an opaque back, inactive until its screen opens it.
engine::SceneObject& Screen(const std::string& name, engine::SceneObject& canvas);
engine::Image& Fill(engine::SceneObject& o, vec4 color, const std::string& sprite = "RoundedRect");
engine::Text& Label(engine::SceneObject& parent, const std::string& text, int fontSize = 28,
                    const std::string& name = "Label");
// A button with a caption; onClick runs the handler (a failure fails that press only).
engine::Button& MakeButton(const std::string& name, engine::SceneObject& parent, vec2 anchor,
                           vec2 position, vec2 size, const std::string& caption, vec4 color,
                           std::function<void()> onClick);
// A back with a horizontally filled image on top; returns the fill.
engine::Image& MakeBar(const std::string& name, engine::SceneObject& parent, vec2 anchor,
                       vec2 position, vec2 size, vec4 fillColor);
// A full-screen backdrop that swallows presses, with a centred panel and a heading; inactive.
engine::SceneObject& MakeDialog(const std::string& name, engine::SceneObject& parent,
                                const std::string& title, const std::string& message,
                                engine::SceneObject** panelOut, vec2 size = {620.f, 360.f});

// A handler of a component held by Ref, for onClick: gone components log, failures are logged
// against the component.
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

}  // namespace game::widgets
