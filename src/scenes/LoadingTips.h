#pragma once
// The tips the loading covers show, one for each trip into a level, read from content/tips.json.
// A bad file is one log line naming file, entry and field; a built-in tip shows instead.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct ContentError;

namespace LoadingTips {

// A tip fits one line of the cover at every window size.
inline constexpr std::size_t kMostChars = 70;

std::optional<std::vector<std::string>> Parse(const nlohmann::json& doc, const std::string& file,
                                              ContentError& error);
// The shipped tips (read once).
const std::vector<std::string>& All();
// The tip of a new trip: the next in the list, from a place the clock chooses at the first trip,
// so no run depends on the game's random sequence.
const std::string& Pick();
// The tip of the trip under way (what the loading scene picked), picking one if none was.
const std::string& Current();

}  // namespace LoadingTips
}  // namespace game
