/*
 * Moves the control options between the widgets and GameOptions. Start fills the widgets from the
 * current values, and afterwards each handler passes just its own widget's value back. Sliders
 * work in positions of their own, so ToSlider on the way in and FromSlider on the way out must
 * name the same option. Quality keeps no state here: the label is read back from GraphicsQuality
 * after each press.
 */
#include "menus/OptionsPanel.h"

#include "audio/SoundManager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "state/GameOptions.h"
#include "state/GraphicsQuality.h"

namespace game {

namespace {
void Click() {
  if (SoundManager* sm = SoundManager::instance.get()) sm->PlayButtonClickSound();
}
}  // namespace

void OptionsPanel::Start() {
  // Filling the panel is no change by the player: nothing is stored again.
  lookSensitivitySlider->SetValueWithoutNotify(
      GameOptions::ToSlider(GameOptions::kLookSensitivity, GameOptions::LookSensitivity()));
  deadZoneSlider->SetValueWithoutNotify(
      GameOptions::ToSlider(GameOptions::kStickDeadZone, GameOptions::StickDeadZone()));
  uiScaleSlider->SetValueWithoutNotify(
      GameOptions::ToSlider(GameOptions::kUiScale, GameOptions::UiScale()));
  invertLookToggle->SetIsOnWithoutNotify(GameOptions::InvertLook());
  leftHandedToggle->SetIsOnWithoutNotify(GameOptions::LeftHanded());
  ShowQuality();
}

void OptionsPanel::LookSensitivityChanged() {
  GameOptions::SetLookSensitivity(
      GameOptions::FromSlider(GameOptions::kLookSensitivity, lookSensitivitySlider->value()));
}

void OptionsPanel::DeadZoneChanged() {
  GameOptions::SetStickDeadZone(
      GameOptions::FromSlider(GameOptions::kStickDeadZone, deadZoneSlider->value()));
}

void OptionsPanel::UiScaleChanged() {
  GameOptions::SetUiScale(GameOptions::FromSlider(GameOptions::kUiScale, uiScaleSlider->value()));
}

void OptionsPanel::InvertLookChanged() {
  Click();
  GameOptions::SetInvertLook(invertLookToggle->isOn());
}

void OptionsPanel::LeftHandedChanged() {
  Click();
  GameOptions::SetLeftHanded(leftHandedToggle->isOn());
}

void OptionsPanel::QualityPressed() {
  Click();
  // Adding 2 modulo 3 steps back by one without going negative: 2 gives 1, 1 gives 0, and 0 gives
  // 2.
  const int next = (static_cast<int>(GraphicsQuality::Saved()) + 2) % 3;
  GraphicsQuality::Choose(static_cast<engine::Quality>(next));
  ShowQuality();
}

void OptionsPanel::ShowQuality() {
  std::string name = engine::QualityName(GraphicsQuality::Saved());
  // The shift to capitals holds only for the letters a to z, so quality names must consist of
  // those: 'h' becomes 'H'.
  for (char& c : name) c = static_cast<char>(c - 'a' + 'A');
  qualityLabel->text = name;
}

}  // namespace game
