#pragma once
// Key names of the preference store. The field is how code names a key; the text is what is
// stored, kept exactly as saved games already hold it ("robot" for prev_robot, "differnce").
#include <string>

namespace game {

class MyPlayerPrefs {
 public:
  static inline const std::string musicValue = "musicValue";
  static inline const std::string fxValue = "fxValue";
  static inline const std::string LevelsUnlocked = "LevelsUnlocked";
  static inline const std::string coins = "coins";
  static inline const std::string totalCoinsEarned = "totalCoinsEarned";
  static inline const std::string doubleTime = "doubleTime";
  static inline const std::string doubleStamina = "doubleStamina";
  static inline const std::string doubleHealth = "doubleHealth";
  static inline const std::string RobotSelectionFirstTime = "RobotSelectionFirstTime";
  static inline const std::string playingForTheFirstTime = "playingForTheFirstTime";
  static inline const std::string robot1 = "robot1";
  static inline const std::string robot2 = "robot2";
  static inline const std::string robot3 = "robot3";
  static inline const std::string robot4 = "robot4";
  static inline const std::string prev_robot = "robot";

  // Keys the owning screens write as literals; gathered here so the whole store is in one place.
  static inline const std::string ConsentDialouge = "ConsentDialouge";
  static inline const std::string RateUs = "RateUs";
  static inline const std::string RateIt = "RateIt";
  static inline const std::string sysString = "sysString";
  static inline const std::string differnce = "differnce";
  static inline const std::string Tutorial_Done = "Tutorial_Done";
  // 1 while an announced daily reward waits for its claim, so quitting with the dialog open
  // loses nothing; absent (stores of earlier versions, which kept none) reads as 0.
  static inline const std::string dailyRewardPending = "dailyRewardPending";
  // Most waves a battle level has seen cleared, one key per battle level ("BestWaves17").
  static std::string BestWaves(int level) { return "BestWaves" + std::to_string(level); }

  static constexpr float kDefaultMusicValue = 0.4f;
  static constexpr float kDefaultFxValue = 0.8f;
  static constexpr int kDefaultRateIt = 1;
};

}  // namespace game
