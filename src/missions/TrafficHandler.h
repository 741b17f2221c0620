#pragma once
// Thins the city's traffic for the level being played: on level 10 every pedestrian goes at
// once; five seconds after the start some levels take cars off their paths, by their place in
// `trafficCars`.
#include <vector>

#include "platform/core/Core.h"

namespace game {

class TrafficHandler : public engine::Component {
 public:
  static constexpr float kThinningDelay = 5.f;

  std::vector<engine::Ref<engine::SceneObject>> trafficCars;
  std::vector<engine::Ref<engine::SceneObject>> civilians;

  void Start() override;

  // Indices into trafficCars that the level takes off the streets (the table of levels).
  static std::vector<int> CarsRemovedOnLevel(int level, int carCount);

 private:
  engine::Routine ThinTraffic();
};

}  // namespace game
