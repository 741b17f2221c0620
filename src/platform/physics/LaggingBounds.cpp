/*
 * Keeps a list of moved objects whose broadphase boxes are out of date, and re-files them by area
 * or all together. Each listed object carries its list position plus one in Bullet's user index 2,
 * so finding its entry needs no search. Whatever drops or shifts an entry must therefore update
 * that index too.
 */
#include "platform/physics/LaggingBounds.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <LinearMath/btAabbUtil2.h>

namespace engine {

namespace {

// The object's place in the list, one past it (0: not listed). Bullet leaves this index to us.
int Slot(const btCollisionObject& o) { return o.getUserIndex2() > 0 ? o.getUserIndex2() : 0; }
void SetSlot(btCollisionObject& o, std::size_t oneBased) {
  o.setUserIndex2(static_cast<int>(oneBased));
}

}  // namespace

void LaggingBounds::Box(const btCollisionObject& o, btVector3& lo, btVector3& hi) {
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
}

// A repeated move overwrites the stored box in place, so an object is listed at most once.
void LaggingBounds::Moved(btCollisionObject& o) {
  if (const int i = Slot(o)) {
    Entry& e = lagging_[static_cast<std::size_t>(i - 1)];
    Box(o, e.lo, e.hi);
    return;
  }
  Entry e{&o, {}, {}};
  Box(o, e.lo, e.hi);
  lagging_.push_back(e);
  SetSlot(o, lagging_.size());
}

void LaggingBounds::Forget(btCollisionObject& o) {
  const int i = Slot(o);
  if (!i) return;
  lagging_.erase(lagging_.begin() + (i - 1));
  SetSlot(o, 0);
  // Erasing shifts later entries down: removing slot 2 of 4 turns slots 3 and 4 into 2 and 3.
  for (std::size_t k = static_cast<std::size_t>(i - 1); k < lagging_.size(); ++k)
    SetSlot(*lagging_[k].object, k + 1);
}

void LaggingBounds::Refile(btCollisionObject& o) {
  SetSlot(o, 0);
  if (o.getBroadphaseHandle()) world_.updateSingleAabb(&o);
}

void LaggingBounds::CatchUpWithin(const btVector3& lo, const btVector3& hi) {
  // A contact probe counts surfaces a little apart: widen by what Bullet widens boxes by.
  const btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold,
                      gContactBreakingThreshold);
  const btVector3 qlo = lo - pad, qhi = hi + pad;
  // Entries that stay are packed forward in order, `kept` being the next free place; the resize
  // drops the tail.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < lagging_.size(); ++i) {
    Entry& e = lagging_[i];
    if (TestAabbAgainstAabb2(e.lo, e.hi, qlo, qhi)) {
      Refile(*e.object);
      continue;
    }
    if (kept != i) lagging_[kept] = e;
    SetSlot(*lagging_[kept].object, kept + 1);
    ++kept;
  }
  lagging_.resize(kept);
}

void LaggingBounds::CatchUpAll() {
  for (Entry& e : lagging_) Refile(*e.object);
  lagging_.clear();
}

void LaggingBounds::HandToStep() {
  for (Entry& e : lagging_) {
    // Either branch zeroes the slot before the list is cleared; a leftover one would make Moved
    // index past the emptied list.
    if (e.object->isActive())
      SetSlot(*e.object, 0);
    else
      Refile(*e.object);
  }
  lagging_.clear();
}

}  // namespace engine
