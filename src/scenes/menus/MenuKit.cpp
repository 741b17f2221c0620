#include "scenes/menus/MenuKit.h"

#include "menus/Testing.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiKit.h"

namespace game::menus {

using engine::Image;
using engine::RectTransform;
using engine::Scene;
using engine::SceneObject;
using engine::Text;
using glm::vec2;

SceneObject& MenuCanvas(const std::string& name) {
  SceneObject& o = Scene::Create(name);
  o.Add<engine::Canvas>().minimumScale = kMinimumCanvasScale;
  o.Add<RectTransform>().Stretch();
  return o;
}

SceneObject& Node(const std::string& name, SceneObject& parent, vec2 anchor, vec2 position,
                  vec2 size) {
  SceneObject& o = Scene::Create(name, &parent);
  o.Add<RectTransform>().Place(anchor, position, size);
  return o;
}

SceneObject& Stretched(const std::string& name, SceneObject& parent) {
  SceneObject& o = Scene::Create(name, &parent);
  o.Add<RectTransform>().Stretch();
  return o;
}

SceneObject& Screen(const std::string& name, SceneObject& parent) {
  SceneObject& screen = Stretched(name, parent);
  Image& back = screen.Add<Image>();
  back.color = colors::kScreen;
  back.raycastTarget = true;  // nothing below a screen takes a press meant for it
  return screen;
}

Text& Label(SceneObject& parent, const std::string& name, const std::string& text, int fontSize,
            vec2 position, vec2 size) {
  SceneObject& o = Node(name, parent, kCenter, position, size);
  Text& t = o.Add<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = colors::kText;
  return t;
}

SceneObject& Dialog(const std::string& name, SceneObject& parent, const std::string& title,
                    vec2 panelSize) {
  SceneObject* panel = nullptr;
  engine::UiKit::MakeDialog(name, parent, title, panelSize, &panel);
  return *panel;
}

engine::Button& MakeButton(const std::string& name, SceneObject& parent, const std::string& caption,
                           vec2 position, vec2 size, std::function<void()> onClick,
                           ButtonStyle style) {
  return MakeButton(name, parent, kCenter, position, size, caption, std::move(onClick), style);
}

engine::Button& MakeButton(const std::string& name, SceneObject& parent, vec2 anchor, vec2 position,
                           vec2 size, const std::string& caption, std::function<void()> onClick,
                           ButtonStyle style) {
  engine::Button& b = engine::UiKit::MakeButton(name, parent, anchor, position, size, caption,
                                                style.icon, style.kind);
  if (onClick) b.onClick.Add(std::move(onClick));
  return b;
}

engine::Slider& MakeSlider(const std::string& name, SceneObject& parent, const std::string& caption,
                           vec2 position, float width) {
  Text& label = Label(parent, name + "Caption", caption, 28,
                      {position.x - width * 0.5f - 150.f, position.y}, {260.f, 80.f});
  label.alignment = Text::Alignment::MiddleRight;
  // The whole 80-unit row takes the finger; the track is drawn thinner inside it.
  SceneObject& o = Node(name, parent, kCenter, position, {width, 80.f});
  Image& hit = o.Add<Image>();
  hit.color = glm::vec4(0.f);
  hit.raycastTarget = true;
  engine::Slider& slider = o.Add<engine::Slider>();
  slider.targetGraphic = hit;
  SceneObject& track = Node("Track", o, kCenter, {0.f, 0.f}, {width, 16.f});
  track.Add<Image>().color = colors::kTrack;
  SceneObject& fillArea = Stretched("FillArea", track);
  SceneObject& fill = Stretched("Fill", fillArea);
  fill.Add<Image>().color = colors::kFill;
  slider.fillRect = fill.Get<RectTransform>();
  SceneObject& handleArea = Stretched("HandleArea", o);
  SceneObject& handle = Node("Handle", handleArea, {0.f, 0.5f}, {0.f, 0.f}, {44.f, 44.f});
  Image& knob = handle.Add<Image>();
  knob.color = colors::kAccent;
  knob.sprite = "Circle";
  slider.handleRect = handle.Get<RectTransform>();
  return slider;
}

engine::Toggle& MakeToggle(const std::string& name, SceneObject& parent, const std::string& caption,
                           vec2 position) {
  Text& label =
      Label(parent, name + "Caption", caption, 28, {position.x - 240.f, position.y}, {320.f, 80.f});
  label.alignment = Text::Alignment::MiddleRight;
  SceneObject& o = Node(name, parent, kCenter, position, {120.f, 80.f});
  engine::UiKit::AddPanel(o, colors::kTrack).raycastTarget = true;
  engine::Toggle& toggle = o.Add<engine::Toggle>();
  SceneObject& check = Node("Checkmark", o, kCenter, {0.f, 0.f}, {90.f, 56.f});
  Image& on = engine::UiKit::AddPanel(check, colors::kFill);
  toggle.checkmark = on;
  return toggle;
}

engine::Button& MakeClickButton(const std::string& name, SceneObject& parent,
                                const std::string& caption, vec2 position, vec2 size,
                                std::function<void()> onClick, ButtonStyle style) {
  engine::Button& b = MakeButton(name, parent, caption, position, size, nullptr, style);
  b.onClick.Add(WithClick(b.gameObject(), std::move(onClick)));
  return b;
}

std::function<void()> WithClick(SceneObject& button, std::function<void()> action) {
  engine::Ref<Testing> click(button.Add<Testing>());
  return [click, action = std::move(action)] {
    if (Testing* t = click.get()) t->ButtonClicked();
    if (action) action();
  };
}

}  // namespace game::menus
