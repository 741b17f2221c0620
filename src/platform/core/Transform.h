#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values are
// derived through the parent chain on demand and kept until a local value here or above
// changes: a write marks this transform and those below it (stopping where they are already
// marked), so a chain that does not move is multiplied out once. +Y up, +Z forward, +X right;
// Euler angles in degrees applied roll (Z), pitch (X), then yaw (Y).
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>

#include "platform/core/DeferredPose.h"
#include "platform/core/Object.h"
#include "platform/core/TransformMoves.h"

namespace engine {

class SceneObject;

class Transform : public Object {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  ~Transform() override;

  SceneObject& gameObject() const { return *owner_; }
  Transform* parent() const;
  std::string DebugName() const override;

  // World space.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;  // each in [0, 360)
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  // Parent space.
  const glm::vec3& localPosition() const {
    Settle();
    return localPosition_;
  }
  void SetLocalPosition(const glm::vec3& p);
  const glm::quat& localRotation() const {
    Settle();
    return localRotation_;
  }
  void SetLocalRotation(const glm::quat& q);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& localScale() const {
    Settle();
    return localScale_;
  }
  void SetLocalScale(const glm::vec3& s);

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  glm::mat4 localToWorld() const;
  glm::mat4 worldToLocal() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

  void Translate(const glm::vec3& delta, bool worldSpace = false);
  void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  // Conversions between the engine's Euler convention and quaternions.
  static glm::quat FromEuler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& q);
  // A rotation whose forward is dir and whose up is as close to up as possible.
  static glm::quat LookRotation(const glm::vec3& dir, const glm::vec3& up = glm::vec3(0, 1, 0));

  // Hands this transform's local values to a poser that writes them when first asked for (see
  // DeferredPose); every read or write here settles that pose first. Null ends it.
  void DeferPoseTo(std::shared_ptr<DeferredPose> pose);
  // The world values kept here and below are stale (a pose about to change, a new parent).
  void Invalidate() {
    if (valid_) InvalidateBelow();
  }

 private:
  friend class TransformMoves;
  friend class SceneObject;  // a new parent or layer counts as a move
  static constexpr std::uint32_t kNotListed = std::numeric_limits<std::uint32_t>::max();

  // Every write to a local value goes through here, so a watching list hears of it.
  void Touched() {
    Invalidate();
    if (moves_ && movedIndex_ == kNotListed) moves_->Listed(*this);
  }
  void InvalidateBelow();
  void Settle() const {
    if (deferred_ && deferred_->pending()) deferred_->Settle();
  }

  SceneObject* owner_;
  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  // Which world values are kept. One is kept only while the parent keeps the same one, so a
  // transform with none kept has none kept below it either.
  enum : std::uint8_t { kWorld = 1, kInverse = 2, kRotation = 4 };
  mutable std::uint8_t valid_ = 0;
  mutable glm::mat4 world_{1.f};
  mutable glm::mat4 inverse_{1.f};
  mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
  std::shared_ptr<DeferredPose> deferred_;
  TransformMoves* moves_ = nullptr;
  std::uint32_t watchIndex_ = 0;           // in moves_->watched_
  std::uint32_t movedIndex_ = kNotListed;  // in moves_->moved_ while on the list
};

}  // namespace engine
