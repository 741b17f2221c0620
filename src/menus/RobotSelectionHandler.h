#pragma once
// The robot garage: one of five robots at a time with four stat bars and a price, arrows to step
// through them, buying with coins behind a confirmation and a result dialog, and selecting an
// owned robot, which starts the level chosen on the level selection. The first visit ever runs
// a demonstration of the buy dialogs that spends and buys nothing.
#include <vector>

#include "platform/core/Core.h"

namespace engine {
class Button;
class Image;
class Text;
class Animation;
}  // namespace engine

namespace game {

class RobotSelectionHandler : public engine::Component {
 public:
  static constexpr int kRobotCount = 5;

  int currentRobot = 0;
  int totalCoins = 0;
  engine::Ref<engine::Image> stamina{"stamina"};
  engine::Ref<engine::Image> health{"health"};
  engine::Ref<engine::Image> energy{"energy"};
  engine::Ref<engine::Image> power{"power"};
  engine::Ref<engine::Text> cost{"cost"};
  std::vector<float> staminaDetails;
  std::vector<float> healthDetails;
  std::vector<float> energyDetails;
  std::vector<float> powerDetails;
  std::vector<int> costDetails;
  engine::Ref<engine::Text> totalCoinsText{"totalCoinsText"};
  engine::Ref<engine::SceneObject> selectButton{"selectButton"};
  engine::Ref<engine::SceneObject> buyButton{"buyButton"};
  engine::Ref<engine::SceneObject> rightArrow{"rightArrow"};
  engine::Ref<engine::SceneObject> leftArrow{"leftArrow"};
  engine::Ref<engine::SceneObject> backButton{"backButton"};
  engine::Ref<engine::SceneObject> yesButton{"yesButton"};
  engine::Ref<engine::SceneObject> noButton{"noButton"};
  engine::Ref<engine::SceneObject> okButton{"okButton"};
  std::vector<engine::Ref<engine::SceneObject>> robotSprites;
  engine::Ref<engine::SceneObject> confirmationDialogue{"confirmationDialogue"};
  engine::Ref<engine::SceneObject> purchaseSuccessfulDialogue{"purchaseSuccessfulDialogue"};
  engine::Ref<engine::SceneObject> notEnoughCoinsDialogue{"notEnoughCoinsDialogue"};
  engine::Ref<engine::SceneObject> levelSelection{"levelSelection"};
  bool isShowingTutorial = false;
  engine::Ref<engine::SceneObject> selectedImage{"selectedImage"};
  // Shown over the picture of a robot not owned yet; optional (a scene without one shows none).
  engine::Ref<engine::SceneObject> lockedImage{"lockedImage"};
  // One line by the buttons: OWNED, or how many coins the displayed robot still needs;
  // optional.
  engine::Ref<engine::Text> statusText{"statusText"};

  static constexpr float kDemoButtonScale = 0.8f;

  void OnEnable() override;

  void ArrowClicked(bool isLeft);
  void BuyClicked();
  void YesClicked();
  void NoClicked();
  void OkButtonClicked(bool isNotEnoughCoinsDialogue);
  void SelectClicked();
  void BackClicked();
  void getcoins();

  void HideAllRobots();
  void SetTotalCoins();
  void ShowDetailsofGun(int index);
  void SwitchButtons(int index);
  void ManageArrowButtons();
  void SetButtonInteractAbles(bool value);
  void ShowMrec();

  // Robot 0 always; 1..4 when their key holds exactly 1.
  static bool IsOwned(int index);
  static const std::string* OwnershipKey(int index);
  // What the status line says for a robot of that price with that balance.
  static std::string StatusText(int coins, int price, bool owned);

 private:
  void RunDemonstration();
  void ShowStatus();
  void Refresh();
  static void SetInteractable(engine::Ref<engine::SceneObject>& object, bool value);
  static void StopAndShrink(engine::Ref<engine::SceneObject>& button);
  static void PlayAnimation(engine::Ref<engine::SceneObject>& button);
};

}  // namespace game
