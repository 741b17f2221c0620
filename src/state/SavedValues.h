#pragma once
// What each stored number may hold, and the one way the game reads one. A value outside its
// range (a store edited by hand, a damaged file, another build's idea of the key) reads as the
// value the key has when absent, with one warning per key and value however often it is read:
// the level selection reads the unlocked level once per card, the interface size is read at
// every scene build. The stored value itself is left as it is until the game next writes it.
#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "state/MyPlayerPrefs.h"

namespace game {

struct SavedInt {
  const std::string& key;
  int absent;
  int min;
  int max;
};

struct SavedFloat {
  const std::string& key;
  float absent;
  float min;
  float max;
};

class SavedValues {
 public:
  SavedValues() = delete;

  // outOfRange, when given, is read instead of `absent` for a value outside the range.
  static int Read(const SavedInt& v, std::optional<int> outOfRange = std::nullopt);
  static int ReadInt(std::string_view key, int absent, int min, int max,
                     std::optional<int> outOfRange = std::nullopt);
  static float Read(const SavedFloat& v);
  static float ReadFloat(std::string_view key, float absent, float min, float max);
  // A switch or a marker: 0 or 1, absent 0; anything else is off.
  static bool ReadFlag(std::string_view key);
  // One warning line for a stored value the game cannot use, the first time that key is found
  // holding it; `reading` says how the game reads it instead.
  static void Report(std::string_view key, std::string_view held, std::string_view reading);

  // Each test starts as a fresh process would, with nothing reported yet.
  static void ForgetReportsForTests();
};

// The ranges follow from the rules that write the keys.
namespace saved {
// Levels open one after another from 0 up to the last ordinary level; the tutorial's end has no
// such cap and opens one past its own number, at most one past the last level a card starts.
inline constexpr int kLastLevelNumber = 19;
inline constexpr SavedInt LevelsUnlocked{MyPlayerPrefs::LevelsUnlocked, 0, 0,
                                         kLastLevelNumber + 1};
// Credits stop at the largest int; a purchase never takes the balance below zero.
inline constexpr SavedInt coins{MyPlayerPrefs::coins, 0, 0, INT_MAX};
inline constexpr SavedInt totalCoinsEarned{MyPlayerPrefs::totalCoinsEarned, 0, 0, INT_MAX};
// Counts main-menu openings from 1; a stored 0 has always offered the rate-us dialog.
inline constexpr SavedInt RateIt{MyPlayerPrefs::RateIt, MyPlayerPrefs::kDefaultRateIt, 0, INT_MAX};
// The robot chosen last, one of the garage's five.
inline constexpr SavedInt prev_robot{MyPlayerPrefs::prev_robot, 0, 0, 4};
// 1 once the first start has been counted.
inline constexpr SavedInt playingForTheFirstTime{MyPlayerPrefs::playingForTheFirstTime, 0, 0, 1};
// Volumes are fractions of full.
inline constexpr SavedFloat musicValue{MyPlayerPrefs::musicValue, MyPlayerPrefs::kDefaultMusicValue,
                                       0.f, 1.f};
inline constexpr SavedFloat fxValue{MyPlayerPrefs::fxValue, MyPlayerPrefs::kDefaultFxValue, 0.f,
                                    1.f};
// Waves only ever add up; a battle has no last wave.
inline int BestWaves(int level) {
  return SavedValues::ReadInt(MyPlayerPrefs::BestWaves(level), 0, 0, INT_MAX);
}
}  // namespace saved

}  // namespace game
