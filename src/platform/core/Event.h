#pragma once
// Static multicast callback lists of the game's classes. Add and Remove replace the list
// copy-on-write, so a raise in progress never sees a change; callbacks run in the order added.
// A failing callback (a missing scene reference) is logged and the others still run.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/TraceText.h"

namespace engine {

// Every event registers here so that tests can empty all lists between cases and the trace can
// observe every raise.
class EventBase {
 public:
  using Observer =
      std::function<void(const char* cls, const char* name, const std::vector<std::string>& args)>;
  EventBase(const char* cls, const char* name);
  virtual ~EventBase();
  EventBase(const EventBase&) = delete;
  EventBase& operator=(const EventBase&) = delete;

  const char* className() const { return cls_; }
  const char* eventName() const { return name_; }
  virtual void Clear() = 0;
  virtual std::size_t Count() const = 0;

  static void ClearAll();
  static void SetObserver(Observer observer);

 protected:
  static bool Observed();
  void Notify(const std::vector<std::string>& args) const;
  void ReportFailure(const std::exception& e) const;

 private:
  const char* cls_;
  const char* name_;
};

template <class Signature>
class Event;

template <class... Args>
class Event<void(Args...)> : public EventBase {
 public:
  using Callback = std::function<void(Args...)>;

  Event() : EventBase("", "") {}
  Event(const char* cls, const char* name) : EventBase(cls, name) {}

  // A member callback is identified by object and member, so Remove(this, &X::F) undoes
  // exactly the matching Add.
  template <class T>
  void Add(T* object, void (T::*member)(Args...)) {
    Entry e;
    e.object = object;
    e.type = std::type_index(typeid(T));
    static_assert(sizeof(member) <= sizeof(e.key), "member pointer too large");
    std::memcpy(e.key.data(), &member, sizeof(member));
    e.keySize = sizeof(member);
    e.fn = [object, member](Args... args) { (object->*member)(args...); };
    Append(std::move(e));
  }
  template <class T>
  void Remove(T* object, void (T::*member)(Args...)) {
    std::array<unsigned char, 32> key{};
    std::memcpy(key.data(), &member, sizeof(member));
    const std::type_index type(typeid(T));
    RemoveWhere([&](const Entry& e) {
      return e.object == object && e.type == type && e.keySize == sizeof(member) &&
             std::memcmp(e.key.data(), key.data(), sizeof(member)) == 0;
    });
  }
  // Free callbacks are removed by the id Add returns.
  std::uint64_t Add(Callback fn) {
    Entry e;
    e.id = ++lastId_;
    e.fn = std::move(fn);
    const auto id = e.id;
    Append(std::move(e));
    return id;
  }
  void Remove(std::uint64_t id) {
    RemoveWhere([&](const Entry& e) { return e.id != 0 && e.id == id; });
  }

  void Raise(Args... args) const {
    if (Observed()) Notify({TraceText(args)...});
    auto snapshot = list_;  // callbacks may add or remove while we walk
    if (!snapshot) return;
    for (const auto& e : *snapshot) {
      try {
        e.fn(args...);
      } catch (const std::exception& ex) {
        ReportFailure(ex);
      }
    }
  }
  void operator()(Args... args) const { Raise(args...); }

  bool Empty() const { return !list_ || list_->empty(); }
  std::size_t Count() const override { return list_ ? list_->size() : 0; }
  void Clear() override { list_.reset(); }

 private:
  struct Entry {
    const void* object = nullptr;
    std::type_index type = std::type_index(typeid(void));
    std::array<unsigned char, 32> key{};
    std::size_t keySize = 0;
    std::uint64_t id = 0;
    Callback fn;
  };

  void Append(Entry e) {
    auto next = list_ ? std::make_shared<std::vector<Entry>>(*list_)
                      : std::make_shared<std::vector<Entry>>();
    next->push_back(std::move(e));
    list_ = std::move(next);
  }
  template <class Pred>
  void RemoveWhere(Pred pred) {
    if (!list_) return;
    for (std::size_t i = 0; i < list_->size(); ++i) {
      if (pred((*list_)[i])) {
        auto next = std::make_shared<std::vector<Entry>>(*list_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        list_ = std::move(next);
        return;  // one Remove undoes one Add
      }
    }
  }

  std::shared_ptr<const std::vector<Entry>> list_;
  std::uint64_t lastId_ = 0;
};

}  // namespace engine
