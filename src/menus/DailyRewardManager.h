#pragma once
// The daily reward clock and its dialog.
// For now it declares only its gameplay events, so raisers and listeners can be built in
// any order.
#include "platform/core/Core.h"

namespace game {

class DailyRewardManager : public engine::Component {
 public:
  using ClaimReward = void();
  static inline engine::Event<ClaimReward> OnClaimReward{"DailyRewardManager", "OnClaimReward"};
};

}  // namespace game
