#pragma once
// Keeps the entry the selection cursor is on (keyboard, game pad, remote) in view in a vertical
// scroll list, easing the list towards it a little each frame.
#include "platform/core/Core.h"

namespace engine {
class ScrollRect;
class RectTransform;
}  // namespace engine

namespace game {

class AutoScrollVertical : public engine::Component {
 public:
  engine::Ref<engine::ScrollRect> sr{"sr"};
  engine::Ref<engine::RectTransform> contentRect{"contentRect"};

  void Awake() override;
  void Update() override;
  void OnUpdateSelected();
};

}  // namespace game
