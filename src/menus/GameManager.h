#pragma once
// The router of the game scene: on every load it opens the level selection, the main menu or
// the chosen level, from the flags the previous screen left in GameConstants.
#include <vector>

#include "platform/core/Core.h"

namespace game {

class GameManager : public engine::Component {
 public:
  static inline engine::Ref<GameManager> instance;

  engine::Ref<engine::SceneObject> mainMenu{"mainMenu"};
  std::vector<engine::Ref<engine::SceneObject>> ssDetails;
  engine::Ref<engine::SceneObject> levelHandler{"levelHandler"};
  engine::Ref<engine::SceneObject> gpManager{"gpManager"};
  engine::Ref<engine::SceneObject> gpUiManager{"gpUiManager"};
  engine::Ref<engine::SceneObject> Environment{"Environment"};
  engine::Ref<engine::SceneObject> character{"character"};
  engine::Ref<engine::SceneObject> punchingCharacter{"punchingCharacter"};
  engine::Ref<engine::SceneObject> npcManager{"npcManager"};
  engine::Ref<engine::SceneObject> mainCam{"mainCam"};
  engine::Ref<engine::SceneObject> thirdPersonCamera{"thirdPersonCamera"};
  engine::Ref<engine::SceneObject> dailyAwardDialogue{"dailyAwardDialogue"};
  // The daily reward clock; it runs on the menu routes only, so its dialog never opens over a
  // level (an empty reference leaves the clock out).
  engine::Ref<engine::SceneObject> dailyRewardManager{"dailyRewardManager"};

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetLevelSelection();
  void SetGame();
  void SetMm();
  void HideBanner();
  void OnClaimReward();

 private:
  void StartDailyReward();
};

}  // namespace game
