#pragma once
// Remembers the local position, rotation and scale of an object and of its ancestors (up to an
// optional stop object), so that the physics sync can tell cheaply, without building matrices,
// whether anything moved the object or re-parented it since the last look. The first few links
// live inline: every collider and body holds one, and a moved one is checked at each step.
#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class SceneObject;
class Transform;

class TransformWatch {
 public:
  // Snapshot of `object` and its ancestors below `stopAt` (nullptr: up to the root).
  void Capture(const SceneObject& object, const SceneObject* stopAt = nullptr);
  // True when a local value or a parent link in the captured chain differs from now.
  bool Changed(const SceneObject& object, const SceneObject* stopAt = nullptr) const;
  // True when the chain of parents is the same as when captured (values may differ).
  bool SameParents(const SceneObject& object, const SceneObject* stopAt = nullptr) const;
  // True when a local scale in the captured chain differs from now.
  bool ScaleChanged(const SceneObject& object, const SceneObject* stopAt = nullptr) const;

 private:
  struct Link {
    const Transform* transform;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  static constexpr std::size_t kInline = 3;

  const Link& link(std::size_t i) const { return i < kInline ? inline_[i] : more_[i - kInline]; }

  std::array<Link, kInline> inline_{};
  std::vector<Link> more_;
  std::uint32_t count_ = 0;
  bool captured_ = false;
};

}  // namespace engine
