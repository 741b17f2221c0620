/*
 * Rebuilds a column of one-line labels from the paragraphs when it is enabled and when its width
 * changes. Layout discards the old lines, wraps the text, stacks new ones downwards and resizes
 * this object to fit. Only the width is watched, so code that edits paragraphs, fonts or colours
 * on a live column must call Layout itself.
 */
#include "platform/ui/TextColumn.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextWrap.h"

namespace engine {

void TextColumn::OnEnable() { Layout(); }

void TextColumn::LateUpdate() {
  const RectTransform* rt = gameObject().Get<RectTransform>();
  if (rt && std::abs(rt->rect().width() - laidOutWidth_) > 0.5f) Layout();
}

void TextColumn::Layout() {
  RectTransform* rt = gameObject().Get<RectTransform>();
  if (!rt) return;
  const float width = rt->rect().width();
  laidOutWidth_ = width;
  for (std::size_t i = gameObject().childCount(); i-- > 0;)
    if (SceneObject* child = gameObject().child(i); child && child->name() == "Line")
      Scene::Destroy(*child);
  // Destroyed objects go at the end of the frame; until then they must not be drawn.
  for (std::size_t i = 0; i < gameObject().childCount(); ++i)
    if (SceneObject* child = gameObject().child(i); child && child->name() == "Line")
      child->SetActive(false);
  float y = margin * 0.5f;
  lines_ = 0;
  // At least one unit is left for wrapping when the margins use up the whole width.
  const float lineWidth = std::max(1.f, width - 2.f * margin);
  for (const Paragraph& p : paragraphs) {
    const int size = p.heading ? fontSize + kHeadingExtra : fontSize;
    // Rounded up to whole units: size 24 gives 31.2, so 32, and a heading at 26 gives 34.
    const float lineHeight = std::ceil(static_cast<float>(size) * kLineHeight);
    for (const std::string& text : TextWrap::Lines(p.text, size, p.heading, lineWidth)) {
      SceneObject& line = Scene::Create("Line", &gameObject());
      RectTransform& lr = line.Add<RectTransform>();
      lr.SetAnchors({0.f, 1.f}, {1.f, 1.f});
      lr.pivot = {0.5f, 1.f};
      lr.anchoredPosition = {0.f, -y};
      lr.sizeDelta = {-2.f * margin, lineHeight};
      Text& t = line.Add<Text>();
      t.text = text;
      t.fontSize = size;
      t.bold = p.heading;
      t.color = p.heading ? headingColor : color;
      t.alignment = Text::Alignment::MiddleLeft;
      y += lineHeight;
      ++lines_;
    }
    y += paragraphGap;
  }
  // Passing the same width back keeps LateUpdate from starting another layout. One body line at
  // the default sizes makes 8 + 32 + 12 + 8 = 60 high.
  rt->SetSize({width, y + margin * 0.5f});
}

}  // namespace engine
