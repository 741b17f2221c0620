#pragma once
// Keeps the city's path-driven cars out of one another, once a frame before they move: a car
// slows for whatever body lies on its way ahead (the car in front in its lane, one crossing its
// path) and stops short of it; and at a junction of the street grid it enters only once the
// junction is clear of every car whose way through would meet its own, and there is room for it
// beyond. A car already in a junction always drives out. The robot and the enemies are the
// trigger in front of each car (TrafficController); this sets only the cars' speeds.
//
// Neighbours come from a grid of cells over the cars' positions, rebuilt each frame, so the
// cost grows with the cars, not with their pairs.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "missions/Footprint.h"
#include "platform/core/Core.h"
#include "platform/spline/SplineMove.h"

namespace game {

class TrafficFlow : public engine::Component {
 public:
  // The street grid: junction centres at (k + 0.5) * pitch on both axes, `road` kerb to kerb.
  float pitch = 80.f;
  float road = 16.f;

  // How far ahead a car looks for bodies in its way, the gap it stops short of one, and over
  // how much more it eases from full speed to that stop.
  static constexpr float kLookAhead = 9.f;
  static constexpr float kStopGap = 1.f;
  static constexpr float kBrakeRange = 5.f;
  // A junction reaches this far beyond its kerbs for the cars turning in it: a long body
  // swings out past the corner of the kerbs while it turns.
  static constexpr float kJunctionReach = 7.f;

  // Takes over the speed of a car (its mover's speed is its cruising speed). size: width, length.
  void AddCar(engine::SplineMove& move, const glm::vec2& size);
  std::size_t carCount() const { return cars_.size(); }
  // Half the side of a junction's square, kerbs plus reach.
  float JunctionHalf() const { return road * 0.5f + kJunctionReach; }
  // The junction square the footprint touches, if any (its key), else kNoJunction.
  static constexpr std::int64_t kNoJunction = INT64_MIN;
  std::int64_t JunctionOf(const Footprint& f) const;

  void Update() override;

 private:
  struct Car {
    engine::Ref<engine::SplineMove> move{"car"};
    glm::vec2 half{1.f, 2.f};
    float cruise = 0.f;
    std::int64_t junction = kNoJunction;  // the one held
    bool inside = false;                  // its body has reached the one held
    std::vector<Footprint> passage;       // its way through the junction held
    int blockedBy = -1;                   // the holder it last waited for
    std::int64_t blockedAt = kNoJunction;
    std::size_t blockedWay = 0;           // how much of that holder's way was left then
  };

  bool Live(const Car& c) const;
  void Release(int car);
  bool Request(int car, std::int64_t junction);
  void Passage(int car, std::int64_t junction, std::vector<Footprint>& out) const;
  void Neighbours(const glm::vec2& at, float radius, std::vector<int>& out) const;
  glm::vec2 JunctionCentre(std::int64_t key) const;
  std::int64_t Cell(const glm::vec2& p) const;
  float Speed(int car);

  std::vector<Car> cars_;
  std::vector<Footprint> bodies_;  // this frame's, per car
  std::vector<char> live_;
  std::unordered_map<std::int64_t, std::vector<int>> cells_;
  std::unordered_map<std::int64_t, std::vector<int>> holders_;
  std::vector<engine::SplineMove::Pose> poses_;
  std::vector<int> near_;
};

}  // namespace game
