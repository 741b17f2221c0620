#pragma once
// Reads animator controllers from JSON content. A file holds one or more controllers under
// "controllers" (name -> controller). Every value is validated; a bad one yields an error
// naming file, controller entry and field, never a crash and never a half-read controller.
#include <map>
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"

namespace engine {

struct AnimatorControllerSet {
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
  // The named controller, or nullptr.
  std::shared_ptr<const AnimatorController> Get(const std::string& name) const;
};

class AnimatorControllerLoader {
 public:
  static AnimatorControllerSet Load(const std::string& path);
  // sourceName stands for the file in messages.
  static AnimatorControllerSet Parse(const std::string& text, const std::string& sourceName);
};

}  // namespace engine
