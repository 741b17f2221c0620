#include "scenes/LevelContent.h"

#include <algorithm>
#include <cmath>

#include "scenes/ContentReader.h"

#include "scenes/MissionContent.h"

namespace game {
namespace {
using nlohmann::json;
}  // namespace

std::optional<std::vector<LevelEntry>> ParseLevels(const json& doc, const std::string& file,
                                                   ContentError& error) {
  ContentReader r(file, error);
  if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
    r.Fail("levels", "needs a list of levels");
    return std::nullopt;
  }
  std::vector<LevelEntry> out;
  const json& list = doc["levels"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string path = "levels[" + std::to_string(i) + "]";
    const json& j = list[i];
    if (!j.is_object()) {
      r.Fail(path, "needs an object");
      return std::nullopt;
    }
    LevelEntry e;
    if (!r.Text(j, "name", path, e.name, false)) return std::nullopt;
    if (!r.Text(j, "objective", path, e.objective, true)) return std::nullopt;
    if (j.contains("kinds")) {
      if (!j["kinds"].is_array()) {
        r.Fail(path + ".kinds", "needs a list");
        return std::nullopt;
      }
      for (std::size_t k = 0; k < j["kinds"].size(); ++k) {
        const json& kind = j["kinds"][k];
        const std::string kp = path + ".kinds[" + std::to_string(k) + "]";
        const std::string v = kind.is_string() ? kind.get<std::string>() : "";
        if (v == "shooting")
          e.shooting = true;
        else if (v == "rescue")
          e.rescue = true;
        else if (v == "dual")
          e.dual = true;
        else if (v == "fighting")
          e.fighting = true;
        else {
          r.Fail(kp, "must be shooting, rescue, dual or fighting");
          return std::nullopt;
        }
      }
    }
    if (!r.Place(j, "start", path, e.start) || !r.Place(j, "pick", path, e.pick))
      return std::nullopt;
    if (j.contains("destination")) {
      Placement d;
      if (!r.Place(j, "destination", path, d)) return std::nullopt;
      e.destination = d;
    } else if (e.rescue || e.dual) {
      r.Fail(path + ".destination", "is missing (rescue and dual levels need one)");
      return std::nullopt;
    }
    if (j.contains("criminalCount") &&
        !r.Int(j["criminalCount"], path + ".criminalCount", e.criminalCount, 0, 1000))
      return std::nullopt;
    if (j.contains("enemiesCount") &&
        !r.Int(j["enemiesCount"], path + ".enemiesCount", e.enemiesCount, 0, 1000))
      return std::nullopt;
    if (j.contains("enemies")) {
      if (!j["enemies"].is_array()) {
        r.Fail(path + ".enemies", "needs a list of positions");
        return std::nullopt;
      }
      for (std::size_t k = 0; k < j["enemies"].size(); ++k) {
        glm::vec3 p;
        if (!r.Vec3(j["enemies"][k], path + ".enemies[" + std::to_string(k) + "]", p))
          return std::nullopt;
        e.enemies.push_back(p);
      }
    }
    if (j.contains("timeLimit") &&
        (!r.Number(j["timeLimit"], path + ".timeLimit", e.timeLimit) || e.timeLimit <= 0)) {
      r.Fail(path + ".timeLimit", "must be a number of seconds above 0");
      return std::nullopt;
    }
    if (j.contains("opening")) {
      auto mission = ParseMission(j["opening"], file, path + ".opening", error);
      if (!mission) return std::nullopt;
      e.opening = std::move(*mission);
    }
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace game
