#pragma once
// On a panel too wide to sit beside the medium rectangle (the settings opened from the pause
// dialog): the rectangle is hidden while the panel is open, and shown again when it closes
// onto the dialog that asked for it, so no ad ever covers the panel's controls.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace game {

class MrecAside : public engine::Component {
 public:
  // The dialog under the panel that shows the rectangle (the pause dialog).
  engine::Ref<engine::SceneObject> showAgainWith{"showAgainWith"};

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
