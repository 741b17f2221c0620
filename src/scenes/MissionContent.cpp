/*
 * Checks one level's opening from the content and turns it into a MissionSetup. ParseMission first
 * settles the mission's name, then goes through the keys one by one, and last applies the rules
 * that tie several settings together, since those need all keys read. MissionReader checks the
 * single values and writes the message; at the first failure ParseMission returns nothing. The
 * builders later read the numbers through MissionSetup::Number, each with a fallback of its own.
 */
#include "scenes/MissionContent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "missions/FadeSteps.h"
#include "scenes/CityLandmarks.h"
#include "scenes/ContentReader.h"
#include "scenes/LevelContent.h"

namespace game {
namespace {

using nlohmann::json;

// The numbers an opening may set, with the smallest value that still plays. Fades need a step
// above 0, or they would never finish.
struct NumberRule {
  const char* name;
  float min;
  // When set, min itself is refused too: a fadeAmount of 0 fails, while a fadeDelay of 0 passes.
  bool exclusiveMin;
  bool whole;
};
// The table is also the list of allowed number keys: a name without a row is refused as an unknown
// setting, so a builder that reads a new number needs a row here.
constexpr NumberRule kNumbers[] = {
    {"delayTime", 2.5f, false, false},
    {"timeDelay", 0.f, false, false},
    {"timeOfHit", 0.5f, false, false},
    {"delay", 0.f, false, false},
    {"walkingDelay", 0.f, false, false},
    {"hitDelay", 0.f, false, false},
    {"explosion1Time", 0.f, false, false},
    {"explosion2Time", 0.f, false, false},
    {"explosion3Time", 0.f, false, false},
    {"fadeAmount", 0.f, true, false},
    {"fadeDelay", 0.f, false, false},
    {"group2ActiveTime", 0.f, false, false},
    {"cutSceneLength", 0.f, false, false},
    {"minimumEnemiesToSpawn", 1.f, false, true},
    {"maximumEnemiesToSpawn", 2.f, false, true},
};

// Holds the file name and the error by reference, so a reader must not outlive the call that made
// it.
class MissionReader {
 public:
  // Times and places of a city a few kilometres across, as the level reader takes them.
  static constexpr double kLargest = ContentReader::kLargestNumber;
  // The type is tested first, because get<double> throws on text, for example.
  static bool InRange(const json& j) {
    return j.is_number() && std::isfinite(j.get<double>()) && std::abs(j.get<double>()) <= kLargest;
  }
  static std::string Shown(double v) { return ContentReader::Shown(v); }
  MissionReader(const std::string& file, ContentError& error) : file_(file), error_(error) {}
  // Keeps only the first message, and returns false in every case so that a check can end with
  // return Fail(...).
  bool Fail(const std::string& path, const std::string& what) {
    if (error_.message.empty()) error_.message = file_ + ": " + path + ": " + what;
    return false;
  }
  // On failure out may be partly written: a bad third number leaves the first two set. The caller
  // has to drop the result then, as ParseMission does.
  bool Vec3(const json& j, const std::string& path, glm::vec3& out) {
    if (!j.is_array() || j.size() != 3) return Fail(path, "needs 3 numbers");
    for (std::size_t i = 0; i < 3; ++i) {
      if (!InRange(j[i]))
        return Fail(path + "[" + std::to_string(i) + "]", "needs a number from " +
                                                              Shown(-kLargest) + " to " +
                                                              Shown(kLargest) + ", got " +
                                                              ContentReader::Shown(j[i]));
      out[static_cast<int>(i)] = j[i].get<float>();
    }
    return true;
  }
  bool Number(const json& j, const std::string& path, const NumberRule& rule, float& out) {
    if (!j.is_number()) return Fail(path, "needs a number, got " + ContentReader::Shown(j));
    const double v = j.get<double>();
    if (!InRange(j))
      return Fail(path, "needs a number up to " + Shown(kLargest) + ", got " +
                            ContentReader::Shown(j));
    // The test is on the value, not on how it is written, so 2.0 passes and 2.5 does not.
    if (rule.whole && std::floor(v) != v) return Fail(path, "needs a whole number");
    // Compared as a double, before narrowing. The minimums in use (0, 0.5, 1, 2 and 2.5) are exact
    // in a float, so a value equal to an inclusive minimum passes.
    if (rule.exclusiveMin ? v <= rule.min : v < rule.min)
      return Fail(path, std::string("must be ") + (rule.exclusiveMin ? "above " : "at least ") +
                            std::to_string(rule.min));
    out = static_cast<float>(v);
    return true;
  }

 private:
  const std::string& file_;
  ContentError& error_;
};

}  // namespace

// A setting left out of the content gives the caller's fallback. The default therefore lives at
// each call and must agree wherever the same name is read.
float MissionSetup::Number(const std::string& name, float fallback) const {
  auto it = numbers.find(name);
  return it == numbers.end() ? fallback : it->second;
}

const std::vector<std::string>& MissionScripts() {
  // The builders compare against these names as exact text, so a changed spelling must change in
  // both places.
  static const std::vector<std::string> names = {
      "HiestHandler",           "KidnapedSceneHandler",   "atmhack_script",
      "AccidentHandler",        "petrolPumpBlastHandler", "AmbulanceHandler",
      "BeatingInnocenthandler", "PushPerson_RoofTop",     "PersonHitHandler",
      "RoofTopFireHandler",     "TriosLevelHandler",      "RobotBattleHandler",
      "TutorialHandler"};
  return names;
}

std::optional<MissionSetup> ParseMission(const json& o, const std::string& file,
                                         const std::string& path, const glm::vec3& origin,
                                         ContentError& error) {
  MissionReader r(file, error);
  MissionSetup m;
  // Without an "area" key the opening stays at origin.
  m.area = origin;
  if (!o.is_object()) {
    r.Fail(path, "needs {\"mission\": name, ...}");
    return std::nullopt;
  }
  // contains comes before [], because reading a missing key of a const json is undefined
  // behaviour.
  if (!o.contains("mission") || !o["mission"].is_string()) {
    r.Fail(path + ".mission", "needs the name of a mission script");
    return std::nullopt;
  }
  m.mission = o["mission"].get<std::string>();
  const auto& names = MissionScripts();
  if (std::find(names.begin(), names.end(), m.mission) == names.end()) {
    r.Fail(path + ".mission", "unknown mission '" + m.mission + "'");
    return std::nullopt;
  }
  // A default nlohmann object keeps its keys sorted, so of several faults the one under the
  // alphabetically first key is reported, not the first in the file. No branch relies on another
  // key having been read.
  for (const auto& [key, value] : o.items()) {
    const std::string p = path + "." + key;
    if (key == "mission") continue;
    if (key == "area") {
      // A named place is used as it stands, while three numbers count from origin: [10, 0, -5]
      // with an origin of (100, 0, 50) gives (110, 0, 45).
      if (value.is_string()) {
        const auto place = CityLandmarks::Find(value.get<std::string>());
        if (!place) {
          r.Fail(p, "no place '" + value.get<std::string>() + "' in the city");
          return std::nullopt;
        }
        m.area = place->pos;
      } else {
        glm::vec3 offset;
        if (!r.Vec3(value, p, offset)) return std::nullopt;
        m.area = origin + offset;
      }
    } else if (key == "camera") {
      if (!value.is_object() || !value.contains("pos") || !value.contains("look")) {
        r.Fail(p, "needs {\"pos\": [x, y, z], \"look\": [x, y, z]}");
        return std::nullopt;
      }
      // Read into a local, so m.cameraPos is set only once both pos and look have passed.
      glm::vec3 pos;
      if (!r.Vec3(value["pos"], p + ".pos", pos) ||
          !r.Vec3(value["look"], p + ".look", m.cameraLook))
        return std::nullopt;
      m.cameraPos = pos;
      if (value.contains("to")) {
        const json& to = value["to"];
        const std::string tp = p + ".to";
        if (!to.is_object() || !to.contains("pos") || !to.contains("look")) {
          r.Fail(tp, "needs {\"pos\": [x, y, z], \"look\": [x, y, z], \"at\": s, \"seconds\": s}");
          return std::nullopt;
        }
        // "at" and "seconds" may be left out; the move then keeps the values CameraMove starts
        // with, and the limit below is checked on those.
        CameraMove move;
        if (!r.Vec3(to["pos"], tp + ".pos", move.pos) ||
            !r.Vec3(to["look"], tp + ".look", move.look))
          return std::nullopt;
        // Ends within any opening: the longest lasts about ten seconds.
        static constexpr NumberRule kAt{"at", 0.f, false, false};
        static constexpr NumberRule kSeconds{"seconds", 0.f, true, false};
        if (to.contains("at") && !r.Number(to["at"], tp + ".at", kAt, move.at)) return std::nullopt;
        if (to.contains("seconds") &&
            !r.Number(to["seconds"], tp + ".seconds", kSeconds, move.seconds))
          return std::nullopt;
        // A move that starts at 24 s and lasts 6 s ends at 30 and passes; one that lasts 7 s is
        // refused.
        if (move.at + move.seconds > 30.f) {
          r.Fail(tp, "must end within 30 s of the camera coming on");
          return std::nullopt;
        }
        m.cameraMove = move;
      }
    } else if (key == "texts") {
      if (!value.is_array()) {
        r.Fail(p, "needs a list of texts");
        return std::nullopt;
      }
      // An empty list passes here; how many texts are needed depends on the mission and is checked
      // after the loop.
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string()) {
          r.Fail(p + "[" + std::to_string(i) + "]", "needs text");
          return std::nullopt;
        }
        m.texts.push_back(value[i].get<std::string>());
      }
    } else if (key == "points") {
      if (!value.is_array() || value.empty()) {
        r.Fail(p, "needs a list of positions");
        return std::nullopt;
      }
      for (std::size_t i = 0; i < value.size(); ++i) {
        glm::vec3 v;
        if (!r.Vec3(value[i], p + "[" + std::to_string(i) + "]", v)) return std::nullopt;
        m.points.push_back(v);
      }
    } else if (key == "march") {
      // Exactly two, kept in order: march[0] is the start and march[1] the end.
      if (!value.is_array() || value.size() != 2) {
        r.Fail(p, "needs [from, to], two positions");
        return std::nullopt;
      }
      for (std::size_t i = 0; i < 2; ++i) {
        glm::vec3 v;
        if (!r.Vec3(value[i], p + "[" + std::to_string(i) + "]", v)) return std::nullopt;
        m.march.push_back(v);
      }
    } else if (key == "carBlast") {
      if (!value.is_boolean()) {
        r.Fail(p, "needs true or false");
        return std::nullopt;
      }
      m.carBlast = value.get<bool>();
    } else {
      // The name by value: clang before 16 cannot capture a structured binding.
      const auto* rule =
          std::find_if(std::begin(kNumbers), std::end(kNumbers),
                       [name = std::string(key)](const NumberRule& n) { return name == n.name; });
      // An unlisted key stops the load, so a misspelt setting cannot quietly leave a fallback in
      // force.
      if (rule == std::end(kNumbers)) {
        r.Fail(p, "is not a setting of an opening");
        return std::nullopt;
      }
      float v = 0.f;
      if (!r.Number(value, p, *rule, v)) return std::nullopt;
      m.numbers[key] = v;
    }
  }
  if (m.mission == "RobotBattleHandler") {
    if (m.points.empty()) {
      r.Fail(path + ".points", "is missing (a robot battle needs its spawn points)");
      return std::nullopt;
    }
    // The fallbacks 3 and 1 stand in for a setting left out, so a minimum of 3 given alone fails
    // (3 <= 3), while a minimum of 2 passes.
    if (m.Number("maximumEnemiesToSpawn", 3) <= m.Number("minimumEnemiesToSpawn", 1)) {
      r.Fail(path + ".maximumEnemiesToSpawn", "must be above minimumEnemiesToSpawn");
      return std::nullopt;
    }
  }
  if (m.mission == "TutorialHandler" || m.mission == "TriosLevelHandler") {
    // Both fade to black and back; the player waits in the dark for every step.
    const double amount = m.Number("fadeAmount", kDefaultFadeAmount);
    const double delay = m.Number("fadeDelay", kDefaultFadeDelay);
    const double seconds = missions::FadeSeconds(amount, delay);
    if (seconds > missions::kLongestFadeSeconds) {
      // One of the two settings has to be named as the cause: fadeAmount if it alone gives more
      // steps than allowed, otherwise fadeDelay.
      const bool tooFine = missions::FadeSteps(amount) > missions::kMostFadeSteps;
      char what[200];
      std::snprintf(what, sizeof what, "%g makes the fade take %.0f s (at most %.0f s)",
                    tooFine ? amount : delay, seconds, missions::kLongestFadeSeconds);
      r.Fail(path + (tooFine ? ".fadeAmount" : ".fadeDelay"), what);
      return std::nullopt;
    }
  }
  if (m.mission == "TutorialHandler") {
    // More than seven texts, or more than two points below, are accepted; only too few stop the
    // load.
    if (m.texts.size() < 7) {
      r.Fail(path + ".texts", "needs the 7 instructions of the tutorial");
      return std::nullopt;
    }
    if (m.points.size() < 2) {
      r.Fail(path + ".points", "needs the walk target and the flight target");
      return std::nullopt;
    }
  }
  return m;
}

}  // namespace game
