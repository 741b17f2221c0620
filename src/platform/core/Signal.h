#pragma once
// Scene-bound listener lists (a button's on-click, an enemy's on-dead), wired by scene builders.
// Same copy-on-write and failure rules as Event, and as there an invoke walks the list it finds
// without taking a counted share of it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  Signal() = default;
  // A copy has the listeners, not the invokes under way.
  Signal(const Signal& other) : list_(other.list_) {}
  Signal& operator=(const Signal& other) {
    if (this != &other) Replace(other.list_);
    return *this;
  }

  void Add(Listener fn) {
    auto next = list_ ? std::make_shared<std::vector<Listener>>(*list_)
                      : std::make_shared<std::vector<Listener>>();
    next->push_back(std::move(fn));
    Replace(std::move(next));
  }
  void RemoveAll() { Replace(nullptr); }
  std::size_t Count() const { return list_ ? list_->size() : 0; }

  void Invoke(Args... args) const {
    const std::vector<Listener>* list = list_.get();
    if (!list) return;
    Invoking invoking(*this);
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
  // Counts the invokes under way; the lists they walk stay until the last of them ends.
  struct Invoking {
    const Signal& signal;
    explicit Invoking(const Signal& s) : signal(s) { ++signal.invoking_; }
    ~Invoking() {
      if (--signal.invoking_ == 0 && !signal.retired_.empty()) signal.retired_.clear();
    }
    Invoking(const Invoking&) = delete;
    Invoking& operator=(const Invoking&) = delete;
  };
  void Replace(std::shared_ptr<const List> next) {
    if (invoking_ > 0 && list_) retired_.push_back(std::move(list_));
    list_ = std::move(next);
  }

  std::shared_ptr<const List> list_;
  mutable std::vector<std::shared_ptr<const List>> retired_;
  mutable int invoking_ = 0;
};

}  // namespace engine
