/*
 * Handles a text page's two buttons, each playing the click sound first when a sound manager
 * exists.
 */
#include "menus/TextPageHandler.h"

#include "audio/SoundManager.h"
#include "menus/MenuLinks.h"

namespace game {

namespace {
void Click() {
  if (SoundManager* sm = SoundManager::instance.get()) sm->PlayButtonClickSound();
}
}  // namespace

void TextPageHandler::BackClicked() {
  Click();
  gameObject().SetActive(false);
}

void TextPageHandler::OpenAddressClicked() {
  Click();
  // With no address set the button still clicks but opens nothing.
  if (!addressSetting.empty()) MenuLinks::Open(addressSetting.c_str());
}

}  // namespace game
