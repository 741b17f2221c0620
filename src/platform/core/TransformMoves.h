#pragma once
// The transforms a mirror of the scene copies (the physics world's colliders and bodies), and
// which of them changed since the mirror last looked. A new local position, rotation or scale, a
// new parent or a new layer of its object puts a watched transform on the list once, in the
// order of the changes. The mirror then re-checks those alone instead of walking every transform
// it copies: thousands of them never move, and after a long wait for the screen each walk ran
// on cold caches.
#include <vector>

namespace engine {

class Transform;

class TransformMoves {
 public:
  TransformMoves() = default;
  virtual ~TransformMoves();
  TransformMoves(const TransformMoves&) = delete;
  TransformMoves& operator=(const TransformMoves&) = delete;

  // From now on changes of t are listed here. A transform reports to one list at a time.
  void Watch(Transform& t);
  // Stops listing t, and takes it off the list if it is on it.
  void Unwatch(Transform& t);
  bool watching(const Transform& t) const;
  // Hands over what changed since the last call (out is cleared first), oldest change first.
  void Drain(std::vector<Transform*>& out);

 protected:
  // A watched transform is being destroyed; it is already off the list and no longer watched.
  virtual void Gone(Transform&) {}

 private:
  friend class Transform;
  void Listed(Transform& t);
  void Destroyed(Transform& t);

  std::vector<Transform*> watched_;
  std::vector<Transform*> moved_;  // nullptr where one left before the list was drained
};

}  // namespace engine
