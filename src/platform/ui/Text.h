#pragma once
// A text label: the string, its font size, colour and alignment inside its rectangle.
#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };

  std::string text;
  std::string font;  // font name; empty = the default font
  int fontSize = 24;
  Alignment alignment = Alignment::MiddleCenter;
  bool bold = false;

  void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine
