#pragma once
// Marks an object drawn over its siblings on purpose (a frame round a bar, a badge on a card):
// the layout check lets it and its children overlap them.
#include "platform/core/Component.h"

namespace engine {

class DrawnOver : public Component {
 public:
  // A cue that shows for a moment wherever it must point (a hit's chevron at the screen's edge):
  // it may overlap anything, as it never stays over a control the player needs.
  bool passing = false;
};

}  // namespace engine
