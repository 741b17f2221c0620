#pragma once
// Marks an object drawn over its siblings on purpose (a frame round a bar, a badge on a card):
// the layout check lets it and its children overlap them.
#include "platform/core/Component.h"

namespace engine {

class DrawnOver : public Component {};

}  // namespace engine
