/*
 * Turns the JSON list of levels into LevelEntry values, all or nothing: the first bad field is
 * reported with its path and no list is returned. Place names are resolved to city anchors on the
 * way, so the positions that come out are city coordinates, whatever they were relative to in the
 * file. The kinds are read before the destination and the pick-up checks, which depend on them.
 * LevelName is a separate, quiet reader for a single name and reports no errors.
 */
#include "scenes/LevelContent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/common.hpp>

#include "scenes/CityLandmarks.h"
#include "scenes/ContentReader.h"
#include "scenes/MissionContent.h"

namespace game {
namespace {
using nlohmann::json;

// A place of the city by name ("hospital", "start3"); false, naming the field, when unknown.
bool CityPlace(ContentReader& r, const json& name, const std::string& path, CityAnchor& out) {
  // On failure `out` is left as it was, and the false from Fail is passed straight up.
  if (!name.is_string()) return r.Fail(path, "needs the name of a place in the city");
  const auto anchor = CityLandmarks::Find(name.get<std::string>());
  if (!anchor) return r.Fail(path, "no place '" + name.get<std::string>() + "' in the city");
  out = *anchor;
  return true;
}

// A placement relative to `origin`, or to its own "at" place (facing that place's way unless it
// gives a yaw).
bool PlaceNear(ContentReader& r, const json& parent, const char* field, const std::string& path,
               const glm::vec3& origin, Placement& out) {
  // The key is tested first because operator[] on a const JSON object requires it to exist.
  const json* j = parent.contains(field) ? &parent[field] : nullptr;
  if (!j || !j->is_object() || !j->contains("at")) {
    // A missing field comes this way too, so r.Place is what judges it. With the origin at (100,
    // 0, 50), a pos of (2, 0, 3) becomes (102, 0, 53).
    if (!r.Place(parent, field, path, out)) return false;
    out.pos += origin;
    return true;
  }
  CityAnchor anchor;
  if (!CityPlace(r, (*j)["at"], path + "." + field + ".at", anchor)) return false;
  // Works on a copy with "at" removed and a zero pos filled in, so r.Place sees an ordinary
  // placement and a bare place name is enough.
  json relative = *j;
  relative.erase("at");
  if (!relative.contains("pos")) relative["pos"] = {0, 0, 0};
  if (!r.Place(json{{field, relative}}, field, path, out)) return false;
  // The place replaces the level's origin and is not added to it. For a place at (40, 0, -20), a
  // pos of (0, 0, 5) gives (40, 0, -15); the offset is not turned by the place's yaw.
  out.pos += anchor.pos;
  if (!j->contains("yaw")) out.yaw = anchor.yaw;
  return true;
}

// How near a wall a point the robot must reach may lie: a marker there would stand in the
// wall, and the robot could not stand on it.
constexpr float kWallClearance = 1.f;

// A pick-up point or destination stands in the open: not inside a building nor in its face.
bool ClearOfBuildings(ContentReader& r, const json& level, const char* field,
                      const std::string& path, const Placement& at) {
  for (const CityBox& b : CityLandmarks::City().buildings) {
    // Distance outside the box on each axis, negative when within it. For a 10 m cube centred at
    // (0, 5, 0), the point (5.5, 1, 0) gives (0.5, -1, -5) and is refused, while x = 6 gives 1 and
    // passes. Height gets no clearance, so a point exactly on the roof, at y = 10, is accepted.
    const glm::vec3 d = glm::abs(at.pos - b.center) - b.size * 0.5f;
    if (d.x < kWallClearance && d.z < kWallClearance && d.y < 0.f) {
      char where[80];
      std::snprintf(where, sizeof where, " (%.1f, %.1f, %.1f in the city)", at.pos.x, at.pos.y,
                    at.pos.z);
      // Quotes the value as written in the file beside the city position, since the two differ
      // once an origin or a place has been added.
      const json& given = level[field].contains("pos") ? level[field]["pos"] : level[field];
      return r.Fail(path + "." + field + ".pos", "lies inside a building, got " +
                                                     ContentReader::Shown(given) + where);
    }
  }
  return true;
}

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
    // Starts from the defaults for each level, so an optional field that is left out keeps its
    // default value.
    LevelEntry e;
    // Every level card shows its name, on one or two short lines.
    if (!r.Text(j, "name", path, e.name, true)) return std::nullopt;
    if (e.name.empty() || e.name.size() > kLevelNameMostChars) {
      r.Fail(path + ".name", "must be 1 to " + std::to_string(kLevelNameMostChars) +
                                 " characters, got \"" + e.name.substr(0, 40) + "\"");
      return std::nullopt;
    }
    if (!r.Text(j, "objective", path, e.objective, true)) return std::nullopt;
    if (j.contains("kinds")) {
      if (!j["kinds"].is_array()) {
        r.Fail(path + ".kinds", "needs a list");
        return std::nullopt;
      }
      // Kinds add up: "shooting" with "rescue" sets both flags, and a repeated kind changes
      // nothing. An entry that is not a string is read as empty and fails in the last branch.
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
    // Positions stand relative to the level's place in the city ("at"), if it names one.
    glm::vec3 origin(0.f);
    // Without a place the origin stays zero and the positions are plain city coordinates. Only the
    // anchor's position is used here, not its yaw.
    if (j.contains("at")) {
      CityAnchor anchor;
      if (!CityPlace(r, j["at"], path + ".at", anchor)) return std::nullopt;
      origin = anchor.pos;
    }
    if (!PlaceNear(r, j, "start", path, origin, e.start) ||
        !PlaceNear(r, j, "pick", path, origin, e.pick))
      return std::nullopt;
    if (j.contains("destination")) {
      // Kept in a local until it has parsed, so e.destination is set only for a good placement and
      // otherwise stays empty.
      Placement d;
      if (!PlaceNear(r, j, "destination", path, origin, d)) return std::nullopt;
      e.destination = d;
    } else if (e.rescue || e.dual) {
      r.Fail(path + ".destination", "is missing (rescue and dual levels need one)");
      return std::nullopt;
    }
    // Only levels that carry someone use their pick-up point.
    if ((e.rescue || e.dual) && !ClearOfBuildings(r, j, "pick", path, e.pick)) return std::nullopt;
    // Checked on every level that gives a destination, even one that carries nobody.
    if (e.destination && !ClearOfBuildings(r, j, "destination", path, *e.destination))
      return std::nullopt;
    // Neither this count nor the next is compared with the length of the enemies list.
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
        // Enemy positions are always relative to the level's origin: they take no "at" of their
        // own and are not tested against buildings.
        e.enemies.push_back(origin + p);
      }
    }
    // Zero is refused like a negative number; to keep the default limit, the field has to be left
    // out.
    if (j.contains("timeLimit") &&
        (!r.Number(j["timeLimit"], path + ".timeLimit", e.timeLimit) || e.timeLimit <= 0)) {
      r.Fail(path + ".timeLimit", "must be a number of seconds above 0");
      return std::nullopt;
    }
    if (j.contains("timeOfDay")) {
      const json& t = j["timeOfDay"];
      const std::string v = t.is_string() ? t.get<std::string>() : "";
      // "day" has no branch that sets anything, because it relies on the default in LevelEntry; a
      // value that is not a string is read as empty and refused.
      if (v == "dusk") {
        e.timeOfDay = TimeOfDay::Dusk;
      } else if (v != "day") {
        r.Fail(path + ".timeOfDay", "must be day or dusk");
        return std::nullopt;
      }
    }
    if (j.contains("opening")) {
      // Receives the same origin, so the opening can be placed relative to the level's place, and
      // the same error object, which is why nothing is reported here on failure.
      auto mission = ParseMission(j["opening"], file, path + ".opening", origin, error);
      if (!mission) return std::nullopt;
      e.opening = std::move(*mission);
    }
    out.push_back(std::move(e));
  }
  return out;
}

// An empty result covers every problem alike: a malformed document, an entry without a text name,
// or a number out of range. With three levels, 0 to 2 can give a name, while -1 and 3 give an
// empty string.
std::string LevelName(const nlohmann::json& doc, int level) {
  if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array() || level < 0)
    return {};
  const json& list = doc["levels"];
  if (static_cast<std::size_t>(level) >= list.size()) return {};
  const json& entry = list[static_cast<std::size_t>(level)];
  if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) return {};
  std::string name = entry["name"].get<std::string>();
  // A name over the limit is dropped whole and not shortened, in keeping with ParseLevels, which
  // refuses such a name.
  return name.size() <= kLevelNameMostChars ? name : std::string();
}

}  // namespace game
