#pragma once
// The objective dialog shown when a level's opening scene ends: holds the objective text and
// its OK button, which starts play.
#include <string>

#include "platform/core/Core.h"

namespace engine {
class Text;
}

namespace game {

class ObjectiveDialogueHandler : public engine::Component {
 public:
  using ShowGamePlayControls = void(engine::SceneObject* dialogueReference);
  static inline engine::Event<ShowGamePlayControls> ShowControls{"ObjectiveDialogueHandler",
                                                                 "ShowControls"};

  // The text last shown.
  std::string objectiveText;
  engine::Ref<engine::Text> objectiveTextField{"objectiveTextField"};

  // Runs the first time the dialog becomes active: the dialog pops up with its sound.
  void Awake() override;

  void SetObjectiveText(const std::string& text);
  void OkButtonClicked();
};

}  // namespace game
