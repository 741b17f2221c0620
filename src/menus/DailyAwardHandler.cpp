#include "menus/DailyAwardHandler.h"

#include "audio/SoundManager.h"
#include "state/MyPlayerPrefs.h"
#include "state/Progress.h"

namespace game {

void DailyAwardHandler::OnEnable() {
  playScrollSound();
  CancelInvoke();
  Invoke([this] { playStampSound(); }, kStampSeconds);
}

void DailyAwardHandler::ClaimAwardClicked() {
  if (SoundManager* sm = SoundManager::instance.get()) sm->PlayClaimRewardSound();
  // The balance, the lifetime total and the end of the wait move together, in one store change:
  // a kill between them can neither pay twice nor lose the reward.
  Progress::CreditCoins(kReward, {{MyPlayerPrefs::dailyRewardPending, 0}});
  gameObject().SetActive(false);
}

void DailyAwardHandler::playStampSound() {
  if (SoundManager* sm = SoundManager::instance.get()) sm->PlayStampSound();
}

void DailyAwardHandler::playScrollSound() {
  if (SoundManager* sm = SoundManager::instance.get()) sm->PlayScrollSound();
}

}  // namespace game
