/*
 * Turns script text into a list of actions, line by line, and gives up at the first line it cannot
 * accept. A line must pass the length limit before it is parsed; then its time, its kind and the
 * value that kind needs are checked in turn. A failure throws away the actions gathered so far, so
 * the result holds either a whole script or an error.
 */
#include "app/ScriptReader.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/BoundedJson.h"

namespace app {

// Compares against the engine's own key names, so a script must spell a key exactly, case
// included.
engine::Key KeyFromName(const std::string& name) {
  for (int k = 1; k < engine::kKeyCount; ++k)
    if (engine::KeyName(static_cast<engine::Key>(k)) == name) return static_cast<engine::Key>(k);
  return engine::Key::None;
}

namespace {

// A year of run time; later is a typo.
constexpr double kLatestTime = 365.0 * 24 * 3600;
// A line is one flat object of a few short fields: a longer or nested one is not a script line,
// and is refused before it is parsed into anything.
constexpr std::size_t kLongestLine = 4096;
constexpr int kDeepestLine = 2;

// Goes through JSON so that a bound prints in the same style as the refused value beside it: the
// latest time reads 31536000.0.
std::string Shown(double v) { return nlohmann::json(v).dump(); }

}  // namespace

ScriptParse ParseScript(const std::string& text, const std::string& fileName) {
  ScriptParse out;
  std::string_view rest = text;
  int number = 0;
  // Holds number by reference, so the message names the line being read when it is called,
  // counting from 1 with blank lines and comments included.
  auto fail = [&](const std::string& what) {
    out.error = fileName + ":" + std::to_string(number) + ": " + what;
    out.actions.clear();
    return out;
  };
  while (!rest.empty()) {
    ++number;
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    // Without a newline left, rest becomes empty and this line is the last; a newline at the very
    // end adds no further line.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // Comes before the comment test, so an over-long '#' line is refused too.
    if (line.size() > kLongestLine)
      return fail("longer than " + std::to_string(kLongestLine) + " characters");
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') continue;
    const nlohmann::json j = engine::ParseJsonBounded(line, kDeepestLine).value;
    if (!j.is_object()) return fail("not a JSON object");
    if (!j.contains("t") || !j["t"].is_number()) return fail("field \"t\" must be a number");
    ScriptAction a;
    a.t = j["t"].get<double>();
    if (!std::isfinite(a.t) || a.t < 0 || a.t > kLatestTime)
      return fail("field \"t\" must be a time from 0 to " + Shown(kLatestTime) + " seconds, got " +
                  j["t"].dump());
    // Fills kind and target only on a match, and the || chains below stop at the first one: a line
    // with both "press" and "axis" is a press. A field that is not text counts as absent, so
    // {"press": 5} ends in the last error.
    auto text = [&](const char* field) -> bool {
      if (!j.contains(field)) return false;
      if (!j[field].is_string()) return false;
      a.kind = field;
      a.target = j[field].get<std::string>();
      return true;
    };
    if (text("press") || text("hold") || text("release")) {
    } else if (text("axis") || text("slider")) {
      if (!j.contains("value") || !j["value"].is_number())
        return fail("field \"value\" must be a number");
      // An axis reads -1 to 1 and a slider 0 to 1, as the real stick and slider do.
      const double value = j["value"].get<double>();
      const double low = a.kind == "slider" ? 0.0 : -1.0;
      // Compared as a double, before the cut to float: 1.00000001 would round to 1 and slip
      // through.
      if (!std::isfinite(value) || value < low || value > 1.0)
        return fail("field \"value\" must be from " + Shown(low) + " to 1, got " +
                    j["value"].dump());
      a.value = static_cast<float>(value);
    } else if (text("key") || text("button")) {
      if (!j.contains("down") || !j["down"].is_boolean())
        return fail("field \"down\" must be true or false");
      a.down = j["down"].get<bool>();
      // Only key names are looked up here; other targets are passed on as written.
      if (a.kind == "key" && KeyFromName(a.target) == engine::Key::None)
        return fail("unknown key \"" + a.target + "\"");
    } else {
      return fail("needs one of press, hold, release, axis, slider, key, button (as text)");
    }
    out.actions.push_back(std::move(a));
  }
  return out;
}

}  // namespace app
