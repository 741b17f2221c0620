#include "menus/MainMenuHandler.h"

#include "ads/AdManager.h"
#include "audio/SoundManager.h"
#include "menus/ApiHelper.h"
#include "menus/MenuLinks.h"
#include "platform/core/Saturating.h"
#include "platform/input/Input.h"
#include "platform/net/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/FocusNavigator.h"
#include "state/Progress.h"
#include "state/SavedValues.h"

namespace game {

namespace {
void Click() {
  if (SoundManager* sm = SoundManager::instance.get()) sm->PlayButtonClickSound();
}
}  // namespace

void MainMenuHandler::Awake() {
  if (AdManager* ads = AdManager::Find()) ads->ShowBannerTop();
  Progress::EnsureFirstLevelUnlocked();
}

void MainMenuHandler::Start() {
  if (SoundManager* sm = SoundManager::instance.get()) sm->SetMainMenuMusic(true);
  StartRoutine(GetAppData());
  if (hideMrecOnOpen) HideMrec();
  if (offerRateUsOnOpen) ShowRateUsDialogue();
}

bool MainMenuHandler::BackKeyForTheMenu() const {
  const engine::FocusNavigator& focus = engine::FocusNavigator::Get();
  return !focus.backKeyTaken() && focus.IsFrontmost(gameObject());
}

void MainMenuHandler::Update() {
  AdManager* ads = AdManager::Find();
  // The banner keeper: without a banner view of its own the menu asks for the banner again.
  if (ads && !ads->bannerView) ads->ShowBannerTop();
  // One press, one action: a key still held after it closed a dialog (or reloaded the menu)
  // must not go on to ask to leave.
  const bool back = engine::Input::GetKeyDown(engine::Key::Escape);
  if (back && !once && BackKeyForTheMenu()) {
    once = true;
    if (ads) ads->ShowInterstitial();
    StartRoutine(EnableExitAd());
    engine::Log::Debug(std::string("MainMenuHandler: once ") + (once ? "True" : "False"));
  }
}

// The flag is cleared after the dialog is up; from then on BackKeyForTheMenu decides whether the
// key counts.
engine::Routine MainMenuHandler::EnableExitAd() {
  co_await engine::Seconds(kExitDialogueDelay);
  ExitDialogue->SetActive(true);
  once = false;
}

void MainMenuHandler::PlayButtonClicked() {
  Click();
  if (SoundManager* sm = SoundManager::instance.get()) {
    // The source can be unset even when the manager exists, so it has its own test.
    if (engine::AudioSource* mm = sm->mm.get()) mm->Pause();
    sm->SetSelectionScreenMusic(true);
  }
  levelSelection->SetActive(true);
  gameObject().SetActive(false);
}

void MainMenuHandler::ShowRateUsDialogue() {
  const int rateIt = SavedValues::Read(saved::RateIt);
  if (!SavedValues::ReadFlag(MyPlayerPrefs::RateUs) && rateIt % 3 == 0)
    rateUsDialogue->SetActive(true);
  // The count stops at the largest int: from there the dialog is simply not offered again.
  engine::PlayerPrefs::SetInt(MyPlayerPrefs::RateIt, engine::SaturatingAdd(rateIt, 1));
}

void MainMenuHandler::MoreGames() {
  Click();
  if (AdManager* ads = AdManager::Find()) ads->ShowInterstitial();
  StartRoutine(MoreApps_Link());
}

engine::Routine MainMenuHandler::MoreApps_Link() {
  co_await engine::Seconds(kLinkDelay);
  MenuLinks::Open(MenuLinks::kDeveloperPage);
}

void MainMenuHandler::RateUs() {
  Click();
  if (AdManager* ads = AdManager::Find()) ads->ShowInterstitial();
  StartRoutine(RateUS_Link());
}

engine::Routine MainMenuHandler::RateUS_Link() {
  co_await engine::Seconds(kLinkDelay);
  MenuLinks::Open(MenuLinks::kStorePage);
}

void MainMenuHandler::ExitYesPress() { engine::Application::Quit(); }

void MainMenuHandler::ExitNoPress() { ExitDialogue->SetActive(false); }

void MainMenuHandler::HideMrec() {
  if (AdManager* ads = AdManager::Find()) ads->HideMrecView();
}

void MainMenuHandler::PrivacyPolicy() { privacyPolicyPage->SetActive(true); }

void MainMenuHandler::UpdateNow() { MenuLinks::Open(MenuLinks::kStorePage); }

engine::Routine MainMenuHandler::GetAppData() {
  co_await engine::Seconds(kVersionCheckDelay);
  // The request outlives this menu if the player leaves before the answer; see ApiHelper.
  auto request = ApiHelper::GetAppDetails();
  // The lambda holds a plain pointer, which stays valid because the routine's own `request` lives
  // across the wait. The details are read only once done() is true.
  co_await engine::WaitUntil([r = request.get()] { return r->done(); });
  if (ApiHelper::ShouldOfferUpdate(request->details())) UpdatePanel->SetActive(true);
}

}  // namespace game
