/*
 * Steps the registered animators, then the clip players, by the frame time. Components add
 * themselves when enabled and remove themselves when disabled, and references that have gone null
 * are dropped before a walk.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/SafeCall.h"

namespace engine {

namespace {
template <class T>
void AddUnique(std::vector<Ref<T>>& list, T& item) {
  for (const Ref<T>& r : list)
    if (r.get() == &item) return;
  list.emplace_back(&item);
}
template <class T>
void RemoveItem(std::vector<Ref<T>>& list, T& item) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const Ref<T>& r) { return !r.get() || r.get() == &item; }),
             list.end());
}
// Walks a snapshot, as callbacks may enable or disable animators during the walk.
template <class T, class F>
void Each(std::vector<Ref<T>>& list, F&& f) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r.get(); }),
             list.end());
  const std::vector<Ref<T>> snapshot = list;
  for (const Ref<T>& r : snapshot) {
    T* t = r.get();
    // Tested at its turn, since an earlier callback may have disabled or destroyed it; items added
    // during the walk wait for the next one.
    if (t && t->isActiveAndEnabled()) f(*t);
  }
}
}  // namespace

void AnimationSystem::Add(Animator& a) { AddUnique(animators_, a); }
void AnimationSystem::Remove(Animator& a) { RemoveItem(animators_, a); }
void AnimationSystem::Add(Animation& a) { AddUnique(animations_, a); }
void AnimationSystem::Remove(Animation& a) { RemoveItem(animations_, a); }

void AnimationSystem::Animate(float dt) {
  Each(animators_, [dt](Animator& a) { SafeCall(a, "Animate", [&] { a.Advance(dt); }); });
  // This snapshot is taken after the animators ran, so a clip player that one of them enabled is
  // stepped in the same call.
  Each(animations_, [dt](Animation& a) { SafeCall(a, "Animate", [&] { a.Advance(dt); }); });
}

}  // namespace engine
