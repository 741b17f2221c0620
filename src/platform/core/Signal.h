#pragma once
// Scene-bound listener lists (a button's on-click, an enemy's on-dead), wired by scene builders.
// Same copy-on-write and failure rules as Event.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  void Add(Listener fn) {
    auto next = list_ ? std::make_shared<std::vector<Listener>>(*list_)
                      : std::make_shared<std::vector<Listener>>();
    next->push_back(std::move(fn));
    list_ = std::move(next);
  }
  void RemoveAll() { list_.reset(); }
  std::size_t Count() const { return list_ ? list_->size() : 0; }

  void Invoke(Args... args) const {
    auto snapshot = list_;
    if (!snapshot) return;
    for (const auto& fn : *snapshot) {
      try {
        fn(args...);
      } catch (const std::exception& e) {
        Log::Error(std::string("signal listener failed: ") + e.what());
      }
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  std::shared_ptr<const std::vector<Listener>> list_;
};

}  // namespace engine
