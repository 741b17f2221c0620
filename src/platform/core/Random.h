#pragma once
// The run's only source of randomness: seeded once, so a headless run with a given seed replays
// exactly.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(std::uint32_t seed);
  static float Value();                         // [0, 1]
  static float Range(float min, float max);     // [min, max]
  static int Range(int min, int maxExclusive);  // [min, maxExclusive), min when empty
  static glm::vec3 InsideUnitSphere();
  static glm::vec2 InsideUnitCircle();

 private:
  static std::mt19937& Generator();
};

}  // namespace engine
