#include "platform/physics/TransformWatch.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace engine {

void TransformWatch::Capture(const SceneObject& object, const SceneObject* stopAt) {
  links_.clear();
  captured_ = true;
  for (const SceneObject* o = &object; o && o != stopAt; o = o->parent()) {
    const Transform& t = o->transform();
    links_.push_back({&t, t.localPosition(), t.localRotation(), t.localScale()});
  }
}

bool TransformWatch::Changed(const SceneObject& object, const SceneObject* stopAt) const {
  if (!captured_) return true;
  const SceneObject* o = &object;
  for (const Link& l : links_) {
    if (!o || o == stopAt || &o->transform() != l.transform) return true;
    const Transform& t = *l.transform;
    if (t.localPosition() != l.position || t.localRotation() != l.rotation ||
        t.localScale() != l.scale)
      return true;
    o = o->parent();
  }
  return o != stopAt;
}

bool TransformWatch::SameParents(const SceneObject& object, const SceneObject* stopAt) const {
  if (!captured_) return false;
  const SceneObject* o = &object;
  for (const Link& l : links_) {
    if (!o || o == stopAt || &o->transform() != l.transform) return false;
    o = o->parent();
  }
  return o == stopAt;
}

bool TransformWatch::ScaleChanged(const SceneObject& object, const SceneObject* stopAt) const {
  const SceneObject* o = &object;
  for (const Link& l : links_) {
    if (!o || o == stopAt || &o->transform() != l.transform) return true;
    if (l.transform->localScale() != l.scale) return true;
    o = o->parent();
  }
  return false;
}

}  // namespace engine
