#pragma once
// The rate-us dialog's buttons; each closes the dialog. The close button (and the back key)
// only closes it: backing out of a prompt is not an answer to it, so it asks for no ad.
#include "platform/core/Core.h"

namespace game {

class RateUsHandler : public engine::Component {
 public:
  void RateUsClicked();
  void NotNowClicked();
  void DislikeClicked();
  void NeverClicked();
  void CloseClicked();
};

}  // namespace game
