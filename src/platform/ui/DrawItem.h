#pragma once
// One thing to draw of a canvas, in back-to-front order, as Canvas::Collect flattens it.
#include <glm/vec4.hpp>

#include "platform/ui/UiRect.h"

namespace engine {

class Image;
class Text;
class Canvas;

struct DrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  const Canvas* canvas = nullptr;
  const Image* image = nullptr;  // set for Kind::Image
  const Text* text = nullptr;    // set for Kind::Text
  UiRect rect;                   // the widget's full world rect in canvas units
  UiRect drawRect;               // the part to draw (the fill portion of a linear filled image)
  glm::vec4 color{1.f};          // the graphic's colour times its control's state tint
};

}  // namespace engine
