/*
 * Accept stores the consent flag before loading the next scene; decline loads the same scene and
 * leaves the key as it was.
 */
#include "menus/ConsentScreen.h"

#include "platform/prefs/PlayerPrefs.h"
#include "state/MyPlayerPrefs.h"

namespace game {

void ConsentScreen::ConsentAccept() {
  engine::PlayerPrefs::SetInt(MyPlayerPrefs::ConsentDialouge, 1);
  engine::SceneManager::Load("Loading");
}

void ConsentScreen::ConsentDecline() { engine::SceneManager::Load("Loading"); }

void ConsentScreen::pirvacypolicy() { privacyPolicyPage->SetActive(true); }

}  // namespace game
