#pragma once
// The daily-award dialog: the claim button pays the day's coins and closes it. Opening plays the
// scroll unrolling and then the stamp, as the dialog's animation would.
#include "platform/core/Core.h"

namespace game {

class DailyAwardHandler : public engine::Component {
 public:
  static constexpr int kReward = 50;
  static constexpr float kStampSeconds = 0.5f;

  void OnEnable() override;
  void ClaimAwardClicked();
  void playStampSound();
  void playScrollSound();
};

}  // namespace game
