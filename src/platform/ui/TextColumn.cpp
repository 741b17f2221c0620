#include "platform/ui/TextColumn.h"

#include <cmath>
#include <cstring>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

// Advance widths in ems, rounded up from the default sans font's; bold is a tenth wider.
float Advance(unsigned char c) {
  if (c == ' ') return 0.33f;
  if (std::strchr("il.,:;'!|", c)) return 0.32f;
  if (std::strchr("fjrt()[]-\"/", c)) return 0.45f;
  if (std::strchr("mwMW@%", c)) return 1.f;
  if (c >= 'A' && c <= 'Z') return 0.76f;
  if (c >= '0' && c <= '9') return 0.66f;
  if (c >= 0x80) return 0.35f;  // each byte of a multi-byte character: ~0.7 em a character
  return 0.64f;
}

// The end of the UTF-8 character starting at i.
std::size_t NextChar(const std::string& s, std::size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

}  // namespace

float TextColumn::EstimatedWidth(const std::string& text, int fontSize, bool bold) {
  float ems = 0.f;
  for (unsigned char c : text) ems += Advance(c);
  return ems * static_cast<float>(fontSize) * (bold ? 1.1f : 1.f);
}

std::vector<std::string> TextColumn::Wrap(const std::string& text, int fontSize, bool bold,
                                          float width) {
  std::vector<std::string> out;
  auto fits = [&](const std::string& s) { return EstimatedWidth(s, fontSize, bold) <= width; };
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string para = text.substr(start, end - start);
    std::string line;
    std::size_t i = 0;
    while (i < para.size()) {
      const std::size_t space = std::min(para.find(' ', i), para.size());
      std::string word = para.substr(i, space - i);
      i = space + 1;
      const std::string joined = line.empty() ? word : line + " " + word;
      if (fits(joined)) {
        line = joined;
        continue;
      }
      if (!line.empty()) out.push_back(line);
      // A word wider than the line is cut where it stops fitting.
      while (!fits(word)) {
        std::size_t cut = 0;
        for (std::size_t next = NextChar(word, 0); next <= word.size() && fits(word.substr(0, next));
             next = NextChar(word, next))
          cut = next;
        if (cut == 0) cut = NextChar(word, 0);
        out.push_back(word.substr(0, cut));
        word = word.substr(cut);
        if (word.empty()) break;
      }
      line = word;
    }
    out.push_back(line);
    if (end == text.size()) break;
    start = end + 1;
  }
  return out;
}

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
  const float lineWidth = std::max(1.f, width - 2.f * margin);
  for (const Paragraph& p : paragraphs) {
    const int size = p.heading ? fontSize + kHeadingExtra : fontSize;
    const float lineHeight = std::ceil(static_cast<float>(size) * kLineHeight);
    for (const std::string& text : Wrap(p.text, size, p.heading, lineWidth)) {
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
  rt->SetSize({width, y + margin * 0.5f});
}

}  // namespace engine
