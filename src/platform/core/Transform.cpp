/*
 * Keeps each transform's local position, rotation and scale as its source of truth and derives
 * world values by walking up the parents. The world matrix, its inverse and the world rotation are
 * cached behind bits in valid_ and rebuilt on the first read after being cleared. World reads and
 * pose writes start with Settle, which brings in a deferred pose; writes turn world input into
 * local values through the parent and end with Touched.
 */
#include "platform/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/Euler.h"
#include "platform/core/SceneObject.h"

namespace engine {
namespace {
// fmod keeps the sign of its input, so -30 becomes 330. Results within 1e-4 of a full turn snap to
// 0, so a tiny negative angle does not read as 360.
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0.f) r += 360.f;
  if (r >= 360.f - 1e-4f) r = 0.f;
  return r;
}
}  // namespace

Transform::~Transform() {
  if (moves_) moves_->Destroyed(*this);
}

Transform* Transform::parent() const {
  SceneObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

std::string Transform::DebugName() const { return owner_->name(); }

void Transform::DeferPoseTo(std::shared_ptr<DeferredPose> pose) {
  if (pose == deferred_) return;
  // The old pose must give back its count before the pointer is replaced. Setting the same pose
  // again returns early and leaves the counts alone.
  if (moves_ && deferred_) deferred_->CountWatched(-1);
  deferred_ = std::move(pose);
  if (moves_ && deferred_) deferred_->CountWatched(1);
}

void Transform::InvalidateBelow() {
  valid_ = 0;
  for (SceneObject* c : owner_->children()) c->transform().Invalidate();
}

glm::mat4 Transform::localToWorld() const {
  Settle();
  if (valid_ & kWorld) return world_;
  // The parent first: settling a pose up there may mark this one again.
  const Transform* p = parent();
  const glm::mat4 above = p ? p->localToWorld() : glm::mat4(1.f);
  // Scale applies first, then rotation, then translation: with scale 2, a quarter turn about +y
  // and position (0,0,5), local (1,0,0) goes through (2,0,0) and (0,0,-2) to (0,0,3).
  const glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) *
                          glm::toMat4(localRotation_) * glm::scale(glm::mat4(1.f), localScale_);
  world_ = p ? above * local : local;
  valid_ |= kWorld;
  return world_;
}

glm::mat4 Transform::worldToLocal() const {
  // Fetched even when the inverse may be cached, because settling inside this call can clear
  // kInverse; the bit is tested only afterwards.
  const glm::mat4 world = localToWorld();
  if (!(valid_ & kInverse)) {
    inverse_ = glm::inverse(world);
    valid_ |= kInverse;
  }
  return inverse_;
}

glm::vec3 Transform::position() const {
  Settle();
  if (const Transform* p = parent()) return p->TransformPoint(localPosition_);
  return localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
  // A non-finite position is dropped whole, before anything is marked, and the previous one stays.
  if (!std::isfinite(world.x) || !std::isfinite(world.y) || !std::isfinite(world.z)) return;
  Settle();
  if (const Transform* p = parent())
    localPosition_ = p->InverseTransformPoint(world);
  else
    localPosition_ = world;
  Touched();
}

glm::quat Transform::rotation() const {
  Settle();
  if (valid_ & kRotation) return worldRotation_;
  const Transform* p = parent();
  const glm::quat above = p ? p->rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
  worldRotation_ = p ? above * localRotation_ : localRotation_;
  valid_ |= kRotation;
  return worldRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
  const glm::quat q = glm::normalize(world);
  Settle();
  // Solves parent * local = world for local: under a parent yawed 90, a world yaw of 120 stores a
  // local yaw of 30.
  if (const Transform* p = parent())
    localRotation_ = glm::normalize(glm::inverse(p->rotation()) * q);
  else
    localRotation_ = q;
  Touched();
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(FromEuler(d)); }

glm::vec3 Transform::lossyScale() const {
  Settle();
  // A per-axis product that ignores rotation, so it is only approximate when a turned child sits
  // under an unevenly scaled parent.
  if (const Transform* p = parent()) return p->lossyScale() * localScale_;
  return localScale_;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
  Settle();
  localPosition_ = p;
  Touched();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  Settle();
  localRotation_ = glm::normalize(q);
  Touched();
}
glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation()); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
  Settle();
  localRotation_ = FromEuler(d);
  Touched();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  Settle();
  localScale_ = s;
  Touched();
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocal() * glm::vec4(world, 1.f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
  // A local delta is rotated but not scaled, so its length stays in world units.
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
  const glm::quat r = FromEuler(eulerDegrees);
  if (worldSpace) {
    SetRotation(r * rotation());
  } else {
    Settle();
    // Multiplying on the right turns about the object's own axes; the world branch multiplies on
    // the left.
    localRotation_ = glm::normalize(localRotation_ * r);
    Touched();
  }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  if (glm::length(axis) < 1e-6f) return;
  const glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Position and facing turn by the same rotation: 90 degrees about +y around the origin takes
  // (1,0,0) to (0,0,-1).
  SetPosition(point + r * (position() - point));
  SetRotation(r * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 dir = target - position();
  // On top of the target there is no direction, so the current rotation stays instead of
  // LookRotation's identity.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

glm::quat Transform::FromEuler(const glm::vec3& d) { return EulerRotation(d); }

glm::vec3 Transform::ToEuler(const glm::quat& q) {
  // Inverse of yaw * pitch * roll; m[c][r] is column c, row r.
  const glm::mat3 m = glm::toMat3(glm::normalize(q));
  // Forward's y is minus the sine of pitch, so -0.5 gives a pitch of 30. Rounding can push it just
  // past 1, where asin would return NaN, hence the clamp.
  const float sp = glm::clamp(-m[2][1], -1.f, 1.f);
  const float pitch = std::asin(sp);
  float yaw, roll;
  if (std::abs(sp) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: roll folds into yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.f;
  }
  return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

glm::quat Transform::LookRotation(const glm::vec3& dir, const glm::vec3& up) {
  const float len = glm::length(dir);
  if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = dir / len;
  glm::vec3 r = glm::cross(up, f);
  // Looking along up leaves no right vector, so +z stands in; if the view is along z too, +x does.
  // Facing and up both (0,1,0) give right (-1,0,0) and a final up of (0,0,1).
  if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
  if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine
