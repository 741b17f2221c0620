#pragma once
// Named places of the city, read from content/city.json: landmarks ("bank", "hospital"), their
// sub-points ("atm", "ambulanceBay", "roofPush", "prisonGate"), and per level its start
// ("start0".."start19") and action area ("action0".., with a radius). Scene builders place a
// level's objects relative to these, so moving a landmark in the content moves its level with it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scenes/CityContent.h"

namespace game {

class CityLandmarks {
 public:
  // The named place, or nothing when the city has no such name: the content readers that ask
  // name the field themselves, so a second line would only repeat their one.
  static std::optional<CityAnchor> Find(const std::string& name);
  // A place's position, or `fallback` (with one log line) when it is unknown.
  static glm::vec3 Position(const std::string& name, const glm::vec3& fallback = glm::vec3(0.f));
  static std::vector<std::string> Names();
  // The city the lookups answer from: content/city.json on first use, or the given layout.
  static const CityLayout& City();
  static void Use(const CityLayout& city);
  // The same layout, shared rather than copied (the start check's).
  static void Use(std::shared_ptr<const CityLayout> city);
  static void Reset();
};

}  // namespace game
