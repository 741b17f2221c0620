#pragma once
// The broadphase boxes of objects the mirror has moved but not yet re-filed. Re-filing a box in
// Bullet's tree (and finding the pairs it now overlaps) is the dear part of following a moved
// Transform, and the next step re-files every awake object anyway; so a move only puts the new
// pose on the object and lists its box here. A query first re-files the listed objects whose new
// box touches its own bounds (nothing else can be hit where it looks); the step re-files the rest
// in its own pass over the awake objects.
#include <LinearMath/btVector3.h>

#include <cstddef>
#include <vector>

class btCollisionObject;
class btCollisionWorld;

namespace engine {

class LaggingBounds {
 public:
  explicit LaggingBounds(btCollisionWorld& world) : world_(world) {}

  // The object's pose changed: its box is re-filed before anything can meet it.
  void Moved(btCollisionObject& o);
  // The object leaves the world (or is re-entered with a fresh box): forget it.
  void Forget(btCollisionObject& o);
  // Re-files the listed objects whose new box touches lo..hi.
  void CatchUpWithin(const btVector3& lo, const btVector3& hi);
  // Re-files every listed object.
  void CatchUpAll();
  // Right before a step: re-files the listed objects that are asleep and forgets the others, which
  // the step re-files itself before it looks for pairs.
  void HandToStep();

  std::size_t size() const { return lagging_.size(); }

 private:
  struct Entry {
    btCollisionObject* object;
    btVector3 lo, hi;  // the box of the object's current pose
  };
  void Refile(btCollisionObject& o);
  static void Box(const btCollisionObject& o, btVector3& lo, btVector3& hi);

  btCollisionWorld& world_;
  std::vector<Entry> lagging_;  // in the order first moved
};

}  // namespace engine
