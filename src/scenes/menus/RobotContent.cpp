/*
 * Reads the garage's robots from robots.json. Robots hands the document to ParseRobots, which
 * returns what ReadRobots accepts or else logs the reason and returns DefaultRobots. ReadRobots
 * checks the list as a whole and ParseOne each entry in it. One bad entry refuses the whole list,
 * so callers get five robots from a single source either way.
 */
#include "scenes/menus/RobotContent.h"

#include <cmath>
#include <optional>

#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "scenes/Content.h"

namespace game {

namespace {

// The list must have exactly this many entries; four or six are refused. The table in
// DefaultRobots has to keep the same count, because it is returned without this check.
constexpr std::size_t kRobotCount = 5;

// ", got <value>" for a field that is there, cut short; nothing for a missing one.
std::string Got(const nlohmann::json& r, const char* field) {
  auto it = r.find(field);
  return it == r.end() ? std::string() : ", got " + engine::ShortJson(*it);
}

std::optional<RobotEntry> ParseOne(const nlohmann::json& r, std::string& why) {
  if (!r.is_object()) {
    why = "needs an object";
    return std::nullopt;
  }
  RobotEntry e;
  auto text = [&](const char* field, std::string& out) {
    auto it = r.find(field);
    if (it == r.end() || !it->is_string() || it->get<std::string>().empty()) {
      why = std::string(field) + ": needs a text" + Got(r, field);
      return false;
    }
    out = it->get<std::string>();
    return true;
  };
  // Both bounds are included. A value written with a fraction, such as 100.0, is a float in JSON
  // and is refused. The range is tested before the conversion to int, so 3000000000 is rejected
  // instead of being narrowed.
  auto whole = [&](const char* field, int& out, int lo, int hi) {
    auto it = r.find(field);
    if (it == r.end() || !it->is_number_integer() || *it < lo || *it > hi) {
      why = std::string(field) + ": needs a whole number from " + std::to_string(lo) + " to " +
            std::to_string(hi) + Got(r, field);
      return false;
    }
    out = it->get<int>();
    return true;
  };
  // Takes 0 and 1 themselves, also when written as integers; 0.45 passes and 45 does not. The
  // isfinite test is needed because NaN compares false with both bounds and would get through
  // them.
  auto fill = [&](const char* field, float& out) {
    auto it = r.find(field);
    if (it == r.end() || !it->is_number() || !std::isfinite(it->get<double>()) || *it < 0 ||
        *it > 1) {
      why = std::string(field) + ": needs a number from 0 to 1" + Got(r, field);
      return false;
    }
    out = it->get<float>();
    return true;
  };
  // The chain stops at the first field that fails, so `why` describes that one only. The
  // half-filled entry is then dropped.
  if (text("name", e.name) && text("model", e.model) && whole("skin", e.skin, 0, 4) &&
      whole("price", e.price, 0, 1000000) && fill("stamina", e.stamina) &&
      fill("health", e.health) && fill("energy", e.energy) && fill("power", e.power))
    return e;
  return std::nullopt;
}

}  // namespace

const std::vector<RobotEntry>& DefaultRobots() {
  // These rows don't pass through ParseOne, so its limits have to be kept by hand: skin 0 to 4,
  // price 0 to 1000000, the last four values 0 to 1.
  static const std::vector<RobotEntry> robots = {
      {"Sentinel", "robot_classic", 0, 0, 0.45f, 0.5f, 0.4f, 0.4f},
      {"Vanguard", "robot_sleek", 1, 100, 0.6f, 0.55f, 0.5f, 0.5f},
      {"Ranger", "robot_scout", 2, 250, 0.75f, 0.6f, 0.6f, 0.6f},
      {"Aegis", "robot_tank", 3, 400, 0.7f, 0.85f, 0.75f, 0.7f},
      {"Inferno", "robot_heavy", 4, 600, 0.9f, 0.8f, 0.9f, 0.95f},
  };
  return robots;
}

std::optional<std::vector<RobotEntry>> ReadRobots(const nlohmann::json& doc,
                                                  const std::string& file, std::string& error) {
  auto fail = [&](const std::string& where) {
    error = file + ": " + where;
    return std::nullopt;
  };
  auto list = doc.is_object() ? doc.find("robots") : doc.end();
  if (!doc.is_object() || list == doc.end() || !list->is_array())
    return fail("robots: needs a list");
  if (list->size() != kRobotCount)
    return fail("robots: needs " + std::to_string(kRobotCount) + " robots, has " +
                std::to_string(list->size()));
  std::vector<RobotEntry> out;
  for (std::size_t i = 0; i < list->size(); ++i) {
    std::string why;
    std::optional<RobotEntry> e = ParseOne((*list)[i], why);
    // The parts join into one path: a bad price in the third robot reads "robots.json:
    // robots[2].price: needs a whole number from 0 to 1000000", followed by the value found.
    if (!e) return fail("robots[" + std::to_string(i) + "]." + why);
    out.push_back(*e);
  }
  return out;
}

std::vector<RobotEntry> ParseRobots(const nlohmann::json& doc, const std::string& file) {
  std::string error;
  if (auto robots = ReadRobots(doc, file, error)) return std::move(*robots);
  engine::Log::Error(error + "; the built-in garage is used");
  return DefaultRobots();
}

// Each call checks the document again and returns a list of its own, so changing one result
// doesn't affect another.
std::vector<RobotEntry> Robots() {
  return ParseRobots(Content::File("robots.json"), "robots.json");
}

}  // namespace game
