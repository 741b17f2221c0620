/*
 * Reads JSON files from the content folder once each and keeps them by name. File fills the cache
 * and records the names it could not read; Override and ClearCache change the cache and raise the
 * generation counter, by which holders of parsed results such as ReadLevelsAndCity notice that
 * theirs are out of date.
 */
#include "scenes/Content.h"

#include <cstdlib>
#include <map>
#include <set>

#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"

namespace game {
namespace {
std::map<std::string, nlohmann::json>& Cache() {
  static std::map<std::string, nlohmann::json> cache;
  return cache;
}
unsigned& CurrentGeneration() {
  static unsigned generation = 0;
  return generation;
}
std::set<std::string>& UnreadableFiles() {
  static std::set<std::string> names;
  return names;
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
  engine::JsonRead read = engine::ReadJsonFile(path, engine::kMaxContentFileBytes);
  if (!read.ok()) {
    engine::Log::Error("content: " + path.string() + " " + read.error);
    // The empty object is cached too, so a bad file is read and logged once.
    read.value = nlohmann::json::object();
    UnreadableFiles().insert(name);
  }
  // Map entries stay put as others are added, so the returned reference holds until ClearCache.
  return cache.emplace(name, std::move(read.value)).first->second;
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

bool Content::Unreadable(const std::string& name) {
  // Reading comes first, since File alone fills the set.
  File(name);
  return UnreadableFiles().count(name) != 0;
}

void Content::Override(const std::string& name, nlohmann::json value) {
  Cache()[name] = std::move(value);
  UnreadableFiles().erase(name);
  ++CurrentGeneration();
}

unsigned Content::Generation() { return CurrentGeneration(); }

void Content::ClearCache() {
  Cache().clear();
  UnreadableFiles().clear();
  ++CurrentGeneration();
}

}  // namespace game
