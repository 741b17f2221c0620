#pragma once
// A text page of the menus (privacy policy, about): BACK closes it, its address button opens the
// same page in the system browser, and the page's panel is kept just below the banner ad the
// menus keep across the top of the screen, whatever the canvas scale, so the text gets all the
// rest of a small window.
#include <string>

#include "platform/core/Core.h"
#include "platform/ui/RectTransform.h"

namespace game {

class TextPageHandler : public engine::Component {
 public:
  // The settings field holding the page's address (content/settings.json); empty for none.
  std::string addressSetting;
  // The panel (stretched over what the ads leave of the dialog) and its margin from the edges.
  engine::Ref<engine::RectTransform> panel{"panel"};
  float margin = 16.f;

  void BackClicked();
  void OpenAddressClicked();

};

}  // namespace game
