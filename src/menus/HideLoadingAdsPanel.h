#pragma once
// The loading-ads panel: closes itself after a while and opens the level selection.
#include "platform/core/Core.h"

namespace game {

class HideLoadingAdsPanel : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> LevelSelection{"LevelSelection"};
  static constexpr float kPanelSeconds = 6.f;
  void Start() override;

 private:
  engine::Routine HideAdPanel();
};

}  // namespace game
