#include "menus/MainMenuStandIn.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "audio/SoundManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "state/GameConstants.h"
#include "state/MyPlayerPrefs.h"
#include "state/Progress.h"

namespace game {

void MainMenuStandIn::OnEnable() {
  Progress::EnsureFirstLevelUnlocked();
  if (SoundManager* sm = SoundManager::instance.get()) sm->SetMainMenuMusic(true);
  if (AdManager* ads = AdManager::Find()) ads->ShowBannerTop();
  if (auto* text = statusText.get())
    text->text = "Coins " + std::to_string(Progress::Coins()) + "   Level " +
                 std::to_string(LevelForThisScreen());
}

int MainMenuStandIn::LevelToPlay(int count) {
  const int highest = std::min(Progress::LevelsUnlocked(), GameConstants::TotalLevels);
  return std::clamp(highest, 0, std::max(0, count - 1));
}

int MainMenuStandIn::LevelForThisScreen() const {
  const int chosen = GameConstants::currentLevel;
  if (playsChosenLevel && chosen < levelCount && Progress::CanStartLevel(chosen)) return chosen;
  return LevelToPlay(levelCount);
}

void MainMenuStandIn::PlayClicked() {
  if (SoundManager* sm = SoundManager::instance.get()) sm->PlayButtonClickSound();
  GameConstants::currentLevel = LevelForThisScreen();
  GameConstants::currentRobot =
      std::clamp(engine::PlayerPrefs::GetInt(MyPlayerPrefs::prev_robot, 0), 0, 4);
  GameConstants::PlayLevel = true;
  engine::SceneManager::Load("Loading");
}

}  // namespace game
