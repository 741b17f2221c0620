// Stored values no build of the game writes, read through the real menus: what the player sees
// is what the key's absence would show, each bad value is reported in one line however often it
// is read, and nothing wraps when the game adds to it.
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>

#include "audio/SoundManager.h"
#include "menus/CoinBalance.h"
#include "menus/DailyRewardForms.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/ui/Text.h"
#include "scenes/menus/MenuFixture.h"
#include "state/MyPlayerPrefs.h"

using engine::PlayerPrefs;
using engine::WallClock;
using game::MyPlayerPrefs;
namespace dr = game::dailyreward;

namespace {

// Moments and spans are counted in WallClock ticks. They need 64 bits, as a moment such as kStart
// is about 6.4e17.
constexpr std::int64_t kHour = 3600 * WallClock::kTicksPerSecond;
constexpr std::int64_t kStart = 638'400'000'000'000'000;  // early 2024
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One bad or extreme stored value and what the menus must show for it. The defaults describe an
// empty store, so a row spells out only what differs.
struct StoredRow {
  const char* what;
  // A plain function pointer, so the lambdas in the rows cannot capture anything.
  void (*seed)();
  const char* warned;         // the key named in the one warning line; nullptr: a valid value
  int openOrdinaryCards = 2;  // an empty store opens levels 0 and 1
  const char* coinsShown = "0";
  bool rateUsOffered = false;
  int rateItAfterTwoOpenings = 3;
  float musicVolume = MyPlayerPrefs::kDefaultMusicValue;
};
// GoogleTest finds this by argument type and prints the row's description instead of its raw
// bytes.
void PrintTo(const StoredRow& r, std::ostream* os) { *os << r.what; }

// Stores the moment and the span as a pair, in the game's own text forms, so the daily reward code
// can read them and only the size of the span is extreme.
void SavedClock(std::int64_t savedAt, std::int64_t span) {
  PlayerPrefs::SetString(MyPlayerPrefs::sysString, dr::WriteMoment(savedAt));
  PlayerPrefs::SetString(MyPlayerPrefs::differnce, dr::WriteSpan(span));
}

class StoredValuesTest : public testsupport::MenuTest,
                         public ::testing::WithParamInterface<StoredRow> {
 protected:
  // Freezes the clock at kStart. Elapsed days then depend only on the seeded strings, even while
  // the engine runs on.
  void SetUp() override {
    MenuTest::SetUp();
    WallClock::Set([] { return kStart; });
  }
  // Loads the scene anew on each call, which is what makes a second call read the stored keys
  // again.
  void OpenMainMenu() {
    engine::SceneManager::LoadImmediately("GamePlay");
    engine().RunFor(1.5f);  // past the daily reward's announcement
  }
  // Cards run from 0 up to and including TotalLevels. A card counts as open when its first child,
  // the cover of a locked card, is switched off.
  int OpenOrdinaryCards() {
    int open = 0;
    for (int i = 0; i <= game::GameConstants::TotalLevels; ++i)
      if (!Object("LevelCard" + std::to_string(i)).child(0)->activeSelf()) ++open;
    return open;
  }
};

// Seeds one value, opens the menus twice and compares them with the row. The capture starts before
// the first opening, so it sees every warning from both.
TEST_P(StoredValuesTest, MenusShowWhatTheAbsentKeyWouldAndSayItOnce) {
  const StoredRow& row = GetParam();
  row.seed();
  engine::LogCapture log;

  OpenMainMenu();
  EXPECT_EQ(Object("CoinBalance").Get<game::CoinBalance>()->text->text, row.coinsShown);
  EXPECT_EQ(Active("RateUsDialogue"), row.rateUsOffered);
  EXPECT_FALSE(Active("DailyAwardDialogue")) << "no day has been counted";
  // Adding an hour to the longest 64-bit span would wrap around. Staying under a day in either
  // direction shows that the bad span was dropped instead of added.
  EXPECT_LT(std::llabs(game::GameConstants::difference.count()), 24 * kHour);
  EXPECT_FLOAT_EQ(game::SoundManager::instance->musicValue, row.musicVolume);
  // Closes an offer, where a row expects one, before the play button is pressed.
  if (Active("RateUsDialogue")) Press("NeverButton");
  ASSERT_TRUE(Press("PlayButton"));
  EXPECT_EQ(OpenOrdinaryCards(), row.openOrdinaryCards);

  OpenMainMenu();  // every screen built again reads the keys again
  EXPECT_EQ(PlayerPrefs::GetInt(MyPlayerPrefs::RateIt), row.rateItAfterTwoOpenings);
  // Builds the start of the expected line, for example "coins" in quotes followed by holds. A row
  // without a warned key expects no warning at all.
  const std::string said = std::string("\"") + (row.warned ? row.warned : "") + "\" holds";
  EXPECT_EQ(log.Count(said), row.warned ? 1 : 0);
  // Together with the check above this means exactly one warning in total, and that one names the
  // seeded key, although the keys were read twice.
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Warning), row.warned ? 1 : 0);
}

// INT_MAX is a valid rate-us count, so that row expects no warning and the same number after two
// openings, since adding one would overflow. Its middle arguments only repeat the defaults to
// reach the last one given.
INSTANTIATE_TEST_SUITE_P(
    Rows, StoredValuesTest,
    ::testing::Values(
        StoredRow{"unlocked level negative",
                  [] { PlayerPrefs::SetInt(MyPlayerPrefs::LevelsUnlocked, -1); }, "LevelsUnlocked"},
        StoredRow{"unlocked level INT_MIN",
                  [] { PlayerPrefs::SetInt(MyPlayerPrefs::LevelsUnlocked, INT_MIN); },
                  "LevelsUnlocked"},
        StoredRow{"unlocked level INT_MAX",
                  [] { PlayerPrefs::SetInt(MyPlayerPrefs::LevelsUnlocked, INT_MAX); },
                  "LevelsUnlocked"},
        StoredRow{"coins negative", [] { PlayerPrefs::SetInt(MyPlayerPrefs::coins, -50); },
                  "coins"},
        StoredRow{"coins INT_MIN", [] { PlayerPrefs::SetInt(MyPlayerPrefs::coins, INT_MIN); },
                  "coins"},
        StoredRow{"rate-us count INT_MAX stays there",
                  [] { PlayerPrefs::SetInt(MyPlayerPrefs::RateIt, INT_MAX); }, nullptr, 2, "0",
                  false, INT_MAX},
        StoredRow{"rate-us count negative", [] { PlayerPrefs::SetInt(MyPlayerPrefs::RateIt, -3); },
                  "RateIt"},
        StoredRow{"rate-us count INT_MIN",
                  [] { PlayerPrefs::SetInt(MyPlayerPrefs::RateIt, INT_MIN); }, "RateIt"},
        StoredRow{"daily span at the longest, saved an hour ago",
                  [] { SavedClock(kStart - kHour, std::numeric_limits<std::int64_t>::max()); },
                  "differnce"},
        StoredRow{"daily span at the most negative, saved an hour ahead",
                  [] { SavedClock(kStart + kHour, std::numeric_limits<std::int64_t>::min()); },
                  "differnce"},
        StoredRow{"music volume not a number",
                  [] { PlayerPrefs::SetFloat(MyPlayerPrefs::musicValue, kNaN); }, "musicValue"},
        StoredRow{"music volume above full",
                  [] { PlayerPrefs::SetFloat(MyPlayerPrefs::musicValue, 5.f); }, "musicValue"},
        StoredRow{"interface size not a number", [] { PlayerPrefs::SetFloat("uiScale", kNaN); },
                  "uiScale"}),
    [](const ::testing::TestParamInfo<StoredRow>& info) {
      // GoogleTest accepts only letters, digits and underscores here, so "coins INT_MIN" becomes
      // "coins_INT_MIN". The results must stay unique among the rows.
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
