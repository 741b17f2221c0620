#pragma once
// The coin and unlock rules in one place. The level dialogs, the tutorial end, the daily reward,
// the robot purchase and the level selection all call these, so the rules cannot drift apart.
namespace game {

class Progress {
 public:
  static constexpr int kLevelReward = 50;

  // Every credit moves the balance and the lifetime total together.
  static void CreditCoins(int amount);
  // Refused (false, nothing changes) when the balance is below the price.
  static bool SpendCoins(int price);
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
