#include "audio/settings.h"

#include "audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/net/WebPage.h"
#include "platform/prefs/PlayerPrefs.h"
#include "state/MyPlayerPrefs.h"

namespace game {

namespace {
// The click is feedback only; a scene without a sound manager still gets its button's action.
void Click() {
  if (auto* sm = SoundManager::instance.get()) sm->PlayButtonClickSound();
}
}  // namespace

settings::settings() {
  Expose("MusicSliderValueChanged", &settings::MusicSliderValueChanged);
  Expose("SoundSliderValueChanged", &settings::SoundSliderValueChanged);
  Expose("RateUsClicked", &settings::RateUsClicked);
  Expose("BackButtonClicked", &settings::BackButtonClicked);
  Expose("PrivacyPolicyClicked", &settings::PrivacyPolicyClicked);
}

void settings::Start() {
  // Filling the panel is not a change by the player, so nothing is stored again.
  musicSlider->SetValueWithoutNotify(SoundManager::instance->musicValue);
  soundSlider->SetValueWithoutNotify(SoundManager::instance->soundValue);
}

void settings::MusicSliderValueChanged() {
  SoundManager::instance->musicValueChanged(musicSlider->value());
}

void settings::SoundSliderValueChanged() {
  SoundManager::instance->soundValueChanged(soundSlider->value());
}

void settings::RateUsClicked() {
  Click();
  engine::PlayerPrefs::SetInt(MyPlayerPrefs::RateUs, 1);
}

void settings::PrivacyPolicyClicked() {
  Click();
  if (privacyPolicyUrl.empty()) {
    engine::Log::Warning("settings: no privacy-policy address is set");
    return;
  }
  if (openPage) {
    openPage(privacyPolicyUrl);
  } else {
    engine::WebPage::Open(privacyPolicyUrl);
  }
}

void settings::BackButtonClicked() {
  Click();
  if (!reloadsOnBack) {
    gameObject().SetActive(false);
    return;
  }
  // Clips are shared and made once per process, so there are no unused assets to release here.
  engine::SceneManager::Load(kLoadingScene);
}

}  // namespace game
