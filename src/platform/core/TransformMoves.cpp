/*
 * Each transform stores its own slot in the watched list and in the moved list, so watching,
 * unwatching and listing a change need no search. Drain hands the changes over and resets each
 * slot, which lets a transform be listed again.
 */
#include "platform/core/TransformMoves.h"

#include "platform/core/Transform.h"

namespace engine {

TransformMoves::~TransformMoves() {
  for (Transform* t : watched_) {
    if (t->deferred_) t->deferred_->CountWatched(-1);
    t->moves_ = nullptr;
    t->movedIndex_ = Transform::kNotListed;
  }
}

void TransformMoves::Watch(Transform& t) {
  if (t.moves_ == this) return;
  if (t.moves_) t.moves_->Unwatch(t);
  t.moves_ = this;
  if (t.deferred_) t.deferred_->CountWatched(1);
  t.watchIndex_ = static_cast<std::uint32_t>(watched_.size());
  watched_.push_back(&t);
}

void TransformMoves::Unwatch(Transform& t) {
  if (t.moves_ != this) return;
  // Nulled, not erased: erasing would shift the later entries away from their stored slots.
  if (t.movedIndex_ != Transform::kNotListed) moved_[t.movedIndex_] = nullptr;
  t.movedIndex_ = Transform::kNotListed;
  Transform* last = watched_.back();
  // The last entry fills the gap: when slot 1 of 4 leaves, entry 3 moves to slot 1 and its stored
  // index follows.
  watched_[t.watchIndex_] = last;
  last->watchIndex_ = t.watchIndex_;
  watched_.pop_back();
  if (t.deferred_) t.deferred_->CountWatched(-1);
  t.moves_ = nullptr;
}

bool TransformMoves::watching(const Transform& t) const { return t.moves_ == this; }

void TransformMoves::Drain(std::vector<Transform*>& out) {
  out.clear();
  for (Transform* t : moved_) {
    if (!t) continue;
    t->movedIndex_ = Transform::kNotListed;
    out.push_back(t);
  }
  moved_.clear();
}

void TransformMoves::Listed(Transform& t) {
  t.movedIndex_ = static_cast<std::uint32_t>(moved_.size());
  moved_.push_back(&t);
}

void TransformMoves::Destroyed(Transform& t) {
  Unwatch(t);
  Gone(t);
}

}  // namespace engine
