/*
 * Both answers load the same scene; they differ only in the stored flag, which is set before the
 * load is requested.
 */
#include "menus/ConsentScreen.h"

#include "platform/net/WebPage.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/Content.h"
#include "state/MyPlayerPrefs.h"

namespace game {

void ConsentScreen::ConsentAccept() {
  engine::PlayerPrefs::SetInt(MyPlayerPrefs::ConsentDialouge, 1);
  engine::SceneManager::Load("Loading");
}

void ConsentScreen::ConsentDecline() { engine::SceneManager::Load("Loading"); }

void ConsentScreen::pirvacypolicy() {
  engine::WebPage::Open(Content::SettingText("consentPrivacyPolicyUrl"));
}

}  // namespace game
