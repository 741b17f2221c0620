#pragma once
// Builds interface widgets in the shared style (UiStyle): rounded panels, buttons with an icon
// and a label whose contrast against the face is checked, bars with an icon, labels, and the
// on-screen stick's ring and knob. Every screen (HUD, dialogs, menus, garage, level selection)
// builds with these so the game looks like one game. Positions and sizes are canvas units;
// anchors are fractions of the parent rect (origin bottom-left).
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/UiStyle.h"

namespace engine {

class Button;
class Image;
class Slider;
class Text;
class Toggle;

class UiKit {
 public:
  UiKit() = delete;

  // The least room left round a dialog's panel, in canvas units.
  static constexpr float kDialogMargin = 16.f;

  // An object with a RectTransform placed at anchor/position/size, or stretched over its parent.
  static SceneObject& Node(const std::string& name, SceneObject& parent, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size);
  static SceneObject& Stretched(const std::string& name, SceneObject& parent);

  static Image& AddImage(SceneObject& o, glm::vec4 color, std::string sprite = {});
  // A rounded, sliced panel.
  static Image& AddPanel(SceneObject& o, glm::vec4 color = UiStyle::kPanel);
  // A label filling its parent; bold by default, as interface text reads better bold.
  static Text& Label(SceneObject& parent, const std::string& text, int fontSize = 24,
                     const std::string& name = "Label", glm::vec4 color = UiStyle::kText);
  // An icon of the atlas (UiStyle::IconNames) in a square node.
  static Image& Icon(SceneObject& parent, const std::string& icon, glm::vec2 anchor,
                     glm::vec2 position, float size, glm::vec4 color = UiStyle::kText,
                     const std::string& name = "Icon");

  // A button: the face tinted by its state, an icon (optional, empty for none) and a caption.
  // Square-ish buttons stack the icon above a small caption; wide ones put it left of the
  // caption. The caption object is named "Label", the icon "Icon".
  static Button& MakeButton(const std::string& name, SceneObject& parent, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, const std::string& caption,
                            const std::string& icon = {},
                            UiStyle::ButtonKind kind = UiStyle::ButtonKind::Normal);

  // A bar: a rounded dark back, an icon at its left end (optional) and a horizontally filled
  // image. Returns the fill; the back is written to *back when given.
  static Image& MakeBar(const std::string& name, SceneObject& parent, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, glm::vec4 fillColor,
                        const std::string& icon = {}, SceneObject** back = nullptr);

  // A horizontal slider 0..1 with its caption to its left; the whole row (80 units high) takes
  // the finger, the track is drawn thinner inside it.
  static Slider& MakeSlider(const std::string& name, SceneObject& parent, glm::vec2 anchor,
                            glm::vec2 position, float width, const std::string& caption);
  // An on/off switch with its caption to its left.
  static Toggle& MakeToggle(const std::string& name, SceneObject& parent, glm::vec2 anchor,
                            glm::vec2 position, const std::string& caption);

  // A full-screen backdrop that swallows presses, with a rounded panel and a title centred in
  // what the ads leave free (a ScreenFit keeps the panel and a margin on the window).
  // Starts inactive; the panel is written to *panel.
  static SceneObject& MakeDialog(const std::string& name, SceneObject& parent,
                                 const std::string& title, glm::vec2 panelSize,
                                 SceneObject** panel);
};

}  // namespace engine
