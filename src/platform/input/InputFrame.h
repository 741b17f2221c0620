#pragma once
// One sample of every input device, as a backend reports it at the start of a frame. Edges
// (down/up) are counted since the previous sample, so a tap shorter than a frame is not lost.
#include <array>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <vector>

#include "platform/input/Key.h"

namespace engine {

struct ButtonSample {
  bool held = false;
  bool down = false;  // went down since the previous sample
  bool up = false;    // went up since the previous sample
};

enum class PointerPhase { Down, Move, Up, Cancel };

// A change of one pointer (finger or mouse) since the previous sample, in screen pixels with
// the origin at the bottom-left corner and +y up.
struct PointerEvent {
  int pointerId = 0;  // fingers 0..n; the mouse is kMousePointerId
  PointerPhase phase = PointerPhase::Down;
  glm::vec2 position{0.f};
  glm::vec2 delta{0.f};
  static constexpr int kMousePointerId = -1;
};

struct InputFrame {
  std::array<ButtonSample, kKeyCount> keys{};
  std::map<std::string, ButtonSample> buttons;  // "Jump", ...
  std::map<std::string, float> axes;            // "Horizontal", "Mouse X", ...
  std::array<ButtonSample, 3> mouseButtons{};   // left, right, middle
  glm::vec2 mousePosition{0.f};
  glm::vec2 mouseScroll{0.f};
  std::vector<PointerEvent> pointerEvents;  // in the order they happened
  glm::vec2 screenSize{0.f};
  bool quitRequested = false;
};

}  // namespace engine
