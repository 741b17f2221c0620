#pragma once
// The gameplay interface: on-screen controls, bars, shield and dialogs.
// For now it declares only its gameplay events, so raisers and listeners can be built in
// any order.
#include "platform/core/Core.h"

namespace game {

class GpUiManager : public engine::Component {
 public:
  using FlyPressed = void();
  using FirePressed = void(bool check);
  using EquipWeaponPressed = void();
  using RocketFirePressed = void();
  using PickUpPressed = void();
  using JoyStickManager = void();
  using StopFlying = void();
  using LowHealthWarning = void();
  using HealthMaintained = void();
  using RobotDied = void();
  static inline engine::Event<FlyPressed> OnFlyPressed{"GpUiManager", "OnFlyPressed"};
  static inline engine::Event<FirePressed> OnFirePressed{"GpUiManager", "OnFirePressed"};
  static inline engine::Event<EquipWeaponPressed> OnEquipWeaponPressed{"GpUiManager",
                                                                       "OnEquipWeaponPressed"};
  static inline engine::Event<RocketFirePressed> OnRocketFirePressed{"GpUiManager",
                                                                     "OnRocketFirePressed"};
  static inline engine::Event<PickUpPressed> OnPickUpPressed{"GpUiManager", "OnPickUpPressed"};
  static inline engine::Event<JoyStickManager> DisableJoyStick{"GpUiManager", "DisableJoyStick"};
  static inline engine::Event<StopFlying> StopRobotFlying{"GpUiManager", "StopRobotFlying"};
  static inline engine::Event<LowHealthWarning> ShowWarning{"GpUiManager", "ShowWarning"};
  static inline engine::Event<HealthMaintained> CancelWarning{"GpUiManager", "CancelWarning"};
  static inline engine::Event<RobotDied> OnRobotDied{"GpUiManager", "OnRobotDied"};
};

}  // namespace game
