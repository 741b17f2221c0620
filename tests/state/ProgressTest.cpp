/*
 * Checks the rules for coins, level unlocking and level endings that Progress applies on top of
 * the preference store. Most tests put a starting state into PlayerPrefs or GameConstants, call
 * Progress, and read the result from either side. Since that state is global, each test relies on
 * the fixture's reset and sets up only what differs from a fresh store. Within a test the calls
 * build on one another, so their order matters.
 */
#include <limits>
#include <string>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"
#include "state/GameConstants.h"
#include "state/MyPlayerPrefs.h"
#include "state/Progress.h"
#include "support/GameFixture.h"

using engine::PlayerPrefs;
using game::GameConstants;
using game::MyPlayerPrefs;
using game::Progress;

namespace {

using ProgressTest = testsupport::GameTest;

// Two credits of 50 give 100 coins and a lifetime total of 100. Spending 80 leaves 20 coins and
// the total untouched. The negative amount must be refused too, since subtracting -5 would add
// coins.
TEST_F(ProgressTest, CreditsMoveCoinsAndLifetimeTogetherAndSpendingOnlyCoins) {
  Progress::CreditCoins(50);
  Progress::CreditCoins(50);
  EXPECT_TRUE(Progress::SpendCoins(80));
  EXPECT_FALSE(Progress::SpendCoins(21));  // 20 left: refused, nothing changes
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::coins), 20);
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::totalCoinsEarned), 100);
  EXPECT_FALSE(Progress::SpendCoins(-5));
}

// Both keys arrive in one commit: the observer sees them from a single store write.
TEST_F(ProgressTest, ACreditAndAPurchaseAreEachOneCommit) {
  // One snapshot for each observed write of the lifetime total or robot2, holding coins, lifetime
  // total and robot2 in that order as text.
  std::vector<std::vector<std::string>> commits;
  std::string last;
  PlayerPrefs::SetWriteObserver(
      [&](const std::string& key, const std::string&, engine::WriteOutcome) {
        // Each commit reaches the observer only after the store holds all of its keys.
        if (key == MyPlayerPrefs::totalCoinsEarned || key == MyPlayerPrefs::robot2) {
          // The values are read from the store inside the callback, so a key written later than
          // the observed one would show its old value here.
          commits.push_back({std::to_string(PlayerPrefs::GetInt(MyPlayerPrefs::coins)),
                             std::to_string(PlayerPrefs::GetInt(MyPlayerPrefs::totalCoinsEarned)),
                             std::to_string(PlayerPrefs::GetInt(MyPlayerPrefs::robot2))});
        }
      });
  Progress::CreditCoins(500);
  // One coin short: the refusal must neither grant the item nor add a snapshot to the list
  // compared below.
  EXPECT_FALSE(Progress::Purchase(501, {{MyPlayerPrefs::robot2, 1}}));
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::robot2), 0);
  EXPECT_TRUE(Progress::Purchase(500, {{MyPlayerPrefs::robot2, 1}}));
  // The credit shows coins and total already both at 500. The purchase shows the coins gone and
  // robot2 granted together, with the lifetime total still 500.
  const std::vector<std::vector<std::string>> expected = {{"500", "500", "0"}, {"0", "500", "1"}};
  EXPECT_EQ(commits, expected);
}

TEST_F(ProgressTest, CreditsSaturateInsteadOfWrapping) {
  const int max = std::numeric_limits<int>::max();
  // The two counters start 10 and 30 below the limit, so a reward of at least 30 brings both to
  // the maximum. Each has to be capped on its own.
  PlayerPrefs::SetInt(MyPlayerPrefs::coins, max - 10);
  PlayerPrefs::SetInt(MyPlayerPrefs::totalCoinsEarned, max - 30);
  Progress::CreditCoins(Progress::kLevelReward);
  EXPECT_EQ(Progress::Coins(), max);
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::totalCoinsEarned), max);
  // Adding the maximum to a full counter would overflow a plain int addition, so the cap has to be
  // worked out before or without that sum.
  Progress::CreditCoins(max);
  EXPECT_EQ(Progress::Coins(), max);
  Progress::CreditCoins(-5);  // not a credit
  EXPECT_EQ(Progress::Coins(), max);
}

TEST_F(ProgressTest, FirstMenuOpeningUnlocksLevelOneOnlyOnAnEmptyStore) {
  Progress::EnsureFirstLevelUnlocked();
  EXPECT_EQ(Progress::LevelsUnlocked(), 1);
  // A player who already has six levels must not be set back to one when the menu opens again.
  PlayerPrefs::SetInt(MyPlayerPrefs::LevelsUnlocked, 6);
  Progress::EnsureFirstLevelUnlocked();
  EXPECT_EQ(Progress::LevelsUnlocked(), 6);
}

// A starting unlock count and the level just played, followed by the count expected after each of
// the three ways to unlock.
struct UnlockCase {
  int stored;
  int level;
  int afterComplete;
  int afterTutorial;
  int afterVideo;
};

TEST_F(ProgressTest, UnlockRulesTable) {
  const UnlockCase cases[] = {
      {5, 3, 5, 5, 5},       // replaying an old level unlocks nothing
      {5, 5, 6, 6, 6},       // the frontier moves on
      {10, 10, 10, 11, 10},  // the last ordinary level stays last, except on the tutorial path
      {12, 12, 12, 13, 12},  // battle levels unlock nothing
  };
  for (const auto& c : cases) {
    // The stored count is put back before each call, because the previous call may have raised it.
    // For stored 5 and level 5, completing leaves 6, and the tutorial check must start from 5
    // again.
    PlayerPrefs::SetInt(MyPlayerPrefs::LevelsUnlocked, c.stored);
    Progress::UnlockAfterLevelComplete(c.level);
    EXPECT_EQ(Progress::LevelsUnlocked(), c.afterComplete) << "complete " << c.level;
    PlayerPrefs::SetInt(MyPlayerPrefs::LevelsUnlocked, c.stored);
    Progress::UnlockAfterTutorial(c.level);
    EXPECT_EQ(Progress::LevelsUnlocked(), c.afterTutorial) << "tutorial " << c.level;
    PlayerPrefs::SetInt(MyPlayerPrefs::LevelsUnlocked, c.stored);
    Progress::UnlockByVideo(c.level);
    EXPECT_EQ(Progress::LevelsUnlocked(), c.afterVideo) << "video " << c.level;
  }
}

// Access does not simply follow the unlock count: with 3 unlocked, levels 4 and 10 stay shut while
// 11 is open.
TEST_F(ProgressTest, LevelSelectionOpensUnlockedAndBattleLevels) {
  PlayerPrefs::SetInt(MyPlayerPrefs::LevelsUnlocked, 3);
  EXPECT_TRUE(Progress::CanStartLevel(3));
  EXPECT_FALSE(Progress::CanStartLevel(4));
  EXPECT_FALSE(Progress::CanStartLevel(10));
  EXPECT_TRUE(Progress::CanStartLevel(11));
}

// With level 4 as the newest unlocked, one failure offers nothing and two offer the video. Level 3
// gets no offer at the same failure count, as it lies behind the frontier. Level 10 gets none even
// as the frontier, which matches the unlock table, where a video at 10 leaves the count at 10.
TEST_F(ProgressTest, UnlockVideoOnEverySecondFailureAtTheFrontierOnly) {
  PlayerPrefs::SetInt(MyPlayerPrefs::LevelsUnlocked, 4);
  GameConstants::levelFailCount = 1;
  EXPECT_FALSE(Progress::OffersUnlockVideo(4));
  GameConstants::levelFailCount = 2;
  EXPECT_TRUE(Progress::OffersUnlockVideo(4));
  EXPECT_FALSE(Progress::OffersUnlockVideo(3));
  PlayerPrefs::SetInt(MyPlayerPrefs::LevelsUnlocked, 10);
  EXPECT_FALSE(Progress::OffersUnlockVideo(10));
}

// Only 10 leads to itself; 12 still moves on to 13.
TEST_F(ProgressTest, NextLevelStopsAtTheLastOrdinaryLevel) {
  EXPECT_EQ(Progress::NextLevel(3), 4);
  EXPECT_EQ(Progress::NextLevel(10), 10);
  EXPECT_EQ(Progress::NextLevel(12), 13);
}

// The first request takes the latch and later ones return false without changing the flags, until
// ResetLevelEndLatch opens it again. Both orders are tried, so neither outcome has priority over
// the other.
TEST_F(ProgressTest, FirstLevelEndRequestWinsEitherWay) {
  EXPECT_TRUE(Progress::RequestLevelEnd(Progress::LevelEnd::Complete));
  EXPECT_FALSE(Progress::RequestLevelEnd(Progress::LevelEnd::Failed));
  EXPECT_TRUE(GameConstants::levelComplete);
  EXPECT_FALSE(GameConstants::levelFailed);
  Progress::ResetLevelEndLatch();
  EXPECT_TRUE(Progress::RequestLevelEnd(Progress::LevelEnd::Failed));
  EXPECT_FALSE(Progress::RequestLevelEnd(Progress::LevelEnd::Complete));
  // This flag was true in the first round, so false here shows that the earlier result is gone and
  // the refused request did not set it.
  EXPECT_FALSE(GameConstants::levelComplete);
}

// Values are looked up by these exact texts, so correcting a spelling would leave whatever is
// stored under the old key unread.
TEST_F(ProgressTest, KeyTextsAreTheSavedOnes) {
  EXPECT_EQ(MyPlayerPrefs::prev_robot, "robot");
  EXPECT_EQ(MyPlayerPrefs::differnce, "differnce");
  EXPECT_EQ(MyPlayerPrefs::ConsentDialouge, "ConsentDialouge");
}

}  // namespace
