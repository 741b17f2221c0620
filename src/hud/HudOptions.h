#pragma once
// Applies the player's control options to the in-level interface at once: the movement sticks'
// dead zone, and the left-handed layout (every placed control mirrored left to right, so the
// stick sits under the right thumb and the buttons under the left).
#include <vector>

#include "platform/core/Core.h"

namespace engine {
class Joystick;
class RectTransform;
}  // namespace engine

namespace game {

class HudOptions : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Joystick>> sticks;
  // The controls that swap sides; dialogs and covers fill the screen and stay as they are.
  std::vector<engine::Ref<engine::RectTransform>> mirrored;

  void OnEnable() override;
  void Update() override;
  bool isMirrored() const { return mirrored_; }

  // The placed (not stretched) rectangles directly under root.
  static std::vector<engine::Ref<engine::RectTransform>> PlacedChildren(
      const engine::SceneObject& root);

 private:
  void Apply();
  static void Mirror(engine::RectTransform& rt);
  int applied_ = -1;
  bool mirrored_ = false;
};

}  // namespace game
