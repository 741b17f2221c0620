#pragma once
// The about-us panel: the studio's social pages, its privacy policy, and back to the menu.
#include "platform/core/Core.h"

namespace game {

class AboutUsHandler : public engine::Component {
 public:
  void Fb();
  void Yt();
  void Gplus();
  void Tw();
  void BackButtonClicked();
  void MoreAppsButton();
  void PrivacyPolicy();
};

}  // namespace game
