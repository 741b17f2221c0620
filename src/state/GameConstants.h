#pragma once
// The running game's state that outlives every scene load: which level and robot, the routing
// flags one screen leaves for the next, the level-end latch and the daily-reward clock.
#include <chrono>
#include <cstdint>

namespace game {

class GameConstants {
 public:
  static inline int currentLevel = 0;
  static constexpr int TotalLevels = 10;
  static inline bool PlayLevel = false;
  static inline bool TakeToSs = false;
  static inline bool takeToMm = false;
  static inline bool isWatchVideoLevel = false;
  static inline int currentRobot = 0;
  static inline bool levelComplete = false;
  static inline bool levelFailed = false;
  static inline bool isShowingWarning = false;
  static inline int levelFailCount = 0;
  static inline std::int64_t gameStartTime = 0;
  static inline std::chrono::duration<std::int64_t, std::ratio<1, 10000000>> difference{0};
  static inline bool adjustTimer = false;
  // The UTC moment (ticks) up to which `difference` has counted this run's time; 0 before the
  // first count. Each save adds only the time since, so saving on every focus loss and again on
  // quit never counts a minute twice.
  static inline std::int64_t differenceCountedTo = 0;
  static inline bool shield_check = false;

  // Back to the values of a fresh process (tests only; the game never resets it as a whole).
  static void ResetToInitial();
};

}  // namespace game
