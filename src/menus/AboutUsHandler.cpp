#include "menus/AboutUsHandler.h"

#include "audio/SoundManager.h"
#include "menus/MenuLinks.h"

namespace game {

namespace {
void Click() {
  if (SoundManager* sm = SoundManager::instance.get()) sm->PlayButtonClickSound();
}
void ClickAndOpen(const char* setting) {
  Click();
  MenuLinks::Open(setting);
}
}  // namespace

void AboutUsHandler::Fb() { ClickAndOpen(MenuLinks::kFacebook); }
void AboutUsHandler::Yt() { ClickAndOpen(MenuLinks::kYouTube); }
void AboutUsHandler::Gplus() { ClickAndOpen(MenuLinks::kGooglePlus); }
void AboutUsHandler::Tw() { ClickAndOpen(MenuLinks::kTwitter); }
void AboutUsHandler::PrivacyPolicy() { ClickAndOpen(MenuLinks::kStudioPrivacyPolicy); }
void AboutUsHandler::MoreAppsButton() { Click(); }

void AboutUsHandler::BackButtonClicked() {
  Click();
  // Clips are shared and made once per process: nothing unused to release before the load.
  engine::SceneManager::Load("Loading");
}

}  // namespace game
