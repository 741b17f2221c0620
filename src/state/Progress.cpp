/*
 * Each rule reads the current numbers through SavedValues, so it works on values already held to
 * their ranges, and writes through PlayerPrefs. A coin change gathers its writes into one commit,
 * while an unlock sets a single key. Unlocks move on only when the given level equals the stored
 * one, so replaying an earlier level changes nothing. The level-end latch is two flags in
 * GameConstants, which stay set until ResetLevelEndLatch clears them.
 */
#include "state/Progress.h"

#include "platform/core/Saturating.h"
#include "platform/prefs/PlayerPrefs.h"
#include "state/GameConstants.h"
#include "state/MyPlayerPrefs.h"
#include "state/SavedValues.h"

namespace game {

using engine::PlayerPrefs;
using engine::SaturatingAdd;

void Progress::CreditCoins(int amount) { CreditCoins(amount, {}); }

void Progress::CreditCoins(int amount, const engine::PreferenceWrites& with) {
  // The return comes before `with` is used, so its writes are not saved either.
  if (amount <= 0) return;
  // One commit, so a kill or a refused write never leaves the balance and the total apart.
  engine::PreferenceWrites writes = with;
  // A balance of 2147483640 credited with 50 becomes 2147483647.
  writes.push_back({MyPlayerPrefs::coins, SaturatingAdd(Coins(), amount)});
  writes.push_back({MyPlayerPrefs::totalCoinsEarned,
                    SaturatingAdd(SavedValues::Read(saved::totalCoinsEarned), amount)});
  PlayerPrefs::Commit(writes);
}

bool Progress::SpendCoins(int price) { return Purchase(price, {}); }

bool Progress::Purchase(int price, const engine::PreferenceWrites& unlocks) {
  const int balance = Coins();
  // A price of -10 would pass the balance test and add coins, hence the separate check. A price
  // equal to the balance is accepted and leaves 0.
  if (price < 0 || balance < price) return false;
  engine::PreferenceWrites writes = unlocks;
  writes.push_back({MyPlayerPrefs::coins, balance - price});
  PlayerPrefs::Commit(writes);
  return true;
}

int Progress::Coins() { return SavedValues::Read(saved::coins); }

int Progress::LevelsUnlocked() { return SavedValues::Read(saved::LevelsUnlocked); }

void Progress::EnsureFirstLevelUnlocked() {
  // A stored number outside its range also reads as 0, so it is replaced by 1 here.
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
  // Numbers past the last ordinary level can start whatever is unlocked.
  return level <= LevelsUnlocked() || level > GameConstants::TotalLevels;
}

bool Progress::OffersUnlockVideo(int currentLevel) {
  // A fail count of 1 makes no offer, 2 does, 3 does not.
  return GameConstants::levelFailCount % 2 == 0 && LevelsUnlocked() == currentLevel &&
         currentLevel < GameConstants::TotalLevels;
}

int Progress::NextLevel(int currentLevel) {
  return currentLevel == GameConstants::TotalLevels ? currentLevel : currentLevel + 1;
}

bool Progress::RequestLevelEnd(LevelEnd kind) {
  // A fail that arrives after a complete gets false and leaves both flags as they were.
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
