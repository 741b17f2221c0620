#pragma once
// Clips what this object's descendants draw to its rectangle, and presses outside it miss them:
// the viewport of a scroll view. Pictures are cut at the edge; a text is drawn only while it
// lies wholly inside, since a cut line of letters reads worse than none.
#include "platform/core/Component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
