#pragma once
// The settings panel: music and effects volume sliders, and the rate-us, privacy-policy and back
// buttons. The sliders show the sound manager's volumes when the panel first opens and pass
// every move straight back to it.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

namespace game {

class settings : public engine::Component {
 public:
  using PageOpener = std::function<void(const std::string& url)>;

  engine::Ref<engine::Slider> musicSlider{"musicSlider"};
  engine::Ref<engine::Slider> soundSlider{"soundSlider"};
  // Scene data: the studio's privacy-policy page.
  std::string privacyPolicyUrl;

  // How the page is opened; empty means engine::WebPage::Open (which checks the address and
  // uses the installed browser opener). Tests put a recorder here.
  static inline PageOpener openPage;

  static constexpr const char* kLoadingScene = "Loading";
  // Over the main menu, back reloads the game scene (back to the menu). Over the pause dialog
  // a reload would throw the level away, so back only closes the panel there.
  bool reloadsOnBack = true;

  settings();

  void Start() override;

  void MusicSliderValueChanged();
  void SoundSliderValueChanged();
  void RateUsClicked();
  void BackButtonClicked();
  void PrivacyPolicyClicked();
};

}  // namespace game
