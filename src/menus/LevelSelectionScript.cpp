#include "menus/LevelSelectionScript.h"

#include "menus/MenuSounds.h"
#include "platform/prefs/PlayerPrefs.h"
#include "state/GameConstants.h"
#include "state/MyPlayerPrefs.h"

namespace game {

void LevelSelectionScript::Awake() { unlockLevels(); }

void LevelSelectionScript::OnEnable() { Hidemrec(); }

bool LevelSelectionScript::IsLocked(int n) {
  return engine::PlayerPrefs::GetInt(MyPlayerPrefs::LevelsUnlocked, 0) < n &&
         n <= GameConstants::TotalLevels;
}

void LevelSelectionScript::unlockLevels() {
  engine::SceneObject& cards = *levelCards;
  for (std::size_t i = 0; i < cards.childCount(); ++i) {
    engine::SceneObject* overlay = cards.child(i)->child(0);
    if (!overlay) {
      engine::Log::Error("LevelSelectionScript: card " + std::to_string(i) +
                         " has no lock overlay");
      continue;
    }
    // Battle levels always start, so their cards never show a lock.
    overlay->SetActive(IsLocked(static_cast<int>(i)));
  }
}

void LevelSelectionScript::Hidemrec() {
  menu::WithAds([](AdManager& ads) { ads.HideMrecView(); });
}

void LevelSelectionScript::LevelCardClicked(int n) {
  levelNo = n;
  menu::Click();
  if (IsLocked(n)) return;
  GameConstants::isWatchVideoLevel = false;
  GameConstants::currentLevel = n;
  robotSelection->SetActive(true);
  gameObject().SetActive(false);
}

void LevelSelectionScript::backButtonPressed() {
  menu::Click();
  menu::WithAds([](AdManager& ads) { ads.ShowInterstitial(); });
  engine::SceneManager::Load("Loading");
}

}  // namespace game
