/*
 * Keeps one process-wide cache from name to model, filled by Get and emptied by Clear or by a
 * change of folder; models already handed out live on through their shared pointers.
 */
#include "platform/model/ModelLibrary.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/model/ModelLoader.h"

namespace engine {

namespace {
std::filesystem::path& Dir() {
  static std::filesystem::path dir;
  return dir;
}
std::map<std::string, std::shared_ptr<const Model>>& Cache() {
  static std::map<std::string, std::shared_ptr<const Model>> cache;
  return cache;
}
}  // namespace

void ModelLibrary::SetDirectory(const std::filesystem::path& dir) {
  if (Dir() == dir) return;
  Dir() = dir;
  Cache().clear();
}

const std::filesystem::path& ModelLibrary::Directory() { return Dir(); }

std::shared_ptr<const Model> ModelLibrary::Get(const std::string& name) {
  auto it = Cache().find(name);
  if (it != Cache().end()) return it->second;
  auto result = ModelLoader::LoadFile(Dir() / (name + ".json"));
  if (!result.ok()) Log::Error("model '" + name + "' refused: " + result.error);
  // A refused model is cached as null too, so later calls neither reread the file nor log again.
  return Cache().emplace(name, result.model).first->second;
}

void ModelLibrary::Clear() { Cache().clear(); }

}  // namespace engine
