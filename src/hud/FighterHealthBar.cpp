/*
 * Turns a fighter's health into a bar, a number and a brief flash. Follow subscribes to the
 * fighter's health event and paints the first value; after that each change goes through Show,
 * which sets fill, colour and label. Show starts the flash timer and Update runs it down, then
 * puts the plain colour back.
 */
#include "hud/FighterHealthBar.h"

#include <algorithm>
#include <cmath>

#include "platform/melee/MeleeCharacter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiStyle.h"

namespace game {

void FighterHealthBar::Follow(engine::MeleeCharacter& fighter) {
  maxHealth_ = fighter.maxHealth > 0.f ? fighter.maxHealth : 1.f;
  engine::Ref<FighterHealthBar> self(this);
  fighter.onHealthChanged.Add([self](float health) {
    if (auto* me = self.get()) me->Show(health);
  });
  // 2 lies above the full mark, so Show's test for shown_ <= 1 fails once.
  shown_ = 2.f;  // no flash for the first showing
  Show(fighter.health < 0.f ? 1.f : fighter.normalizedHealth());
}

glm::vec4 FighterHealthBar::ColourFor(float health) {
  if (health < kRedBelow) return {0.95f, 0.25f, 0.2f, 1.f};
  if (health < kAmberBelow) return {1.f, 0.72f, 0.15f, 1.f};
  return engine::UiStyle::kHealth;
}

std::string FighterHealthBar::Points(float health, float maxHealth) {
  // Rounds up so a sliver of health still reads 1: 0.004 of 100 is 0.4, shown as 1. The small
  // subtraction keeps float noise such as 72.00001 from reading 73.
  const int left = static_cast<int>(std::ceil(std::clamp(health, 0.f, 1.f) * maxHealth - 1e-3f));
  return std::to_string(std::max(left, 0)) + " / " +
         std::to_string(static_cast<int>(std::lround(maxHealth)));
}

glm::vec4 FighterHealthBar::Flashed(float health) {
  const glm::vec4 c = ColourFor(health);
  // Moves each channel 55% of the way to white: 0.2 becomes 0.64.
  return c + (glm::vec4(1.f) - c) * 0.55f;
}

void FighterHealthBar::Show(float health) {
  health = std::clamp(std::isfinite(health) ? health : 0.f, 0.f, 1.f);
  if (health < shown_ - 1e-4f && shown_ <= 1.f) flashLeft_ = kHitFlashTime;
  shown_ = health;
  if (auto* f = fill.get()) {
    f->SetFillAmount(health);
    f->color = flashLeft_ > 0.f ? Flashed(health) : ColourFor(health);
  }
  if (auto* t = value.get()) {
    t->text = Points(health, maxHealth_);
    // The label is centred on the bar: dark while the fill is under it, light over the back.
    t->color = health >= 0.5f ? glm::vec4(0.06f, 0.08f, 0.1f, 1.f) : glm::vec4(1.f);
  }
}

void FighterHealthBar::Update() {
  if (flashLeft_ <= 0.f) return;
  flashLeft_ -= engine::Time::unscaledDeltaTime();
  if (flashLeft_ <= 0.f)
    if (auto* f = fill.get()) f->color = ColourFor(shown_);
}

}  // namespace game
