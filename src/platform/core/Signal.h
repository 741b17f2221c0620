#pragma once
// Scene-bound listener lists (a button's on-click, an enemy's on-dead), wired by scene builders.
// Same copy-on-write and failure rules as Event, and as there an invoke walks the list it finds
// without taking a counted share of it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/WalkedList.h"

namespace engine {

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  void Add(Listener fn) {
    const List* now = list_.get();
    auto next = now ? std::make_shared<List>(*now) : std::make_shared<List>();
    next->push_back(std::move(fn));
    list_.Replace(std::move(next));
  }
  void RemoveAll() { list_.Replace(nullptr); }
  std::size_t Count() const { return list_.get() ? list_.get()->size() : 0; }

  void Invoke(Args... args) const {
    const List* list = list_.get();
    if (!list) return;
    typename WalkedList<List>::Walk walk(list_);
    for (const auto& fn : *list) {
      try {
        fn(args...);
      } catch (const std::exception& e) {
        Log::Error(std::string("signal listener failed: ") + e.what());
      }
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  using List = std::vector<Listener>;
  WalkedList<List> list_;
};

}  // namespace engine
