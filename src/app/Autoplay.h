#pragma once
// The headless run with no script plays itself: it answers each screen the way a player would
// (accepts the consent, ...) and prints what it does, so ./play.sh on a machine without a
// display still shows the game working.
#include <functional>
#include <string>

#include "platform/core/EngineSystem.h"

namespace app {

class Autoplay : public engine::EngineSystem {
 public:
  using Printer = std::function<void(const std::string&)>;
  // readSeconds: real time it spends on each dialog before answering it, as a slow reader does.
  // levels: the run ends once that many levels have ended and been reported (0: no end).
  static void Enable(Printer print, double readSeconds = 0.0, int levels = 0);

  void BeginFrame() override;

  // Waves of a battle level the run clears before it leaves for the next level.
  static constexpr int kWavesToClear = 3;

 private:
  bool TutorialRunning() const;
  bool TutorialAsksToPressFly() const;
  // What the health bar shows a player: less than 60 % left.
  bool HealthLow() const;
  // One progress line when a level ends: level, kind, result, game time, coins.
  bool ReportLevelEnd();
  void Report(const std::string& result);

  Printer print_;
  double readSeconds_ = 0.0;
  std::string reading_;  // the dialog button being read, since readingSince_
  double readingSince_ = 0.0;
  std::string scene_;
  double enteredAt_ = 0;
  int step_ = 0;
  double lastAction_ = -1.0;
  double lastTick_ = -1.0;
  double levelStartedAt_ = 0.0;
  bool reported_ = false;  // this level's end is printed
  int nextLevel_ = -1;     // the card to choose after leaving a battle level
  int levelsToPlay_ = 0;   // 0: plays on until the run's time is up
  int levelsEnded_ = 0;
};

}  // namespace app
