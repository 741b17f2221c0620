/*
 * Copies the local values of an object and its ancestors below stopAt, then answers queries by
 * walking the live parent chain beside those copies. Capture comes first, and queries need the
 * same stopAt, since links are compared in order from the object upward. A stored Transform
 * pointer is read only once it equals a live transform's address.
 */
#include "platform/physics/TransformWatch.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace engine {

void TransformWatch::Capture(const SceneObject& object, const SceneObject* stopAt) {
  more_.clear();
  count_ = 0;
  captured_ = true;
  for (const SceneObject* o = &object; o && o != stopAt; o = o->parent()) {
    const Transform& t = o->transform();
    const Link l{&t, t.localPosition(), t.localRotation(), t.localScale()};
    // A chain of five puts links 0 to 2 in inline_ and 3 and 4 in more_, the split link() relies
    // on.
    if (count_ < kInline)
      inline_[count_] = l;
    else
      more_.push_back(l);
    ++count_;
  }
}

bool TransformWatch::Changed(const SceneObject& object, const SceneObject* stopAt) const {
  if (!captured_) return true;
  const SceneObject* o = &object;
  for (std::uint32_t i = 0; i < count_; ++i) {
    const Link& l = link(i);
    // Compare addresses before touching the captured transform: it may be gone.
    if (!o || o == stopAt || &o->transform() != l.transform) return true;
    const Transform& t = *l.transform;
    if (t.localPosition() != l.position || t.localRotation() != l.rotation ||
        t.localScale() != l.scale)
      return true;
    o = o->parent();
  }
  // All links matched, but a parent added above the old top leaves o short of stopAt, which counts
  // as a change.
  return o != stopAt;
}

bool TransformWatch::SameParents(const SceneObject& object, const SceneObject* stopAt) const {
  if (!captured_) return false;
  const SceneObject* o = &object;
  for (std::uint32_t i = 0; i < count_; ++i) {
    if (!o || o == stopAt || &o->transform() != link(i).transform) return false;
    o = o->parent();
  }
  return o == stopAt;
}

bool TransformWatch::ScaleChanged(const SceneObject& object, const SceneObject* stopAt) const {
  const SceneObject* o = &object;
  // Without a capture there are no links to compare, so this answers false where Changed answers
  // true.
  for (std::uint32_t i = 0; i < count_; ++i) {
    const Link& l = link(i);
    if (!o || o == stopAt || &o->transform() != l.transform) return true;
    if (l.transform->localScale() != l.scale) return true;
    o = o->parent();
  }
  return false;
}

}  // namespace engine
