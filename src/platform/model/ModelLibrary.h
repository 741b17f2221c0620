#pragma once
// The models of the game by name ("person" is models/person.json under the library's folder),
// each loaded once and shared. A model that is missing or refused logs its reason once and
// reads as null; the scene then shows nothing for it instead of stopping.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/model/Model.h"

namespace engine {

class ModelLibrary {
 public:
  static void SetDirectory(const std::filesystem::path& dir);
  static const std::filesystem::path& Directory();
  static std::shared_ptr<const Model> Get(const std::string& name);
  static void Clear();
};

}  // namespace engine
