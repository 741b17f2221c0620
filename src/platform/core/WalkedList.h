#pragma once
// A list replaced copy-on-write while callers may be walking it (event raises, signal invokes).
// A walk takes no counted share of the list it finds; a list replaced while walks are under way
// is kept until the outermost of them ends, so a walk never sees a change nor loses its list.
#include <memory>
#include <vector>

namespace engine {

template <class List>
class WalkedList {
 public:
  WalkedList() = default;
  // A copy has the list, not the walks under way.
  WalkedList(const WalkedList& other) : list_(other.list_) {}
  WalkedList& operator=(const WalkedList& other) {
    if (this != &other) Replace(other.list_);
    return *this;
  }

  const List* get() const { return list_.get(); }
  void Replace(std::shared_ptr<const List> next) {
    if (walks_ > 0 && list_) retired_.push_back(std::move(list_));
    list_ = std::move(next);
  }

  // Held for the length of a walk over get().
  class Walk {
   public:
    explicit Walk(const WalkedList& list) : list_(list) { ++list_.walks_; }
    ~Walk() {
      if (--list_.walks_ == 0 && !list_.retired_.empty()) list_.retired_.clear();
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

   private:
    const WalkedList& list_;
  };

 private:
  std::shared_ptr<const List> list_;
  mutable std::vector<std::shared_ptr<const List>> retired_;
  mutable int walks_ = 0;
};

}  // namespace engine
