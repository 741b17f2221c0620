#include "scenes/StartupScenes.h"

#include "ads/AdManager.h"
#include "menus/ConsentScreen.h"
#include "menus/LoadingHandler.h"
#include "menus/SplashScript.h"
#include "menus/dummyLoading.h"
#include "platform/core/Core.h"
#include "platform/ui/Button.h"

namespace game {

using engine::Scene;
using engine::SceneObject;

void AddAdsManager() { Scene::Create("Ads_Manager").Add<AdManager>(); }

void BuildStartupScene() {
  AddAdsManager();
  Scene::Create("Splash").Add<SplashScript>();
}

void BuildConsentScene() {
  AddAdsManager();
  SceneObject& screen = Scene::Create("ConsentScreen");
  auto& consent = screen.Add<ConsentScreen>();
  engine::Ref<ConsentScreen> target(consent);
  auto button = [&](const char* name, void (ConsentScreen::*method)()) {
    auto& b = Scene::Create(name, &screen).Add<engine::Button>();
    b.onClick.Add([target, method] { (target.Require().*method)(); });
  };
  button("ConsentAcceptButton", &ConsentScreen::ConsentAccept);
  button("ConsentDeclineButton", &ConsentScreen::ConsentDecline);
  button("ConsentPrivacyButton", &ConsentScreen::pirvacypolicy);
}

void BuildLoadingScene() {
  AddAdsManager();
  SceneObject& loading = Scene::Create("Loading");
  loading.Add<LoadingHandler>();
  loading.Add<dummyLoading>();
}

}  // namespace game
