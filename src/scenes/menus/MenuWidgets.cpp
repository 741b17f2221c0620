/*
 * Builds menu widgets directly from engine components, each larger one out of the smaller ones.
 * Node and Stretched create an object with its rectangle, Fill gives it an image and Label puts a
 * text over it; MakeButton, MakeBar and MakeDialog combine these. Screens and dialogs come back
 * inactive, so the caller has to activate them to show them.
 */
#include "scenes/menus/MenuWidgets.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game::widgets {

using engine::Scene;
using engine::SceneObject;

SceneObject& Node(const std::string& name, SceneObject& parent, vec2 anchor, vec2 position,
                  vec2 size) {
  SceneObject& o = Scene::Create(name, &parent);
  o.Add<engine::RectTransform>().Place(anchor, position, size);
  return o;
}

SceneObject& Stretched(const std::string& name, SceneObject& parent) {
  SceneObject& o = Scene::Create(name, &parent);
  o.Add<engine::RectTransform>().Stretch();
  return o;
}

SceneObject& Screen(const std::string& name, SceneObject& canvas) {
  SceneObject& screen = Stretched(name, canvas);
  // The back takes raycasts, so a press between the screen's controls stops here instead of
  // reaching what lies below.
  Fill(screen, kScreenBack, "").raycastTarget = true;
  screen.SetActive(false);
  return screen;
}

engine::Image& Fill(SceneObject& o, vec4 color, const std::string& sprite) {
  engine::Image& image = o.Add<engine::Image>();
  image.color = color;
  image.sprite = sprite;
  return image;
}

engine::Text& Label(SceneObject& parent, const std::string& text, int fontSize,
                    const std::string& name) {
  // The label stretches over its parent, so the parent's rectangle is the text's box. To place a
  // text freely, give it a Node of its own, as MakeDialog does for its title and message.
  SceneObject& o = Stretched(name, parent);
  engine::Text& t = o.Add<engine::Text>();
  t.text = text;
  t.fontSize = fontSize;
  return t;
}

engine::Button& MakeButton(const std::string& name, SceneObject& parent, vec2 anchor,
                           vec2 position, vec2 size, const std::string& caption, vec4 color,
                           std::function<void()> onClick) {
  SceneObject& o = Node(name, parent, anchor, position, size);
  Fill(o, color).raycastTarget = true;
  engine::Button& b = o.Add<engine::Button>();
  engine::Text& label = Label(o, caption, 30);
  label.bold = true;
  // An empty handler is skipped, so the button can be built first and given its handler later.
  if (onClick) b.onClick.Add(std::move(onClick));
  return b;
}

engine::Image& MakeBar(const std::string& name, SceneObject& parent, vec2 anchor, vec2 position,
                       vec2 size, vec4 fillColor) {
  SceneObject& back = Node(name, parent, anchor, position, size);
  Fill(back, kBarBack, "");
  // The fill covers the whole back and is cut horizontally by its fill setting, not by resizing.
  // The amount is left to the caller, through the returned image.
  SceneObject& fillObject = Stretched(name + "Fill", back);
  engine::Image& fill = Fill(fillObject, fillColor, "");
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  return fill;
}

SceneObject& MakeDialog(const std::string& name, SceneObject& parent, const std::string& title,
                        const std::string& message, SceneObject** panelOut, vec2 size) {
  SceneObject& dialog = Stretched(name, parent);
  Fill(dialog, kBackdrop, "").raycastTarget = true;
  SceneObject& panel = Node("Panel", dialog, kCenter, {0.f, 0.f}, size);
  Fill(panel, kPanel);
  // Widths follow the panel: at the default 620 the title gets 580 and the message 560, which
  // leaves margins of 20 and 30 on each side.
  SceneObject& heading = Node("Title", panel, kTop, {0.f, -50.f}, {size.x - 40.f, 60.f});
  engine::Text& t = Label(heading, title, 40);
  t.bold = true;
  SceneObject& body = Node("Message", panel, kCenter, {0.f, 20.f}, {size.x - 60.f, 80.f});
  Label(body, message, 28);
  // Pass null when the panel is not needed. The return value is the whole dialog, the object to
  // activate, unlike menus::Dialog, which returns the panel.
  if (panelOut) *panelOut = &panel;
  dialog.SetActive(false);
  return dialog;
}

}  // namespace game::widgets
