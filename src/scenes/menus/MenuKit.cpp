/*
 * Builds the pieces the menu screens are put together from, mostly by calling engine::UiKit and
 * adding the game's colours, canvas scale and press handlers. The button functions lead into one
 * another: MakeClickButton uses the centred MakeButton, which passes kCenter to the anchored one,
 * where the UiKit button is made. No state is kept here between calls.
 */
#include "scenes/menus/MenuKit.h"

#include "menus/Testing.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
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

SceneObject& Screen(const std::string& name, SceneObject& parent) {
  SceneObject& screen = engine::UiKit::Stretched(name, parent);
  // The back fills the window; what is on it sits below the banner.
  screen.Get<RectTransform>()->childrenClearOf = engine::AdClearance::kBanner;
  Image& back = screen.Add<Image>();
  back.color = colors::kScreen;
  back.raycastTarget = true;  // nothing below a screen takes a press meant for it
  return screen;
}

Text& Label(SceneObject& parent, const std::string& name, const std::string& text, int fontSize,
            vec2 position, vec2 size) {
  SceneObject& o = engine::UiKit::Node(name, parent, kCenter, position, size);
  Text& t = o.Add<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = colors::kText;
  return t;
}

SceneObject& Dialog(const std::string& name, SceneObject& parent, const std::string& title,
                    vec2 panelSize) {
  // MakeDialog hands the panel back through this pointer. It must be filled by the time the call
  // returns, since it is dereferenced without a check.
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
  // An empty handler is not added, so a caller may pass nullptr and add its own afterwards, as
  // MakeClickButton does.
  if (onClick) b.onClick.Add(std::move(onClick));
  return b;
}

engine::Button& MakeClickButton(const std::string& name, SceneObject& parent,
                                const std::string& caption, vec2 position, vec2 size,
                                std::function<void()> onClick, ButtonStyle style) {
  // The button is made without a handler because WithClick needs the finished button's object to
  // put its Testing component on.
  engine::Button& b = MakeButton(name, parent, caption, position, size, nullptr, style);
  b.onClick.Add(WithClick(b.gameObject(), std::move(onClick)));
  return b;
}

// Adds a Testing component on every call, so wrap a button's handler once, when the button is
// built, and not on each press.
std::function<void()> WithClick(SceneObject& button, std::function<void()> action) {
  engine::Ref<Testing> click(button.Add<Testing>());
  return [click, action = std::move(action)] {
    // The Ref is looked up at press time. If the component is gone, the press only loses its click
    // and the action still runs.
    if (Testing* t = click.get()) t->ButtonClicked();
    if (action) action();
  };
}

}  // namespace game::menus
