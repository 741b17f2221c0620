/*
 * Reads clip sets from JSON, checks them in full and hands them out as shared read-only data. The
 * helpers throw a Refusal naming the place of the first problem, and Parse turns it into an error
 * result, so a half-read set never gets out. Clips are read before states because each state's
 * clip names are checked against them. ClipLibrary keeps every result by name, refusals included.
 */
#include "platform/anim/JointClip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/BoundedFile.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

using nlohmann::json;

struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Clips move the kit's figures: a key turns a joint a turn or two at most and moves it a few
// units; a clip lasts seconds. A number beyond these is a typo, and beyond a float's range it
// would become infinity.
constexpr double kWidestTurn = 720.;   // degrees
constexpr double kLongest = 100.;      // units, and the reach of a blend parameter
constexpr double kLongestClip = 600.;  // seconds

// The range test runs on the double, before narrowing, and both ends are allowed.
float Finite(const json& j, const std::string& where, double lo, double hi) {
  if (!j.is_number()) throw Refusal(where + ": expected a number, got " + ShortJson(j));
  const double d = j.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi)
    throw Refusal(where + ": must be a finite number from " + ShortJson(lo) + " to " +
                  ShortJson(hi) + ", got " + ShortJson(j));
  return static_cast<float>(d);
}

// Only a missing key gives the default; a null or a 0 in its place is refused rather than
// converted.
bool Flag(const json& obj, const char* key, bool def, const std::string& where) {
  if (!obj.contains(key)) return def;
  if (!obj[key].is_boolean())
    throw Refusal(where + ": field '" + key + "': expected true or false, got " +
                  ShortJson(obj[key]));
  return obj[key].get<bool>();
}

// Reads one joint's keys into parallel lists of times and values. The clip's length must already
// be set, since key times are checked against it. When a curve has both fields, position is used
// and rotation is ignored.
JointCurve ReadCurve(const json& c, const JointClip& clip, const std::string& where) {
  if (!c.is_object() || !c.contains("joint") || !c["joint"].is_string())
    throw Refusal(where + ": field 'joint': expected a joint name");
  JointCurve curve;
  curve.joint = c["joint"].get<std::string>();
  const char* field = c.contains("position") ? "position" : "rotation";
  curve.position = c.contains("position");
  if (!c.contains(field) || !c[field].is_array() || c[field].empty())
    throw Refusal(where + ": joint '" + curve.joint + "': expected keys [t, x, y, z]");
  const std::string at = where + ": joint '" + curve.joint + "': field '" + field + "'";
  const double reach = curve.position ? kLongest : kWidestTurn;
  for (const json& k : c[field]) {
    if (!k.is_array() || k.size() != 4)
      throw Refusal(at + ": expected keys [t, x, y, z], got " + ShortJson(k));
    const float t = Finite(k[0], at, 0., kLongestClip);
    // The small tolerance forgives rounding at the end: with a length of 1, a key at 1.00005
    // passes and one at 1.001 is refused.
    if (t < 0.f || t > clip.length + 1e-4f)
      throw Refusal(at + ": key time " + std::to_string(t) + " outside the clip");
    // Sample divides by the gap between neighbouring keys, so equal times must not get in.
    // Comparing the narrowed floats also catches two times that differ only as doubles.
    if (!curve.times.empty() && t <= curve.times.back())
      throw Refusal(at + ": key times must increase");
    curve.times.push_back(t);
    curve.values.emplace_back(Finite(k[1], at, -reach, reach), Finite(k[2], at, -reach, reach),
                              Finite(k[3], at, -reach, reach));
  }
  return curve;
}

// Builds the whole set or throws; the source text starts each of its own messages and becomes the
// set's name.
std::shared_ptr<ClipSet> Build(const json& doc, const std::string& source) {
  if (!doc.is_object()) throw Refusal(source + ": expected an object");
  auto set = std::make_shared<ClipSet>();
  set->name = source;
  if (!doc.contains("clips") || !doc["clips"].is_object())
    throw Refusal(source + ": field 'clips': expected an object of named clips");
  for (const auto& [name, c] : doc["clips"].items()) {
    const std::string where = source + ": clip '" + name + "'";
    if (!c.is_object()) throw Refusal(where + ": expected an object");
    JointClip clip;
    clip.name = name;
    clip.length = c.contains("length")
                      ? Finite(c["length"], where + ": field 'length'", 0., kLongestClip)
                      : 1.f;
    // Finite lets 0 through, and a tiny positive number can narrow to 0, so the float is tested
    // again.
    if (clip.length <= 0.f) throw Refusal(where + ": field 'length': must be above 0");
    clip.loop = Flag(c, "loop", true, where);
    if (c.contains("curves")) {
      if (!c["curves"].is_array()) throw Refusal(where + ": field 'curves': expected a list");
      for (const json& curve : c["curves"]) clip.curves.push_back(ReadCurve(curve, clip, where));
    }
    set->clips.emplace(name, std::move(clip));
  }
  if (doc.contains("states")) {
    if (!doc["states"].is_object())
      throw Refusal(source + ": field 'states': expected an object of named states, got " +
                    ShortJson(doc["states"]));
    // A state takes one of three forms: a bare clip name, an object with a clip, or a blend with
    // placed clips. The single forms become one entry at position 0 with no parameter, so all
    // three end up in the same list.
    for (const auto& [state, b] : doc["states"].items()) {
      const std::string where = source + ": state '" + state + "'";
      ClipBinding binding;
      if (b.is_string()) {
        binding.clips.push_back({0.f, b.get<std::string>()});
      } else if (b.is_object() && b.contains("clip") && b["clip"].is_string()) {
        binding.clips.push_back({0.f, b["clip"].get<std::string>()});
      } else if (b.is_object() && b.contains("blend") && b.contains("clips")) {
        if (!b["blend"].is_string())
          throw Refusal(where + ": field 'blend': expected a parameter name, got " +
                        ShortJson(b["blend"]));
        binding.parameter = b["blend"].get<std::string>();
        binding.absolute = Flag(b, "abs", false, where);
        if (!b["clips"].is_array())
          throw Refusal(where + ": field 'clips': expected [position, clip] pairs, got " +
                        ShortJson(b["clips"]));
        for (const json& e : b["clips"]) {
          if (!e.is_array() || e.size() != 2 || !e[1].is_string())
            throw Refusal(where + ": field 'clips': expected [position, clip] pairs, got " +
                          ShortJson(e));
          binding.clips.push_back(
              {Finite(e[0], where + ": field 'clips'", -kLongest, kLongest), e[1]});
        }
        if (binding.clips.empty()) throw Refusal(where + ": field 'clips': empty blend");
      } else {
        throw Refusal(where + ": expected a clip name, {\"clip\"} or {\"blend\", \"clips\"}");
      }
      // Only the object forms can carry a rate; a bare name keeps the default of 1. Zero and
      // negative rates are accepted.
      if (b.is_object() && b.contains("rate"))
        binding.rate = Finite(b["rate"], where + ": field 'rate'", -kLongest, kLongest);
      for (const auto& [pos, clip] : binding.clips)
        if (!set->clips.count(clip)) throw Refusal(where + ": no clip named '" + clip + "'");
      // The file may list blend clips in any order: [1, walk], [0, idle] is stored as idle, walk.
      // Equal positions are kept and fall in order of clip name.
      std::sort(binding.clips.begin(), binding.clips.end());
      set->states.emplace(state, std::move(binding));
    }
  }
  if (doc.contains("default") && !doc["default"].is_string())
    throw Refusal(source + ": field 'default': expected a clip name, got " +
                  ShortJson(doc["default"]));
  set->defaultClip = doc.value("default", std::string());
  if (!set->defaultClip.empty() && !set->clips.count(set->defaultClip))
    throw Refusal(source + ": field 'default': no clip named '" + set->defaultClip + "'");
  return set;
}

std::filesystem::path& Dir() {
  static std::filesystem::path dir;
  return dir;
}
// A null entry marks a name whose set was refused.
std::map<std::string, std::shared_ptr<const ClipSet>>& Cache() {
  static std::map<std::string, std::shared_ptr<const ClipSet>> cache;
  return cache;
}

}  // namespace

// Finds the first key later than t and blends from the one before it. With keys at 0, 0.5 and 1
// holding -30, 30 and -30, t = 0.25 finds the key at 0.5, f is 0.5 and the result is 0. The two
// early returns for the ends guarantee a key on both sides.
glm::vec3 JointCurve::Sample(float t) const {
  if (times.empty()) return glm::vec3(0.f);
  if (t <= times.front()) return values.front();
  if (t >= times.back()) return values.back();
  const auto it = std::upper_bound(times.begin(), times.end(), t);
  const auto i = static_cast<std::size_t>(it - times.begin());
  const float a = times[i - 1], b = times[i];
  const float f = (t - a) / (b - a);
  return values[i - 1] + (values[i] - values[i - 1]) * f;
}

// The pointer leads into the set's own map, so it is good only while the set is kept alive.
const JointClip* ClipSet::Find(std::string_view clip) const {
  auto it = clips.find(clip);
  return it == clips.end() ? nullptr : &it->second;
}

ClipSetLoadResult ClipSetLoader::Parse(const json& doc, const std::string& source) {
  try {
    return {Build(doc, source), {}};
  } catch (const Refusal& e) {
    // Refusals already name their source, while the JSON library's own messages need it put in
    // front.
    return {nullptr, e.what()};
  } catch (const json::exception& e) {
    return {nullptr, source + ": " + e.what()};
  }
}

// A read failure reports the full path. After that only the file name is used, so the set's name
// keeps its extension although ClipLibrary's key has none.
ClipSetLoadResult ClipSetLoader::LoadFile(const std::filesystem::path& file) {
  JsonRead read = ReadJsonFile(file, kMaxContentFileBytes);
  if (!read.ok()) return {nullptr, file.string() + ": " + read.error};
  return Parse(read.value, file.filename().string());
}

// Names are relative to the directory, so a change makes every cached entry stale. Setting the
// same directory again keeps the cache.
void ClipLibrary::SetDirectory(const std::filesystem::path& dir) {
  if (Dir() == dir) return;
  Dir() = dir;
  Cache().clear();
}

// A refused set is stored as null, so later calls return null without reading or logging again
// until the cache is emptied.
std::shared_ptr<const ClipSet> ClipLibrary::Get(const std::string& name) {
  auto it = Cache().find(name);
  if (it != Cache().end()) return it->second;
  auto result = ClipSetLoader::LoadFile(Dir() / (name + ".json"));
  if (!result.ok()) Log::Error("clips '" + name + "' refused: " + result.error);
  return Cache().emplace(name, result.set).first->second;
}

// Holders of a set keep it through their shared pointer; the next Get reads the file anew.
void ClipLibrary::Clear() { Cache().clear(); }

}  // namespace engine
