/*
 * Runs the interface of a level from opening to end dialog. Button handlers raise static events
 * for the gameplay side, which calls back to change bars, controls and dialogs. Two gates decide
 * whether time runs: isGamePaused_ stops Update altogether, and PlayGate keeps the level timer
 * still until ShowControls opens it. Endings go through Progress::RequestLevelEnd, so only the
 * first accepted one pays coins or opens its dialog. SetLevelType must come before ShowControls,
 * because the type flags choose which control groups appear.
 */
#include "hud/GpUiManager.h"

#include <cmath>
#include <string>

#include "ads/AdManager.h"
#include "audio/SoundManager.h"
#include "hud/ObjectiveDialogueHandler.h"
#include "missions/RobotBattleHandler.h"
#include "platform/anim/Animator.h"
#include "platform/joystick/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GameConstants.h"
#include "state/MyPlayerPrefs.h"
#include "state/Progress.h"
#include "state/SavedValues.h"

namespace game {

namespace {

// Sounds and ads decorate the level; a scene without them must still pay coins, unlock levels
// and let the player leave, so their absence only skips the call.
SoundManager* Sound() { return SoundManager::instance.get(); }
AdManager* Ads() { return AdManager::Find(); }

// A bar emptied by repeated float subtractions lands a hair above zero; below this it is empty.
constexpr float kEmptyFill = 1e-4f;

}  // namespace

void GpUiManager::Awake() {
  // The first live HUD keeps this reference, while gpui_instance below moves to whichever HUD was
  // enabled last.
  if (!instance.get()) instance = this;
}

void GpUiManager::OnEnable() {
  gpui_instance = this;
  levelNumber = GameConstants::currentLevel;
  // The saved boosters halve the scene's rate once; enabling the HUD again must not halve it
  // a second time.
  if (!boostersApplied_) {
    boostersApplied_ = true;
    // With the default rates, a full timer then lasts 600 seconds instead of 300, and a full
    // stamina bar 40 seconds of flight instead of 20.
    if (SavedValues::ReadFlag(MyPlayerPrefs::doubleTime)) timeDecreaseAmount /= 2.f;
    if (SavedValues::ReadFlag(MyPlayerPrefs::doubleStamina)) staminaDecreaseAmount /= 2.f;
  }
  // The end dialogs return early when the latch refuses them, so it is cleared before this level
  // can end.
  Progress::ResetLevelEndLatch();
  // The opening and the objective come first: play begins when the controls are shown.
  engine::PlayGate::Hold();
  objectiveShown_ = false;
  // The cover runs beside the opening and does not hold it up; the play gate, not this routine,
  // decides when the timer starts.
  StartRoutine(LoadingCover());
}

// A level left before its objective was read leaves nothing held behind it.
void GpUiManager::OnDisable() { engine::PlayGate::Open(); }

engine::Routine GpUiManager::LoadingCover() {
  realLoading->SetActive(true);
  co_await engine::Seconds(kLoadingCoverSeconds);
  realLoading->SetActive(false);
}

void GpUiManager::Update() {
  // Covers stamina as well as the timer, so neither bar moves before the first ShowControls or
  // behind a dialog that paused the game.
  if (isGamePaused_) return;
  const float dt = engine::Time::deltaTime();

  if (levelNumber <= GameConstants::TotalLevels && engine::PlayGate::begun()) {
    engine::Image& timer = *timerFiller;
    timer.AddFillAmount(-timeDecreaseAmount * dt);
    if (timer.fillAmount() <= 0.f) {
      timer.SetFillAmount(0.f);
      // Set here and not left to HideControls: the dialog call returns early if the level has
      // already ended, and this branch would then run again every frame.
      isGamePaused_ = true;
      ShowLevelFailDialogue(FailReason::TimeUp);
      return;
    }
  }

  engine::Image& stamina = *staminaFiller;
  if (!isFlying_) {
    // Snaps the last hundredth to full, so a resting bar settles at exactly 1 instead of being
    // added to each frame.
    if (stamina.fillAmount() >= 0.99f)
      stamina.SetFillAmount(1.f);
    else
      stamina.AddFillAmount(staminaIncreaseAmount * dt);
  } else {
    stamina.AddFillAmount(-staminaDecreaseAmount * dt);
    if (stamina.fillAmount() <= 0.f) {
      stamina.SetFillAmount(0.f);
      // Cleared before the event, so listeners already see the flight as over, and the next frame
      // starts refilling.
      isFlying_ = false;
      StopRobotFlying.Raise();
    }
  }
}

// --- Control handlers ---------------------------------------------------------------------

void GpUiManager::flyButtonPressed() {
  if (!OnFlyPressed.Empty()) OnFlyPressed.Raise();
}

void GpUiManager::fireButtonPressed(bool check) {
  if (!OnFirePressed.Empty()) OnFirePressed.Raise(check);
}

void GpUiManager::equipWeaponButtonPressed() {
  if (!OnEquipWeaponPressed.Empty()) OnEquipWeaponPressed.Raise();
}

void GpUiManager::rocketFireButtonPressed() {
  if (!OnRocketFirePressed.Empty()) OnRocketFirePressed.Raise();
}

void GpUiManager::pickUpButtonPressed() {
  // With nobody listening the press does nothing at all: the shield stays on the arm and the
  // button stays on screen.
  if (OnPickUpPressed.Empty()) return;
  engine::Animator* animator = ShieldAnimator();
  if (animator) {
    animator->SetBool("shield_bool", true);
    animator->Play("shield_animation");
  }
  arm_shield->SetActive(false);
  back_shield->SetActive(true);
  OnPickUpPressed.Raise();
  // Comes after the event, so the button ends hidden whatever a listener did to it.
  SetActiveAt(rescueControls, 0, false);
}

void GpUiManager::shield_button_function() {
  engine::Animator* animator = ShieldAnimator();
  // GameConstants::shield_check is the shared state of the block, and each press flips it. The
  // flag and the particles change even when no animator is found.
  if (!GameConstants::shield_check) {
    GameConstants::shield_check = true;
    Shield_particals->SetActive(true);
    if (animator) {
      animator->SetBool("block", true);
      animator->Play("Block_Animation");
    }
  } else {
    GameConstants::shield_check = false;
    Shield_particals->SetActive(false);
    if (animator) {
      animator->SetBool("block", false);
      animator->Play("MoveTree");
    }
  }
}

void GpUiManager::shield_health_function() {
  engine::Image& bar = *shield_bar_image;
  // A full bar takes ten hits at 0.1 each. Ten float subtractions may not land on exactly 0, which
  // is why the next test uses kEmptyFill.
  bar.AddFillAmount(-kShieldHitDrain);
  if (bar.fillAmount() > kEmptyFill) return;
  bar.SetFillAmount(0.f);
  robot_shield->SetActive(false);
  shield_button->SetActive(false);
  // Lowers the block along with the shield: the button that would toggle it off has just been
  // hidden.
  GameConstants::shield_check = false;
  // Uses the animator cached by ShieldAnimator and does not search for it again.
  if (engine::Animator* animator = anim.get()) animator->Play("MoveTree");
}

// --- Health -------------------------------------------------------------------------------

void GpUiManager::UpdateHealthBar(float healthLeft) {
  if (!player.get()) {
    player = engine::Scene::FindWithTag("Player");
    engine::Log::Debug("player deaath");
  }
  float fill = healthLeft;
  // HealthLost pauses the game through HideControls, so a second report of zero health does not
  // play the death again.
  if (healthLeft <= 0.f && !isGamePaused_) {
    if (SoundManager* s = Sound()) s->PlayRobotDeathSound();
    HealthLost();
    if (engine::SceneObject* p = player.get()) {
      if (auto* animator = p->GetInChildren<engine::Animator>(true)) animator->Play("pdeath");
    }
    fill = 0.f;
  } else if (healthLeft <= kWarningThreshold) {
    // A fill of exactly 0.4 still warns; 0.41 cancels. The events are raised on every report, not
    // just when the threshold is crossed, so listeners must accept repeats.
    GlowImage->SetActive(true);
    ShowWarning.Raise();
  } else {
    GlowImage->SetActive(false);
    CancelWarning.Raise();
  }
  healthBarFiller->SetFillAmount(fill);
}

void GpUiManager::HealthLost() {
  if (SoundManager* s = Sound()) {
    s->PlayWarningBeepSound(false);
    s->playerDied = true;
  }
  GameConstants::isShowingWarning = false;
  HideControls();
  ManagePickUp();
  // Must follow ManagePickUp, which switches the pick-up button on as part of its work. The end
  // dialogs repeat the same three steps in the same order.
  SetActiveAt(rescueControls, 0, false);
  OnRobotDied.Raise();
}

void GpUiManager::setRocketLauncherButton(bool check) {
  rocketLauncherButton->interactable = check;
  if (check) {
    // Enabling the launcher also rearms its sound, which is otherwise left alone here.
    if (SoundManager* s = Sound()) s->playRocketSoundOnce = false;
  }
}

// --- Control groups -----------------------------------------------------------------------

void GpUiManager::ShowControls(engine::SceneObject* dialogueReference) {
  if (SoundManager* s = Sound()) s->SetGp(true);
  if (dialogueReference) dialogueReference->SetActive(false);
  // Together with the gate below, this lets Update run the timer and stamina. Resuming from a
  // dialog takes the same path as the first start.
  isGamePaused_ = false;
  engine::PlayGate::Open();

  // Groups are switched on whole and the exceptions switched off afterwards, so the order matters:
  // a group enabled later would bring back a control hidden earlier.
  SetAllActive(commonControls, true);
  if (isShootingLevel_ || isDualLevel_) SetAllActive(shootingControls, true);
  if (isRescueLevel_) {
    SetAllActive(rescueControls, true);
    if (!inPickingPosition) SetActiveAt(rescueControls, 0, false);
  }
  if (levelNumber > GameConstants::TotalLevels) {
    SetActiveAt(shootingControls, 2, false);
    SetActiveAt(commonControls, 4, false);
  }
  map->SetActive(true);
  // Runs for every level type, so shootingControls needs at least two entries even on a rescue
  // level; above TotalLevels it needs three, and commonControls five.
  SetActiveAt(shootingControls, 0, false);
  SetActiveAt(shootingControls, 1, false);
  if (isShootingLevel_) {
    left_gun->SetActive(true);
    right_gun->SetActive(true);
  }
  // Comes last because a fighting level overrides what was shown above, replacing the robot's
  // controls with the third-person ones. commonControls needs six entries here.
  if (isFightingLevel_) {
    if (isShootingLevel_ || isDualLevel_) SetAllActive(shootingControls, false);
    if (isRescueLevel_) SetAllActive(rescueControls, false);
    SetAllActive(thirdPersonControls, true);
    for (const auto& ref : images) {
      if (engine::SceneObject* o = ref.get()) {
        if (auto* image = o->Get<engine::Image>()) image->SetEnabled(true);
      }
    }
    for (std::size_t i : {0u, 1u, 2u, 5u}) SetActiveAt(commonControls, i, false);
  }
}

void GpUiManager::HideControls() {
  // Hiding the controls is also what stops the bars; ShowControls undoes both.
  isGamePaused_ = true;
  if (SoundManager* s = Sound()) s->SetGp(false);
  SetAllActive(commonControls, false);
  if (isShootingLevel_ || isDualLevel_) SetAllActive(shootingControls, false);
  if (isRescueLevel_) SetAllActive(rescueControls, false);
  if (isFightingLevel_) SetAllActive(thirdPersonControls, false);
  map->SetActive(false);
}

void GpUiManager::ManagePickUp() {
  inPickingPosition = true;
  for (std::size_t i : {0u, 1u, 2u}) SetActiveAt(commonControls, i, false);
  engine::Joystick* stick = movementJoystick.get();
  // The fallback stick is not stored, so an unset movementJoystick is looked up again on each
  // call.
  if (!stick && !commonControls.empty()) {
    if (engine::SceneObject* holder = commonControls[0].get())
      stick = holder->GetInChildren<engine::Joystick>(true);
  }
  // Lets go of a stick that may still be held, since its control has just been hidden.
  if (stick) stick->Release();
  SetActiveAt(rescueControls, 0, true);
  joystickBase->anchoredPosition = joyStickPosition->anchoredPosition;
  DisableJoyStick.Raise();
  StopRobotFlying.Raise();
}

void GpUiManager::HasPickedUp() {
  // Brings back just the three controls that ManagePickUp hid. The pick-up button is not touched,
  // as pickUpButtonPressed has already hidden it.
  inPickingPosition = false;
  for (std::size_t i : {0u, 1u, 2u}) SetActiveAt(commonControls, i, true);
}

void GpUiManager::SetLevelType(int type) {
  // The flags add up and are not cleared here: calls with 1 and then 2 make a level both shooting
  // and rescue, and ShowControls then shows both groups.
  switch (type) {
    case 1:
      isShootingLevel_ = true;
      break;
    case 2:
      isRescueLevel_ = true;
      break;
    case 3:
      isDualLevel_ = true;
      break;
    case 4:
      isFightingLevel_ = true;
      break;
    default:
      break;
  }
}

// Changes the flag alone; the controls, the time scale and the play gate stay as they are.
void GpUiManager::SetGamePaused(bool check) { isGamePaused_ = check; }

void GpUiManager::SetFlying(bool check) { isFlying_ = check; }

void GpUiManager::UpdateEnemyBar(const std::string& enemiesKilledSoFar) {
  criminalCount->SetText(enemiesKilledSoFar);
}

// --- Dialogs ------------------------------------------------------------------------------

void GpUiManager::ShowObjectiveDialogue(const std::string& objectiveText) {
  // An opening that announces its objective again (a second blast, a path that ends early)
  // must not open a second dialog over the first, or over the level once it is under way.
  if (objectiveShown_) return;
  // Stays set until the HUD is enabled again.
  objectiveShown_ = true;
  objectiveDialogue->SetActive(true);
  TraceDialog("objective");
  ShowMrecBanner();
  if (auto* handler = objectiveDialogue->Get<ObjectiveDialogueHandler>())
    handler->SetObjectiveText(objectiveText);
  else
    engine::Log::Error("GpUiManager: the objective dialog has no ObjectiveDialogueHandler");
}

void GpUiManager::ShowWavesCleared(const engine::Ref<engine::Text>& text) const {
  engine::Text* t = text.get();
  if (!t) return;
  // Only the wave battles count waves; the heists and gang levels above 10 end like rescues.
  const bool waves = levelNumber > GameConstants::TotalLevels && !isDualLevel_;
  t->SetText(waves ? "WAVES CLEARED " + std::to_string(RobotBattleHandler::wavesCleared) +
                         "   BEST " + std::to_string(RobotBattleHandler::BestWaves())
                   : "");
}

void GpUiManager::ShowPauseDialogue() {
  // Once the level has ended the controls are gone; a pause then (say the window losing focus)
  // must not bring them back through the resume button.
  if (GameConstants::levelComplete || GameConstants::levelFailed) return;
  // One pause, one interstitial: a second request while the dialog is up (the window losing
  // focus while paused) changes nothing.
  if (engine::SceneObject* open = pauseDialogue.get(); open && open->activeSelf()) return;
  if (engine::SceneObject* holder = thirdPersonJoystick.get()) {
    if (auto* stick = holder->GetInChildren<engine::Joystick>(true)) stick->stopMovement = true;
  }
  if (SoundManager* s = Sound()) s->PlayWarningBeepSound(false);
  ShowMrecBanner();
  if (AdManager* ads = Ads()) ads->ShowInterstitial();
  GameConstants::isShowingWarning = false;
  // At this scale a one-second timed wait would take 100,000 real seconds. Whoever closes the
  // dialog has to restore the scale, since ShowControls does not.
  engine::Time::SetTimeScale(kPausedTimeScale);
  isGamePaused_ = true;
  ShowWavesCleared(pauseWavesText);
  pauseDialogue->SetActive(true);
  TraceDialog("pause");
}

void GpUiManager::ShowLevelCompleteDialogue() {
  // The latch comes before the unlock and the coins, so a repeated request cannot pay the reward
  // twice.
  if (!Progress::RequestLevelEnd(Progress::LevelEnd::Complete)) return;
  if (SoundManager* s = Sound()) s->PlayWarningBeepSound(false);
  GameConstants::isShowingWarning = false;

  Progress::UnlockAfterLevelComplete(levelNumber);
  Progress::CreditCoins(Progress::kLevelReward);
  // Read after the credit, so the total shown includes this level's reward.
  coinText->SetText(std::to_string(Progress::Coins()));

  if (SoundManager* s = Sound()) s->levelCompleted = true;
  HideControls();
  ManagePickUp();
  SetActiveAt(rescueControls, 0, false);

  if (SoundManager* s = Sound()) s->PlayLevelCompleteSound();
  levelCompleteDialogue->SetActive(true);
  TraceDialog("complete");
  // This routine and CallAd overlap: the ad is requested at 0.5 seconds, the coins appear at 2 and
  // their sound plays at 2.3.
  StartRoutine(ShowCoins(true));
  ShowMrecBanner();
  StartRoutine(CallAd());
}

const char* GpUiManager::FailReasonText(FailReason reason) {
  switch (reason) {
    case FailReason::TimeUp:
      return "Time is up!";
    case FailReason::RobotDestroyed:
      return "Your robot was destroyed.";
    case FailReason::FighterDown:
      return "Your fighter was knocked out.";
  }
  return "";
}

void GpUiManager::ShowLevelFailDialogue(FailReason reason) {
  // A late second request must not rewrite the reason of the dialog already shown.
  if (GameConstants::levelComplete || GameConstants::levelFailed) return;
  if (engine::Text* text = failReasonText.get()) text->SetText(FailReasonText(reason));
  // The reason is written first, so the dialog opens with its text in place. Calling the version
  // without a reason leaves that line unchanged.
  ShowLevelFailDialogue();
}

void GpUiManager::ShowLevelFailDialogue() {
  if (!Progress::RequestLevelEnd(Progress::LevelEnd::Failed)) return;
  if (SoundManager* s = Sound()) {
    s->PlayWarningBeepSound(false);
    s->playerDied = true;
    s->levelCompleted = true;
  }
  GameConstants::isShowingWarning = false;

  HideControls();
  ManagePickUp();
  SetActiveAt(rescueControls, 0, false);
  if (SoundManager* s = Sound()) s->PlayLevelFailSound();

  ++GameConstants::levelFailCount;
  // The offer is switched on here when it applies, but never switched off.
  if (Progress::OffersUnlockVideo(GameConstants::currentLevel)) watchVideoToUnlock->SetActive(true);

  ShowWavesCleared(failWavesText);
  levelFailDialogue->SetActive(true);
  TraceDialog("fail");
  ShowMrecBanner();
  StartRoutine(CallAd());
}

void GpUiManager::TutuorialEnd() {
  // Shares the latch with the other endings, but has its own unlock rule, coin text and dialog,
  // and requests no ad.
  if (!Progress::RequestLevelEnd(Progress::LevelEnd::Complete)) return;
  Progress::UnlockAfterTutorial(levelNumber);
  Progress::CreditCoins(Progress::kLevelReward);
  coinText2->SetText(std::to_string(Progress::Coins()));
  if (SoundManager* s = Sound()) {
    s->SetGp(false);
    s->levelCompleted = true;
    s->PlayLevelCompleteSound();
  }
  tutorialEndDialogue->SetActive(true);
  TraceDialog("tutorialEnd");
  StartRoutine(ShowCoins(false));
}

void GpUiManager::ShowLoading() {
  if (SoundManager* s = Sound()) s->SetGp(false);
  dummyLoading->SetActive(true);
  TraceDialog("loading");
  ShowMrecBanner();
}

void GpUiManager::ShowMrecBanner() {
  if (AdManager* ads = Ads()) {
    ads->ShowMrecView();
    ads->ShowBannerTop();
  }
}

void GpUiManager::Hidemrec() {
  if (AdManager* ads = Ads()) ads->HideMrecView();
}

engine::Routine GpUiManager::ShowCoins(bool val) {
  co_await engine::Seconds(kCoinFieldDelay);
  // True shows the coins of the level-complete dialog, false those of the tutorial's.
  if (val)
    coinField->SetActive(true);
  else
    coinField2->SetActive(true);
  co_await engine::Seconds(kCoinSoundDelay);
  if (SoundManager* s = Sound()) s->PlaycoinSound();
}

engine::Routine GpUiManager::CallAd() {
  co_await engine::Seconds(kEndAdDelay);
  if (AdManager* ads = Ads()) ads->ShowRewardedVideo();
}

// --- Helpers ------------------------------------------------------------------------------

void GpUiManager::SetActiveAt(const ObjectList& list, std::size_t index, bool active) {
  if (index >= list.size()) {
    // The indices are part of the scene contract; a short list is a missing reference.
    throw engine::MissingReference("control list entry " + std::to_string(index));
  }
  list[index]->SetActive(active);
}

void GpUiManager::SetAllActive(const ObjectList& list, bool active) {
  // Unset entries are skipped, so a group may have gaps here, whereas SetActiveAt throws on an
  // index past the end.
  for (const auto& ref : list) {
    if (engine::SceneObject* o = ref.get()) o->SetActive(active);
  }
}

engine::Animator* GpUiManager::ShieldAnimator() {
  // Searches again on each call, so a replaced shield is picked up; with no shield set, the last
  // cached animator is returned.
  if (engine::SceneObject* s = shield.get()) anim = s->GetInChildren<engine::Animator>(true);
  return anim.get();
}

void GpUiManager::TraceDialog(const char* name) {
  engine::Trace::Emit("dialog", {{"name", engine::JsonQuote(name)}});
}

}  // namespace game
