#include "state/Progress.h"

#include <limits>

#include "platform/prefs/PlayerPrefs.h"
#include "state/GameConstants.h"
#include "state/MyPlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;

namespace {

// A balance near the top of int stays at the top instead of wrapping to a negative one.
int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace

void Progress::CreditCoins(int amount) { CreditCoins(amount, {}); }

void Progress::CreditCoins(int amount, const engine::PreferenceWrites& with) {
  if (amount <= 0) return;
  // One commit, so a kill or a refused write never leaves the balance and the total apart.
  engine::PreferenceWrites writes = with;
  writes.push_back(
      {MyPlayerPrefs::coins, SaturatingAdd(PlayerPrefs::GetInt(MyPlayerPrefs::coins, 0), amount)});
  writes.push_back({MyPlayerPrefs::totalCoinsEarned,
                    SaturatingAdd(PlayerPrefs::GetInt(MyPlayerPrefs::totalCoinsEarned, 0), amount)});
  PlayerPrefs::Commit(writes);
}

bool Progress::SpendCoins(int price) { return Purchase(price, {}); }

bool Progress::Purchase(int price, const engine::PreferenceWrites& unlocks) {
  const int balance = PlayerPrefs::GetInt(MyPlayerPrefs::coins, 0);
  if (price < 0 || balance < price) return false;
  engine::PreferenceWrites writes = unlocks;
  writes.push_back({MyPlayerPrefs::coins, balance - price});
  PlayerPrefs::Commit(writes);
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
