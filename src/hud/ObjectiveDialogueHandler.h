#pragma once
// The objective dialog shown when a level's opening scene ends.
// For now it declares only its gameplay events, so raisers and listeners can be built in
// any order.
#include "platform/core/Core.h"

namespace game {

class ObjectiveDialogueHandler : public engine::Component {
 public:
  using ShowGamePlayControls = void(engine::SceneObject* dialogueReference);
  static inline engine::Event<ShowGamePlayControls> ShowControls{"ObjectiveDialogueHandler",
                                                                 "ShowControls"};
};

}  // namespace game
