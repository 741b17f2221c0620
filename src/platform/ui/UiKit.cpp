/*
 * Builds interface objects in code, from plain nodes up to whole dialogs. Node and Stretched
 * create and place an object, AddImage and AddPanel put a graphic on one, and Label and Icon
 * combine the two; the Make functions assemble controls from these. A control's parts are linked
 * through its references, such as fillRect or checkmark, which is how it finds what to move or
 * show. New objects hang under the given parent, and the returned references let the caller adjust
 * them further.
 */
#include "platform/ui/UiKit.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawnOver.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace engine {

// The pivot keeps its default of 0.5, so position places the centre of the new rectangle relative
// to the anchor, not a corner.
SceneObject& UiKit::Node(const std::string& name, SceneObject& parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size) {
  SceneObject& o = Scene::Create(name, &parent);
  o.Add<RectTransform>().Place(anchor, position, size);
  return o;
}

SceneObject& UiKit::Stretched(const std::string& name, SceneObject& parent) {
  SceneObject& o = Scene::Create(name, &parent);
  o.Add<RectTransform>().Stretch();
  return o;
}

Image& UiKit::AddImage(SceneObject& o, glm::vec4 color, std::string sprite) {
  Image& image = o.Add<Image>();
  image.color = color;
  image.sprite = std::move(sprite);
  return image;
}

Image& UiKit::AddPanel(SceneObject& o, glm::vec4 color) {
  Image& image = AddImage(o, color, UiStyle::kPanelSprite);
  image.type = Image::Type::Sliced;
  return image;
}

// The label is a child filling its parent, so the caller controls its place through the parent's
// rectangle. Text is bold unless the caller turns that off.
Text& UiKit::Label(SceneObject& parent, const std::string& text, int fontSize,
                   const std::string& name, glm::vec4 color) {
  SceneObject& o = Stretched(name, parent);
  Text& t = o.Add<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.bold = true;
  t.color = color;
  return t;
}

Image& UiKit::Icon(SceneObject& parent, const std::string& icon, glm::vec2 anchor,
                   glm::vec2 position, float size, glm::vec4 color, const std::string& name) {
  Image& image =
      AddImage(Node(name, parent, anchor, position, {size, size}), color, UiStyle::Icon(icon));
  image.preserveAspect = true;
  return image;
}

// The caption and icon choose one of four layouts: icon alone, caption alone, icon beside the
// caption on a wide button, or icon above it on a narrower one. Font and icon sizes follow the
// button's size, with the font clamped to stay readable.
Button& UiKit::MakeButton(const std::string& name, SceneObject& parent, glm::vec2 anchor,
                          glm::vec2 position, glm::vec2 size, const std::string& caption,
                          const std::string& icon, UiStyle::ButtonKind kind) {
  const UiStyle::ButtonColours colours = UiStyle::Colours(kind);
  SceneObject& o = Node(name, parent, anchor, position, size);
  Image& face = AddImage(o, colours.face, UiStyle::kButtonSprite);
  face.type = Image::Type::Sliced;
  face.raycastTarget = true;
  Button& b = o.Add<Button>();
  b.targetGraphic = face;
  // A 300 by 100 button counts as wide, a 150 by 100 one does not.
  const bool wide = size.x > size.y * 1.6f;
  if (caption.empty() && !icon.empty()) {
    Icon(o, icon, {0.5f, 0.5f}, {0.f, 0.f}, std::min(size.x, size.y) * 0.56f, colours.label);
    return b;
  }
  // With both strings empty this branch still creates the label, just without text.
  if (icon.empty()) {
    // A height of 80 gives 27.2, cut to font size 27; heights under about 47 stay at 16 and those
    // over about 88 at 30.
    Label(o, caption, static_cast<int>(std::clamp(size.y * 0.34f, 16.f, 30.f)), "Label",
          colours.label);
    return b;
  }
  if (wide) {
    // Icon at the left, caption in the rest.
    const float s = size.y * 0.56f;
    Icon(o, icon, {0.f, 0.5f}, {size.y * 0.5f, 0.f}, s, colours.label);
    SceneObject& area = Scene::Create("LabelArea", &o);
    auto& rt = area.Add<RectTransform>();
    rt.Stretch();
    // Offset and size delta work together to free the left 0.8 of the height and keep the right
    // edge in place. On a 300 by 100 button the icon covers 22 to 78 and the caption area 80 to
    // 300.
    rt.anchoredPosition = {size.y * 0.4f, 0.f};
    rt.sizeDelta = {-size.y * 0.8f, 0.f};
    Label(area, caption, static_cast<int>(std::clamp(size.y * 0.34f, 16.f, 30.f)), "Label",
          colours.label);
  } else {
    const float s = std::min(size.x, size.y) * 0.5f;
    // Raised a little to make room for the caption: on a 100 by 100 button the icon spans 35 to 85
    // from the bottom and the caption area 2 to 28.
    Icon(o, icon, {0.5f, 0.5f}, {0.f, size.y * 0.1f}, s, colours.label);
    SceneObject& area =
        Node("LabelArea", o, {0.5f, 0.f}, {0.f, size.y * 0.15f}, {size.x, size.y * 0.26f});
    Label(area, caption, static_cast<int>(std::clamp(size.y * 0.14f, 12.f, 22.f)), "Label",
          colours.label);
  }
  return b;
}

// Returns the fill image, whose amount the caller changes to show a value. The bar's own object
// comes back through backOut, which may be null.
Image& UiKit::MakeBar(const std::string& name, SceneObject& parent, glm::vec2 anchor,
                      glm::vec2 position, glm::vec2 size, glm::vec4 fillColor,
                      const std::string& icon, SceneObject** backOut) {
  SceneObject& back = Node(name, parent, anchor, position, size);
  Image& backImage = AddImage(back, UiStyle::kBarBack, UiStyle::kBarSprite);
  backImage.type = Image::Type::Sliced;
  // The fill sits inside the rounded back, with room for the icon at its left end.
  const float inset = std::max(2.f, size.y * 0.18f);
  const float iconRoom = icon.empty() ? 0.f : size.y * 1.1f;
  SceneObject& fillObject = Scene::Create(name + "Fill", &back);
  auto& rt = fillObject.Add<RectTransform>();
  rt.Stretch();
  rt.anchoredPosition = {iconRoom * 0.5f, 0.f};
  // Shrinking by the icon room and shifting by half of it moves only the left edge. A 300 by 40
  // bar with an icon has inset 7.2 and icon room 44, so the fill runs from 51.2 to 292.8.
  rt.sizeDelta = {-2.f * inset - iconRoom, -2.f * inset};
  Image& fill = AddImage(fillObject, fillColor);
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Horizontal;
  fill.SetFillAmount(1.f);
  if (!icon.empty()) {
    // The icon overhangs the bar a little so it reads at a glance.
    Icon(back, icon, {0.f, 0.5f}, {size.y * 0.55f, 0.f}, size.y * 1.5f, fillColor, "BarIcon")
        .gameObject()
        .Add<DrawnOver>();
  }
  if (backOut) *backOut = &back;
  return fill;
}

namespace {

// A caption right-aligned against the left end of a control.
void CaptionLeftOf(SceneObject& parent, const std::string& name, const std::string& caption,
                   glm::vec2 anchor, glm::vec2 controlLeft, float width) {
  // Far enough left that a slider's knob at its low end stays clear of the caption.
  SceneObject& o = UiKit::Node(name + "Caption", parent, anchor,
                               {controlLeft.x - 26.f - width * 0.5f, controlLeft.y}, {width, 80.f});
  // The caption's right edge ends 26 units left of the control. A slider's knob is 44 wide and
  // reaches 22 past the low end, which leaves 4 units between them.
  Text& label = UiKit::Label(o, caption, 28);
  label.bold = false;
  label.alignment = Text::Alignment::MiddleRight;
}

}  // namespace

Slider& UiKit::MakeSlider(const std::string& name, SceneObject& parent, glm::vec2 anchor,
                          glm::vec2 position, float width, const std::string& caption) {
  CaptionLeftOf(parent, name, caption, anchor, {position.x - width * 0.5f, position.y}, 260.f);
  SceneObject& o = Node(name, parent, anchor, position, {width, 80.f});
  // The fully transparent image spans the 80-unit height, giving the slider a much taller target
  // than its 16-unit track.
  Image& hit = AddImage(o, glm::vec4(0.f));
  hit.raycastTarget = true;
  Slider& slider = o.Add<Slider>();
  slider.targetGraphic = hit;
  SceneObject& track = Node("Track", o, {0.5f, 0.5f}, {0.f, 0.f}, {width, 16.f});
  AddImage(track, UiStyle::kBarBack, UiStyle::kBarSprite).type = Image::Type::Sliced;
  // The slider rewrites the fill's anchors as fractions of its parent, so the fill gets a parent
  // that spans exactly the track.
  SceneObject& fillArea = Stretched("FillArea", track);
  SceneObject& fill = Stretched("Fill", fillArea);
  AddImage(fill, UiStyle::kStamina);
  slider.fillRect = fill.Get<RectTransform>();
  SceneObject& handleArea = Stretched("HandleArea", o);
  handleArea.Add<DrawnOver>();  // the knob rides on the track
  // The left anchor is only a starting place; the slider moves it along HandleArea, which is as
  // wide as the slider itself.
  SceneObject& handle = Node("Handle", handleArea, {0.f, 0.5f}, {0.f, 0.f}, {44.f, 44.f});
  AddImage(handle, UiStyle::kCoin, UiStyle::kStickKnobSprite);
  slider.handleRect = handle.Get<RectTransform>();
  return slider;
}

Toggle& UiKit::MakeToggle(const std::string& name, SceneObject& parent, glm::vec2 anchor,
                          glm::vec2 position, const std::string& caption) {
  // 60 is half the box's width of 120, so the caption is measured from its left edge.
  CaptionLeftOf(parent, name, caption, anchor, {position.x - 60.f, position.y}, 320.f);
  SceneObject& o = Node(name, parent, anchor, position, {120.f, 80.f});
  AddPanel(o, UiStyle::kBarBack).raycastTarget = true;
  Toggle& toggle = o.Add<Toggle>();
  SceneObject& check = Node("Checkmark", o, {0.5f, 0.5f}, {0.f, 0.f}, {90.f, 56.f});
  toggle.checkmark = AddPanel(check, UiStyle::kStamina);
  // The text matches a new toggle's off value, and ShowState rewrites it later.
  Text& state = Label(Node("State", o, {0.5f, 0.5f}, {0.f, 0.f}, {90.f, 56.f}), "OFF", 24);
  toggle.stateLabel = state;
  return toggle;
}

// Returns the full-screen cover and hands back the inner panel, where the caller puts the content.
// The panel pointer is written unconditionally, so it must not be null.
SceneObject& UiKit::MakeDialog(const std::string& name, SceneObject& parent,
                               const std::string& title, glm::vec2 panelSize, SceneObject** panel) {
  SceneObject& dialog = Stretched(name, parent);
  AddImage(dialog, UiStyle::kBackdrop).raycastTarget = true;
  // The dimmer covers the whole screen; the panel sits in what the banner and the medium
  // rectangle leave free, and the interface never grows so far that it does not fit there.
  dialog.Get<RectTransform>()->childrenClearOf = AdClearance::kBannerAndMrec;
  ScreenFit& fit = dialog.Add<ScreenFit>();
  // The margin is doubled because it is kept on both sides of the panel.
  fit.needs = panelSize + glm::vec2(2.f * kDialogMargin);
  fit.besideMrec = true;
  SceneObject& p = Node("Panel", dialog, {0.5f, 0.5f}, {0.f, 0.f}, panelSize);
  AddPanel(p);
  // A strip across the top carries the title.
  SceneObject& band = Node("TitleBand", p, {0.5f, 1.f}, {0.f, -42.f}, {panelSize.x - 24.f, 64.f});
  AddPanel(band, UiStyle::kPanelInset);
  Text& heading = Label(band, title, 34, "Title");
  heading.alignment = Text::Alignment::MiddleCenter;
  *panel = &p;
  // The dialog starts hidden, so the caller must activate it to show it.
  dialog.SetActive(false);
  return dialog;
}

}  // namespace engine
