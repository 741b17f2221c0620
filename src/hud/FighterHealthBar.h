#pragma once
// The fighter's health on a fighting level, read at a glance: the bar's fill follows the
// player fighter's health, its colour turns from green to amber to red as it runs low, the
// number of points left is written on it, and each blow flashes it paler for a moment.
#include <string>

#include "platform/core/Core.h"

namespace engine {
class Image;
class MeleeCharacter;
class Text;
}  // namespace engine

namespace game {

class FighterHealthBar : public engine::Component {
 public:
  static constexpr float kAmberBelow = 0.6f;
  static constexpr float kRedBelow = 0.3f;
  static constexpr float kHitFlashTime = 0.12f;

  engine::Ref<engine::Image> fill{"fill"};
  engine::Ref<engine::Text> value{"value"};

  // Shows that fighter's health now and after every change.
  void Follow(engine::MeleeCharacter& fighter);
  // Health as a fraction of the whole.
  void Show(float health);
  static glm::vec4 ColourFor(float health);
  // The colour for a moment after a blow: paler.
  static glm::vec4 Flashed(float health);
  // "72 / 100": what the bar's label says for those points.
  static std::string Points(float health, float maxHealth);

  void Update() override;

 private:
  float shown_ = 1.f;
  float maxHealth_ = 100.f;
  float flashLeft_ = 0.f;
};

}  // namespace game
