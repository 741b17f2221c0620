#include "hud/DesktopControls.h"

#include "hud/HudBuilder.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/UiInteraction.h"

namespace game {
namespace {

using N = HudBuilder::Names;
using engine::Input;
using engine::Key;

// A key presses only what a finger could: a control behind a dialog is out of reach.
bool Usable(const char* name) {
  engine::SceneObject* o = engine::Scene::Find(name);
  auto* b = o ? o->Get<engine::Button>() : nullptr;
  return b && engine::FocusNavigator::FingerCouldPress(*b);
}

// Presses the first usable button of the list; false when none is on screen.
bool PressFirst(std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (Usable(name)) return engine::UiInteraction::PressButton(name);
  return false;
}

}  // namespace

const std::array<DesktopControls::Binding, 7>& DesktopControls::Bindings() {
  static const std::array<Binding, 7> bindings = {{
      {Key::F, N::kFly, false},
      {Key::C, N::kFire, true},
      {Key::R, N::kRocket, false},
      {Key::B, N::kWeapon, false},
      {Key::T, N::kShield, false},
      {Key::U, N::kPickUp, false},
      {Key::N, N::kPunch, false},
  }};
  return bindings;
}

void DesktopControls::Update() {
  for (const Binding& b : Bindings()) {
    if (b.hold) {
      const bool held = Input::GetKey(b.key);
      if (held && !holding_ && Usable(b.button)) {
        holding_ = engine::UiInteraction::HoldButton(b.button);
      } else if (!held && holding_) {
        engine::UiInteraction::ReleaseButton(b.button);
        holding_ = false;
      }
    } else if (Input::GetKeyDown(b.key) && Usable(b.button)) {
      engine::UiInteraction::PressButton(b.button);
    }
  }
  // Return and the pad's A press the focused dialog button (the focus starts on OK, NEXT,
  // RESTART or RESUME), through the menus' focus like every other screen.
  if (Input::GetKeyDown(Key::Escape) && !engine::FocusNavigator::Get().backKeyTaken()) BackKey();
}

void DesktopControls::BackKey() { PressFirst({N::kResume, N::kPause}); }

void DesktopControls::OnDisable() {
  // The fire button lets go by itself when it is hidden; only forget the key.
  holding_ = false;
}

}  // namespace game
