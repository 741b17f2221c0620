/*
 * Looks up the address by setting name on each call; an empty result opens nothing.
 */
#include "menus/MenuLinks.h"

#include "platform/net/WebPage.h"
#include "scenes/Content.h"

namespace game {

std::string MenuLinks::Url(const char* setting) { return Content::SettingText(setting); }

void MenuLinks::Open(const char* setting) {
  const std::string url = Url(setting);
  if (!url.empty()) engine::WebPage::Open(url);
}

}  // namespace game
