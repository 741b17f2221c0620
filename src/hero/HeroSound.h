#pragma once
// The hero robot's sounds, played through the scene's sound manager. A scene without one
// (tests, tools) plays nothing.
#include <glm/vec3.hpp>

namespace game {

class HeroSound {
 public:
  HeroSound() = delete;
  static void PlayFlyTakeOff();
  static void SetMiniGunFired(bool on);
  static void SetRocketFired(bool on);
  // Heard from where the blast goes off.
  static void PlayBlast(const glm::vec3& where);
};

}  // namespace game
