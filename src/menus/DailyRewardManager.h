#pragma once
// The daily reward clock: time is counted across runs in two stored keys, and each time a
// whole day has built up the daily-award dialog is offered (GameManager opens it on
// OnClaimReward), one second after the menus open; the very first start offers it too. An
// offered reward stays waiting ("dailyRewardPending") until it is claimed, and is offered
// again at every opening of the menus until then.
// Counting happens when the menus open and is saved on quit and whenever the app loses focus
// (a phone may end a backgrounded app without warning). A clock set back counts as negative
// time: nothing is paid, and the time comes back once the clock is right again.
#include <cstdint>

#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"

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
  // The same, with other writes in that change.
  void SetDetails(engine::PreferenceWrites with);

 private:
  engine::Routine ShowDailyAward();
};

}  // namespace game
