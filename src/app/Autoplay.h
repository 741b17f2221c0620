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
  static void Enable(Printer print);

  void BeginFrame() override;

 private:
  Printer print_;
  std::string scene_;
  double enteredAt_ = 0;
  int step_ = 0;
  double lastAction_ = -1.0;
  double lastTick_ = -1.0;
};

}  // namespace app
