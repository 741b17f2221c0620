#pragma once
// Static multicast callback lists of the game's classes. Add and Remove replace the list
// copy-on-write, so a raise in progress never sees a change; callbacks run in the order added.
// A failing callback (a missing scene reference) is logged and the others still run.
//
// A raise walks the list it finds without taking a share of it (no counted copy a raise): a
// list replaced while raises are under way is kept until the outermost of them ends. A member
// callback that is not virtual is called straight at its method's address where the compiler
// can give it (GCC's bound member pointer, on x86), so a raise costs one call a subscriber, as
// a std::function holding the call inline does; elsewhere through a small function made for its
// class.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/TraceText.h"
#include "platform/core/WalkedList.h"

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
  static bool Observed() { return observed_; }
  void Notify(const std::vector<std::string>& args) const;
  void ReportFailure(const std::exception& e) const;

 private:
  const char* cls_;
  const char* name_;
  static inline bool observed_ = false;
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
    e.call = &CallMember<T>;
    e.direct = Direct(object, member);
    e.type = std::type_index(typeid(T));
    static_assert(sizeof(member) <= sizeof(e.key), "member pointer too large");
    std::memcpy(e.key.data(), &member, sizeof(member));
    e.keySize = sizeof(member);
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
    e.call = &CallFunction;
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
    const List* list = list_.get();
    if (!list) return;
    typename WalkedList<List>::Walk walk(list_);  // callbacks may add or remove meanwhile
    for (const Hot& h : list->hot) {
      try {
        if (h.direct)
          h.direct(h.object, args...);
        else
          h.entry->call(*h.entry, args...);
      } catch (const std::exception& ex) {
        ReportFailure(ex);
      }
    }
  }
  void operator()(Args... args) const { Raise(args...); }

  bool Empty() const { return !list_.get() || list_.get()->entries.empty(); }
  std::size_t Count() const override { return list_.get() ? list_.get()->entries.size() : 0; }
  void Clear() override { list_.Replace(nullptr); }

 private:
  struct Entry {
    // What a raise reads first.
    const void* object = nullptr;
    void (*direct)(const void*, Args...) = nullptr;  // the method itself, when known
    void (*call)(const Entry&, Args...) = nullptr;
    std::array<unsigned char, 32> key{};  // the member pointer
    std::type_index type = std::type_index(typeid(void));
    std::size_t keySize = 0;
    std::uint64_t id = 0;
    Callback fn;  // free callbacks
  };
  using DirectCall = void (*)(const void*, Args...);
  // What a raise reads, packed apart from the rest of the entries.
  struct Hot {
    const void* object;
    DirectCall direct;
    const Entry* entry;
  };
  struct List {
    std::vector<Entry> entries;
    std::vector<Hot> hot;
    void Index() {
      hot.clear();
      hot.reserve(entries.size());
      for (const Entry& e : entries) hot.push_back({e.object, e.direct, &e});
    }
  };

  template <class T>
  static void CallMember(const Entry& e, Args... args) {
    void (T::*member)(Args...);
    std::memcpy(&member, e.key.data(), sizeof(member));
    (static_cast<T*>(const_cast<void*>(e.object))->*member)(args...);
  }
  static void CallFunction(const Entry& e, Args... args) { e.fn(args...); }

  template <class T>
  static DirectCall Direct([[maybe_unused]] T* object, [[maybe_unused]] void (T::*member)(Args...)) {
#if defined(__GNUC__) && !defined(__clang__) && (defined(__x86_64__) || defined(__i386__))
    // The member pointer's first word is the method's address, odd for a virtual one (left
    // to the general call, which picks the overrider at each raise).
    std::uintptr_t word;
    static_assert(sizeof(member) >= sizeof(word));
    std::memcpy(&word, &member, sizeof(word));
    std::ptrdiff_t adjust;
    std::memcpy(&adjust, reinterpret_cast<const unsigned char*>(&member) + sizeof(word),
                sizeof(adjust));
    if ((word & 1u) != 0 || adjust != 0) return nullptr;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    return reinterpret_cast<DirectCall>(object->*member);
#pragma GCC diagnostic pop
#else
    return nullptr;
#endif
  }

  void Append(Entry e) {
    auto next = std::make_shared<List>();
    if (const List* now = list_.get()) next->entries = now->entries;
    next->entries.push_back(std::move(e));
    next->Index();
    list_.Replace(std::move(next));
  }
  template <class Pred>
  void RemoveWhere(Pred pred) {
    if (!list_.get()) return;
    const auto& entries = list_.get()->entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (pred(entries[i])) {
        auto next = std::make_shared<List>();
        next->entries = entries;
        next->entries.erase(next->entries.begin() + static_cast<std::ptrdiff_t>(i));
        next->Index();
        list_.Replace(std::move(next));
        return;  // one Remove undoes one Add
      }
    }
  }

  WalkedList<List> list_;
  std::uint64_t lastId_ = 0;
};

}  // namespace engine
