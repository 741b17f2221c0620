#pragma once
// Reads a model of the kit from JSON and builds its merged meshes. A model that cannot be
// trusted (a joint whose parent is missing, a cycle of parents, an unknown primitive or
// material, a number that is not finite) is refused with a message naming the file, the joint
// and the field, so a bad edit shows up at load and never as a broken figure on screen.
//
// {"name": "person",
//  "materials": {"skin": {"color": [0.9, 0.7, 0.6], "roughness": 0.8}, ...},
//  "joints": [{"name": "Hips", "parent": null, "position": [0, 0.95, 0], "rotation": [0, 0, 0],
//              "parts": [{"shape": "box", "size": [0.4, 0.2, 0.25], "position": [0, 0, 0],
//                         "rotation": [0, 0, 0], "material": "trousers", "bevel": 0.03}]}],
//  "variants": {"red": {"shirt": [0.8, 0.1, 0.1]}}}
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/model/Model.h"

namespace engine {

struct ModelLoadResult {
  std::shared_ptr<const Model> model;
  std::string error;  // "file: joint 'X': field 'parent': ..." when refused
  bool ok() const { return model != nullptr; }
};

class ModelLoader {
 public:
  static ModelLoadResult LoadFile(const std::filesystem::path& file);
  // source names the file in messages.
  static ModelLoadResult Parse(const nlohmann::json& doc, const std::string& source);
};

}  // namespace engine
