#pragma once
// The real game scene with its menus, and what a player would hear and the ad SDK would see:
// every sound started (by source name) and every ad request (by operation).
#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UiInteraction.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "support/GameFixture.h"

namespace testsupport {

class MenuTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game::AdManager::SetTraceObserver([this](const std::string& op) { ads.push_back(op); });
    engine::Audio::SetStartObserver(
        [this](const engine::AudioSource& s, bool) { sounds.push_back(s.gameObject().name()); });
    game::RegisterScenes();
    // Not the first start: the first-start daily reward would open over every screen.
    engine::PlayerPrefs::SetInt("playingForTheFirstTime", 1);
  }
  void TearDown() override {
    game::AdManager::SetTraceObserver({});
    engine::Audio::SetStartObserver({});
    GameTest::TearDown();
  }

  // "GamePlay" as a finished level's NEXT leaves it: the loading-ads cover, then the level
  // selection.
  void OpenLevelSelection() {
    game::GameConstants::TakeToSs = true;
    engine::SceneManager::LoadImmediately("GamePlay");
    Frames(2);
    engine().RunUntil(
        [] {
          engine::SceneObject* o = engine::Scene::Find("LevelSelection");
          return o && !engine::Scene::Find("LoadingAdsPanel");
        },
        7.f);
    Frames(1);
  }
  void OpenGarage(int level = 0) {
    OpenLevelSelection();
    Press("LevelCard" + std::to_string(level));
  }
  bool Press(const std::string& button) {
    const bool pressed = engine::UiInteraction::PressButton(button);
    Frames(1);
    return pressed;
  }
  void ClearHeard() {
    ads.clear();
    sounds.clear();
  }
  int Count(const std::vector<std::string>& list, const std::string& what) const {
    return static_cast<int>(std::count(list.begin(), list.end(), what));
  }
  int Clicks() const { return Count(sounds, "buttonClickSound"); }
  static engine::SceneObject& Object(const std::string& name) {
    engine::SceneObject* o = engine::Scene::FindIncludingInactive(name);
    if (!o) throw std::runtime_error("no scene object " + name);
    return *o;
  }
  static bool Active(const std::string& name) { return Object(name).activeInHierarchy(); }

  std::vector<std::string> ads;
  std::vector<std::string> sounds;
};

}  // namespace testsupport
