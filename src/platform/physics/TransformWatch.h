#pragma once
// Remembers the local position, rotation and scale of an object and of its ancestors (up to an
// optional stop object), so that the physics sync can tell cheaply, without building matrices,
// whether anything moved the object or re-parented it since the last look.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;
class Transform;

class TransformWatch {
 public:
  // Snapshot of `object` and its ancestors below `stopAt` (nullptr: up to the root).
  void Capture(const SceneObject& object, const SceneObject* stopAt = nullptr);
  // True when a local value or a parent link in the captured chain differs from now.
  bool Changed(const SceneObject& object, const SceneObject* stopAt = nullptr) const;
  // True when only values moved but the chain of parents is the same as when captured.
  bool SameParents(const SceneObject& object, const SceneObject* stopAt = nullptr) const;
  // True when a local scale in the captured chain differs from now (same parents assumed).
  bool ScaleChanged(const SceneObject& object, const SceneObject* stopAt = nullptr) const;
  bool empty() const { return links_.empty() && !captured_; }

 private:
  struct Link {
    const Transform* transform;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  std::vector<Link> links_;
  bool captured_ = false;
};

}  // namespace engine
