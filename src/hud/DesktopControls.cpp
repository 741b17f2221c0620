#include "hud/DesktopControls.h"

#include "hud/HudBuilder.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiInteraction.h"

namespace game {
namespace {

using N = HudBuilder::Names;
using engine::Input;
using engine::Key;

bool Usable(const char* name) {
  engine::SceneObject* o = engine::Scene::Find(name);
  auto* b = o ? o->Get<engine::Button>() : nullptr;
  return b && b->interactable && b->isActiveAndEnabled();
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
  if (Input::GetKeyDown(Key::Escape)) BackKey();
  if (Input::GetKeyDown(Key::Return)) ConfirmKey();
}

void DesktopControls::BackKey() { PressFirst({N::kResume, N::kPause}); }

void DesktopControls::ConfirmKey() {
  PressFirst({N::kObjectiveOk, N::kNext, N::kLevelEndRestart, N::kResume});
}

void DesktopControls::OnDisable() {
  // The fire button lets go by itself when it is hidden; only forget the key.
  holding_ = false;
}

}  // namespace game
