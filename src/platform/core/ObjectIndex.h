#pragma once
// Engine-internal: scene objects by a string key (their name, or their tag), each list in the
// order the objects were made, so a lookup by name or tag is a hash lookup and walks only the
// objects that match, yet finds them in the order a walk of the whole scene would.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class SceneObject;

class ObjectIndex {
 public:
  // Objects under `unlisted` (the default tag, which nearly every object has) are not kept:
  // ask the whole scene for those.
  explicit ObjectIndex(std::string unlisted = {}) : unlisted_(std::move(unlisted)) {}
  bool Lists(std::string_view key) const { return unlisted_.empty() || key != unlisted_; }

  const std::vector<SceneObject*>& Of(std::string_view key) const;
  // o is the newest object.
  void Add(const std::string& key, SceneObject& o);
  // o's key changed from `from` to `to`; false if o was not listed under `from`.
  bool Move(SceneObject& o, const std::string& from, const std::string& to);
  void Remove(const std::string& key, SceneObject& o);
  void Clear() { lists_.clear(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::string unlisted_;
  std::unordered_map<std::string, std::vector<SceneObject*>, Hash, std::equal_to<>> lists_;
};

}  // namespace engine
