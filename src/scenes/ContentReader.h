#pragma once
// Walks a content JSON document, keeping the path of the value being read for error messages:
// the first failure wins and reads "file: path: what is wrong".
#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/BoundedJson.h"
#include "scenes/LevelContent.h"

namespace game {

class ContentReader {
 public:
  ContentReader(const std::string& file, ContentError& error) : file_(file), error_(error) {}
  bool Fail(const std::string& path, const std::string& what) {
    if (error_.message.empty()) error_.message = file_ + ": " + path + ": " + what;
    return false;
  }
  // Positions, sizes, angles and times of a city a few kilometres across: anything beyond
  // this is a typo, and beyond a float's range it would silently become infinity.
  static constexpr double kLargestNumber = 1e6;

  bool Number(const nlohmann::json& j, const std::string& path, float& out,
              double min = -kLargestNumber, double max = kLargestNumber) {
    if (!j.is_number()) return Fail(path, "needs a number, got " + Shown(j));
    const double v = j.get<double>();
    if (!std::isfinite(v) || v < min || v > max)
      return Fail(
          path, "must be a number from " + Shown(min) + " to " + Shown(max) + ", got " + Shown(j));
    out = static_cast<float>(v);
    return true;
  }
  bool Int(const nlohmann::json& j, const std::string& path, int& out, int min, int max) {
    if (!j.is_number_integer()) return Fail(path, "needs a whole number, got " + Shown(j));
    // An unsigned value above the signed range would wrap in get<long long>.
    if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned>(max))
      return Fail(path, "must be between " + std::to_string(min) + " and " + std::to_string(max) +
                            ", got " + Shown(j));
    const auto v = j.get<long long>();
    if (v < min || v > max)
      return Fail(path, "must be between " + std::to_string(min) + " and " + std::to_string(max) +
                            ", got " + Shown(j));
    out = static_cast<int>(v);
    return true;
  }
  // The offending value as the file has it, cut short so a huge one does not flood the log.
  static std::string Shown(const nlohmann::json& j) { return engine::ShortJson(j); }
  static std::string Shown(double v) { return nlohmann::json(v).dump(); }
  bool Vec3(const nlohmann::json& j, const std::string& path, glm::vec3& out) {
    if (!j.is_array() || j.size() != 3) return Fail(path, "needs 3 numbers");
    for (int i = 0; i < 3; ++i)
      if (!Number(j[i], path + "[" + std::to_string(i) + "]", out[i])) return false;
    return true;
  }
  bool Range(const nlohmann::json& j, const std::string& path, glm::vec2& out) {
    if (!j.is_array() || j.size() != 2) return Fail(path, "needs [min, max]");
    if (!Number(j[0], path + "[0]", out.x) || !Number(j[1], path + "[1]", out.y)) return false;
    if (out.x > out.y || out.x <= 0) return Fail(path, "needs 0 < min <= max");
    return true;
  }
  bool Place(const nlohmann::json& parent, const char* field, const std::string& path,
             Placement& out) {
    if (!parent.contains(field)) return Fail(path + "." + field, "is missing");
    const nlohmann::json& j = parent[field];
    if (!j.is_object()) return Fail(path + "." + field, "needs {\"pos\": [x, y, z], \"yaw\": d}");
    if (!j.contains("pos")) return Fail(path + "." + field + ".pos", "is missing");
    if (!Vec3(j["pos"], path + "." + field + ".pos", out.pos)) return false;
    if (j.contains("yaw") && !Number(j["yaw"], path + "." + field + ".yaw", out.yaw)) return false;
    return true;
  }
  bool Text(const nlohmann::json& parent, const char* field, const std::string& path,
            std::string& out, bool required) {
    if (!parent.contains(field)) return required ? Fail(path + "." + field, "is missing") : true;
    if (!parent[field].is_string()) return Fail(path + "." + field, "needs text");
    out = parent[field].get<std::string>();
    return true;
  }

 private:
  const std::string& file_;
  ContentError& error_;
};

}  // namespace game
