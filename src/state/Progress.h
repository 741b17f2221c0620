#pragma once
// The coin and unlock rules in one place. The level dialogs, the tutorial end, the daily reward,
// the robot purchase and the level selection all call these, so the rules cannot drift apart.
#include "platform/prefs/PreferenceStore.h"

namespace game {

class Progress {
 public:
  static constexpr int kLevelReward = 50;

  // Every credit moves the balance and the lifetime total together, in one commit; both stop at
  // the largest int instead of wrapping. A credit of zero or less does nothing.
  static void CreditCoins(int amount);
  // The same, saved in one change with other writes (a claimed reward's "no longer waiting").
  static void CreditCoins(int amount, const engine::PreferenceWrites& with);
  // Refused (false, nothing changes) when the price is negative or above the balance.
  static bool SpendCoins(int price);
  // A purchase: the debit and what it buys (e.g. {{"robot2", 1}}) saved as one change, so a
  // kill or a full disk never takes the coins without the robot. Refused as SpendCoins is.
  static bool Purchase(int price, const engine::PreferenceWrites& unlocks);
  static int Coins();

  static int LevelsUnlocked();
  // The main menu opens: an empty store unlocks level 1.
  static void EnsureFirstLevelUnlocked();
  // Level-complete dialog for level L: the next level opens only from the frontier and below
  // the last ordinary level.
  static void UnlockAfterLevelComplete(int level);
  // Tutorial end: no cap at the last ordinary level on this path.
  static void UnlockAfterTutorial(int level);
  // The failed dialog's unlock offer was taken.
  static void UnlockByVideo(int currentLevel);
  static bool CanStartLevel(int level);
  // Asked after levelFailCount has been incremented for the dialog being shown.
  static bool OffersUnlockVideo(int currentLevel);
  // The next button: +1 unless it is already the last ordinary level.
  static int NextLevel(int currentLevel);

  // The level-end latch: the first complete (or tutorial end) or fail request of a level wins.
  enum class LevelEnd { Complete, Failed };
  static bool RequestLevelEnd(LevelEnd kind);
  static void ResetLevelEndLatch();
};

}  // namespace game
