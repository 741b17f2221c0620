#pragma once
// The web pages the menus open, all settings (content/settings.json), opened in the system
// browser (which accepts only http and https addresses).
#include <string>

namespace game {

class MenuLinks {
 public:
  MenuLinks() = delete;
  // The game's store page (rate and update), the maker's page in the store (more games), the
  // main menu's privacy policy, and the studio's social and privacy pages of the about-us panel.
  static constexpr const char* kStorePage = "storePageUrl";
  static constexpr const char* kDeveloperPage = "developerPageUrl";
  static constexpr const char* kPrivacyPolicy = "privacyPolicyUrl";
  static constexpr const char* kStudioPrivacyPolicy = "studioPrivacyPolicyUrl";
  static constexpr const char* kFacebook = "facebookUrl";
  static constexpr const char* kYouTube = "youtubeUrl";
  static constexpr const char* kGooglePlus = "googlePlusUrl";
  static constexpr const char* kTwitter = "twitterUrl";

  // Opens the page of that setting; a missing setting is one log line and nothing opens.
  static void Open(const char* setting);
  static std::string Url(const char* setting);
};

}  // namespace game
