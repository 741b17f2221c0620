#pragma once
// Clips as joint curves: each clip moves named joints of a model by keyed offsets from their
// rest pose (Euler degrees, or units), sampled linearly between keys. A clip set also says
// which clips the states of an animator controller play: one clip, or a blend along a
// parameter ("MoveTree" blends idle, walk and run by the stick's "AxisY").
//
// {"clips": {"walk": {"length": 1.0, "loop": true,
//                     "curves": [{"joint": "LegL", "rotation": [[0, -30, 0, 0], [0.5, 30, 0, 0],
//                                                              [1, -30, 0, 0]]}]}},
//  "states": {"MoveTree": {"blend": "AxisY", "abs": true, "clips": [[0, "idle"], [1, "walk"]]},
//             "Jump": {"clip": "jump"}},
//  "default": "idle"}
#include <filesystem>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct JointCurve {
  std::string joint;
  bool position = false;  // else rotation
  std::vector<float> times;
  std::vector<glm::vec3> values;
  // The value at time t (seconds); held flat before the first and after the last key.
  glm::vec3 Sample(float t) const;
};

struct JointClip {
  std::string name;
  float length = 1.f;
  bool loop = true;
  std::vector<JointCurve> curves;
};

// What a state plays: a single clip (no parameter), or clips placed along a parameter.
struct ClipBinding {
  std::string parameter;
  bool absolute = false;                             // blend by the parameter's magnitude
  float rate = 1.f;                                  // clip loops per loop of the state
  std::vector<std::pair<float, std::string>> clips;  // ascending positions
};

struct ClipSet {
  std::string name;
  std::map<std::string, JointClip, std::less<>> clips;
  std::map<std::string, ClipBinding, std::less<>> states;
  std::string defaultClip;
  const JointClip* Find(std::string_view clip) const;
};

struct ClipSetLoadResult {
  std::shared_ptr<const ClipSet> set;
  std::string error;
  bool ok() const { return set != nullptr; }
};

class ClipSetLoader {
 public:
  static ClipSetLoadResult LoadFile(const std::filesystem::path& file);
  static ClipSetLoadResult Parse(const nlohmann::json& doc, const std::string& source);
};

// Clip sets by name (content/anim/<name>.json), loaded once; a refused set logs once.
class ClipLibrary {
 public:
  static void SetDirectory(const std::filesystem::path& dir);
  static std::shared_ptr<const ClipSet> Get(const std::string& name);
  static void Clear();
};

}  // namespace engine
