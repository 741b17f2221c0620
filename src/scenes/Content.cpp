/*
 * Loads content JSON by file name, parsing each file on first request and serving later requests
 * from a shared in-memory map. Override writes into the same map, so it takes effect whether or
 * not the file was read before.
 */
#include "scenes/Content.h"

#include <cstdlib>
#include <map>

#include "platform/core/BoundedFile.h"
#include "platform/core/Log.h"

namespace game {
namespace {
std::map<std::string, nlohmann::json>& Cache() {
  static std::map<std::string, nlohmann::json> cache;
  return cache;
}
}  // namespace

std::filesystem::path Content::Dir() {
  // A variable that is set but empty counts as unset.
  if (const char* dir = std::getenv("SKYGUARD_CONTENT_DIR"); dir && *dir) return dir;
#ifdef SKYGUARD_CONTENT_DIR
  return SKYGUARD_CONTENT_DIR;
#else
  return "content";
#endif
}

const nlohmann::json& Content::File(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const auto path = Dir() / name;
  nlohmann::json value = nlohmann::json::object();
  const engine::FileRead file = engine::ReadRegularFile(path, engine::kMaxContentFileBytes);
  if (!file.ok()) {
    engine::Log::Error("content: " + path.string() + " " + file.error);
  } else {
    try {
      value = nlohmann::json::parse(file.bytes);
    } catch (const nlohmann::json::exception& e) {
      engine::Log::Error("content: " + path.string() + " is not valid JSON: " + e.what());
      value = nlohmann::json::object();
    }
  }
  // A failed read is cached too, as an empty object, so it is not retried until ClearCache. Adding
  // entries to a std::map leaves earlier returned references valid; ClearCache ends them.
  return cache.emplace(name, std::move(value)).first->second;
}

std::string Content::SettingText(const std::string& field, const std::string& def) {
  const auto& s = File("settings.json");
  if (s.is_object()) {
    auto it = s.find(field);
    if (it != s.end() && it->is_string()) return it->get<std::string>();
  }
  engine::Log::Error("content: settings.json has no text field '" + field + "'");
  return def;
}

void Content::Override(const std::string& name, nlohmann::json value) {
  Cache()[name] = std::move(value);
}

void Content::ClearCache() { Cache().clear(); }

}  // namespace game
