#pragma once
// One finger on the screen this frame, in screen pixels (origin bottom-left, +y up).
#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.f};
  glm::vec2 deltaPosition{0.f};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
