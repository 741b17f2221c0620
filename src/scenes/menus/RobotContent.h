#pragma once
// The garage's five robots from content/robots.json: name, the model and skin the hero wears
// when the robot is selected (index = GameConstants::currentRobot), price and stat bars.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct RobotEntry {
  std::string name;
  std::string model;  // which robot model the hero is built from
  int skin = 0;       // TextureGenerator::RobotSkin index
  int price = 0;
  float stamina = 0.f, health = 0.f, energy = 0.f, power = 0.f;  // bar fills, 0..1
};

// Exactly five robots, each valid; otherwise the built-in garage, with one log line naming the
// file, entry and field, so a bad file never leaves the garage empty.
// The same without the fallback: nothing, and error naming file, entry and field.
std::optional<std::vector<RobotEntry>> ReadRobots(const nlohmann::json& doc,
                                                  const std::string& file, std::string& error);
std::vector<RobotEntry> ParseRobots(const nlohmann::json& doc, const std::string& file);
const std::vector<RobotEntry>& DefaultRobots();
// content/robots.json.
std::vector<RobotEntry> Robots();

}  // namespace game
