#pragma once
// Marks an object whose children are the parts of one picture (a map's areas and icons): the
// layout check judges the object as a whole and leaves its parts alone.
#include "platform/core/Component.h"

namespace engine {

class OnePicture : public Component {};

}  // namespace engine
