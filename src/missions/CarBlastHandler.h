#pragma once
// A row of three parked cars blowing up one after another: a scene effect that raises nothing.
// Car k explodes, and half a second later its burned wreck takes its place.
#include <vector>

#include "platform/core/Core.h"

namespace game {

class CarBlastHandler : public engine::Component {
 public:
  using Objects = std::vector<engine::Ref<engine::SceneObject>>;
  static constexpr int kCars = 3;
  static constexpr float kStepSeconds = 0.5f;

  Objects cars;
  Objects burnedCars;
  Objects explosion;
  float explosion1Time = 1.f;
  float explosion2Time = 1.f;
  float explosion3Time = 1.f;

  void Start() override;

 private:
  engine::Routine Explosions();
  void SetActiveAt(const Objects& list, std::size_t index, bool active) const;
};

}  // namespace game
