#pragma once
// A text page of the menus (privacy policy, about): BACK closes it, and its address button
// opens the same page in the system browser.
#include <string>

#include "platform/core/Core.h"

namespace game {

class TextPageHandler : public engine::Component {
 public:
  // The settings field holding the page's address (content/settings.json); empty for none.
  std::string addressSetting;

  void BackClicked();
  void OpenAddressClicked();
};

}  // namespace game
