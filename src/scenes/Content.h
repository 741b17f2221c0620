#pragma once
// The content/ folder: JSON files the scene builders read (levels, city, robots, tuning,
// settings). Its location is the build's content folder unless SKYGUARD_CONTENT_DIR says
// otherwise.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

class Content {
 public:
  static std::filesystem::path Dir();
  // The parsed file, or an empty object with one log line when it is missing or malformed.
  static const nlohmann::json& File(const std::string& name);
  // Whether File(name) found no readable JSON there (and said so in its one line).
  static bool Unreadable(const std::string& name);
  // A text field of settings.json; def (and a log line) when absent or not text.
  static std::string SettingText(const std::string& field, const std::string& def = "");
  // Replaces a file's contents in memory until ClearCache (tests and tools pointing a setting
  // elsewhere without touching the folder).
  static void Override(const std::string& name, nlohmann::json value);
  static void ClearCache();
  // Changes with every Override and ClearCache: what was read from the files before is stale.
  static unsigned Generation();
};

}  // namespace game
