/*
 * Assembles the start-up, consent and loading scenes from root objects, their scripts and the
 * screens those scripts work with. Each builder adds the ad manager first. The loading scene also
 * asks CityAmbience whether a level comes next, and that answer decides both the city sound and
 * which cover is shown.
 */
#include "scenes/StartupScenes.h"

#include "ads/AdManager.h"
#include "audio/CityAmbience.h"
#include "audio/SoundManagerBuilder.h"
#include "menus/ConsentScreen.h"
#include "menus/LoadingHandler.h"
#include "menus/SplashScript.h"
#include "menus/dummyLoading.h"
#include "platform/core/Core.h"
#include "scenes/Content.h"
#include "scenes/LevelContent.h"
#include "scenes/LoadingTips.h"
#include "scenes/menus/StartupScreens.h"
#include "state/GameConstants.h"

namespace game {

using engine::Scene;
using engine::SceneObject;

void AddAdsManager() { Scene::Create("Ads_Manager").Add<AdManager>(); }

void BuildStartupScene() {
  AddAdsManager();
  Scene::Create("Splash").Add<SplashScript>();
  // The screen takes its length from the script's own constant, so changing that one value keeps
  // the two in step.
  menus::BuildSplashScreen(SplashScript::kSplashSeconds);
}

void BuildConsentScene() {
  AddAdsManager();
  // The buttons' clicks.
  SoundManagerBuilder::Build(Scene::Create("SoundManager"));
  SceneObject& screen = Scene::Create("ConsentScreen");
  menus::BuildConsentScreen(screen.Add<ConsentScreen>());
}

void BuildLoadingScene() {
  AddAdsManager();
  SceneObject& loading = Scene::Create("Loading");
  loading.Add<LoadingHandler>();
  loading.Add<dummyLoading>();
  if (CityAmbience::LevelAhead()) CityAmbience::Build(Scene::Create("CityAmbience"), false);
  if (CityAmbience::LevelAhead()) {
    // A new trip into a level: its title card and a fresh tip.
    const int level = GameConstants::currentLevel;
    // The title card's number and name both come from currentLevel, so it must be set before this
    // scene is built.
    menus::BuildLoadingCover(level, LevelName(Content::File("levels.json"), level),
                             LoadingTips::Pick());
  } else {
    menus::BuildLoadingCover();
  }
}

}  // namespace game
