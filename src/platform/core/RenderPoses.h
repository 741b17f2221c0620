#pragma once
// Where to draw things that physics moves in fixed steps. Logic sees the stepped poses; the
// picture (renderer, follow camera) asks here and gets the pose between the last two steps, so
// motion stays smooth when a frame runs no step, two steps, or slow motion stretches the steps.
// The physics world is the source; with none, drawn poses are the Transforms' own.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;
class Transform;

class RenderPoseSource {
 public:
  virtual ~RenderPoseSource() = default;
  // False when nothing is being interpolated this frame (lets callers skip every lookup).
  virtual bool anyInterpolated() const = 0;
  // For an object carrying an interpolated body: the matrix that takes its stepped pose to its
  // drawn pose. False for anything else.
  virtual bool Correction(const SceneObject& o, glm::mat4& out) const = 0;
};

class RenderPoses {
 public:
  static void SetSource(const RenderPoseSource* source) { source_ = source; }
  static const RenderPoseSource* source() { return source_; }

  // The drawn local-to-world matrix of t: its own, moved with the nearest interpolated body
  // among t's object and its ancestors.
  static glm::mat4 Model(const Transform& t);
  static glm::vec3 Position(const Transform& t);

 private:
  static inline const RenderPoseSource* source_ = nullptr;
};

}  // namespace engine
