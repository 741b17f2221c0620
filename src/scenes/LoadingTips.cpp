/*
 * Reads the tip list once and hands out one tip for each trip into a level. All() loads and checks
 * the list through Parse, Pick() moves on to the next tip, and Current() repeats the one last
 * picked. The position lives in one function-local State, kept for the whole run.
 */
#include "scenes/LoadingTips.h"

#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "scenes/Content.h"
#include "scenes/ContentReader.h"

namespace game::LoadingTips {

namespace {

constexpr const char* kFile = "tips.json";

struct State {
  bool picked = false;
  std::size_t index = 0;
};
State& Trips() {
  static State s;
  return s;
}

}  // namespace

std::optional<std::vector<std::string>> Parse(const nlohmann::json& doc, const std::string& file,
                                              ContentError& error) {
  ContentReader r(file, error);
  // An empty list is refused here, so the remainder by tips.size() in Pick never divides by zero.
  if (!doc.is_object() || !doc.contains("tips") || !doc["tips"].is_array() || doc["tips"].empty()) {
    r.Fail("tips", "needs a list of at least one tip");
    return std::nullopt;
  }
  std::vector<std::string> tips;
  for (std::size_t i = 0; i < doc["tips"].size(); ++i) {
    const nlohmann::json& t = doc["tips"][i];
    const std::string path = "tips[" + std::to_string(i) + "]";
    // is_string comes first, because get<std::string> throws on other types. size() counts bytes,
    // so a two-byte UTF-8 letter uses up two of the 70.
    if (!t.is_string() || t.get<std::string>().empty() ||
        t.get<std::string>().size() > kMostChars) {
      r.Fail(path, "needs text of 1 to " + std::to_string(kMostChars) + " characters");
      return std::nullopt;
    }
    tips.push_back(t.get<std::string>());
  }
  return tips;
}

const std::vector<std::string>& All() {
  static const std::vector<std::string> tips = [] {
    ContentError error;
    auto parsed = Parse(Content::File(kFile), kFile, error);
    if (parsed) return *parsed;
    engine::Log::Error("loading tips: " + error.message);
    return std::vector<std::string>{"Aim at an enemy: the gun fires by itself."};
  }();
  return tips;
}

const std::string& Pick() {
  const auto& tips = All();
  State& s = Trips();
  if (!s.picked) {
    const auto seconds = engine::WallClock::UtcTicks() / engine::WallClock::kTicksPerSecond;
    // With 10 tips, 1234567 seconds start at index 7; the next trips show 8, 9, then 0.
    s.index = static_cast<std::size_t>(seconds < 0 ? -seconds : seconds) % tips.size();
    s.picked = true;
  } else {
    s.index = (s.index + 1) % tips.size();
  }
  return tips[s.index];
}

const std::string& Current() {
  if (!Trips().picked) return Pick();
  return All()[Trips().index % All().size()];
}

}  // namespace game::LoadingTips
