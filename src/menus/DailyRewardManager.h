#pragma once
// The daily reward clock: time is counted across runs in two stored keys, and each time a
// whole day has built up the daily-award dialog is offered (GameManager opens it on
// OnClaimReward), one second after the menus open; the very first start offers it too.
// Counting happens when the menus open and is saved on quit and whenever the app loses focus
// (a phone may end a backgrounded app without warning). A clock set back counts as negative
// time: nothing is paid, and the time comes back once the clock is right again.
#include <cstdint>

#include "platform/core/Core.h"

namespace game {

class DailyRewardManager : public engine::Component {
 public:
  using ClaimReward = void();
  static inline engine::Event<ClaimReward> OnClaimReward{"DailyRewardManager", "OnClaimReward"};

  static constexpr float kAnnounceDelaySeconds = 1.f;

  // Scratch values of the last computation, as UTC ticks.
  std::int64_t currentDate = 0;
  std::int64_t oldDate = 0;

  void Awake() override;
  void OnApplicationQuit() override { SetDetails(); }
  void OnApplicationPause(bool paused) override;

  // Adds the time since the last count and saves both keys (one store change).
  void SetDetails();

 private:
  engine::Routine ShowDailyAward();
};

}  // namespace game
