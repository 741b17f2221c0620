#pragma once
// Live per-type lists: the enabled components (on active objects) of one class, kept up to date
// as they are enabled and disabled, in the order they were enabled. Per-frame code that needs
// "every camera" or "every other fighter" asks here, so its cost grows with the components
// asked for, never with the size of the scene.
//
// A class joins by deriving from Live<Self> (or Live<Self, Base> below an existing base):
//   class Camera : public Live<Camera> { ... };
//   class EnemyFighter : public Live<EnemyFighter, MeleeCharacter> { ... };
// LivePresent<Self> lists the components on active objects whether enabled or not (what a
// scene search by type would find).
// Do not enable, disable or destroy components of the listed class while walking All();
// walk a Snapshot() when the walk may do that.
#include <algorithm>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

template <class T>
class LiveList {
 public:
  static const std::vector<T*>& All() { return Items(); }
  static std::vector<T*> Snapshot() { return Items(); }
  static std::size_t Count() { return Items().size(); }

  static void Add(T* t) { Items().push_back(t); }
  static void Remove(T* t) {
    auto& items = Items();
    auto it = std::find(items.begin(), items.end(), t);
    if (it != items.end()) items.erase(it);  // keeps the enable order
  }

 private:
  static std::vector<T*>& Items() {
    static std::vector<T*> items;
    return items;
  }
};

template <class Self, class Base = Component>
class Live : public Base {
 public:
  using Base::Base;

 protected:
  void TrackLive(bool live) override {
    Base::TrackLive(live);
    if (live)
      LiveList<Self>::Add(static_cast<Self*>(this));
    else
      LiveList<Self>::Remove(static_cast<Self*>(this));
  }
};

template <class Self, class Base = Component>
class LivePresent : public Base {
 public:
  using Base::Base;

 protected:
  void TrackPresence(bool present) override {
    Base::TrackPresence(present);
    if (present)
      LiveList<Self>::Add(static_cast<Self*>(this));
    else
      LiveList<Self>::Remove(static_cast<Self*>(this));
  }
};

}  // namespace engine
