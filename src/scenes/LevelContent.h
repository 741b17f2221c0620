#pragma once
// The level configurations read from content/, validated at load: a bad
// value stops the load with a message naming file, entry and field.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "scenes/CityContent.h"
#include "scenes/MissionContent.h"

namespace game {

struct Placement {
  glm::vec3 pos{0.f};
  float yaw = 0.f;
};

// The light a level is played in; dusk brings an evening sky and lit windows.
enum class TimeOfDay { Day, Dusk };

// A level's name fits its card in two short lines.
inline constexpr std::size_t kLevelNameMostChars = 26;

struct LevelEntry {
  std::string name;
  bool shooting = false, rescue = false, dual = false, fighting = false;
  std::string objective;
  Placement start;
  Placement pick;
  std::optional<Placement> destination;
  int criminalCount = 0;
  int enemiesCount = 0;
  std::vector<glm::vec3> enemies;
  // Seconds on the level timer; 0 for none (the tutorial and the battle levels).
  float timeLimit = 0.f;
  TimeOfDay timeOfDay = TimeOfDay::Day;
  std::optional<MissionSetup> opening;
};

// Each returns the parsed value, or fills error and returns nothing.
std::optional<std::vector<LevelEntry>> ParseLevels(const nlohmann::json& doc,
                                                   const std::string& file, ContentError& error);

// The name of one level straight from levels.json, without the checks of a full parse (the
// loading scene shows it before the game scene parses the file); empty when there is none.
std::string LevelName(const nlohmann::json& doc, int level);

}  // namespace game
