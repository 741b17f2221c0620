#include "menus/DailyAwardHandler.h"

#include "audio/SoundManager.h"
#include "state/Progress.h"

namespace game {

void DailyAwardHandler::OnEnable() {
  playScrollSound();
  CancelInvoke();
  Invoke([this] { playStampSound(); }, kStampSeconds);
}

void DailyAwardHandler::ClaimAwardClicked() {
  if (SoundManager* sm = SoundManager::instance.get()) sm->PlayClaimRewardSound();
  // The balance and the lifetime total move together, in one store change.
  Progress::CreditCoins(kReward);
  gameObject().SetActive(false);
}

void DailyAwardHandler::playStampSound() {
  if (SoundManager* sm = SoundManager::instance.get()) sm->PlayStampSound();
}

void DailyAwardHandler::playScrollSound() {
  if (SoundManager* sm = SoundManager::instance.get()) sm->PlayScrollSound();
}

}  // namespace game
