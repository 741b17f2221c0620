#pragma once
// The one interface component of a running level: on-screen controls, the health, timer,
// stamina and shield bars, the low-health glow, the enemy counters, pick-up mode and the level
// dialogs. Presses become static events for the gameplay hub; the hub calls back into the
// operations below. The HUD never moves the hero itself.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace engine {
class Animator;
class Button;
class Image;
class Joystick;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class GpUiManager : public engine::Component {
 public:
  using FlyPressed = void();
  using FirePressed = void(bool check);
  using EquipWeaponPressed = void();
  using RocketFirePressed = void();
  using PickUpPressed = void();
  using JoyStickManager = void();
  using StopFlying = void();
  using LowHealthWarning = void();
  using HealthMaintained = void();
  using RobotDied = void();
  static inline engine::Event<FlyPressed> OnFlyPressed{"GpUiManager", "OnFlyPressed"};
  static inline engine::Event<FirePressed> OnFirePressed{"GpUiManager", "OnFirePressed"};
  static inline engine::Event<EquipWeaponPressed> OnEquipWeaponPressed{"GpUiManager",
                                                                       "OnEquipWeaponPressed"};
  static inline engine::Event<RocketFirePressed> OnRocketFirePressed{"GpUiManager",
                                                                     "OnRocketFirePressed"};
  static inline engine::Event<PickUpPressed> OnPickUpPressed{"GpUiManager", "OnPickUpPressed"};
  static inline engine::Event<JoyStickManager> DisableJoyStick{"GpUiManager", "DisableJoyStick"};
  static inline engine::Event<StopFlying> StopRobotFlying{"GpUiManager", "StopRobotFlying"};
  static inline engine::Event<LowHealthWarning> ShowWarning{"GpUiManager", "ShowWarning"};
  static inline engine::Event<HealthMaintained> CancelWarning{"GpUiManager", "CancelWarning"};
  static inline engine::Event<RobotDied> OnRobotDied{"GpUiManager", "OnRobotDied"};

  // The first live HUD created (a destroyed one counts as none); read by fighting levels.
  static inline engine::Ref<GpUiManager> instance{"GpUiManager.instance"};
  // The HUD most recently enabled; read by the enemy shot handling for the shield.
  static inline engine::Ref<GpUiManager> gpui_instance{"GpUiManager.gpui_instance"};

  using ObjectList = std::vector<engine::Ref<engine::SceneObject>>;

  // --- Scene settings: control groups. The indices are what the code relies on:
  // commonControls [0] movement joystick, [0..2] hidden in pick-up mode, [4] hidden on battle
  // levels, [5] hidden on fighting levels; shootingControls [0], [1] hidden whenever the
  // controls are shown, [2] hidden on battle levels; rescueControls [0] the pick-up button.
  ObjectList commonControls;
  ObjectList shootingControls;
  ObjectList rescueControls;
  ObjectList thirdPersonControls;
  // Each carries an Image that is switched on when a fighting level's controls show.
  ObjectList images;
  engine::Ref<engine::SceneObject> map{"map"};
  engine::Ref<engine::RectTransform> joystickBase{"joystickBase"};
  engine::Ref<engine::RectTransform> joyStickPosition{"joyStickPosition"};
  // The movement stick released when pick-up mode starts. When unset it is looked up under
  // commonControls[0].
  engine::Ref<engine::Joystick> movementJoystick{"movementJoystick"};
  engine::Ref<engine::Button> rocketLauncherButton{"rocketLauncherButton"};

  // --- Bars (fill 0..1, clamped by the widget) and overlays.
  engine::Ref<engine::Image> healthBarFiller{"healthBarFiller"};
  engine::Ref<engine::Image> timerFiller{"timerFiller"};
  engine::Ref<engine::Image> staminaFiller{"staminaFiller"};
  engine::Ref<engine::Image> shield_bar_image{"shield_bar_image"};
  engine::Ref<engine::SceneObject> GlowImage{"GlowImage"};
  engine::Ref<engine::Text> criminalCount{"criminalCount"};
  engine::Ref<engine::Text> criminalCountPunch{"criminalCountPunch"};
  // Covers the screen for the first seconds of a level.
  engine::Ref<engine::SceneObject> realLoading{"realLoading"};

  // --- Hero objects, set by the gameplay scene after the HUD is built.
  engine::Ref<engine::SceneObject> player{"player"};
  engine::Ref<engine::SceneObject> shield{"shield"};
  engine::Ref<engine::Animator> anim{"anim"};  // cached from `shield`
  engine::Ref<engine::SceneObject> Shield_particals{"Shield_particals"};
  engine::Ref<engine::SceneObject> shield_button{"shield_button"};
  engine::Ref<engine::SceneObject> robot_shield{"robot_shield"};
  engine::Ref<engine::SceneObject> arm_shield{"arm_shield"};
  engine::Ref<engine::SceneObject> back_shield{"back_shield"};
  engine::Ref<engine::SceneObject> left_gun{"left_gun"};
  engine::Ref<engine::SceneObject> right_gun{"right_gun"};
  // Holds the fighter's on-screen joystick (the pause dialog freezes it).
  engine::Ref<engine::SceneObject> thirdPersonJoystick{"thirdPersonJoystick"};

  // --- Bar rates, fill units per second.
  float timeDecreaseAmount = 1.f / 300.f;
  float staminaIncreaseAmount = 0.1f;
  float staminaDecreaseAmount = 0.05f;

  // --- Dialogs.
  engine::Ref<engine::SceneObject> objectiveDialogue{"objectiveDialogue"};
  engine::Ref<engine::SceneObject> pauseDialogue{"pauseDialogue"};
  engine::Ref<engine::SceneObject> levelCompleteDialogue{"levelCompleteDialogue"};
  engine::Ref<engine::SceneObject> levelFailDialogue{"levelFailDialogue"};
  engine::Ref<engine::SceneObject> tutorialEndDialogue{"tutorialEndDialogue"};
  engine::Ref<engine::SceneObject> dummyLoading{"dummyLoading"};
  engine::Ref<engine::SceneObject> watchVideoToUnlock{"watchVideoToUnlock"};
  engine::Ref<engine::Text> coinText{"coinText"};
  // The failed dialog's line saying why the level was lost.
  engine::Ref<engine::Text> failReasonText{"failReasonText"};
  // Battle levels: the waves cleared and the best, on the pause and failed dialogs.
  engine::Ref<engine::Text> pauseWavesText{"pauseWavesText"};
  engine::Ref<engine::Text> failWavesText{"failWavesText"};
  engine::Ref<engine::Text> coinText2{"coinText2"};
  engine::Ref<engine::SceneObject> coinField{"coinField"};
  engine::Ref<engine::SceneObject> coinField2{"coinField2"};

  // --- State.
  bool inPickingPosition = false;
  int levelNumber = 0;

  bool isShootingLevel() const { return isShootingLevel_; }
  bool isRescueLevel() const { return isRescueLevel_; }
  bool isDualLevel() const { return isDualLevel_; }
  bool isFightingLevel() const { return isFightingLevel_; }
  bool isGamePaused() const { return isGamePaused_; }
  bool isFlying() const { return isFlying_; }

  // --- Lifecycle.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // --- Control handlers (bound to the buttons).
  void flyButtonPressed();
  void fireButtonPressed(bool check);
  void equipWeaponButtonPressed();
  void rocketFireButtonPressed();
  void pickUpButtonPressed();
  void shield_button_function();

  // --- Operations used by the hub, the enemy shots and the dialogs.
  void UpdateHealthBar(float healthLeft);
  void HealthLost();
  void setRocketLauncherButton(bool check);
  void ShowControls(engine::SceneObject* dialogueReference);
  void HideControls();
  void ManagePickUp();
  void HasPickedUp();
  void shield_health_function();
  // 1 shooting, 2 rescue, 3 dual, 4 fighting; anything else sets nothing.
  void SetLevelType(int type);
  void SetGamePaused(bool check);
  void SetFlying(bool check);
  void UpdateEnemyBar(const std::string& enemiesKilledSoFar);

  // --- Level dialogs.
  void ShowObjectiveDialogue(const std::string& objectiveText);
  void ShowPauseDialogue();
  void ShowLevelCompleteDialogue();
  void ShowLevelFailDialogue();
  // The same, saying why: the timer ran out, the robot was destroyed, the fighter went down.
  enum class FailReason { TimeUp, RobotDestroyed, FighterDown };
  void ShowLevelFailDialogue(FailReason reason);
  static const char* FailReasonText(FailReason reason);
  void TutuorialEnd();
  void ShowLoading();
  void ShowMrecBanner();
  void Hidemrec();
  // Coin reward object after 2 s, coin sound 0.3 s later (scaled time).
  engine::Routine ShowCoins(bool val);
  // Rewarded video 0.5 s after an end dialog opens (scaled time).
  engine::Routine CallAd();

  // Seconds the loading cover stays up after the HUD is enabled.
  static constexpr float kLoadingCoverSeconds = 6.f;
  static constexpr float kWarningThreshold = 0.4f;
  static constexpr float kShieldHitDrain = 0.1f;
  // Not 0: timed waits and animations still creep forward behind the pause dialog.
  static constexpr float kPausedTimeScale = 0.00001f;
  static constexpr float kCoinFieldDelay = 2.f;
  static constexpr float kCoinSoundDelay = 0.3f;
  static constexpr float kEndAdDelay = 0.5f;

 private:
  engine::Routine LoadingCover();
  void SetActiveAt(const ObjectList& list, std::size_t index, bool active);
  static void SetAllActive(const ObjectList& list, bool active);
  engine::Animator* ShieldAnimator();
  void TraceDialog(const char* name);
  void ShowWavesCleared(const engine::Ref<engine::Text>& text) const;

  bool isShootingLevel_ = false;
  bool isRescueLevel_ = false;
  bool isDualLevel_ = false;
  bool isFightingLevel_ = false;
  // Starts true so that nothing runs until the controls are first shown.
  bool isGamePaused_ = true;
  bool isFlying_ = false;
  bool objectiveShown_ = false;  // this level's objective dialog has opened
  bool boostersApplied_ = false;
};

}  // namespace game
