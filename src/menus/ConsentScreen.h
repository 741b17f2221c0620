#pragma once
// The consent screen's three buttons. Only an accept is remembered; a decline shows the screen
// again at the next start.
#include "platform/core/Core.h"

namespace game {

class ConsentScreen : public engine::Component {
 public:
  void ConsentAccept();
  void ConsentDecline();
  void pirvacypolicy();
};

}  // namespace game
