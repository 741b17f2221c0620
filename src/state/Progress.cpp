#include "state/Progress.h"

#include "platform/prefs/PlayerPrefs.h"
#include "state/GameConstants.h"
#include "state/MyPlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;

void Progress::CreditCoins(int amount) {
  PlayerPrefs::SetInt(MyPlayerPrefs::coins, PlayerPrefs::GetInt(MyPlayerPrefs::coins, 0) + amount);
  PlayerPrefs::SetInt(MyPlayerPrefs::totalCoinsEarned,
                      PlayerPrefs::GetInt(MyPlayerPrefs::totalCoinsEarned, 0) + amount);
}

bool Progress::SpendCoins(int price) {
  const int balance = PlayerPrefs::GetInt(MyPlayerPrefs::coins, 0);
  if (price < 0 || balance < price) return false;
  PlayerPrefs::SetInt(MyPlayerPrefs::coins, balance - price);
  return true;
}

int Progress::Coins() { return PlayerPrefs::GetInt(MyPlayerPrefs::coins, 0); }

int Progress::LevelsUnlocked() { return PlayerPrefs::GetInt(MyPlayerPrefs::LevelsUnlocked, 0); }

void Progress::EnsureFirstLevelUnlocked() {
  if (LevelsUnlocked() == 0) PlayerPrefs::SetInt(MyPlayerPrefs::LevelsUnlocked, 1);
}

void Progress::UnlockAfterLevelComplete(int level) {
  const int unlocked = LevelsUnlocked();
  if (unlocked == level && unlocked < GameConstants::TotalLevels)
    PlayerPrefs::SetInt(MyPlayerPrefs::LevelsUnlocked, level + 1);
}

void Progress::UnlockAfterTutorial(int level) {
  if (LevelsUnlocked() == level) PlayerPrefs::SetInt(MyPlayerPrefs::LevelsUnlocked, level + 1);
}

void Progress::UnlockByVideo(int currentLevel) {
  const int unlocked = LevelsUnlocked();
  if (unlocked == currentLevel && currentLevel < GameConstants::TotalLevels)
    PlayerPrefs::SetInt(MyPlayerPrefs::LevelsUnlocked, currentLevel + 1);
}

bool Progress::CanStartLevel(int level) {
  return level <= LevelsUnlocked() || level > GameConstants::TotalLevels;
}

bool Progress::OffersUnlockVideo(int currentLevel) {
  return GameConstants::levelFailCount % 2 == 0 && LevelsUnlocked() == currentLevel &&
         currentLevel < GameConstants::TotalLevels;
}

int Progress::NextLevel(int currentLevel) {
  return currentLevel == GameConstants::TotalLevels ? currentLevel : currentLevel + 1;
}

bool Progress::RequestLevelEnd(LevelEnd kind) {
  if (GameConstants::levelComplete || GameConstants::levelFailed) return false;
  if (kind == LevelEnd::Complete)
    GameConstants::levelComplete = true;
  else
    GameConstants::levelFailed = true;
  return true;
}

void Progress::ResetLevelEndLatch() {
  GameConstants::levelComplete = false;
  GameConstants::levelFailed = false;
}

}  // namespace game
