#include "scenes/LevelContent.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace game {
namespace {

using nlohmann::json;

// Walks a JSON document keeping the path for error messages.
class Reader {
 public:
  Reader(const std::string& file, ContentError& error) : file_(file), error_(error) {}
  bool Fail(const std::string& path, const std::string& what) {
    if (error_.message.empty()) error_.message = file_ + ": " + path + ": " + what;
    return false;
  }
  bool Number(const json& j, const std::string& path, float& out) {
    if (!j.is_number()) return Fail(path, "needs a number");
    const double v = j.get<double>();
    if (!std::isfinite(v)) return Fail(path, "needs a finite number");
    out = static_cast<float>(v);
    return true;
  }
  bool Int(const json& j, const std::string& path, int& out, int min, int max) {
    if (!j.is_number_integer()) return Fail(path, "needs a whole number");
    const auto v = j.get<long long>();
    if (v < min || v > max)
      return Fail(path, "must be between " + std::to_string(min) + " and " + std::to_string(max));
    out = static_cast<int>(v);
    return true;
  }
  bool Vec3(const json& j, const std::string& path, glm::vec3& out) {
    if (!j.is_array() || j.size() != 3) return Fail(path, "needs 3 numbers");
    for (int i = 0; i < 3; ++i)
      if (!Number(j[i], path + "[" + std::to_string(i) + "]", out[i])) return false;
    return true;
  }
  bool Range(const json& j, const std::string& path, glm::vec2& out) {
    if (!j.is_array() || j.size() != 2) return Fail(path, "needs [min, max]");
    if (!Number(j[0], path + "[0]", out.x) || !Number(j[1], path + "[1]", out.y)) return false;
    if (out.x > out.y || out.x <= 0) return Fail(path, "needs 0 < min <= max");
    return true;
  }
  bool Place(const json& parent, const char* field, const std::string& path, Placement& out) {
    if (!parent.contains(field)) return Fail(path + "." + field, "is missing");
    const json& j = parent[field];
    if (!j.is_object()) return Fail(path + "." + field, "needs {\"pos\": [x, y, z], \"yaw\": d}");
    if (!j.contains("pos")) return Fail(path + "." + field + ".pos", "is missing");
    if (!Vec3(j["pos"], path + "." + field + ".pos", out.pos)) return false;
    if (j.contains("yaw") && !Number(j["yaw"], path + "." + field + ".yaw", out.yaw)) return false;
    return true;
  }
  bool Text(const json& parent, const char* field, const std::string& path, std::string& out,
            bool required) {
    if (!parent.contains(field)) return required ? Fail(path + "." + field, "is missing") : true;
    if (!parent[field].is_string()) return Fail(path + "." + field, "needs text");
    out = parent[field].get<std::string>();
    return true;
  }

 private:
  const std::string& file_;
  ContentError& error_;
};

}  // namespace

const std::vector<std::string>& OpeningMissions() {
  static const std::vector<std::string> names = {
      "HiestHandler",           "KidnapedSceneHandler", "AccidentHandler",
      "petrolPumpBlastHandler", "AmbulanceHandler",     "BeatingInnocenthandler",
      "PushPerson_RoofTop",     "PersonHitHandler",     "RoofTopFireHandler",
      "TriosLevelHandler",      "RobotBattleHandler"};
  return names;
}

std::optional<std::vector<LevelEntry>> ParseLevels(const json& doc, const std::string& file,
                                                   ContentError& error) {
  Reader r(file, error);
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
    if (j.contains("opening")) {
      const json& o = j["opening"];
      const std::string op = path + ".opening";
      if (!o.is_object()) {
        r.Fail(op, "needs {\"mission\": name, \"seconds\": s}");
        return std::nullopt;
      }
      if (!r.Text(o, "mission", op, e.openingMission, true)) return std::nullopt;
      const auto& names = OpeningMissions();
      if (std::find(names.begin(), names.end(), e.openingMission) == names.end()) {
        r.Fail(op + ".mission", "unknown mission '" + e.openingMission + "'");
        return std::nullopt;
      }
      if (o.contains("seconds") && !r.Number(o["seconds"], op + ".seconds", e.openingSeconds))
        return std::nullopt;
      if (e.openingSeconds < 0) {
        r.Fail(op + ".seconds", "must not be negative");
        return std::nullopt;
      }
    }
    out.push_back(std::move(e));
  }
  return out;
}

std::optional<CityLayout> ParseCity(const json& doc, const std::string& file, ContentError& error) {
  Reader r(file, error);
  CityLayout city;
  if (!doc.is_object()) {
    r.Fail("(top)", "needs an object");
    return std::nullopt;
  }
  if (doc.contains("ground")) {
    const json& g = doc["ground"];
    if (!g.is_object() || !g.contains("size") || !g["size"].is_array() || g["size"].size() != 2) {
      r.Fail("ground.size", "needs [width, depth]");
      return std::nullopt;
    }
    if (!r.Number(g["size"][0], "ground.size[0]", city.groundSize.x) ||
        !r.Number(g["size"][1], "ground.size[1]", city.groundSize.y))
      return std::nullopt;
  }
  if (doc.contains("blocks")) {
    const json& b = doc["blocks"];
    int rows = 0, cols = 0, seed = 1;
    float spacing = 0, clear = 0;
    glm::vec2 footprint, height;
    if (!b.is_object() || !b.contains("rows") || !b.contains("cols") || !b.contains("spacing") ||
        !b.contains("footprint") || !b.contains("height")) {
      r.Fail("blocks", "needs rows, cols, spacing, footprint and height");
      return std::nullopt;
    }
    if (!r.Int(b["rows"], "blocks.rows", rows, 0, 100) ||
        !r.Int(b["cols"], "blocks.cols", cols, 0, 100) ||
        !r.Number(b["spacing"], "blocks.spacing", spacing) ||
        !r.Range(b["footprint"], "blocks.footprint", footprint) ||
        !r.Range(b["height"], "blocks.height", height))
      return std::nullopt;
    if (b.contains("clearRadius") && !r.Number(b["clearRadius"], "blocks.clearRadius", clear))
      return std::nullopt;
    if (b.contains("seed") && !r.Int(b["seed"], "blocks.seed", seed, 0, 1 << 30))
      return std::nullopt;
    // The district is generated from its own seed, so it is the same city in every run.
    std::mt19937 gen(static_cast<unsigned>(seed));
    std::uniform_real_distribution<float> fp(footprint.x, footprint.y), hh(height.x, height.y);
    for (int row = 0; row < rows; ++row)
      for (int col = 0; col < cols; ++col) {
        const glm::vec3 c((col - (cols - 1) * 0.5f) * spacing, 0.f,
                          (row - (rows - 1) * 0.5f) * spacing);
        const float w = fp(gen), d = fp(gen), h = hh(gen);
        if (std::hypot(c.x, c.z) < clear) continue;  // the central square stays open
        city.buildings.push_back({c + glm::vec3(0, h * 0.5f, 0), glm::vec3(w, h, d)});
      }
  }
  return city;
}

}  // namespace game
