#pragma once
// The hero robot's sounds, played through the scene's sound manager. A scene without one
// (tests, tools) plays nothing.
namespace game {

class HeroSound {
 public:
  HeroSound() = delete;
  static void PlayFlyTakeOff();
  static void SetMiniGunFired(bool on);
  static void SetRocketFired(bool on);
  static void PlayBlast();
};

}  // namespace game
