#pragma once
// The consent screen's three buttons. Only an accept is remembered; a decline shows the screen
// again at the next start. The privacy policy is read in the game (its page offers the address
// for the browser).
#include "platform/core/Core.h"

namespace game {

class ConsentScreen : public engine::Component {
 public:
  static constexpr const char* kPrivacyPolicySetting = "consentPrivacyPolicyUrl";
  engine::Ref<engine::SceneObject> privacyPolicyPage{"privacyPolicyPage"};

  void ConsentAccept();
  void ConsentDecline();
  void pirvacypolicy();
};

}  // namespace game
