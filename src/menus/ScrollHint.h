#pragma once
// Shows a hint (an object beside the scroll view) while the list reaches on below the view, so
// a player sees there is more to scroll to; it goes once the list's end is in view.
#include "platform/core/Core.h"

namespace engine {
class ScrollRect;
}

namespace game {

class ScrollHint : public engine::Component {
 public:
  engine::Ref<engine::ScrollRect> scroll{"scroll"};
  engine::Ref<engine::SceneObject> hint{"hint"};

  // The list's end this close to the view's foot counts as in view (the list's own margin
  // below its last row, and the last steps of an eased scroll).
  static constexpr float kEndSlack = 24.f;

  void OnEnable() override { LateUpdate(); }
  void LateUpdate() override;
  // More of the list lies below its view.
  bool MoreBelow() const;
};

}  // namespace game
