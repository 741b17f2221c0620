// The daily reward through the game scene: the clock runs when the menus open, the dialog
// comes from GameManager one second later, the claim pays once. The wall clock is the test's.
#include "menus/DailyRewardForms.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "scenes/menus/MenuFixture.h"
#include "state/MyPlayerPrefs.h"

using engine::PlayerPrefs;
using engine::WallClock;
using game::GameConstants;
using game::MyPlayerPrefs;
namespace dr = game::dailyreward;

namespace {

// Spans are whole wall-clock ticks, so sums such as 23 * kHour + 59 * kMinute compare exactly.
constexpr std::int64_t kMinute = 60 * WallClock::kTicksPerSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
constexpr std::int64_t kStart = 638'400'000'000'000'000;  // early 2024

// Two clocks run apart here: Frames moves the engine's time, which the dialog's delay uses, while
// the date moves only when a test changes `now`.
class DailyRewardTest : public testsupport::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The lambda reads the member at each call, so adding to `now` takes effect without setting
    // the clock again.
    WallClock::Set([this] { return now; });
  }
  // The clock saved `ago` before now with `span` counted up to then.
  void Saved(std::int64_t ago, const std::string& span) {
    // A negative `ago` puts the saved moment in the future, which is how a clock set back is
    // staged.
    PlayerPrefs::SetString(MyPlayerPrefs::sysString, dr::WriteMoment(now - ago));
    PlayerPrefs::SetString(MyPlayerPrefs::differnce, span);
  }
  void OpenMainMenu() {
    engine::SceneManager::LoadImmediately("GamePlay");
    Frames(1);
  }
  bool DialogOpen() { return Active("DailyAwardDialogue"); }
  std::string StoredSpan() { return PlayerPrefs::GetString(MyPlayerPrefs::differnce); }
  // This is the live count in memory; StoredSpan is what was last written. The two differ until
  // something saves.
  std::int64_t Counted() const { return GameConstants::difference.count(); }

  std::int64_t now = kStart;
};

TEST_F(DailyRewardTest, FirstStartOffersTheRewardAfterOneSecondAndStartsTheClockAtOnce) {
  PlayerPrefs::SetInt(MyPlayerPrefs::playingForTheFirstTime, 0);
  OpenMainMenu();
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::playingForTheFirstTime), 1);
  // OpenMainMenu has already run one frame, so the dialog must be shut after 51 frames and open by
  // 71, which brackets the one-second delay.
  Frames(50);
  EXPECT_FALSE(DialogOpen());
  Frames(20);
  EXPECT_TRUE(DialogOpen());
  // Saved now, not on quit: the first start may well end inside a level.
  EXPECT_EQ(PlayerPrefs::GetString(MyPlayerPrefs::sysString), dr::WriteMoment(now));
  EXPECT_EQ(StoredSpan(), "00:00:00");
}

// A new run of the game on the same store: the shared state starts afresh.
void NewRun() {
  // Shutdown writes the count to the store, so it has to come before the reset; the other way
  // round it would save the state already wiped.
  engine::Engine::Get().Shutdown();
  GameConstants::ResetToInitial();
}

struct UnclaimedCase {
  const char* name;
  bool firstStart;
};

void PrintTo(const UnclaimedCase& c, std::ostream* os) { *os << c.name; }

class UnclaimedRewardTest : public DailyRewardTest,
                            public ::testing::WithParamInterface<UnclaimedCase> {};

TEST_P(UnclaimedRewardTest, QuittingWithTheDialogOpenKeepsTheRewardForTheNextStart) {
  // Two ways to be owed a reward: the very first start, or a count that passes a day on opening
  // (23:59 plus 2 minutes is 24:01).
  if (GetParam().firstStart)
    PlayerPrefs::SetInt(MyPlayerPrefs::playingForTheFirstTime, 0);
  else
    Saved(2 * kMinute, "23:59:00");
  OpenMainMenu();
  Frames(70);
  ASSERT_TRUE(DialogOpen());
  NewRun();  // the player quits (or the phone ends the game) without claiming

  // Only ten minutes pass, so the second offer cannot come from a new day; it must be the first
  // one, remembered.
  now += 10 * kMinute;
  OpenMainMenu();
  Frames(70);
  ASSERT_TRUE(DialogOpen()) << "offered again";
  ASSERT_TRUE(Press("ClaimRewardButton"));
  // Offered in two runs but paid for one claim: 50, not 100.
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::coins), 50);
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::totalCoinsEarned), 50);
  // Counting began at the first offer, so about ten minutes stand here. A count restarted by the
  // claim would also pass, but one still holding the old day would not.
  EXPECT_LT(Counted(), kHour) << "the day's count started with the first offer";

  NewRun();  // claimed: offered once, paid once
  // Ten more minutes are far from a day, so a dialog now could only be the claimed reward coming
  // back.
  now += 10 * kMinute;
  OpenMainMenu();
  Frames(120);
  EXPECT_FALSE(DialogOpen());
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::coins), 50);
}

INSTANTIATE_TEST_SUITE_P(Starts, UnclaimedRewardTest,
                         ::testing::Values(UnclaimedCase{"FirstStart", true},
                                           UnclaimedCase{"DayReached", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardTest, AFirstStartThatEndsInALevelStillCountsItsTime) {
  PlayerPrefs::SetInt(MyPlayerPrefs::playingForTheFirstTime, 0);
  OpenMainMenu();
  Frames(70);
  ASSERT_TRUE(Press("ClaimRewardButton"));
  GameConstants::currentLevel = 0;
  GameConstants::PlayLevel = true;
  engine::SceneManager::LoadImmediately("GamePlay");  // into a level, and the game ends there
  // The five hours pass inside a level, where the daily clock does not run. They can count only
  // through the moment saved at the first start.
  now += 5 * kHour;
  Frames(10);
  NewRun();

  // 5 + 20 hours make 25, over a day. Without the hours in the level the total would be 20 and no
  // dialog would open.
  now += 20 * kHour;
  OpenMainMenu();
  Frames(70);
  EXPECT_TRUE(DialogOpen()) << "a day has gone by since the first start";
  EXPECT_EQ(StoredSpan(), "00:00:00") << "and the next day's count starts";
}

TEST_F(DailyRewardTest, TwentyThreeHoursFiftyNineIsNotADay) {
  // 23:49 plus ten minutes is 23:59, one minute short of the limit.
  Saved(10 * kMinute, "23:49:00");
  OpenMainMenu();
  Frames(120);
  EXPECT_FALSE(DialogOpen());
  EXPECT_EQ(Counted(), 23 * kHour + 59 * kMinute);
  EXPECT_EQ(StoredSpan(), "23:49:00") << "nothing is saved on the way in";
}

TEST_F(DailyRewardTest, OneDayAndAMinutePaysOnceAndStartsAgainFromZero) {
  Saved(2 * kMinute, "23:59:00");
  OpenMainMenu();
  // The stored span is back at zero after the first frame, well before the dialog opens. The
  // minute beyond 24 hours is dropped, not carried over.
  EXPECT_EQ(StoredSpan(), "00:00:00");
  EXPECT_EQ(PlayerPrefs::GetString(MyPlayerPrefs::sysString), dr::WriteMoment(now));
  Frames(70);
  ASSERT_TRUE(DialogOpen());
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::coins), 0) << "paid on the claim, not before";
}

TEST_F(DailyRewardTest, ThreeDaysAwayPaysOneRewardNotThree) {
  PlayerPrefs::SetInt(MyPlayerPrefs::coins, 20);
  PlayerPrefs::SetInt(MyPlayerPrefs::totalCoinsEarned, 400);
  // One hour counted plus three days is 73 hours; still one reward, and the 49 hours left over are
  // not kept for later.
  Saved(3 * kDay, "01:00:00");
  OpenMainMenu();
  Frames(70);
  ASSERT_TRUE(DialogOpen());
  // Forgets the sounds heard so far, so the count below covers the claim alone.
  ClearHeard();
  ASSERT_TRUE(Press("ClaimRewardButton"));
  EXPECT_FALSE(DialogOpen());
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::coins), 70);
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::totalCoinsEarned), 450);
  EXPECT_EQ(Count(sounds, "claimReward"), 1);
  EXPECT_EQ(StoredSpan(), "00:00:00");

  // No NewRun here: the shared state carries on and `now` has not moved, so reopening the menu
  // must not offer again.
  OpenMainMenu();  // back to the menu the same day
  Frames(120);
  EXPECT_FALSE(DialogOpen());
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::coins), 70);
}

TEST_F(DailyRewardTest, ClockSetBackPaysNothingAndTheTimeComesBackWhenItIsRight) {
  Saved(-2 * kHour, "05:00:00");  // saved "two hours from now"
  OpenMainMenu();
  Frames(120);
  EXPECT_FALSE(DialogOpen());
  // The time since the save is signed: 5 hours plus -2 gives 3. Holding it at zero would leave 5
  // here.
  EXPECT_EQ(Counted(), 3 * kHour);
  engine::Engine::Get().Shutdown();  // quit: the count is saved
  EXPECT_EQ(StoredSpan(), "03:00:00");
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::coins), 0);

  // The clock put right again: the two hours are back, along with the real time since.
  GameConstants::ResetToInitial();
  // The shutdown saved 3 hours at the old `now`, so moving on 2:30 gives 5:30: the two hours taken
  // off before, and half an hour of real time.
  now += 2 * kHour + 30 * kMinute;
  OpenMainMenu();
  EXPECT_EQ(Counted(), 5 * kHour + 30 * kMinute);
}

TEST_F(DailyRewardTest, FocusLossAndQuitSaveEachMinuteOnce) {
  Saved(0, "02:00:00");
  OpenMainMenu();
  now += kHour;
  // Losing focus must save the span and the moment together. If the moment stayed behind, the quit
  // below would add the first hour again and store 05:00:00 instead of 04:00:00.
  engine::Engine::Get().ApplicationPaused(true);
  EXPECT_EQ(StoredSpan(), "03:00:00");
  EXPECT_EQ(PlayerPrefs::GetString(MyPlayerPrefs::sysString), dr::WriteMoment(now));
  now += kHour;
  engine::Engine::Get().ApplicationPaused(false);
  engine::Engine::Get().Shutdown();
  EXPECT_EQ(StoredSpan(), "04:00:00");
}

struct Garbage {
  const char* key;
  const char* text;
};

class DailyRewardGarbageTest : public DailyRewardTest,
                               public ::testing::WithParamInterface<Garbage> {};

TEST_P(DailyRewardGarbageTest, ReadsAsAbsentWithOneLogLineAndIsWrittenOverOnQuit) {
  // With both values good the count would be 7 hours, and with either one missing it is less, so
  // no case can reach a day and open the dialog.
  Saved(3 * kHour, "04:00:00");
  PlayerPrefs::SetString(GetParam().key, GetParam().text);
  engine::LogCapture log;
  OpenMainMenu();
  Frames(120);
  // Exactly one warning: the bad value must not be reported again on each of the 120 frames.
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(GetParam().key));
  EXPECT_FALSE(DialogOpen());
  engine::Engine::Get().Shutdown();
  EXPECT_TRUE(dr::ReadSpan(StoredSpan()));
  EXPECT_TRUE(dr::ReadMoment(PlayerPrefs::GetString(MyPlayerPrefs::sysString), 0));
}

// Each bad text goes under one key while the other stays good. They cover a plain word, a number
// too large for 64 bits, a wrong shape and an hour beyond 23.
INSTANTIATE_TEST_SUITE_P(Keys, DailyRewardGarbageTest,
                         ::testing::Values(Garbage{"sysString", "yesterday"},
                                           Garbage{"sysString", "99999999999999999999999"},
                                           Garbage{"differnce", "1.2.3"},
                                           Garbage{"differnce", "25:00:00"}));

TEST_F(DailyRewardTest, LevelRunsLeaveTheClockAlone) {
  // Three days are due, so the menus would offer a reward at once; the level must neither show it
  // nor use it up.
  Saved(3 * kDay, "00:00:00");
  GameConstants::currentLevel = 0;
  GameConstants::PlayLevel = true;
  OpenMainMenu();
  Frames(120);
  EXPECT_FALSE(DialogOpen());
  EXPECT_FALSE(Active("DailyRewardManager"));
  EXPECT_EQ(StoredSpan(), "00:00:00") << "the day waits for the menus";
}

}  // namespace
