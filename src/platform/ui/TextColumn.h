#pragma once
// Long text in a scroll view: paragraphs broken into lines, one Text per line, stacked from the
// top of this object (the scroll view's content), which grows to hold them. A view's mask draws
// only labels wholly inside it, so a paragraph made of one tall label would vanish as soon as
// it was scrolled part out of view; lines vanish one at a time at the edges instead.
//
// Lines are broken by TextWrap's estimate of the font's widths; the column lays out again
// whenever its width changes (a window resized, another interface size).
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class TextColumn : public Component {
 public:
  struct Paragraph {
    std::string text;
    bool heading = false;  // bold, in the heading colour, a little larger
  };

  std::vector<Paragraph> paragraphs;
  int fontSize = 24;
  glm::vec4 color{1.f};
  glm::vec4 headingColor{1.f};
  // Space left and right of the lines, and between paragraphs (canvas units).
  float margin = 16.f;
  float paragraphGap = 12.f;

  static constexpr float kLineHeight = 1.3f;  // of the font size
  static constexpr int kHeadingExtra = 2;      // points added to a heading's size

  void OnEnable() override;
  void LateUpdate() override;
  // Lays the lines out for the current width now.
  void Layout();
  // The lines laid out last, in order.
  std::size_t lineCount() const { return lines_; }

 private:
  float laidOutWidth_ = -1.f;
  std::size_t lines_ = 0;
};

}  // namespace engine
