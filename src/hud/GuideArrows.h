#pragma once
// Arrow pictures pointing every way, for the mini-map's heading needle and the goal arrow at
// the screen's edge. Interface images cannot turn, so one sprite per direction is drawn once
// and the nearest is picked.
#include <string>

namespace game {

class GuideArrows {
 public:
  static constexpr int kDirections = 16;
  // The sprite for an arrow pointing `degrees` clockwise from straight up (registered on first
  // use).
  static std::string Sprite(float degrees);
};

}  // namespace game
