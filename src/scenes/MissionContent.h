#pragma once
// How a level's opening scene is set up, read from the "opening" object of its entry in
// levels.json: which mission script plays it, where the scene stands, its camera, its timings
// and its lists. Every value is validated at load, naming file, entry and field.
#include <glm/vec3.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct ContentError;

// The fade of the openings that fade to black, when the opening does not set its own.
inline constexpr float kDefaultFadeAmount = 0.1f;
inline constexpr float kDefaultFadeDelay = 0.05f;

// The cut-scene camera easing to a second framing while the opening plays, from `at` seconds
// after it comes on, over `seconds`.
struct CameraMove {
  glm::vec3 pos{0.f}, look{0.f};  // relative to the opening's area
  float at = 0.f;
  float seconds = 1.f;
};

struct MissionSetup {
  std::string mission;                   // the script's class name
  glm::vec3 area{0.f};                   // every position below is relative to this point
  std::optional<glm::vec3> cameraPos;    // cut-scene camera, relative to area
  glm::vec3 cameraLook{0.f};             // what it looks at, relative to area
  std::optional<CameraMove> cameraMove;  // where it goes from there
  std::map<std::string, float> numbers;  // timings and tuning by field name
  std::vector<std::string> texts;        // the tutorial's instructions
  std::vector<glm::vec3> points;         // spawn points / tutorial targets, relative to area
  std::vector<glm::vec3> march;          // a robot battle's opening: where the squad marches
  bool carBlast = false;                 // the cars beside the scene blow up too

  float Number(const std::string& name, float fallback) const;
  glm::vec3 At(const glm::vec3& offset) const { return area + offset; }
};

// The scripts an opening may name.
const std::vector<std::string>& MissionScripts();

// Parses one "opening" object found at `path` (e.g. "levels[3].opening") of `file`.
// Its "area" is an offset from origin (the level's place), or the name of a place of the city.
std::optional<MissionSetup> ParseMission(const nlohmann::json& opening, const std::string& file,
                                         const std::string& path, const glm::vec3& origin,
                                         ContentError& error);

}  // namespace game
