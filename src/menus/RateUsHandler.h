#pragma once
// The rate-us dialog's buttons; each closes the dialog.
#include "platform/core/Core.h"

namespace game {

class RateUsHandler : public engine::Component {
 public:
  void RateUsClicked();
  void NotNowClicked();
  void DislikeClicked();
  void NeverClicked();
};

}  // namespace game
