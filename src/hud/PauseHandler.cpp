/*
 * Each of the three buttons sets the time scale back to 1, plays the click and takes down the MREC
 * ad. Resume then hides the dialog and raises ShowGameControls, while home and restart ask for an
 * ad and raise OnRestartPressed, on which GamePlayManager leaves the level.
 */
#include "hud/PauseHandler.h"

#include "ads/AdManager.h"
#include "audio/SoundManager.h"
#include "platform/joystick/Joystick.h"
#include "state/GameConstants.h"

namespace game {

namespace {

void ClickSound() {
  if (SoundManager* s = SoundManager::instance.get()) s->PlayButtonClickSound();
}

}  // namespace

void PauseHandler::ResumeClicked() {
  if (engine::SceneObject* holder = thirdPersonJoystick.get()) {
    if (auto* stick = holder->GetInChildren<engine::Joystick>(true)) stick->stopMovement = false;
  }
  engine::Time::SetTimeScale(1.f);
  ClickSound();
  Hidemrec();
  gameObject().SetActive(false);
  ShowGameControls.Raise(&gameObject());
}

void PauseHandler::HomeClicked() {
  // PlayLevel stays false: the reloaded scene opens the main menu.
  engine::Time::SetTimeScale(1.f);
  ClickSound();
  Hidemrec();
  if (AdManager* ads = AdManager::Find()) ads->ShowRewardedVideo();
  OnRestartPressed.Raise();
}

void PauseHandler::RestartClicked() {
  // Set before OnRestartPressed is raised, since the listener starts the scene load.
  GameConstants::PlayLevel = true;
  engine::Time::SetTimeScale(1.f);
  ClickSound();
  Hidemrec();
  if (AdManager* ads = AdManager::Find()) ads->ShowInterstitial();
  OnRestartPressed.Raise();
}

void PauseHandler::Hidemrec() {
  if (AdManager* ads = AdManager::Find()) ads->HideMrecView();
}

}  // namespace game
