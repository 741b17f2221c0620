#pragma once
// Builders of the start-up, consent and loading scenes, and the objects every scene carries.
namespace game {

void BuildStartupScene();
void BuildConsentScene();
void BuildLoadingScene();

// The ad manager rides along in every scene: the first one survives loads, later ones remove
// themselves.
void AddAdsManager();

}  // namespace game
