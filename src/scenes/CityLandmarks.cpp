/*
 * Answers lookups of named places from one shared, read-only city layout held in a function-local
 * static. Every lookup goes through City(), which parses city.json when nothing is held yet; Use
 * puts a given layout there instead, and Reset empties it so that the next lookup parses again.
 */
#include "scenes/CityLandmarks.h"

#include <memory>

#include "platform/core/Log.h"
#include "scenes/Content.h"

namespace game {
namespace {

std::shared_ptr<const CityLayout>& Current() {
  static std::shared_ptr<const CityLayout> city;
  return city;
}

}  // namespace

const CityLayout& CityLandmarks::City() {
  auto& city = Current();
  if (!city) {
    ContentError error;
    auto parsed = ParseCity(Content::File("city.json"), "city.json", error);
    if (!parsed) engine::Log::Error("city: " + error.message);
    // A failed parse leaves a default layout in place, so the error is logged once and later
    // lookups find no anchors until Use or Reset.
    city = std::make_shared<const CityLayout>(parsed ? std::move(*parsed) : CityLayout{});
  }
  return *city;
}

void CityLandmarks::Use(const CityLayout& city) { Current() = std::make_shared<const CityLayout>(city); }

void CityLandmarks::Use(std::shared_ptr<const CityLayout> city) { Current() = std::move(city); }

void CityLandmarks::Reset() { Current().reset(); }

std::optional<CityAnchor> CityLandmarks::Find(const std::string& name) {
  const auto& anchors = City().anchors;
  auto it = anchors.find(name);
  if (it == anchors.end()) return std::nullopt;
  return it->second;
}

glm::vec3 CityLandmarks::Position(const std::string& name, const glm::vec3& fallback) {
  const auto a = Find(name);
  if (!a) engine::Log::Warning("city: no place named '" + name + "'");
  return a ? a->pos : fallback;
}

std::vector<std::string> CityLandmarks::Names() {
  std::vector<std::string> names;
  for (const auto& [name, a] : City().anchors) names.push_back(name);
  return names;
}

}  // namespace game
