#pragma once
// A small diagnostic panel over the version check: prints what the app-details endpoint says
// and offers the update when the published version differs from the running one.
#include "platform/core/Core.h"

namespace engine {
class Text;
}

namespace game {

class GUIDataViewer : public engine::Component {
 public:
  engine::Ref<engine::Text> AppDetailsValues{"AppDetailsValues"};
  engine::Ref<engine::Text> Result{"Result"};
  engine::Ref<engine::SceneObject> UpdatePanel{"UpdatePanel"};

  static constexpr float kRequestDelaySeconds = 0.2f;

  void Start() override;
  // Prints every field of the details; with none the text is left as it was.
  void GetData();
  void UpdateNow();
  void NoUpdate();

 private:
  engine::Routine GetAppData();
};

}  // namespace game
