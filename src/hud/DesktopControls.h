#pragma once
// Keys (and game-pad buttons, which the input layer maps onto the same keys) for the on-screen
// controls, so the game plays on a desktop without a touch screen. Each key acts exactly as a
// tap on its button would: only while that button is on screen and usable.
#include <array>

#include "platform/core/Core.h"
#include "platform/input/Key.h"

namespace game {

class DesktopControls : public engine::Component {
 public:
  struct Binding {
    engine::Key key;
    const char* button;  // the HUD button's object name
    bool hold;           // held while the key is held (fire), else one tap per key press
  };
  // F fly, C fire (hold), R rocket, B weapon, T shield, U pick up, N punch, Escape pause and
  // resume.
  static const std::array<Binding, 7>& Bindings();

  void Update() override;
  void OnDisable() override;

 private:
  void BackKey();
  bool holding_ = false;
};

}  // namespace game
