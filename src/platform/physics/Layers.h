#pragma once
// The game's collision layers, named once: what lives on each layer and which layers it never
// touches. The physics world starts from this table; scene builders place objects by these
// names, never by bare numbers.
//
// The robot's controller ignores Player against Climb (8 against 9) as it always has, so
// nothing the robot must stand on or bump into may live on Climb: buildings, roofs and walls
// are Building, streets are Ground.
#include <array>
#include <string_view>

#include "platform/physics/Physics.h"

namespace engine {

struct Layers {
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = Physics::kIgnoreRaycastLayer;  // 2
  static constexpr int kPlayer = 8;        // the robot: its capsule and its ragdoll bones
  static constexpr int kClimb = 9;         // climb markers and balancing ground; not solid to it
  static constexpr int kShell = 10;        // ejected minigun shells
  static constexpr int kRocket = 11;       // the robot's homing missiles
  static constexpr int kBuilding = 12;     // walls and roofs of the city: solid for everything
  static constexpr int kGround = 13;       // streets, sidewalks and the ground plate
  static constexpr int kEnemy = 14;        // street enemies' bodies
  static constexpr int kBlastVolume = 15;  // rocket blast triggers; they meet rockets only
  static constexpr int kVehicle = 16;      // cars and traffic
  static constexpr int kPedestrian = 17;   // people walking the streets

  struct Entry {
    int layer;
    std::string_view name;
    std::string_view meaning;
    LayerMask ignores;  // layers this one never touches (solid contacts and triggers)
  };

  static constexpr std::array<Entry, 12> kTable{{
      {kDefault, "Default", "anything not placed on a named layer", 0},
      {kIgnoreRaycast, "Ignore Raycast", "solid, but invisible to the default queries", 0},
      {kPlayer, "Player", "the robot's capsule and ragdoll bones", Physics::LayerBit(kClimb)},
      {kClimb, "Climb", "climb markers and balancing ground; the robot passes through",
       Physics::LayerBit(kPlayer)},
      {kShell, "Shell", "ejected shells: bounce on the world, never on the robot",
       Physics::LayerBit(kPlayer) | Physics::LayerBit(kShell) | Physics::LayerBit(kBlastVolume)},
      {kRocket, "Rocket", "the robot's missiles: never hit the robot or its shells",
       Physics::LayerBit(kPlayer) | Physics::LayerBit(kShell)},
      {kBuilding, "Building", "walls and roofs: the robot stops at them and lands on them", 0},
      {kGround, "Ground", "streets, sidewalks and the ground plate", 0},
      {kEnemy, "Enemy", "street enemies' bodies", 0},
      {kBlastVolume, "BlastVolume", "trigger volumes that blow up rockets entering them",
       ~Physics::LayerBit(kRocket)},
      {kVehicle, "Vehicle", "cars of the traffic and parked cars", 0},
      {kPedestrian, "Pedestrian", "people walking the sidewalks", 0},
  }};

  // The layer of that name in the table, or -1.
  static constexpr int NameToLayer(std::string_view name) {
    for (const Entry& e : kTable)
      if (e.name == name) return e.layer;
    return -1;
  }
  // The table's name of a layer, or "" for a layer the table does not name.
  static constexpr std::string_view LayerToName(int layer) {
    for (const Entry& e : kTable)
      if (e.layer == layer) return e.name;
    return {};
  }
  // True when the table lets a and b touch (ignoring is symmetric: either side may say so).
  static constexpr bool TableCollides(int a, int b) {
    for (const Entry& e : kTable) {
      if (e.layer == a && (e.ignores & Physics::LayerBit(b))) return false;
      if (e.layer == b && (e.ignores & Physics::LayerBit(a))) return false;
    }
    return true;
  }
};

}  // namespace engine
