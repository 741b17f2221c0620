#pragma once
// Marks an object for the mini-map and the goal arrow: an enemy, a pick-up point, a
// destination or a drop point. Shown while its object is active (the markers hide their icon
// once reached); an enemy's icon goes with its "Enemy" tag, which the enemy loses when it dies.
#include <glm/vec4.hpp>
#include <vector>

#include "platform/core/Core.h"

namespace game {

class MapIcon : public engine::Component {
 public:
  enum class Kind { Enemy, PickUp, Destination, Drop };
  Kind kind = Kind::Enemy;

  bool shown() const;
  glm::vec4 colour() const;

  // The hero the player moves: the fighter while it is active, else the robot.
  static engine::Transform* Hero(engine::Transform* robot, engine::Transform* fighter);

  // Every icon whose object is active, in the order they came alive.
  static const std::vector<MapIcon*>& Live();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
