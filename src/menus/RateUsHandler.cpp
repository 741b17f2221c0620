/*
 * Handles the answers to the rate-us prompt: rating asks for an interstitial and opens the store
 * page, while "not now" and "dislike" ask for a rewarded video instead.
 */
#include "menus/RateUsHandler.h"

#include "ads/AdManager.h"
#include "audio/SoundManager.h"
#include "menus/MenuLinks.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {
void Click() {
  if (SoundManager* sm = SoundManager::instance.get()) sm->PlayButtonClickSound();
}
void Rewarded() {
  if (AdManager* ads = AdManager::Find()) ads->ShowRewardedVideo();
}
}  // namespace

void RateUsHandler::RateUsClicked() {
  Click();
  if (AdManager* ads = AdManager::Find()) ads->ShowInterstitial();
  MenuLinks::Open(MenuLinks::kStorePage);
  gameObject().SetActive(false);
}

void RateUsHandler::NotNowClicked() {
  Click();
  Rewarded();
  gameObject().SetActive(false);
}

void RateUsHandler::DislikeClicked() {
  Click();
  Rewarded();
  gameObject().SetActive(false);
}

void RateUsHandler::NeverClicked() {
  // Only this answer stores anything; the others leave the RateUs preference as it was.
  engine::PlayerPrefs::SetInt("RateUs", 1);
  Click();
  gameObject().SetActive(false);
}

void RateUsHandler::CloseClicked() {
  Click();
  gameObject().SetActive(false);
}

}  // namespace game
